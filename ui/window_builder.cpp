#include "ui/window_builder.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QProxyStyle>
#include <QToolBar>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <cstddef>
#include <vector>

#include "resources/resource_ids.h"
#include "ui/app_icon.h"
#include "ui/template_fit.h"

namespace ruvo {

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;
// Pixels a report row has above and below its text together.
constexpr int kRowAir = 4;

QStringList TemplateFontSubstitutes()
{
    return {QStringLiteral("IPAPGothic"),       QStringLiteral("IPAPゴシック"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
            QStringLiteral("TakaoPGothic"),     QStringLiteral("Droid Sans Japanese")};
}

// A command's prompt from the string table, for whoever shows status tips.
void SetPrompt(QAction* action, int command)
{
    const std::string_view prompt = res::LoadString(command);
    if (!prompt.empty()) action->setStatusTip(FromUtf8(prompt));
}

void Connect(QAction* action, int command, const CommandDispatch& dispatch)
{
    if (!dispatch) return;
    QObject::connect(action, &QAction::triggered, action, [dispatch, command] { dispatch(command); });
}

void FillMenu(QMenu* menu, const res::MenuPopup& popup, const CommandDispatch& dispatch, CommandActions& actions)
{
    for (const res::MenuItem& item : popup.items) {
        if (item.command == res::kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromUtf8(item.text));
        action->setData(item.command);
        SetPrompt(action, item.command);
        Connect(action, item.command, dispatch);
        actions.emplace(item.command, action);
    }
}

QLabel* MakeText(const res::ControlTemplate& control, QWidget* client)
{
    auto* label = new QLabel(FromUtf8(control.text), client);
    // A template's text is never markup, whatever it happens to contain.
    label->setTextFormat(Qt::PlainText);
    const Qt::Alignment across = control.kind == res::ControlKind::TextCentred ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    return label;
}

QPushButton* MakeButton(const res::ControlTemplate& control, QWidget* client, const CommandDispatch& dispatch)
{
    auto* button = new QPushButton(FromUtf8(control.text), client);
    const bool isDefault = control.kind == res::ControlKind::DefaultButton;
    // Return always goes to the default button, not to whichever has focus.
    button->setAutoDefault(isDefault);
    button->setDefault(isDefault);
    if (dispatch) {
        const int id = control.id;
        QObject::connect(button, &QPushButton::clicked, button, [dispatch, id] { dispatch(id); });
    }
    return button;
}

// Cells with a pixel of air beside their text, as report lists have, so
// that a count of four digits shows whole in a tenth of the list.
class CompactCellStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Some window managers offer to minimise any window, whatever its hints say.
// A fixed dialog comes straight back: minimised, a modal one would leave
// its owner blocked with nothing on screen.
class StaysUnminimised : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window->isMinimized()) {
            QTimer::singleShot(0, window, [window] { window->showNormal(); });
        }
        return false;
    }
};

}  // namespace

// A report view: rows of cells with grid lines, chosen whole, each row as
// tall as a line of its font with a little air, as report lists are.
QTableView* MakeReportView(QWidget* client)
{
    auto* view = new QTableView(client);
    auto* style = new CompactCellStyle;
    style->setParent(view);
    view->setStyle(style);
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    view->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    const int rowHeight = QFontMetrics(client->font()).height() + kRowAir;
    view->verticalHeader()->setMinimumSectionSize(rowHeight);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    return view;
}

void InstallTemplateFont()
{
    QFont::insertSubstitutions(FromUtf8(res::kTemplateFontName), TemplateFontSubstitutes());
    QApplication::setFont(TemplateFont());
}

QFont TemplateFont() { return QFont(FromUtf8(res::kTemplateFontName), res::kTemplateFontPoints); }

