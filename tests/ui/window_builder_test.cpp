/*
 * Builds dialogs, menus, toolbars and icons from the resource templates and compares the finished
 * Qt objects with the template data and the font's metrics. The dialog tests look a template up by
 * number, hand it to BuildControls with a client widget, then find the children again by object
 * name and check their kind, place, text and clicks. BuildControls takes its units from the
 * client's font, so a test that wants another size has to set that font first. The menu and
 * toolbar tests pass in a dispatch that appends to a local vector, trigger the actions and compare
 * the recorded numbers. The parameterised suites run the same checks once for each template, menu
 * or toolbar listed in their instantiation.
 */
#include "ui/app_icon.h"
#include "ui/window_builder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/layout_faults.h"

namespace ruvo {
namespace {

using test::PrintTo;

// EveryTemplate, TemplateTexts and the window frame test all run over this list, so a template
// number added here gets all of those checks, the text fit at three font sizes included.
constexpr int kTemplates[] = {res::kAboutTemplate,  res::kMainTemplate,    res::kResultTemplate,
                              res::kManualTemplate, res::kDetailTemplate,  res::kOptionTemplate,
                              res::kCompareTemplate, res::kCompareDetailTemplate};

// Throws where a test would use ASSERT_NE, because gtest's fatal assertions only compile in
// functions returning void and this one returns a reference. gtest reports the exception as a
// failure of the running test.
const res::DialogTemplate& Dialog(int id)
{
    const res::DialogTemplate* dialog = res::FindDialog(id);
    if (dialog == nullptr) throw std::runtime_error("no template " + std::to_string(id));
    return *dialog;
}

// BuildControls has to give its widgets these same object names, since the tests find them by name
// alone. Static controls share one id and so are told apart by their index: the control at index 3
// is "static_3" if it is static, while one with id 105 is "control_105" wherever it stands.
QString NameOf(const res::DialogTemplate& dialog, std::size_t index)
{
    const int id = dialog.controls[index].id;
    return id == res::kStatic ? QStringLiteral("static_%1").arg(index) : QStringLiteral("control_%1").arg(id);
}

// What the user reads on a control, whatever kind of widget shows it.
QString ShownText(const QWidget* widget)
{
    // QAbstractButton covers push buttons, radio buttons and check boxes in one cast. Widgets that
    // match none of the three casts, such as lists and edits, read as an empty string, so the
    // comparison with the template passes for them only if its text is empty too.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
    return QString();
}

// Whether `widget` behaves as a control of `kind` does.
::testing::AssertionResult IsKind(res::ControlKind kind, const QWidget* widget)
{
    using K = res::ControlKind;
    // The shift binds tighter than the conditional operator, so the message is attached to the
    // failure branch only.
    const auto result = [](bool ok) {
        return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "wrong widget or set-up";
    };
    switch (kind) {
    case K::DefaultButton: {
        const auto* button = qobject_cast<const QPushButton*>(widget);
        return result(button != nullptr && button->isDefault());
    }
    // A QPushButton inside a QDialog has autoDefault on unless it is switched off, and would then
    // take over the Enter key while it has the focus. This case therefore proves something only
    // because the tests that use it place the client inside the dialog of Window.
    case K::Button: {
        const auto* button = qobject_cast<const QPushButton*>(widget);
        return result(button != nullptr && !button->isDefault() && !button->autoDefault());
    }
    case K::ListBox: {
        const auto* list = qobject_cast<const QListWidget*>(widget);
        return result(list != nullptr && !list->isSortingEnabled() && list->frameShape() != QFrame::NoFrame);
    }
    case K::ListView: {
        const auto* view = qobject_cast<const QTableView*>(widget);
        return result(view != nullptr && view->showGrid() && view->verticalHeader()->isHidden() &&
                      view->selectionBehavior() == QAbstractItemView::SelectRows &&
                      view->editTriggers() == QAbstractItemView::NoEditTriggers);
    }
    case K::ProgressBar: {
        const auto* bar = qobject_cast<const QProgressBar*>(widget);
        return result(bar != nullptr && bar->minimum() == 0 && bar->maximum() == 100 && bar->value() == 0 &&
                      !bar->isTextVisible());
    }
    // The alignment is a set of flags that also holds the vertical part, so the wanted bit is
    // masked out instead of comparing the whole value.
    case K::TextLeft: {
        const auto* label = qobject_cast<const QLabel*>(widget);
        return result(label != nullptr && (label->alignment() & Qt::AlignLeft));
    }
    case K::TextCentred: {
        const auto* label = qobject_cast<const QLabel*>(widget);
        return result(label != nullptr && (label->alignment() & Qt::AlignHCenter));
    }
    case K::Icon: {
        const auto* label = qobject_cast<const QLabel*>(widget);
        return result(label != nullptr && label->pixmap().size() == QSize(32, 32));
    }
    case K::GroupBox: return result(qobject_cast<const QGroupBox*>(widget) != nullptr);
    // Both radio kinds pass the same check, which asks only that the button belongs to some
    // QButtonGroup. Which buttons share a group is checked by the OptionRadios test.
    case K::RadioFirst:
    case K::Radio: {
        const auto* radio = qobject_cast<const QRadioButton*>(widget);
        return result(radio != nullptr && radio->group() != nullptr);
    }
    case K::ReadOnlyEdit: {
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        return result(edit != nullptr && edit->isReadOnly());
    }
    case K::Edit: {
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        return result(edit != nullptr && !edit->isReadOnly());
    }
    case K::CheckBox: {
        return result(qobject_cast<const QCheckBox*>(widget) != nullptr);
    }
    }
    // Reached only by a kind without a case above, as each case returns. A new control kind
    // therefore fails here until it gets its own check.
    return ::testing::AssertionFailure() << "unknown kind";
}

// --- Font and dialog units ----------------------------------------------

TEST(TemplateFont, ResolvesToAnInstalledJapaneseStandIn)
{
    const QStringList standIns = {"IPAPGothic",   "IPAPゴシック", "Noto Sans CJK JP",
                                  "VL PGothic",   "TakaoPGothic", "Droid Sans Japanese"};
    const QFontInfo resolved(TemplateFont());
    // Where IPAPGothic is installed it has to win over the other names. Elsewhere any family in
    // the list will do, so the result depends on the fonts of the machine running the test.
    if (QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) {
        EXPECT_EQ(resolved.family(), QStringLiteral("IPAPGothic"));
    } else {
        EXPECT_TRUE(standIns.contains(resolved.family())) << resolved.family().toStdString();
    }
    EXPECT_EQ(resolved.pointSize(), 9);
    // New windows pick the template font up without being told.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), resolved.family());
    EXPECT_EQ(QFontInfo(QWidget().font()).family(), resolved.family());
}

TEST(DialogUnits, AreWindowsBaseUnitsOfTheFontRoundedToNearest)
{
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    bool sawHalfPixel = false;
    for (const int pixels : {9, 10, 12, 13, 16, 18, 20, 24}) {
        QFont font = TemplateFont();
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // The string holds 52 letters, so dividing its width by 26 gives twice the average letter
        // width, and adding 1 before halving rounds that average to nearest. A width of 320 gives
        // 12, then 13 / 2 = 6; a width of 338 gives 13, then 14 / 2 = 7.
        const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
        const int baseY = metrics.height();
        for (const double widening : {1.0, 1.25}) {
            const DialogUnits units(font, widening);
            SCOPED_TRACE(::testing::Message() << pixels << " px, x" << widening << ": " << baseX << " x " << baseY);
            EXPECT_EQ(units.BaseX(), baseX);
            EXPECT_EQ(units.BaseY(), baseY);
            for (int u = 0; u <= 400; ++u) {
                // A horizontal unit is a quarter of the base width and a vertical one an eighth of
                // the base height, with halves rounded up. With a base width of 6 and no widening,
                // 7 units are 42 / 4 = 10.5, which becomes 11 pixels. Widened by 1.25 they are
                // 52.5 / 4 = 13.125, which becomes 13.
                EXPECT_EQ(units.X(u), static_cast<int>(std::lround(u * baseX * widening / 4))) << u;
                EXPECT_EQ(units.Y(u), static_cast<int>(std::lround(u * baseY * widening / 8))) << u;
                // A remainder of 2 out of 4 is exactly half a pixel, as with 7 * 6 = 42. Such
                // values are the ones that tell rounding from cutting off, and the check after the
                // loops makes sure the fonts produced at least one.
                if (widening == 1.0 && u * baseX % 4 == 2) sawHalfPixel = true;
            }
            // Width and height are converted on their own, not as the difference of two converted
            // edges. At base width 6, x 7 becomes 11 and width 13 becomes 20, so the rectangle
            // ends at 31, although X(20) is 30.
            EXPECT_EQ(units.ToPixels(7, 11, 13, 17), QRect(units.X(7), units.Y(11), units.X(13), units.Y(17)));
            // The window rules' distances were set at base units 6 x 12.
            EXPECT_EQ(units.LayoutX(600), static_cast<int>(std::lround(600 * baseX * widening / 6)));
            EXPECT_EQ(units.LayoutY(120), static_cast<int>(std::lround(120 * baseY * widening / 12)));
        }
    }
    EXPECT_TRUE(sawHalfPixel) << "no font above gave a half pixel to round";
    // Units made without a font leave layout distances as they are, which is what base units of 6
    // by 12 without widening give.
    EXPECT_EQ(DialogUnits().LayoutX(181), 181);
    EXPECT_EQ(DialogUnits().LayoutY(126), 126);
}

// --- Controls -----------------------------------------------------------

// Controls live in a client widget inside the window, as in the program;
// push buttons behave differently inside a dialog.
struct Window {
    QDialog dialog;
    // The dialog owns the client and deletes it. The dialog must stay declared first, because
    // members are initialised in declaration order and this initialiser passes its address as the
    // parent.
    QWidget* client = new QWidget(&dialog);
};

class EveryTemplate : public ::testing::TestWithParam<int> {};

TEST_P(EveryTemplate, PutsEachControlWhereItsDialogUnitsSay)
{
    const res::DialogTemplate& dialog = Dialog(GetParam());
    Window window;
    QWidget& client = *window.client;
    const TemplateControls controls = BuildControls(dialog, &client, {});
    const DialogUnits& units = controls.Units();
    // Only the base units are tied to the font. The widening may be more than 1, so the expected
    // sizes below are computed with the units BuildControls returned and not with fresh ones.
    EXPECT_EQ(units.BaseX(), DialogUnits(client.font()).BaseX());
    EXPECT_EQ(units.BaseY(), DialogUnits(client.font()).BaseY());
    EXPECT_GE(units.Widening(), 1.0);
    EXPECT_EQ(client.size(), QSize(units.X(dialog.width), units.Y(dialog.height)));

    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const res::ControlTemplate& c = dialog.controls[i];
        SCOPED_TRACE(NameOf(dialog, i).toStdString());
        // Searching direct children only keeps the inner widgets that list and table views create
        // for themselves out of the result.
        const auto* widget = client.findChild<QWidget*>(NameOf(dialog, i), Qt::FindDirectChildrenOnly);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(IsKind(c.kind, widget));
        EXPECT_EQ(widget->font(), client.font());
        // A control that reaches past the client is expected to be cut at its edge: with a client
        // 200 pixels wide, one placed from 190 with a width of 20 ends up 10 wide.
        const QRect place = units.ToPixels(c.x, c.y, c.width, c.height).intersected(client.rect());
        if (c.kind == res::ControlKind::Icon) {
            // An icon keeps its own size at the template's position.
            EXPECT_EQ(widget->geometry(), QRect(place.topLeft(), QSize(32, 32)));
        } else {
            EXPECT_EQ(widget->geometry(), place);
        }
        EXPECT_EQ(ShownText(widget), FromUtf8(c.text));
        // Controls with the static id cannot be looked up by number, since that number does not
        // tell them apart, so the lookup has to give null for them.
        EXPECT_EQ(controls.Control(c.id), c.id == res::kStatic ? nullptr : widget);
    }
}

TEST_P(EveryTemplate, PushButtonsSendTheirNumberAndNothingElseDoes)
{
    const res::DialogTemplate& dialog = Dialog(GetParam());
    Window window;
    QWidget& client = *window.client;
    std::vector<int> sent;
    BuildControls(dialog, &client, [&sent](int command) { sent.push_back(command); });
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const res::ControlTemplate& c = dialog.controls[i];
        auto* button = client.findChild<QAbstractButton*>(NameOf(dialog, i), Qt::FindDirectChildrenOnly);
        // Labels, lists, edits and group boxes are not buttons and are skipped. Radio buttons and
        // check boxes do get clicked, and must leave the vector empty.
        if (button == nullptr) continue;
        sent.clear();
        button->click();
        const bool push = c.kind == res::ControlKind::Button || c.kind == res::ControlKind::DefaultButton;
        EXPECT_EQ(sent, push ? std::vector<int>{c.id} : std::vector<int>{}) << NameOf(dialog, i).toStdString();
    }
}

