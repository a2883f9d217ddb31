/*
 * Drives the options dialog through its controls and checks what it shows, what OK leaves in the
 * program object and the exact bytes of the settings file. Each case sets the fields of app_
 * first, because the dialog takes its values when it is constructed, then changes controls found
 * by resource id and presses OK or cancels. A value nobody chose must stay out of the file, so
 * whole files are compared. Cases in a loop share app_, the file and the language mappings in
 * force, and reset what they depend on. The later tests cover focus, Tab order, keys and layout.
 */
#include "app/option_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ruvo_app.h"
#include "commands/settings.h"
#include "engine/count_as.h"
#include "engine/file_family.h"
#include "resources/resource_ids.h"
#include "tests/support/layout_faults.h"
#include "tests/support/scaled_font.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_parts.h"

namespace ruvo {
namespace {

// Pairs in dialog order: 0 and 1 for the display mode, 2 and 3 for the browse mode, 4 and 5 for
// the counting rules. OptionCase::checked, the Tab test and the layout test rely on these
// positions.
constexpr int kRadios[] = {res::kFullPathRadio,      res::kFileNameRadio,        res::kFileDialogRadio,
                           res::kFolderDialogRadio, res::kStandardRulesRadio, res::kCompatibleRulesRadio};
// Lets the expectations follow the program's default rules, so the tests hold whichever of the two
// is the default.
constexpr bool kStandardByDefault = kDefaultCountingRules == CountingRules::Standard;

// Three stored values, as the settings hold them, and the state of the six buttons they should
// lead to.
struct OptionCase {
    const char* displayMode;
    const char* browseMode;
    const char* countingRules;
    std::array<bool, 6> checked;  // kRadios as shown on opening
};

// temp_ is declared first because app_ takes its path while being constructed. No settings file is
// written here, so one exists only after an OK has saved it.
class OptionDlgTest : public ::testing::Test {
protected:
    test::TempFolder temp_;
    CRuvoApp app_{temp_.Path() + "/ruvo.ini"};
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
};

TEST_F(OptionDlgTest, OpensWithTheButtonsOfTheCurrentValues)
{
    // In the third row "2" leaves buttons 0 and 1 clear, "1" checks button 3, and "7" leaves 4 and
    // 5 clear, so a single button of the six is checked.
    const std::vector<OptionCase> cases = {
        {"0", "0", "0", {true, false, true, false, true, false}},
        {"1", "1", "1", {false, true, false, true, false, true}},
        {"2", "1", "7", {false, false, false, true, false, false}},  // an unknown value checks neither
        {"0", "1", "", {true, false, false, true, kStandardByDefault, !kStandardByDefault}},  // rules never chosen
    };
    for (const OptionCase& c : cases) {
        // The three values run together name the failing row, such as 217 for the third.
        SCOPED_TRACE(std::string(c.displayMode) + c.browseMode + c.countingRules);
        app_.displayMode = c.displayMode;
        app_.browseMode = c.browseMode;
        app_.countingRules = c.countingRules;
        // Built after the fields are set and never shown: the buttons must be right from
        // construction on.
        COptionDlg dialog(app_, dialogs_);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(test::ControlOf<QRadioButton>(dialog, kRadios[i])->isChecked(), c.checked[i]) << kRadios[i];
        }
    }
}

TEST_F(OptionDlgTest, OkWritesBothValuesAndOtherwiseNothingIsWritten)
{
    // A value that no button stands for, to see that OK does not replace it with one of the two
    // known modes.
    app_.displayMode = "2";
    app_.browseMode = "1";
    {
        COptionDlg dialog(app_, dialogs_);
        dialog.reject();  // Esc or the close box
    }
    // No file existed before, so its absence shows that rejecting the dialog saved nothing.
    EXPECT_FALSE(std::filesystem::exists(app_.SettingsFile()));

    COptionDlg dialog(app_, dialogs_);
    test::ControlOf<QRadioButton>(dialog, res::kFileDialogRadio)->setChecked(true);
    dialog.OnOK();
    EXPECT_EQ(app_.displayMode, "2");  // untouched group keeps its value
    EXPECT_EQ(app_.browseMode, "0");
    EXPECT_EQ(app_.countingRules, "");  // never chosen: not written, so it follows the default
    // Both modes are written, the unchanged "2" included, with CRLF line ends. There is no
    // [KEISAN] section because the rules were never chosen.
    EXPECT_EQ(test::ReadWholeFile(app_.SettingsFile()), "[HYOJI]\r\nhyoji=2\r\n[SANSYO]\r\nsansyo=0\r\n");
}

// Rules never chosen follow the default until a rules button is clicked,
// even the one already shown; then OK writes them with the two modes.
TEST_F(OptionDlgTest, RulesAreWrittenOnceChosen)
{
    // Button and value are both derived from the default, so "the other one" stays right if the
    // default changes.
    const int defaultButton = kStandardByDefault ? res::kStandardRulesRadio : res::kCompatibleRulesRadio;
    const int otherButton = kStandardByDefault ? res::kCompatibleRulesRadio : res::kStandardRulesRadio;
    const std::string defaultValue(CountingRulesValue(kDefaultCountingRules));
    const std::string otherValue = defaultValue == "0" ? "1" : "0";
    struct Case {
        const char* label;
        const char* before;
        int clicked;  // 0: none
        std::string after;
    };
    // In ShownDefaultClicked the button is checked already and its state does not change, yet the
    // click counts as a choice and the default's value gets written. UnknownKept shows that OK
    // passes "7" through as it was.
    const Case cases[] = {
        {"Untouched", "", 0, ""},
        {"OtherClicked", "", otherButton, otherValue},
        {"ShownDefaultClicked", "", defaultButton, defaultValue},
        {"ChosenBeforeKept", "0", 0, "0"},
        {"UnknownKept", "7", 0, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a file, so what is read at the end comes from this OK alone.
        std::filesystem::remove(app_.SettingsFile());
        app_.displayMode = "1";
        app_.browseMode = "0";
        app_.countingRules = c.before;
        COptionDlg dialog(app_, dialogs_);
        // A click is signalled even on a button that is already checked, while setChecked would
        // change nothing there and signal nothing.
        if (c.clicked != 0) test::ControlOf<QRadioButton>(dialog, c.clicked)->click();
        test::ControlOf<QPushButton>(dialog, res::kIdOk)->click();
        EXPECT_EQ(app_.countingRules, c.after);
        const std::string modes = "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=0\r\n";
        // An empty value means no section at all; for UnknownKept the expected ending is [KEISAN]
        // with kisoku=7.
        EXPECT_EQ(test::ReadWholeFile(app_.SettingsFile()),
                  c.after.empty() ? modes : modes + "[KEISAN]\r\nkisoku=" + c.after + "\r\n");
    }
}

// The exclusions as stored, shown, and what OK leaves of them: only what
// the user changed is written, so an unset value goes on following the
// default.
TEST_F(OptionDlgTest, ExclusionsAreShownAndOnlyWhatIsChangedIsWritten)
{
    // An unset member of before differs from an empty one: unset shows the default and is not
    // written, while empty is a stored choice. A null change means OK is pressed with the dialog
    // as it opened.
    struct Case {
        const char* label;
        ExclusionSettings before;
        const char* folders;  // shown
        const char* patterns;
        bool gitOnly;
        std::function<void(COptionDlg&)> change;
        const char* written;  // the [JOGAI] section OK writes, after the modes
    };
    // Builds a change that types text into one edit. The returned lambda keeps only the pointer,
    // which is valid because the callers pass string literals.
    const auto type = [](int edit, const char* text) {
        return [edit, text](COptionDlg& dialog) {
            test::ControlOf<QLineEdit>(dialog, edit)->setText(QString::fromUtf8(text));
        };
    };
    // StoredAsFound keeps git=yes in the file although the box shows it as unchecked, since the
    // user did not touch it. Emptying the folders writes a bare foruda= line, and switching git
    // off writes git=0 instead of dropping the key. The full-width space typed between patterns is
    // written as it is.
    const Case cases[] = {
        {"UnsetShowsTheDefaults", {}, ".git .svn .hg CVS", "", false, nullptr, ""},
        {"StoredAsFound", {"node_modules", "*_test.c gen/*", "yes"}, "node_modules", "*_test.c gen/*", false, nullptr,
         "[JOGAI]\r\nforuda=node_modules\r\npatan=*_test.c gen/*\r\ngit=yes\r\n"},
        {"FoldersEmptied", {}, ".git .svn .hg CVS", "", false, type(res::kExcludedFoldersEdit, ""),
         "[JOGAI]\r\nforuda=\r\n"},
        {"PatternsTyped", {}, ".git .svn .hg CVS", "", false, type(res::kExcludedPatternsEdit, "*.min.html　gen/*"),
         "[JOGAI]\r\npatan=*.min.html　gen/*\r\n"},
        {"GitClickedOn", {}, ".git .svn .hg CVS", "", false,
         [](COptionDlg& dialog) { test::ControlOf<QCheckBox>(dialog, res::kGitOnlyCheck)->click(); },
         "[JOGAI]\r\ngit=1\r\n"},
        {"GitClickedOff", {std::nullopt, std::nullopt, "1"}, ".git .svn .hg CVS", "", true,
         [](COptionDlg& dialog) { test::ControlOf<QCheckBox>(dialog, res::kGitOnlyCheck)->click(); },
         "[JOGAI]\r\ngit=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(app_.SettingsFile());
        app_.displayMode = "0";
        app_.browseMode = "0";
        // OK stores changes in app_, so the exclusions of the previous case must be replaced here.
        app_.exclusions = c.before;
        COptionDlg dialog(app_, dialogs_);
        EXPECT_EQ(test::ControlOf<QLineEdit>(dialog, res::kExcludedFoldersEdit)->text(), QString::fromUtf8(c.folders));
        EXPECT_EQ(test::ControlOf<QLineEdit>(dialog, res::kExcludedPatternsEdit)->text(),
                  QString::fromUtf8(c.patterns));
        EXPECT_EQ(test::ControlOf<QCheckBox>(dialog, res::kGitOnlyCheck)->isChecked(), c.gitOnly);
        if (c.change) c.change(dialog);
        test::ControlOf<QPushButton>(dialog, res::kIdOk)->click();
        // Comparing the whole file also proves that keys the user left alone are missing from it.
        EXPECT_EQ(test::ReadWholeFile(app_.SettingsFile()),
                  std::string("[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=0\r\n") + c.written);
    }
}

// The mappings as stored are shown; OK takes what was typed, applies it to
// the counts at once and writes it, or names a mapping it cannot take and
// stays open with nothing written.
TEST_F(OptionDlgTest, LanguageMappingsAreCheckedAppliedAndWritten)
{
    // For refused cases after equals before, and written is null because no file is read for them.
    struct Case {
        const char* label;
        std::optional<std::string> before;
        const char* typed;  // null: left as shown
        bool accepted;
        std::optional<std::string> after;
        const char* written;  // after the two modes
    };
    // Clearing the edit yields a set but empty value and a bare gengo= line, unlike
    // UnsetLeftEmpty, which stays unset and writes nothing. In UnknownLanguage one bad mapping
    // refuses the whole text, the good tpl=HTML with it.
    const Case cases[] = {
        {"UnsetLeftEmpty", std::nullopt, nullptr, true, std::nullopt, ""},
        {"Typed", std::nullopt, "tpl=HTML, Jenkinsfile=Groovy", true, "tpl=HTML, Jenkinsfile=Groovy",
         "[KEISAN]\r\ngengo=tpl=HTML, Jenkinsfile=Groovy\r\n"},
        {"Emptied", "tpl=HTML", "", true, "", "[KEISAN]\r\ngengo=\r\n"},
        {"UnknownLanguage", "tpl=HTML", "tpl=HTML, x=Klingon", false, "tpl=HTML", nullptr},
        {"NoEqualsSign", std::nullopt, "tpl", false, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(app_.SettingsFile());
        app_.displayMode = "0";
        app_.browseMode = "0";
        app_.countAs = c.before;
        // The mappings in force are kept outside app_, so those applied by the previous case are
        // cleared before the dialog opens.
        UseCountAs({});
        COptionDlg dialog(app_, dialogs_);
        auto* edit = test::ControlOf<QLineEdit>(dialog, res::kCountAsEdit);
        EXPECT_EQ(edit->text(), QString::fromStdString(c.before.value_or("")));
        if (c.typed) edit->setText(QString::fromUtf8(c.typed));
        // Messages pile up over the cases, so each one is judged by how many it adds.
        const std::size_t messages = dialogs_.Messages().size();
        // Shown so that visibility can tell whether OK closed the dialog or left it open.
        dialog.show();
        test::ControlOf<QPushButton>(dialog, res::kIdOk)->click();
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(app_.countAs, c.after);
        if (c.accepted) {
            EXPECT_EQ(dialogs_.Messages().size(), messages);
            EXPECT_EQ(test::ReadWholeFile(app_.SettingsFile()),
                      std::string("[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=0\r\n") + c.written);
        } else {
            ASSERT_EQ(dialogs_.Messages().size(), messages + 1);
            // The message must quote the mapping at fault: x=Klingon, not the valid tpl=HTML typed
            // before it. Wrapping the literal in std::string compares the text and not two
            // pointers.
            EXPECT_NE(dialogs_.Messages().back().text.find(c.typed == std::string("tpl") ? "tpl" : "x=Klingon"),
                      std::string::npos);
            EXPECT_FALSE(std::filesystem::exists(app_.SettingsFile()));
        }
        // Asks the counting side itself whether .tpl is known. Typed finds it; Emptied does not.
        // UnknownLanguage does not either, though app_ still holds tpl=HTML, because a refused OK
        // applies nothing.
        const CountedExtension* tpl = CountedExtensionOf("page.tpl", CountingRules::Standard);
        EXPECT_EQ(tpl != nullptr, c.accepted && c.after && !c.after->empty());
    }
    // Leaves no mapping in force for the tests that run after this one.
    UseCountAs({});
}

// The focus starts on the first group's choice, the checked one if any.
TEST_F(OptionDlgTest, OpensWithTheFocusOnTheFirstChoice)
{
    // Mode "2" checks neither button, so the focus falls to the first button of the group.
    for (const auto& [mode, focused] : {std::pair{"0", res::kFullPathRadio}, std::pair{"1", res::kFileNameRadio},
                                        std::pair{"2", res::kFullPathRadio}}) {
        SCOPED_TRACE(mode);
        app_.displayMode = mode;
        COptionDlg dialog(app_, dialogs_);
        dialog.show();
        QApplication::processEvents();
        // The dialog's own focusWidget is asked, which does not need the window to be the active
        // one on the desktop.
        EXPECT_EQ(dialog.focusWidget(), test::ControlOf(dialog, focused));
    }
}

// Tab goes through the groups from the top, then the exclusions and the
// languages, then OK.
TEST_F(OptionDlgTest, TabGoesDownTheDialogAndBackToOk)
{
    COptionDlg dialog(app_, dialogs_);
    // The focus chain is a ring, so starting at OK makes the first radio button the next stop: 1 +
    // 6 + 4 = 11 widgets are expected.
    std::vector<QWidget*> expected = {test::ControlOf(dialog, res::kIdOk)};
    for (const int radio : kRadios) expected.push_back(test::ControlOf(dialog, radio));
    for (const int id : {res::kExcludedFoldersEdit, res::kExcludedPatternsEdit, res::kGitOnlyCheck, res::kCountAsEdit}) {
        expected.push_back(test::ControlOf(dialog, id));
    }
    std::vector<QWidget*> chain = {expected.front()};
    // Ends on coming round to OK again; the limit of 50 bounds how many widgets are collected.
    for (QWidget* next = expected.front()->nextInFocusChain(); next != expected.front() && chain.size() < 50;
         next = next->nextInFocusChain()) {
        // Keeps only Tab stops placed directly on the client area, so labels, frames and the inner
        // parts of controls do not count.
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->parentWidget() == test::ClientOf(dialog)) {
            chain.push_back(next);
        }
    }
    EXPECT_EQ(chain, expected);
}

// Return in an edit is OK, as in any other part of the dialog; Esc leaves
// everything as it was.
TEST_F(OptionDlgTest, ReturnInAnEditWritesWhatWasTypedAndEscWritesNothing)
{
    for (const auto key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        COptionDlg dialog(app_, dialogs_);
        dialog.show();
        auto* patterns = test::ControlOf<QLineEdit>(dialog, res::kExcludedPatternsEdit);
        patterns->setFocus();
        patterns->setText(QStringLiteral("gen/*"));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent to the edit and not to the dialog, so the key has to make its way from there to
        // close it.
        QApplication::sendEvent(patterns, &press);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(app_.exclusions.patterns, key == Qt::Key_Return ? std::optional<std::string>("gen/*") : std::nullopt);
    }
}

// The four groups one below the other, as the first two were, each round
// its controls, the languages' beside them, and OK below them all; no text
// cut at either font size.
TEST_F(OptionDlgTest, GroupsStackWithEveryTextWholeAtFontScalesOneAndTwo)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // Set before the dialog is built, so that its layout is made with the scaled font, and
        // kept until the end of the pass.
        const test::ScaledApplicationFont scaled(scale);
        COptionDlg dialog(app_, dialogs_);
        const QWidget& client = *test::ClientOf(dialog);
        // Both helpers return a description of what is wrong, so an empty string means that
        // nothing was found.
        EXPECT_EQ(test::LayoutFaults(client), QString());
        EXPECT_EQ(test::CutTexts(client), QString());

        std::vector<const QGroupBox*> boxes;
        for (const QGroupBox* box : client.findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
            boxes.push_back(box);
        }
        // The languages' group stands in a column of its own, right of the rest.
        const auto languages = std::find_if(boxes.begin(), boxes.end(), [](const QGroupBox* box) {
            return box->title() == QString::fromUtf8("言語の指定（標準の計数規則で）");
        });
        ASSERT_NE(languages, boxes.end());
        // The pointer is copied out first, because erasing the element invalidates the iterator.
        const QGroupBox* languageBox = *languages;
        boxes.erase(languages);
        // The order of findChildren says nothing about position, so sorting by height on the
        // screen matches the boxes to the titles and controls below.
        std::sort(boxes.begin(), boxes.end(), [](const QGroupBox* a, const QGroupBox* b) { return a->y() < b->y(); });
        ASSERT_EQ(boxes.size(), 4u);
        EXPECT_GT(languageBox->x(), boxes[0]->geometry().right());
        EXPECT_EQ(languageBox->y(), boxes[0]->y());
        // The controls are siblings of the boxes, not their children, so both geometries are in
        // the client's coordinates and can be compared directly.
        EXPECT_TRUE(languageBox->geometry().contains(test::ControlOf(dialog, res::kCountAsEdit)->geometry()));
        const char* titles[] = {"ファイル名表示方法", "参照方法", "計数規則", "フォルダーの検索"};
        const std::vector<int> held[] = {{kRadios[0], kRadios[1]},
                                         {kRadios[2], kRadios[3]},
                                         {kRadios[4], kRadios[5]},
                                         {res::kExcludedFoldersEdit, res::kExcludedPatternsEdit, res::kGitOnlyCheck}};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(titles[i]);
            EXPECT_EQ(boxes[i]->title(), QString::fromUtf8(titles[i]));
            EXPECT_EQ(boxes[i]->geometry().x(), boxes[0]->geometry().x());
            EXPECT_EQ(boxes[i]->width(), boxes[0]->width());
            // The first three groups hold two radio buttons each and must be equal in size. The
            // fourth holds three controls, so only its left edge and width are compared.
            if (i < 3) {
                EXPECT_EQ(boxes[i]->size(), boxes[0]->size());
            }
            for (const int control : held[i]) {
                EXPECT_TRUE(boxes[i]->geometry().contains(test::ControlOf(dialog, control)->geometry())) << control;
            }
            if (i > 0) {
                // QRect::bottom is the last row inside the box: a box at y 0 with height 10 ends
                // at 9, so one starting at 10 passes and one starting at 9 overlaps.
                EXPECT_GT(boxes[i]->y(), boxes[i - 1]->geometry().bottom());
            }
        }
        EXPECT_EQ(test::ControlOf<QRadioButton>(dialog, res::kStandardRulesRadio)->text(), QStringLiteral("標準"));
        EXPECT_EQ(test::ControlOf<QRadioButton>(dialog, res::kCompatibleRulesRadio)->text(), QStringLiteral("互換"));
        EXPECT_EQ(test::ControlOf<QCheckBox>(dialog, res::kGitOnlyCheck)->text(),
                  QStringLiteral("Gitで管理されているファイルだけ数える"));
        // boxes[3] is the lowest after the sort, so clearing it puts OK below the whole stack.
        EXPECT_GT(test::ControlOf(dialog, res::kIdOk)->y(), boxes[3]->geometry().bottom());
    }
}

}  // namespace
}  // namespace ruvo
