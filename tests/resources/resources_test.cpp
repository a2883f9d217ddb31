/*
 * Checks the program's resource tables for consistency with each other and with the numbers the
 * windows use. The tables are reached through lookups by number, so the helpers first probe the
 * whole number range to collect the dialogs and menus, and the tests then walk what was found.
 * Parameterized tests compare hand-written lists of controls and commands with the templates,
 * while the others apply layout, mnemonic and text rules to whole tables. A small UTF-8 decoder
 * lets the text tests judge characters instead of bytes.
 */
#include "resources/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "resources/resource_ids.h"

#include "tests/support/labeled_cases.h"

namespace ruvo::res {
namespace {

using test::PrintTo;

// Resource numbers are 16 bits wide, so this finds every table entry.
constexpr int kLastNumber = 0xFFFF;

// The result is in ascending order of number. An empty one would let the loops over it pass
// without checking anything, which is why one test asserts that dialogs are found at all.
std::vector<const DialogTemplate*> AllDialogs()
{
    std::vector<const DialogTemplate*> all;
    for (int id = 0; id <= kLastNumber; ++id) {
        if (const DialogTemplate* dialog = FindDialog(id)) all.push_back(dialog);
    }
    return all;
}

std::vector<const MenuTemplate*> AllMenus()
{
    std::vector<const MenuTemplate*> all;
    for (int id = 0; id <= kLastNumber; ++id) {
        if (const MenuTemplate* menu = FindMenu(id)) all.push_back(menu);
    }
    return all;
}

// The pointer refers into the dialog's own control list, and null means no match. The first match
// wins, so the answer is unambiguous only for numbers that do not repeat, which kStatic may.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id)
{
    const auto found = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                    [id](const ControlTemplate& control) { return control.id == id; });
    return found == dialog.controls.end() ? nullptr : &*found;
}

// Flattens the pop-ups into one set, so a command that stands in two pop-ups counts once and
// count() answers 0 or 1.
std::set<int> MenuCommands(const MenuTemplate& menu)
{
    std::set<int> commands;
    for (const MenuPopup& popup : menu.popups) {
        for (const MenuItem& item : popup.items) {
            if (item.command != kSeparator) commands.insert(item.command);
        }
    }
    return commands;
}

// Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    // A lead byte belongs to a row when byte & mask equals bits. The least field is the smallest
    // value that needs that many bytes, and anything below it is an overlong form.
    struct Lead {
        unsigned char mask, bits;
        int length;
        char32_t least;
    };
    // A stray continuation byte (0x80 to 0xBF) and bytes from 0xF8 up match no row, so text that
    // has one where a character should start is refused.
    constexpr Lead kLeads[] = {{0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    std::u32string decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto lead = std::find_if(std::begin(kLeads), std::end(kLeads),
                                       [byte](const Lead& l) { return (byte & l.mask) == l.bits; });
        if (lead == std::end(kLeads)) return std::nullopt;
        const auto length = static_cast<std::size_t>(lead->length);
        // Must come before the loop below, which reads up to text[i + length - 1].
        if (i + length > text.size()) return std::nullopt;
        // The inverted mask leaves the payload bits of the lead byte, and each further byte adds
        // six. For E8 A1 8C the value goes 0x8, 0x221, 0x884C.
        char32_t value = byte & static_cast<unsigned char>(~lead->mask);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            value = (value << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below the least of 0x80; ED A0 80 gives the surrogate 0xD800; F4 90
        // 80 80 gives 0x110000. All three are refused here, after their byte patterns have passed.
        if (value < lead->least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
        decoded.push_back(value);
        i += length;
    }
    return decoded;
}

// The range takes in the half-width punctuation at its start and the two sound marks at its end,
// not just the letters.
bool IsHalfWidthKatakana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
bool IsFullWidthKatakana(char32_t c) { return c >= 0x30A0 && c <= 0x30FF; }

// The letters after a single "&"; "&&" is a literal ampersand.
std::vector<char> Mnemonics(std::string_view text)
{
    std::vector<char> letters;
    // Stops one short of the end so that text[i + 1] exists; a lone "&" as the last character
    // yields nothing.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            // Together with the loop's own step this passes both ampersands. Otherwise the second
            // one in "A&&B" would be read as marking the B.
            ++i;
            continue;
        }
        // Upper case makes "&s" and "&S" clash, as they should in a uniqueness check. The cast to
        // unsigned char is needed because toupper is undefined for negative values, which bytes of
        // UTF-8 text can be.
        letters.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1]))));
    }
    return letters;
}