TEST_P(EveryTemplate, ControlsStayReachableForTheMouse)
{
    const res::DialogTemplate& dialog = Dialog(GetParam());
    QWidget client;
    const TemplateControls controls = BuildControls(dialog, &client, {});
    for (const res::ControlTemplate& c : dialog.controls) {
        if (c.id == res::kStatic) continue;
        QWidget* control = controls.Control(c.id);
        ASSERT_NE(control, nullptr);
        // childAt returns the innermost widget at that point, which for a list or table is its
        // viewport, so a descendant of the control counts as a hit. If a sibling such as a group
        // box lies on top, or nothing is found there, the check fails.
        const QWidget* hit = client.childAt(control->geometry().center());
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit)) << "control " << c.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<int>& info) { return "Template" + std::to_string(info.param); });

// --- Every text whole ---------------------------------------------------

struct FitCase {
    int dialog;
    double fontScale;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FitCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.dialog << " at x" << c.fontScale; }

class TemplateTexts : public ::testing::TestWithParam<FitCase> {};

TEST_P(TemplateTexts, FitTheirControlsWhichStayInsideAndApart)
{
    const res::DialogTemplate& dialog = Dialog(GetParam().dialog);
    Window window;
    QWidget& client = *window.client;
    QFont font = TemplateFont();
    font.setPointSizeF(font.pointSizeF() * GetParam().fontScale);
    // Has to come before BuildControls, which derives the units and the widening from the client's
    // font.
    client.setFont(font);
    const TemplateControls controls = BuildControls(dialog, &client, {});
    const QList<QWidget*> made = client.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // An exact count shows that no control is missing and that BuildControls adds no helper
    // widgets directly to the client.
    ASSERT_EQ(made.size(), static_cast<qsizetype>(dialog.controls.size()));

    const DialogUnits& units = controls.Units();
    double tightest = 0.0;  // the largest share of its room a text needs
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const res::ControlTemplate& c = dialog.controls[i];
        const QWidget& widget = *client.findChild<QWidget*>(NameOf(dialog, i), Qt::FindDirectChildrenOnly);
        SCOPED_TRACE(NameOf(dialog, i).toStdString() + " " + std::string(c.text));
        const QSize need = test::RoomNeeded(widget);
        EXPECT_GE(widget.width(), need.width());
        EXPECT_GE(widget.height(), need.height());
        if (!need.isEmpty()) {
            const double scale = units.Widening();
            // The room is taken before rounding. A control 40 units wide at base width 6 and
            // widening 1.1 has 40 * 6 * 1.1 / 4 = 66 pixels; a text needing 65 of them gives about
            // 0.985 and passes the check below. If the greediest text needed only 50, the share
            // would be 0.76 and the dialog was widened too far.
            tightest = std::max({tightest, need.width() / (c.width * units.BaseX() * scale / 4),
                                 need.height() / (c.height * units.BaseY() * scale / 8)});
        }
    }
    EXPECT_EQ(test::LayoutFaults(client), QString());
    // Widened no more than it takes: some text then fills its room but for
    // the rounding of its edges.
    if (units.Widening() > 1.0) {
        EXPECT_GT(tightest, 0.98) << "widening " << units.Widening();
    }
}

