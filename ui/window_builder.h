#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "resources/templates.h"
#include "ui/dialog_units.h"
#include "ui/utf8_text.h"

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QTableView;
class QToolBar;
class QWidget;

namespace ruvo {

// A command number sent by a button, menu item or toolbar button.
using CommandDispatch = std::function<void(int command)>;

// The template font, "ＭＳ Ｐゴシック" 9 pt, with Japanese fonts of this
// desktop standing in for it (IPAPGothic first).
void InstallTemplateFont();
QFont TemplateFont();

// A report view: rows of cells with grid lines, chosen whole, each row as
// tall as a line of its font with a little air, as report lists are.
QTableView* MakeReportView(QWidget* client);

// The controls a template made, by their numbers (static texts with -1 are
// not kept).
class TemplateControls {
public:
    QWidget* Control(int id) const;
    template <class Widget>
    Widget* Get(int id) const
    {
        return qobject_cast<Widget*>(Control(id));
    }
    void Add(int id, QWidget* control);
    // What the template was laid out in; windows that move their controls
    // measure by the same units.
    const DialogUnits& Units() const { return units_; }
    void SetUnits(const DialogUnits& units) { units_ = units; }

private:
    std::map<int, QWidget*> controls_;
    DialogUnits units_;
};

// Makes the template's controls as children of `client`, placed in pixels
// from their dialog units, and sizes `client` to the template. Where a text
// would not fit its control the whole template is widened to fit. Every push
// button sends its number to `dispatch` when clicked.
TemplateControls BuildControls(const res::DialogTemplate& dialog, QWidget* client, const CommandDispatch& dispatch);

// The actions of a menu or toolbar, by command number; one command may have
// several (menu item and toolbar button).
using CommandActions = std::multimap<int, QAction*>;

QMenuBar* BuildMenuBar(const res::MenuTemplate& menu, QWidget* parent, const CommandDispatch& dispatch,
                       CommandActions& actions);
// A menu of one pop-up (the tray menu).
QMenu* BuildPopupMenu(const res::MenuTemplate& menu, QWidget* parent, const CommandDispatch& dispatch,
                      CommandActions& actions);
// Buttons 16 x 15 pixels cut from the template's strip, in its order.
QToolBar* BuildToolBar(const res::ToolbarTemplate& toolbar, QWidget* parent, const CommandDispatch& dispatch,
                       CommandActions& actions);

// Window title and icon 128; a sizeable frame gets minimise and maximise
// boxes, a fixed one neither, nor a size grip, and the window fixes its
// size once its layout is built.
void ApplyWindowFrame(const res::DialogTemplate& dialog, QDialog& window);

// A dialog with a fixed frame made whole from its template: frame, controls
// filling the dialog, and the dialog's size fixed to the template's.
TemplateControls BuildFixedDialog(const res::DialogTemplate& dialog, QDialog& window, const CommandDispatch& dispatch);

// A sizeable window made from its template: minimise and maximise boxes,
// the menu bar on top, and below it a client widget that holds the
// template's controls and, at 0,0, the toolbar whose buttons get
// `toolTips` in their order. The window is sized to its client.
struct SizeableWindow {
    QWidget* client;
    TemplateControls controls;
    QToolBar* toolBar;
};
SizeableWindow BuildSizeableDialog(const res::DialogTemplate& dialog, const res::ToolbarTemplate& toolbar,
                                   const std::vector<const char*>& toolTips, QDialog& window,
                                   const CommandDispatch& dispatch, CommandActions& menuActions);

// The toolbar across the top of the client, as wide as the client.
void PlaceToolBar(QToolBar& toolBar, const QWidget& client);

}  // namespace ruvo