QWidget* TemplateControls::Control(int id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

void TemplateControls::Add(int id, QWidget* control) { controls_[id] = control; }

TemplateControls BuildControls(const res::DialogTemplate& dialog, QWidget* client, const CommandDispatch& dispatch)
{
    using K = res::ControlKind;
    TemplateControls controls;
    const QFont font = client->font();
    QButtonGroup* radioGroup = nullptr;
    std::vector<QGroupBox*> groupBoxes;
    PlacedControls made;

    for (std::size_t index = 0; index < dialog.controls.size(); ++index) {
        const res::ControlTemplate& control = dialog.controls[index];
        QWidget* widget = nullptr;
        switch (control.kind) {
        case K::DefaultButton:
        case K::Button: widget = MakeButton(control, client, dispatch); break;
        case K::ListBox: {
            auto* list = new QListWidget(client);
            list->setSortingEnabled(false);
            // Ten thousand entries lay out at once when all are one line high.
            list->setUniformItemSizes(true);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            widget = list;
            break;
        }
        case K::ListView: widget = MakeReportView(client); break;
        case K::ProgressBar: {
            auto* bar = new QProgressBar(client);
            bar->setRange(0, 100);
            bar->setValue(0);
            bar->setTextVisible(false);
            widget = bar;
            break;
        }
        case K::TextLeft:
        case K::TextCentred: widget = MakeText(control, client); break;
        case K::Icon: {
            auto* label = new QLabel(client);
            label->setPixmap(AppIcon().pixmap(QSize(32, 32), label->devicePixelRatioF()));
            widget = label;
            break;
        }
        case K::GroupBox: {
            auto* box = new QGroupBox(FromUtf8(control.text), client);
            groupBoxes.push_back(box);
            widget = box;
            break;
        }
        case K::RadioFirst:
        case K::Radio: {
            // Radio buttons of one parent would all exclude each other; each
            // group of the template gets its own button group instead.
            if (control.kind == K::RadioFirst || radioGroup == nullptr) {
                radioGroup = new QButtonGroup(client);
                radioGroup->setExclusive(true);
            }
            auto* radio = new QRadioButton(FromUtf8(control.text), client);
            radioGroup->addButton(radio, control.id);
            widget = radio;
            break;
        }
        case K::ReadOnlyEdit: {
            auto* edit = new QLineEdit(client);
            edit->setReadOnly(true);
            widget = edit;
            break;
        }
        case K::Edit: widget = new QLineEdit(client); break;
        case K::CheckBox: widget = new QCheckBox(FromUtf8(control.text), client); break;
        }
        if (widget == nullptr) continue;

        widget->setObjectName(control.id == res::kStatic ? QStringLiteral("static_%1").arg(index)
                                                         : QStringLiteral("control_%1").arg(control.id));
        widget->setFont(font);
        if (control.id != res::kStatic) controls.Add(control.id, widget);
        made.emplace_back(&control, widget);
    }

    const DialogUnits units(font, WideningToFit(made, dialog, font));
    for (const auto& [control, widget] : made) {
        QRect place = PlaceOf(*control, dialog, units);
        // An icon control takes the size of its icon; the template's size is
        // only what the icon was expected to need.
        if (control->kind == K::Icon) {
            const QPixmap icon = static_cast<QLabel*>(widget)->pixmap();
            if (!icon.isNull()) place.setSize(icon.deviceIndependentSize().toSize());
        }
        widget->setGeometry(place);
    }

    // A group box drawn over its radio buttons would take their clicks.
    for (QGroupBox* box : groupBoxes) box->lower();

    client->resize(units.X(dialog.width), units.Y(dialog.height));
    controls.SetUnits(units);
    return controls;
}

QMenuBar* BuildMenuBar(const res::MenuTemplate& menu, QWidget* parent, const CommandDispatch& dispatch,
                       CommandActions& actions)
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("menu_%1").arg(menu.id));
    for (const res::MenuPopup& popup : menu.popups) FillMenu(bar->addMenu(FromUtf8(popup.text)), popup, dispatch, actions);
    return bar;
}

QMenu* BuildPopupMenu(const res::MenuTemplate& menu, QWidget* parent, const CommandDispatch& dispatch,
                      CommandActions& actions)
{
    auto* popupMenu = new QMenu(parent);
    popupMenu->setObjectName(QStringLiteral("menu_%1").arg(menu.id));
    if (!menu.popups.empty()) {
        const res::MenuPopup& popup = menu.popups.front();
        popupMenu->setTitle(FromUtf8(popup.text));
        FillMenu(popupMenu, popup, dispatch, actions);
    }
    return popupMenu;
}