std::vector<FitCase> EveryTemplateAtEveryFontSize()
{
    std::vector<FitCase> cases;
    for (const int dialog : kTemplates) {
        for (const double scale : {1.0, 1.5, 2.0}) cases.push_back({dialog, scale});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateTexts, ::testing::ValuesIn(EveryTemplateAtEveryFontSize()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the scale is written times ten: 1.5 becomes "x15".
                             return std::to_string(info.param.dialog) + "_x" +
                                    std::to_string(static_cast<int>(info.param.fontScale * 10));
                         });

TEST(MainWindowControls, AreTheWidgetsTheWindowTakesThemFor)
{
    QWidget client;
    const TemplateControls controls = BuildControls(Dialog(res::kMainTemplate), &client, {});
    EXPECT_NE(controls.Get<QListWidget>(res::kFileList), nullptr);
    EXPECT_NE(controls.Get<QProgressBar>(res::kProgress), nullptr);
    for (const int button : {res::kIdOk, res::kIdCancel, res::kBrowse, res::kClear, res::kCalculate}) {
        EXPECT_NE(controls.Get<QPushButton>(button), nullptr) << button;
    }
    EXPECT_TRUE(controls.Get<QPushButton>(res::kIdOk)->isDefault());
    // Asking for a number that belongs to another window's template gives null.
    EXPECT_EQ(controls.Control(res::kResultList), nullptr);
}

TEST(OptionRadios, ExcludeEachOtherOnlyWithinTheirGroup)
{
    QWidget client;
    const TemplateControls controls = BuildControls(Dialog(res::kOptionTemplate), &client, {});
    auto* fullPath = controls.Get<QRadioButton>(res::kFullPathRadio);
    auto* fileName = controls.Get<QRadioButton>(res::kFileNameRadio);
    auto* fileDialog = controls.Get<QRadioButton>(res::kFileDialogRadio);
    auto* folderDialog = controls.Get<QRadioButton>(res::kFolderDialogRadio);
    ASSERT_TRUE(fullPath && fileName && fileDialog && folderDialog);

    // The file dialog radio is clicked between the two path radios on purpose. Were all four in
    // one group, the last click would clear it, and the check that it is still on would fail.
    fullPath->click();
    fileDialog->click();
    fileName->click();
    EXPECT_FALSE(fullPath->isChecked());
    EXPECT_TRUE(fileName->isChecked());
    EXPECT_TRUE(fileDialog->isChecked());

    folderDialog->click();
    EXPECT_FALSE(fileDialog->isChecked());
    EXPECT_TRUE(folderDialog->isChecked());
    EXPECT_TRUE(fileName->isChecked());
}

// --- Menus and toolbars -------------------------------------------------

std::vector<QAction*> CommandActionsOf(const QList<QMenu*>& popups)
{
    // Only the popups' own entries are collected, without separators. A submenu would count as a
    // single item here, and its contents would not be visited.
    std::vector<QAction*> all;
    for (QMenu* popup : popups) {
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator()) all.push_back(action);
        }
    }
    return all;
}