// --- Dialog templates -------------------------------------------------

struct Needed {
    int id;
    ControlKind kind;
};

// One window's template number with the controls it must have. The list need not be complete:
// further controls in the template are not reported.
struct AddressedCase {
    const char* label;
    int dialog;
    std::vector<Needed> controls;
};

class AddressedControls : public ::testing::TestWithParam<AddressedCase> {};

// The windows look these controls up by number and use them as these
// kinds of widget.
TEST_P(AddressedControls, AreInTheirTemplateAsTheKindTheCodeExpects)
{
    const AddressedCase& c = GetParam();
    const DialogTemplate* dialog = FindDialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    for (const Needed& needed : c.controls) {
        const ControlTemplate* control = FindControl(*dialog, needed.id);
        // Has to be an ASSERT, since the next line dereferences the pointer. It also ends the case
        // at the first missing control.
        ASSERT_NE(control, nullptr) << "control " << needed.id;
        EXPECT_EQ(control->kind, needed.kind) << "control " << needed.id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AddressedControls,
    ::testing::Values(
        AddressedCase{"about",
                      kAboutTemplate,
                      {{kIdOk, ControlKind::DefaultButton},
                       {kMailLink, ControlKind::Button},
                       {kHomePageLink, ControlKind::Button}}},
        AddressedCase{"main",
                      kMainTemplate,
                      {{kIdOk, ControlKind::DefaultButton},
                       {kIdCancel, ControlKind::Button},
                       {kBrowse, ControlKind::Button},
                       {kFileList, ControlKind::ListBox},
                       {kClear, ControlKind::Button},
                       {kCalculate, ControlKind::Button},
                       {kProgress, ControlKind::ProgressBar}}},
        AddressedCase{"results",
                      kResultTemplate,
                      {{kSave, ControlKind::DefaultButton},
                       {kIdOk, ControlKind::Button},
                       {kResultList, ControlKind::ListView},
                       {kPrint, ControlKind::Button}}},
        AddressedCase{"manual", kManualTemplate, {{kIdOk, ControlKind::DefaultButton}}},
        AddressedCase{"details",
                      kDetailTemplate,
                      {{kIdOk, ControlKind::DefaultButton},
                       {1015, ControlKind::ReadOnlyEdit},
                       {1016, ControlKind::ReadOnlyEdit},
                       {1017, ControlKind::ReadOnlyEdit},
                       {1018, ControlKind::ReadOnlyEdit},
                       {1019, ControlKind::ReadOnlyEdit},
                       {1020, ControlKind::ReadOnlyEdit}}},
        AddressedCase{"options",
                      kOptionTemplate,
                      {{kIdOk, ControlKind::DefaultButton},
                       {kFullPathRadio, ControlKind::RadioFirst},
                       {kFileNameRadio, ControlKind::Radio},
                       {kFileDialogRadio, ControlKind::RadioFirst},
                       {kFolderDialogRadio, ControlKind::Radio},
                       {kExcludedFoldersEdit, ControlKind::Edit},
                       {kExcludedPatternsEdit, ControlKind::Edit},
                       {kGitOnlyCheck, ControlKind::CheckBox}}}),
    test::ByLabel());

// Each kind of resource has its own lookup, so a valid menu number must find neither a dialog nor
// a toolbar.
TEST(DialogTemplates, FindGivesNothingForAnUnknownNumber)
{
    EXPECT_EQ(FindDialog(0), nullptr);
    EXPECT_EQ(FindDialog(kMainMenu), nullptr);
    EXPECT_EQ(FindMenu(kMainTemplate), nullptr);
    EXPECT_EQ(FindToolbar(kMainMenu), nullptr);
}

// Compares addresses, not contents: the entry must be the very one its own id leads to, so a
// lookup that answers with a different entry is noticed.
TEST(DialogTemplates, EveryTemplateIsFoundUnderItsOwnNumber)
{
    const std::vector<const DialogTemplate*> all = AllDialogs();
    EXPECT_FALSE(all.empty());
    for (const DialogTemplate* dialog : all) EXPECT_EQ(FindDialog(dialog->id), dialog);
}

TEST(DialogTemplates, EveryControlFitsInsideItsTemplate)
{
    for (const DialogTemplate* dialog : AllDialogs()) {
        for (const ControlTemplate& c : dialog->controls) {
            SCOPED_TRACE(::testing::Message() << "template " << dialog->id << ", control " << c.id << " at " << c.x
                                              << "," << c.y);
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            EXPECT_GT(c.width, 0);
            EXPECT_GT(c.height, 0);
            // Touching the edge is allowed: x 10 with width 90 fits a template 100 wide, and width
            // 91 does not.
            EXPECT_LE(c.x + c.width, dialog->width);
            EXPECT_LE(c.y + c.height, dialog->height);
        }
    }
}

TEST(DialogTemplates, NoTwoControlsOfATemplateShareANumber)
{
    for (const DialogTemplate* dialog : AllDialogs()) {
        std::set<int> seen;
        for (const ControlTemplate& c : dialog->controls) {
            // Controls numbered kStatic may repeat within a template, so they take no part in the
            // check.
            if (c.id == kStatic) continue;
            EXPECT_TRUE(seen.insert(c.id).second) << "template " << dialog->id << " repeats " << c.id;
        }
    }
}

TEST(DialogTemplates, MenusTheyNameExist)
{
    for (const DialogTemplate* dialog : AllDialogs()) {
        // Zero stands for a dialog without a menu.
        if (dialog->menu != 0) {
            EXPECT_NE(FindMenu(dialog->menu), nullptr) << "template " << dialog->id;
        }
    }
}

// Edges may coincide, so a control that exactly fills the box still counts as inside.
bool Contains(const ControlTemplate& box, const ControlTemplate& c)
{
    return c.x >= box.x && c.y >= box.y && c.x + c.width <= box.x + box.width && c.y + c.height <= box.y + box.height;
}

// A radio group is what the user sees as one question: its buttons sit in
// one group box, and a group box holds one group.
TEST(DialogTemplates, EachRadioGroupSitsInOneGroupBoxOfItsOwn)
{
    for (const DialogTemplate* dialog : AllDialogs()) {
        std::vector<const ControlTemplate*> boxes;
        for (const ControlTemplate& c : dialog->controls) {
            if (c.kind == ControlKind::GroupBox) boxes.push_back(&c);
        }
        // Groups are formed by template order: each RadioFirst opens a new one and the Radio
        // entries after it join. The order RadioFirst, Radio, RadioFirst, Radio gives groups 0, 0,
        // 1, 1. The -1 means that none is open yet, and the assertion below stops before it could
        // be used as an index.
        int group = -1;
        std::vector<std::set<const ControlTemplate*>> boxesOfGroup;
        for (const ControlTemplate& c : dialog->controls) {
            if (c.kind != ControlKind::RadioFirst && c.kind != ControlKind::Radio) continue;
            if (c.kind == ControlKind::RadioFirst) {
                ++group;
                boxesOfGroup.emplace_back();
            }
            ASSERT_GE(group, 0) << "template " << dialog->id << ": radio " << c.id << " before any first radio";
            // Takes the first box in template order that holds the whole button, so the order of
            // the boxes matters if they are ever nested.
            const auto box =
                std::find_if(boxes.begin(), boxes.end(), [&c](const ControlTemplate* b) { return Contains(*b, c); });
            ASSERT_NE(box, boxes.end()) << "template " << dialog->id << ": radio " << c.id << " in no group box";
            boxesOfGroup[static_cast<std::size_t>(group)].insert(*box);
        }
        // Shared by all groups of one dialog: inserting a box a second time fails, which shows two
        // groups in the same box. The size check before it catches the opposite, one group spread
        // over several boxes.
        std::set<const ControlTemplate*> used;
        for (const auto& groupBoxes : boxesOfGroup) {
            EXPECT_EQ(groupBoxes.size(), 1u) << "template " << dialog->id;
            for (const ControlTemplate* box : groupBoxes) EXPECT_TRUE(used.insert(box).second) << "template " << dialog->id;
        }
    }
}

// --- Menus and toolbars -----------------------------------------------

struct MenuCase {
    const char* label;
    int menu;
    std::vector<int> commands;
};

class RoutedCommands : public ::testing::TestWithParam<MenuCase> {};

TEST_P(RoutedCommands, AreItemsOfTheMenu)
{
    const MenuCase& c = GetParam();
    const MenuTemplate* menu = FindMenu(c.menu);
    ASSERT_NE(menu, nullptr);
    const std::set<int> commands = MenuCommands(*menu);
    // Works in one direction only: the menu may hold commands that the case does not list.
    for (const int command : c.commands) EXPECT_EQ(commands.count(command), 1u) << "command " << command;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, RoutedCommands,
    ::testing::Values(MenuCase{"tray", kTrayMenu, {kTrayShow, kTrayHide, kManual, kAppAbout, kAppExit}},
                      MenuCase{"main",
                               kMainMenu,
                               {kBrowse, kCalculate, kIdOk, kAppExit, kTrayHide, kClear, kOptions, kManual, kAppAbout}},
                      MenuCase{"results", kResultMenu, {kSave, kPrint, kIdOk}}),
    test::ByLabel());

TEST(Menus, ItemsHaveTextAndSeparatorsNone)
{
    for (const MenuTemplate* menu : AllMenus()) {
        ASSERT_FALSE(menu->popups.empty()) << "menu " << menu->id;
        for (const MenuPopup& popup : menu->popups) {
            EXPECT_FALSE(popup.text.empty()) << "menu " << menu->id;
            EXPECT_FALSE(popup.items.empty()) << "menu " << menu->id;
            for (const MenuItem& item : popup.items) {
                // Comparing the two conditions catches both errors, a separator with text and a
                // command without any.
                EXPECT_EQ(item.text.empty(), item.command == kSeparator) << "menu " << menu->id << ", " << item.text;
            }
        }
    }
}

// Letters must differ within one pop-up and among the pop-up titles, but two pop-ups may use the
// same letter, so each list gets a fresh set. Texts without a mnemonic pass, separators among
// them.
TEST(Menus, EachLevelHasUniqueMnemonics)
{
    const auto expectUnique = [](const std::vector<std::string_view>& texts, int menu) {
        std::set<char> seen;
        for (const std::string_view text : texts) {
            const std::vector<char> letters = Mnemonics(text);
            EXPECT_LE(letters.size(), 1u) << "menu " << menu << ": " << text;
            for (const char letter : letters) EXPECT_TRUE(seen.insert(letter).second) << "menu " << menu << ": " << text;
        }
    };
    for (const MenuTemplate* menu : AllMenus()) {
        std::vector<std::string_view> titles;
        for (const MenuPopup& popup : menu->popups) {
            titles.push_back(popup.text);
            std::vector<std::string_view> items;
            for (const MenuItem& item : popup.items) items.push_back(item.text);
            expectUnique(items, menu->id);
        }
        expectUnique(titles, menu->id);
    }
}

struct ToolbarCase {
    const char* label;
    int toolbar;
    int menu;
};

// Unlike the menu cases, these list no commands: the toolbar's own commands are what is looked up
// in the menu.
class Toolbars : public ::testing::TestWithParam<ToolbarCase> {};

// A toolbar button is a shortcut: the same command must be in the menu.
TEST_P(Toolbars, OfferOnlyCommandsOfTheirWindowsMenu)
{
    const ToolbarCase& c = GetParam();
    const ToolbarTemplate* toolbar = FindToolbar(c.toolbar);
    const MenuTemplate* menu = FindMenu(c.menu);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(toolbar->commands.empty());
    const std::set<int> commands = MenuCommands(*menu);
    std::set<int> seen;
    for (const int command : toolbar->commands) {
        EXPECT_EQ(commands.count(command), 1u) << "command " << command;
        // The set from MenuCommands cannot show a repeated button, so repeats are tracked in a set
        // of their own.
        EXPECT_TRUE(seen.insert(command).second) << "command " << command << " twice";
        EXPECT_FALSE(ToolIconPath(command).empty()) << "command " << command << " has no drawing";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Toolbars,
                         ::testing::Values(ToolbarCase{"main", kMainToolbar, kMainMenu},
                                           ToolbarCase{"results", kResultToolbar, kResultMenu}),
                         test::ByLabel());

// --- Texts ------------------------------------------------------------

TEST(StringTable, HoldsTheAboutMenuEntryAndNothingForUnknownNumbers)
{
    EXPECT_FALSE(LoadString(kAboutMenuString).empty());
    EXPECT_TRUE(LoadString(0).empty());
    EXPECT_TRUE(LoadString(kLastNumber).empty());
}

// Needs decoded characters, because the ranges are code points and one katakana takes three bytes.
// Each string must hold at least one half-width character and no full-width one, so neither a
// converted nor a partly converted text passes.
TEST(StringTable, HalfWidthKatakanaStaysHalfWidth)
{
    for (const int id : {kAboutMenuString, 103, 104}) {
        const std::optional<std::u32string> text = DecodeUtf8(LoadString(id));
        // The optional is dereferenced below, so invalid UTF-8 has to end the test here.
        ASSERT_TRUE(text.has_value()) << "string " << id;
        EXPECT_TRUE(std::any_of(text->begin(), text->end(), IsHalfWidthKatakana)) << "string " << id;
        EXPECT_FALSE(std::any_of(text->begin(), text->end(), IsFullWidthKatakana)) << "string " << id;
    }
}

TEST(Texts, AreAllValidUtf8)
{
    const auto expectUtf8 = [](std::string_view text, const char* where, int id) {
        EXPECT_TRUE(DecodeUtf8(text).has_value()) << where << " " << id;
    };
    // Unknown numbers give an empty text, which decodes to an empty string and passes, so the
    // whole range can be run without knowing which numbers are in use.
    for (int id = 0; id <= kLastNumber; ++id) expectUtf8(LoadString(id), "string", id);
    for (const DialogTemplate* dialog : AllDialogs()) {
        expectUtf8(dialog->caption, "caption of", dialog->id);
        for (const ControlTemplate& c : dialog->controls) expectUtf8(c.text, "control text in", dialog->id);
    }
    for (const MenuTemplate* menu : AllMenus()) {
        for (const MenuPopup& popup : menu->popups) {
            expectUtf8(popup.text, "pop-up of", menu->id);
            for (const MenuItem& item : popup.items) expectUtf8(item.text, "item of", menu->id);
        }
    }
    expectUtf8(kTemplateFontName, "template font", 0);
}

// Every toolbar button and the program have a drawing of their own.
TEST(Icons, EveryToolbarButtonHasADrawingOfItsOwn)
{
    EXPECT_TRUE(AppIconPath().starts_with(":/ruvo/"));
    EXPECT_TRUE(AppIconPath().ends_with(".svg"));
    std::set<std::string_view> paths = {AppIconPath()};
    // Starts at one for the program's icon, already in the set. Each button adds one to the count,
    // but its path enlarges the set only if new, so the totals agree only when no drawing is
    // shared. A command placed on both toolbars would also break the match.
    std::size_t buttons = 1;
    for (const int toolbar : {kMainToolbar, kResultToolbar}) {
        for (const int command : FindToolbar(toolbar)->commands) {
            SCOPED_TRACE(command);
            EXPECT_TRUE(ToolIconPath(command).starts_with(":/ruvo/"));
            EXPECT_TRUE(ToolIconPath(command).ends_with(".svg"));
            paths.insert(ToolIconPath(command));
            ++buttons;
        }
    }
    EXPECT_EQ(paths.size(), buttons);
    // A command that is in the main menu but has no drawing gives an empty path. Putting kOptions
    // on a toolbar would need a drawing and a different example here.
    EXPECT_TRUE(ToolIconPath(kOptions).empty());
}

}  // namespace
}  // namespace ruvo::res
