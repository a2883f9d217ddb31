/*
 * Turns resource templates for dialogs, menus and toolbars into Qt widgets. Template coordinates
 * are in dialog units, which DialogUnits converts to pixels from the metrics of the client's font,
 * so that font has to be settled before BuildControls runs. Buttons, menu items and tool buttons
 * report through one CommandDispatch, which receives the control id or command number.
 * BuildFixedDialog and BuildSizeableDialog put the pieces together: frame first, then the
 * controls, whose builder sizes the client, and last the window size derived from that client.
 */
#include "platform/qt/window_builder.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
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
#include <QStringList>
#include <QToolBar>
#include <QHeaderView>
#include <QTableWidget>

#include <cmath>
#include <cstddef>
#include <vector>

#include "resources/resource_ids.h"

namespace ruvo {

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

// Qt tries these in order when the template font is not installed, so the preferred replacements
// stand first.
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

// An empty dispatch leaves the action unconnected, so it can be shown but does nothing when
// triggered. The lambda holds its own copy of the dispatch because it outlives this call, and the
// action as context object ends the connection when it is destroyed.
void Connect(QAction* action, int command, const CommandDispatch& dispatch)
{
    if (!dispatch) return;
    QObject::connect(action, &QAction::triggered, action, [dispatch, command] { dispatch(command); });
}

// Adds the items in template order and enters their actions in `actions` under the command number,
// so that the caller can reach them later. Separators get no entry there.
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

// A click sends the control's id through the same dispatch that menu commands use, so ids and
// command numbers share one number space and must not clash by accident.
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

}  // namespace

// The substitutes are registered before the application font is set, so that the font can already
// be resolved through them.
void InstallTemplateFont()
{
    QFont::insertSubstitutions(FromUtf8(res::kTemplateFontName), TemplateFontSubstitutes());
    QApplication::setFont(TemplateFont());
}

QFont TemplateFont() { return QFont(FromUtf8(res::kTemplateFontName), res::kTemplateFontPoints); }

// A horizontal unit is a quarter of the average character width and a vertical one an eighth of
// the character height. Another font therefore gives another pixel layout for the same template.
DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    charWidth_ = metrics.averageCharWidth();
    charHeight_ = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    // Each value on its own, as the template's layout was made: the right
    // edge is x + width in pixels, not the pixel of x + width units.
    return QRect(X(x), Y(y), X(width), Y(height));
}

// Nearest pixel, halves away from zero, as MulDiv rounds.
int DialogUnits::X(int units) const { return static_cast<int>(std::lround(units * charWidth_ / 4.0)); }

// With a character height of 13, 4 units are 6.5 pixels and become 7. Dividing by 8.0 rather than
// 8 keeps the half that lround needs to see.
int DialogUnits::Y(int units) const { return static_cast<int>(std::lround(units * charHeight_ / 8.0)); }