class EveryMenu : public ::testing::TestWithParam<int> {};

// Every item is collected under its number and sends that number.
TEST_P(EveryMenu, ItemsAreCollectedAndSendTheirCommand)
{
    const res::MenuTemplate* menu = res::FindMenu(GetParam());
    ASSERT_NE(menu, nullptr);
    QWidget parent;
    std::vector<int> sent;
    const CommandDispatch dispatch = [&sent](int command) { sent.push_back(command); };
    CommandActions actions;
    QList<QMenu*> popups;
    // The tray menu is a lone popup without a menu bar, so the count check below also requires its
    // template to hold exactly one popup.
    if (menu->id == res::kTrayMenu) {
        popups << BuildPopupMenu(*menu, &parent, dispatch, actions);
    } else {
        QMenuBar* bar = BuildMenuBar(*menu, &parent, dispatch, actions);
        for (QAction* title : bar->actions()) popups << title->menu();
    }
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(menu->popups.size()));
    for (qsizetype i = 0; i < popups.size(); ++i) {
        ASSERT_NE(popups[i], nullptr);
        EXPECT_EQ(popups[i]->title(), FromUtf8(menu->popups[static_cast<std::size_t>(i)].text));
    }

    const std::vector<QAction*> items = CommandActionsOf(popups);
    EXPECT_EQ(actions.size(), items.size());
    for (QAction* item : items) {
        const int command = item->data().toInt();
        const auto [first, last] = actions.equal_range(command);
        // Several actions may be stored under one command number, so the search goes through the
        // whole range for this very action. Finding just some entry with the number would not
        // prove that the item itself was collected.
        EXPECT_NE(std::find_if(first, last, [item](const auto& entry) { return entry.second == item; }), last)
            << command;
        sent.clear();
        item->trigger();
        EXPECT_EQ(sent, std::vector<int>{command});
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, EveryMenu,
                         ::testing::Values(res::kTrayMenu, res::kMainMenu, res::kResultMenu, res::kCompareMenu),
                         [](const ::testing::TestParamInfo<int>& info) { return "Menu" + std::to_string(info.param); });