QToolBar* BuildToolBar(const res::ToolbarTemplate& toolbar, QWidget* parent, const CommandDispatch& dispatch,
                       CommandActions& actions)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("toolbar_%1").arg(toolbar.id));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(kButtonWidth, kButtonHeight));
    for (const int command : toolbar.commands) {
        const QIcon icon = SharpIcon(FromUtf8(res::ToolIconPath(command)), {QSize(kButtonWidth, kButtonHeight)});
        QAction* action = bar->addAction(icon, QString());
        action->setData(command);
        SetPrompt(action, command);
        Connect(action, command, dispatch);
        actions.emplace(command, action);
    }
    return bar;
}

void ApplyWindowFrame(const res::DialogTemplate& dialog, QDialog& window)
{
    window.setWindowTitle(FromUtf8(dialog.caption));
    window.setWindowIcon(AppIcon());
    if (dialog.sizeable) {
        window.setWindowFlag(Qt::WindowMinMaxButtonsHint);
        return;
    }
    // A fixed frame has a title, a system menu and a close box, nothing to
    // minimise or maximise it with: a minimised modal dialog would leave its
    // owner blocked with nothing on screen. The fixed size itself needs the
    // finished layout, so the window sets it once it is built.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    window.installEventFilter(new StaysUnminimised(&window));
    window.setSizeGripEnabled(false);
}

// What a window's title bar and frame take of the screen's height.
constexpr int kWindowFrameAllowance = 64;

TemplateControls BuildFixedDialog(const res::DialogTemplate& dialog, QDialog& window, const CommandDispatch& dispatch)
{
    ApplyWindowFrame(dialog, window);
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    TemplateControls controls = BuildControls(dialog, client, dispatch);
    // A window taller than the screen would put its lower part out of
    // reach: it scrolls instead (the manual at large font scales).
    const QScreen* screen = window.screen();
    const int room = screen != nullptr ? screen->availableGeometry().height() - kWindowFrameAllowance : client->height();
    if (client->height() <= room) {
        layout->addWidget(client);
        window.setFixedSize(client->size());
        return controls;
    }
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(client);
    layout->addWidget(scroll);
    window.setFixedSize(client->width() + scroll->verticalScrollBar()->sizeHint().width(), room);
    return controls;
}

SizeableWindow BuildSizeableDialog(const res::DialogTemplate& dialog, const res::ToolbarTemplate& toolbar,
                                   const std::vector<const char*>& toolTips, QDialog& window,
                                   const CommandDispatch& dispatch, CommandActions& menuActions)
{
    ApplyWindowFrame(dialog, window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QMenuBar* menuBar = BuildMenuBar(*res::FindMenu(dialog.menu), &window, dispatch, menuActions);
    layout->setMenuBar(menuBar);
    SizeableWindow built{new QWidget(&window), {}, nullptr};
    built.client->setObjectName(QStringLiteral("client"));
    layout->addWidget(built.client);
    built.controls = BuildControls(dialog, built.client, dispatch);
    CommandActions toolActions;
    built.toolBar = BuildToolBar(toolbar, built.client, dispatch, toolActions);
    const QList<QAction*> buttons = built.toolBar->actions();
    for (qsizetype i = 0; i < buttons.size() && i < static_cast<qsizetype>(toolTips.size()); ++i) {
        buttons[i]->setToolTip(FromUtf8(toolTips[static_cast<std::size_t>(i)]));
    }
    PlaceToolBar(*built.toolBar, *built.client);
    window.resize(built.client->width(), built.client->height() + menuBar->sizeHint().height());
    return built;
}

void PlaceToolBar(QToolBar& toolBar, const QWidget& client)
{
    toolBar.setGeometry(0, 0, client.width(), toolBar.sizeHint().height());
}

}  // namespace ruvo