// Gives null for an id that was not added, which includes the static controls, as BuildControls
// leaves them out.
QWidget* TemplateControls::Control(int id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

// Adding an id a second time replaces the earlier widget in the lookup; the widget itself stays
// where it is.
void TemplateControls::Add(int id, QWidget* control) { controls_[id] = control; }

// Creates the controls in template order as direct children of `client`, at fixed positions
// without a layout. The order matters: it gives the tab order and decides which radio buttons
// belong together.
TemplateControls BuildControls(const res::DialogTemplate& dialog, QWidget* client, const CommandDispatch& dispatch)
{
    using K = res::ControlKind;
    TemplateControls controls;
    const QFont font = client->font();
    const DialogUnits units(font);
    // Carried from one control to the next: a RadioFirst starts a new group, and the Radio
    // controls after it join that group even when other kinds stand between them.
    QButtonGroup* radioGroup = nullptr;
    std::vector<QGroupBox*> groupBoxes;

    for (std::size_t index = 0; index < dialog.controls.size(); ++index) {
        const res::ControlTemplate& control = dialog.controls[index];
        QRect place = units.ToPixels(control.x, control.y, control.width, control.height);
        QWidget* widget = nullptr;
        switch (control.kind) {
        case K::DefaultButton:
        case K::Button: widget = MakeButton(control, client, dispatch); break;
        case K::ListBox: {
            auto* list = new QListWidget(client);
            list->setSortingEnabled(false);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            widget = list;
            break;
        }
        case K::ListView: {
            // A report view: rows of cells with grid lines, chosen whole.
            auto* view = new QTableWidget(client);
            view->setShowGrid(true);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->verticalHeader()->hide();
            view->setWordWrap(false);
            view->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            widget = view;
            break;
        }
        case K::ProgressBar: {
            auto* bar = new QProgressBar(client);
            // The value set later is thus a percentage; the text is off, so only the bar shows it.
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
            const QPixmap icon(FromUtf8(res::AppIconPath(32)));
            label->setPixmap(icon);
            // An icon control takes the size of its icon; the template's
            // size is only what the icon was expected to need.
            if (!icon.isNull()) place.setSize(icon.size());
            widget = label;
            break;
        }
        case K::GroupBox: {
            auto* box = new QGroupBox(FromUtf8(control.text), client);
            // Remembered for the end of the build, since the radio buttons are siblings of the box
            // rather than its children and some may not exist yet.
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
            // The group knows the button by its template id, so the group's checkedId() answers in
            // the same numbers as the template.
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
        }
        // A kind the switch does not handle leaves no widget and is passed over.
        if (widget == nullptr) continue;

        // Static controls share one id, so their place in the template tells them apart: the
        // control at index 3 is "static_3", while one with id 101 is "control_101".
        widget->setObjectName(control.id == res::kStatic ? QStringLiteral("static_%1").arg(index)
                                                         : QStringLiteral("control_%1").arg(control.id));
        // The font the units were measured with, so that text and geometry agree.
        widget->setFont(font);
        widget->setGeometry(place);
        if (control.id != res::kStatic) controls.Add(control.id, widget);
    }

    // A group box drawn over its radio buttons would take their clicks.
    for (QGroupBox* box : groupBoxes) box->lower();

    // Both dialog builders read this size afterwards to work out the size of their window.
    client->resize(units.X(dialog.width), units.Y(dialog.height));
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

// A context menu has a single level, so just the first popup of the template is used. A template
// without popups gives an empty menu, not null.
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
    // One bitmap holds the pictures of the buttons side by side, in the order of the commands. The
    // command at index 2 gets the 16 pixels from x = 32 to 47.
    const QPixmap strip(FromUtf8(toolbar.bitmap));
    int index = 0;
    for (const int command : toolbar.commands) {
        const QIcon icon(strip.copy(index * kButtonWidth, 0, kButtonWidth, kButtonHeight));
        // Without a text, the action has no tool tip of its own to offer; BuildSizeableDialog sets
        // the tips afterwards.
        QAction* action = bar->addAction(icon, QString());
        action->setData(command);
        SetPrompt(action, command);
        Connect(action, command, dispatch);
        actions.emplace(command, action);
        ++index;
    }
    return bar;
}

void ApplyWindowFrame(const res::DialogTemplate& dialog, QDialog& window)
{
    window.setWindowTitle(FromUtf8(dialog.caption));
    QIcon icon;
    // Two sizes let the window system pick a fitting picture instead of scaling one.
    for (const int size : {32, 16}) icon.addFile(FromUtf8(res::AppIconPath(size)), QSize(size, size));
    window.setWindowIcon(icon);
    // The fixed size itself needs the finished layout (menu bar included),
    // so the window sets it once it is built.
    if (!dialog.sizeable) window.setSizeGripEnabled(false);
}

// The length is passed along because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The client fills the window without margins, so the client's size can serve as the window's.
// BuildControls has to run first, as it is what gives the client that size.
TemplateControls BuildFixedDialog(const res::DialogTemplate& dialog, QDialog& window, const CommandDispatch& dispatch)
{
    ApplyWindowFrame(dialog, window);
    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    TemplateControls controls = BuildControls(dialog, client, dispatch);
    window.setFixedSize(client->size());
    return controls;
}

// The menu bar sits in the layout above the client, while the toolbar is a child of the client
// lying over its top edge. Template coordinates therefore count from below the menu bar but
// include the toolbar's strip. `dialog.menu` has to name a menu that FindMenu can find.
SizeableWindow BuildSizeableDialog(const res::DialogTemplate& dialog, const res::ToolbarTemplate& toolbar,
                                   const std::vector<const char*>& toolTips, QDialog& window,
                                   const CommandDispatch& dispatch, CommandActions& menuActions)
{
    ApplyWindowFrame(dialog, window);
    window.setWindowFlag(Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QMenuBar* menuBar = BuildMenuBar(*res::FindMenu(dialog.menu), &window, dispatch, menuActions);
    layout->setMenuBar(menuBar);
    SizeableWindow built{new QWidget(&window), {}, nullptr};
    layout->addWidget(built.client);
    built.controls = BuildControls(dialog, built.client, dispatch);
    // Dropped on return, as the caller gets the menu's actions alone. A command found in both menu
    // and toolbar has two separate actions, so disabling the one in `menuActions` does not disable
    // the button.
    CommandActions toolActions;
    built.toolBar = BuildToolBar(toolbar, built.client, dispatch, toolActions);
    const QList<QAction*> buttons = built.toolBar->actions();
    // Tips are matched to buttons by position, and the shorter of the two lists ends the loop.
    for (qsizetype i = 0; i < buttons.size() && i < static_cast<qsizetype>(toolTips.size()); ++i) {
        buttons[i]->setToolTip(QString::fromUtf8(toolTips[static_cast<std::size_t>(i)]));
    }
    PlaceToolBar(*built.toolBar, *built.client);
    // The client's height alone would leave out the menu bar: a client of 300 pixels under a bar
    // of 22 needs a window of 322.
    window.resize(built.client->width(), built.client->height() + menuBar->sizeHint().height());
    return built;
}

// No layout manages the toolbar, so its width does not follow the client. This has to be called
// again whenever the client's width changes.
void PlaceToolBar(QToolBar& toolBar, const QWidget& client)
{
    toolBar.setGeometry(0, 0, client.width(), toolBar.sizeHint().height());
}

}  // namespace ruvo