TEST(MainMenu, HasFourPopupsAndRoutesTheWindowsCommands)
{
    QWidget parent;
    std::vector<int> sent;
    CommandActions actions;
    QMenuBar* bar = BuildMenuBar(*res::FindMenu(res::kMainMenu), &parent,
                                 [&sent](int command) { sent.push_back(command); }, actions);
    const QList<QAction*> titles = bar->actions();
    ASSERT_EQ(titles.size(), 4);
    for (QAction* title : titles) EXPECT_NE(title->menu(), nullptr);

    for (const int command : {res::kBrowse, res::kCalculate, res::kIdOk, res::kAppExit, res::kTrayHide, res::kClear,
                              res::kOptions, res::kManual, res::kAppAbout, res::kCompare}) {
        const auto found = actions.find(command);
        ASSERT_NE(found, actions.end()) << command;
        sent.clear();
        found->second->trigger();
        EXPECT_EQ(sent, std::vector<int>{command});
    }
}

// Any alpha above zero counts, however faint, so this tells a drawn image from a blank one and
// does not ask for full opacity.
bool HasOpaquePixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) return true;
        }
    }
    return false;
}

struct ToolbarCase {
    const char* label;
    int toolbar;
    std::vector<int> commands;  // in the order the windows label them
};

class Toolbars : public ::testing::TestWithParam<ToolbarCase> {};

