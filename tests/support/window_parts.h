#pragma once

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QTableView>
#include <QToolBar>
#include <QWidget>

#include <string>
#include <vector>

namespace ruvo::test {

// A window's parts found as a user's eye would: by the names the builder
// gives them, not through accessors of the window.

inline QWidget* ClientOf(const QWidget& window)
{
    return window.findChild<QWidget*>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
}

inline QWidget* ControlOf(const QWidget& window, int id)
{
    const QWidget* client = ClientOf(window);
    if (client == nullptr) return nullptr;
    return client->findChild<QWidget*>(QStringLiteral("control_%1").arg(id), Qt::FindDirectChildrenOnly);
}

template <class Widget>
Widget* ControlOf(const QWidget& window, int id)
{
    return qobject_cast<Widget*>(ControlOf(window, id));
}

// What a report view shows: its rows and the text of one cell.
inline int RowsOf(const QTableView& list) { return list.model()->rowCount(); }
inline QString CellOf(const QTableView& list, int row, int column)
{
    return list.model()->index(row, column).data().toString();
}

inline std::vector<std::string> RowTexts(const QTableView& list, int row)
{
    std::vector<std::string> texts;
    for (int c = 0; c < list.model()->columnCount(); ++c) texts.push_back(CellOf(list, row, c).toStdString());
    return texts;
}

// The one-row view of the totals under the list `id`.
inline const QTableView& TotalsRowOf(const QWidget& window, int id)
{
    return *ClientOf(window)->findChild<QTableView*>(QStringLiteral("control_%1-totals").arg(id));
}

// A click on the heading of `column`, as the mouse gives it.
inline void ClickHeading(const QTableView& list, int column)
{
    QHeaderView* header = list.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &event);
    }
}

inline QToolBar* ToolBarOf(const QWidget& window)
{
    const QWidget* client = ClientOf(window);
    return client != nullptr ? client->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// A pop-up menu the window owns (the tray menu, 130).
inline QMenu* MenuOf(const QWidget& window, int menu)
{
    return window.findChild<QMenu*>(QStringLiteral("menu_%1").arg(menu), Qt::FindDirectChildrenOnly);
}

// The menu bar items of the window, each with its command number.
inline std::vector<QAction*> MenuBarItemsOf(const QWidget& window)
{
    std::vector<QAction*> items;
    const auto* bar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr) return items;
    for (const QAction* title : bar->actions()) {
        if (title->menu() == nullptr) continue;
        for (QAction* item : title->menu()->actions()) {
            if (!item->isSeparator()) items.push_back(item);
        }
    }
    return items;
}

// The menu bar items and toolbar buttons that send `command`.
inline std::vector<QAction*> ActionsOf(const QWidget& window, int command)
{
    std::vector<QAction*> found;
    for (QAction* item : MenuBarItemsOf(window)) {
        if (item->data().toInt() == command) found.push_back(item);
    }
    if (const QToolBar* bar = ToolBarOf(window)) {
        for (QAction* button : bar->actions()) {
            if (button->data().toInt() == command) found.push_back(button);
        }
    }
    return found;
}

// The windows of a kind that `owner` opened and still has, oldest first.
// By their C++ type: the windows carry no meta-object of their own, so
// qobject_cast would take every dialog for one.
template <class Window>
std::vector<Window*> OwnedWindows(const QWidget& owner)
{
    std::vector<Window*> owned;
    for (QObject* child : owner.children()) {
        if (auto* window = dynamic_cast<Window*>(child)) owned.push_back(window);
    }
    return owned;
}

// The last top-level window of a kind, or none.
template <class Window>
Window* TopLevelWindow()
{
    Window* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(widget)) found = window;
    }
    return found;
}

// What a list box shows, line by line.
inline std::vector<std::string> ListedTexts(const QWidget& window, int id)
{
    std::vector<std::string> texts;
    if (const auto* list = ControlOf<QListWidget>(window, id)) {
        for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    }
    return texts;
}

}  // namespace ruvo::test