TEST_P(Toolbars, HaveOneButtonPerDrawingInOrder)
{
    const ToolbarCase& c = GetParam();
    const res::ToolbarTemplate* toolbar = res::FindToolbar(c.toolbar);
    ASSERT_NE(toolbar, nullptr);

    QWidget parent;
    std::vector<int> sent;
    CommandActions actions;
    QToolBar* bar = BuildToolBar(*toolbar, &parent, [&sent](int command) { sent.push_back(command); }, actions);
    EXPECT_FALSE(bar->isMovable());
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));
    const QList<QAction*> buttons = bar->actions();
    // Must stop the test when it fails, because the loop below uses the same index for the buttons
    // and for the expected commands.
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.commands.size()));
    EXPECT_EQ(actions.size(), c.commands.size());

    std::vector<QImage> images;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const int command = c.commands[static_cast<std::size_t>(i)];
        SCOPED_TRACE(command);
        EXPECT_EQ(buttons[i]->data().toInt(), command);
        const QIcon icon = buttons[i]->icon();
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(QSize(16, 15)).toImage();
        EXPECT_EQ(image.size(), QSize(16, 15));
        EXPECT_TRUE(HasOpaquePixel(image));
        // Each button shows its own picture, not a neighbour's.
        EXPECT_EQ(image, SharpIcon(FromUtf8(res::ToolIconPath(command)), {QSize(16, 15)}).pixmap(QSize(16, 15)).toImage());
        // Comparing with the images gathered so far covers each pair of buttons once, so a picture
        // used twice on one toolbar is caught.
        for (const QImage& other : images) EXPECT_NE(image, other);
        images.push_back(image);
        sent.clear();
        buttons[i]->trigger();
        EXPECT_EQ(sent, std::vector<int>{command});
    }
}

// On a screen scaled by two an image is drawn afresh at twice the size:
// neither the small one with each pixel doubled nor a blurred enlargement
// of it.
void ExpectSharpAtTwice(const QIcon& icon, QSize size)
{
    const QImage once = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage twice = icon.pixmap(size, 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    // Image sizes are in device pixels, so a 16 by 15 icon has to come back as 32 by 30 at a ratio
    // of 2. QIcon may return a pixmap smaller than asked for, which the second check catches. A
    // failure here leaves only this helper, and the caller goes on with its next icon.
    ASSERT_EQ(once.size(), size);
    ASSERT_EQ(twice.size(), size * 2);
    EXPECT_TRUE(HasOpaquePixel(twice));
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const QImage enlarged = once.scaled(size * 2, Qt::IgnoreAspectRatio, mode);
        EXPECT_NE(twice, enlarged) << (mode == Qt::FastTransformation ? "pixels doubled" : "blurred");
    }
}

TEST_P(Toolbars, ButtonsAreSharpOnScreensScaledByTwo)
{
    QWidget parent;
    CommandActions actions;
    QToolBar* bar = BuildToolBar(*res::FindToolbar(GetParam().toolbar), &parent, [](int) {}, actions);
    for (QAction* button : bar->actions()) {
        SCOPED_TRACE(button->data().toInt());
        ExpectSharpAtTwice(button->icon(), QSize(16, 15));
    }
}

TEST(AppIconTest, BothSizesAreSharpOnScreensScaledByTwo)
{
    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        ExpectSharpAtTwice(AppIcon(), QSize(size, size));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Toolbars,
    ::testing::Values(ToolbarCase{"main",
                                  res::kMainToolbar,
                                  {res::kBrowse, res::kCalculate, res::kIdOk, res::kCompare, res::kClear,
                                   res::kAppAbout}},
                      ToolbarCase{"results", res::kResultToolbar, {res::kSave, res::kPrint}}),
    test::ByLabel());

// --- Images and window frame -------------------------------------------

// Each drawing is a valid SVG of the size it is shown at, on nothing.
TEST(Drawings, LoadAtTheSizeTheyAreShownAt)
{
    std::vector<std::pair<std::string_view, QSize>> drawings = {{res::AppIconPath(), QSize(32, 32)}};
    for (const int toolbar : {res::kMainToolbar, res::kResultToolbar}) {
        for (const int command : res::FindToolbar(toolbar)->commands) drawings.emplace_back(res::ToolIconPath(command), QSize(16, 15));
    }
    for (const auto& [path, size] : drawings) {
        SCOPED_TRACE(std::string(path));
        const QSvgRenderer drawing(FromUtf8(path));
        ASSERT_TRUE(drawing.isValid());
        EXPECT_EQ(drawing.defaultSize(), size);
        const QImage image = SharpIcon(FromUtf8(path), {size}).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        // Only the top left pixel is sampled, so each drawing has to leave that corner empty.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the background shows through";
    }
}

TEST(WindowFrame, GivesCaptionAndBothIconSizes)
{
    for (const int id : kTemplates) {
        const res::DialogTemplate& dialog = Dialog(id);
        QDialog window;
        // Switched on first so that finding it off below proves ApplyWindowFrame did it. For
        // sizeable dialogs the grip is not checked.
        window.setSizeGripEnabled(true);
        ApplyWindowFrame(dialog, window);
        EXPECT_EQ(window.windowTitle(), FromUtf8(dialog.caption)) << id;
        const QList<QSize> sizes = window.windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32))) << id;
        EXPECT_TRUE(sizes.contains(QSize(16, 16))) << id;
        if (!dialog.sizeable) {
            EXPECT_FALSE(window.isSizeGripEnabled()) << id;
        }
    }
}

TEST(FromUtf8, TakesExactlyTheViewsBytes)
{
    const std::string_view text = "ｿｰｽ行数";
    // Each of these half-width characters takes three bytes in UTF-8, so nine bytes are the first
    // three characters. The shortened view has no terminator at its end, and a conversion that
    // read on to one would return the whole text.
    EXPECT_EQ(FromUtf8(text.substr(0, 9)), QStringLiteral("ｿｰｽ"));
    EXPECT_EQ(FromUtf8(text), QStringLiteral("ｿｰｽ行数"));
    EXPECT_TRUE(FromUtf8({}).isEmpty());
}

}  // namespace
}  // namespace ruvo
