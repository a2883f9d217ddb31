/*
 * Drives a SelectionController with scripted dialog answers and checks the file list, the result
 * rows, the recorded view and the messages that are left. A test sets the mode strings, queues an
 * answer, calls OnBrowse, OnAdd, RemoveFiles or AddPaths, and then reads the state back. The
 * controller works on the fixture's own strings, so a change between two calls takes effect at the
 * next one. Fixtures further down add a temporary tree for the exclusion options, the git-only
 * search and paths given without a dialog. The plain tests compare the offered filters with the
 * extensions and languages that are counted.
 */
#include "commands/selection_controller.h"
#include "commands/selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands/file_dialog_filters.h"
#include "commands/folder_search.h"
#include "commands/settings.h"
#include "engine/count_as.h"
#include "engine/file_family.h"
#include "engine/language_table.h"
#include "platform/file_error.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/scoped_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// Takes the place of the window: it keeps the appended names in order and counts the other calls,
// so a test can hold what is shown against the paths behind it.
struct RecordingView : SelectionView {
    std::vector<std::string> list;
    int resets = 0;
    // Up at each begin and down at each end, so 0 after a call shows that the two were paired.
    // waits only grows and tells how often the cursor was asked for.
    int waitDepth = 0;
    int waits = 0;

    void ClearFileList() override { list.clear(); }
    // The name is the text as shown, the full path or the bare file name by display mode; the
    // second string is not recorded.
    void AppendToFileList(const std::string& name, const std::string&) override { list.push_back(name); }
    void ResetResultsAndProgress() override { ++resets; }
    void BeginWaitCursor() override
    {
        ++waitDepth;
        ++waits;
    }
    void EndWaitCursor() override { --waitDepth; }
};

class SelectionControllerTest : public ::testing::Test {
protected:
    // What the scripted dialogs report through this callback fails the running test without
    // stopping it.
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    RecordingView view_;
    std::unique_ptr<FileList> files_ = std::make_unique<FileList>();
    std::unique_ptr<ResultTable> results_ = std::make_unique<ResultTable>();
    // "0" shows full paths, "1" bare file names.
    std::string displayMode_ = "0";
    // "0" opens the file dialog, "1" the folder dialog; with "2" a message comes instead and the
    // list stays.
    std::string browseMode_ = "0";
    // "0" selects the standard rules, "1" the compatible ones; an empty or unknown value falls
    // back to kDefaultCountingRules.
    std::string countingRules_ = "1";
    ExclusionSettings exclusions_;
    // Has to stay below the members it is built from: they are constructed in the order of
    // declaration, and files_ and results_ are dereferenced here.
    SelectionController controller_{*files_,        *results_,   displayMode_, browseMode_,
                                    countingRules_, exclusions_, dialogs_,     view_};

    std::vector<std::string> Paths() const
    {
        return files_->paths;
    }
};

// 追加 lists what is chosen after what is listed, by the dialog 参照 would
// open; a path listed already, however written, is not listed again.
TEST_F(SelectionControllerTest, AddListsAfterWhatIsListedAndSkipsWhatIsListedAlready)
{
    test::TempFolder tree;
    const std::string first = tree.Write("one/a.c", "");
    tree.Write("two/b.c", "");
    dialogs_.AnswerFiles({first});
    controller_.OnBrowse();
    // A cancelled add differs from a cancelled browse, which empties the list.
    dialogs_.AnswerCancel();
    controller_.OnAdd();  // cancelled: the list stays
    EXPECT_EQ(Paths(), (std::vector<std::string>{first}));

    browseMode_ = "1";
    // Only the first folder brings something new. "/one" holds just the a.c picked before, and the
    // last two are other spellings of "/two", so four adds leave one more path, in the spelling
    // that came first.
    for (const char* folder : {"/two", "/one", "/two/", "/./two"}) {
        dialogs_.AnswerFolder(tree.Path() + folder);
        controller_.OnAdd();
    }
    EXPECT_EQ(Paths(), (std::vector<std::string>{first, tree.Path() + "/two/b.c"}));
    EXPECT_EQ(view_.list, Paths());
    EXPECT_TRUE(dialogs_.Messages().empty()) << "a folder listed already is no folder without files";

    browseMode_ = "0";
    // Three spellings of the one file listed already, so the count stays at 2.
    dialogs_.AnswerFiles({tree.Path() + "/one/./a.c", tree.Path() + "/one//a.c", first});
    controller_.OnAdd();
    EXPECT_EQ(Paths().size(), 2u);
    // Here the repeat lies within a single answer, not between the answer and the list.
    dialogs_.AnswerFiles({first, first});
    controller_.OnBrowse();  // replaces, and lists once
    EXPECT_EQ(Paths(), (std::vector<std::string>{first}));
}

TEST_F(SelectionControllerTest, RemovedEntriesLeaveTheRestInOrderWithTheirNames)
{
    struct Case {
        std::vector<int> rows;
        std::vector<std::string> left;
    };
    const std::vector<std::string> chosen = {"/s/a.c", "/s/b.c", "/t/c.c", "/t/d.c"};
    // Row numbers mean the list as it was before the call. Taking {0, 1, 2, 3} one by one from a
    // shrinking list would remove a.c, then c.c, and leave b.c and d.c; the expected result is
    // empty. {3, 0} shows that the rows need no order, {7, -1} that rows outside the list are
    // passed over.
    for (const Case& c : {Case{{1}, {"a.c", "c.c", "d.c"}}, Case{{3, 0}, {"b.c", "c.c"}}, Case{{0, 1, 2, 3}, {}},
                          Case{{7, -1}, {"a.c", "b.c", "c.c", "d.c"}}}) {
        displayMode_ = "1";
        dialogs_.AnswerFiles(chosen);
        // A browse replaces the list, so each case starts again from the four chosen files,
        // whatever the case before left.
        controller_.OnBrowse();
        controller_.RemoveFiles(c.rows);
        EXPECT_EQ(view_.list, c.left);
        ASSERT_EQ(files_->Count(), static_cast<int>(c.left.size()));
        for (int i = 0; i < files_->Count(); ++i) {
            // File i and result row i belong together, so a removal has to move both by the same
            // amount.
            EXPECT_EQ(results_->rows[i].displayName, c.left[i]);
            // Cuts off the three characters of "/s/" or "/t/".
            EXPECT_EQ(files_->paths[i].substr(3), c.left[i]);
        }
        // The row just past the end must not keep an old name: after row 1 of four is removed, row
        // 3 still held d.c and has to be blank.
        EXPECT_EQ(results_->rows[files_->Count()].displayName, "");
        // A removed file can be listed again; a kept one is not listed twice.
        dialogs_.AnswerFiles({chosen[0]});
        controller_.OnAdd();
        // The first and last case kept a.c, so the add must skip it; the other two removed it, so
        // the add must bring it back. Both ways end at one.
        EXPECT_EQ(std::count(view_.list.begin(), view_.list.end(), "a.c"), 1);
    }
}

TEST_F(SelectionControllerTest, FileDialogListsEveryChosenFileInItsOrder)
{
    struct Case {
        const char* displayMode;
        std::vector<std::string> shown;
    };
    // The two main.c lie in different folders and both stay: the path decides what is a repeat,
    // not the name shown, which is the same for both in mode "1".
    const std::vector<std::string> chosen = {"/src/main.c", "/src/notes.txt", "/other/main.c", "/src/README"};
    for (const Case& c : {Case{"0", chosen}, Case{"1", {"main.c", "notes.txt", "main.c", "README"}}}) {
        SCOPED_TRACE(c.displayMode);
        displayMode_ = c.displayMode;
        dialogs_.AnswerFiles(chosen);
        controller_.OnBrowse();
        EXPECT_EQ(Paths(), chosen);  // the file dialog applies no extension test
        EXPECT_EQ(view_.list, c.shown);
        for (int i = 0; i < files_->Count(); ++i) EXPECT_EQ(results_->rows[i].displayName, c.shown[i]);
        EXPECT_EQ(view_.waitDepth, 0);
    }
    // Offers all the counted files, then the five source types, the first
    // of them C.
    ASSERT_EQ(dialogs_.FileQuestions().size(), 2u);
    // Asked for under the fixture's compatible rules; the standard rules would add a filter for
    // each language of the table.
    const auto& filters = dialogs_.FileQuestions()[0];
    ASSERT_EQ(filters.size(), 6u);
    EXPECT_EQ(filters[0].description, "対象のすべてのファイル");
    EXPECT_EQ(filters[1].description, "Ｃソース(*.c;*.pc;*.h)");
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.c", "*.pc", "*.h"}));
    EXPECT_EQ(filters[5].patterns, (std::vector<std::string>{"*.txt"}));
}

// Each filter as "description=pattern;pattern".
std::vector<std::string> Flattened(const std::vector<FileFilter>& filters)
{
    // Makes plain strings of the filters, which EXPECT_EQ can compare and print. A filter X with
    // *.c and *.h becomes "X=*.c;*.h;", so a difference in text, order or pattern shows up.
    std::vector<std::string> flat;
    for (const FileFilter& filter : filters) {
        std::string entry = filter.description + "=";
        for (const std::string& pattern : filter.patterns) entry += pattern + ";";
        flat.push_back(entry);
    }
    return flat;
}

TEST_F(SelectionControllerTest, SearchAndFileDialogOfferTheFilesOfTheChosenRules)
{
    test::TempFolder root;
    // c.HPP is found under the standard rules, so case does not matter to the extension test.
    // notes.txt is expected under neither set of rules: a folder search leaves text files out,
    // though the file dialog has a filter for them.
    for (const char* name : {"a.c", "b.cc", "c.HPP", "d.xhtml", "e.h++", "notes.txt"}) root.Write(name, "x;\n");
    const std::vector<std::string> compatible = {"a.c"};
    const std::vector<std::string> standard = {"a.c", "b.cc", "c.HPP", "d.xhtml", "e.h++"};
    // The last two cases follow the constant instead of naming a rule set, so the table holds
    // whichever default is built in.
    const bool standardByDefault = kDefaultCountingRules == CountingRules::Standard;
    struct Case {
        const char* countingRules;
        std::vector<std::string> found;
        CountingRules filters;
    };
    const Case cases[] = {
        {"0", standard, CountingRules::Standard},
        {"1", compatible, CountingRules::Compatible},
        {"", standardByDefault ? standard : compatible, kDefaultCountingRules},   // never chosen
        {"7", standardByDefault ? standard : compatible, kDefaultCountingRules},  // unknown
    };
    displayMode_ = "1";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("rules ") + c.countingRules);
        countingRules_ = c.countingRules;
        browseMode_ = "1";
        dialogs_.AnswerFolder(root.Path());
        controller_.OnBrowse();
        EXPECT_EQ(view_.list, c.found);

        browseMode_ = "0";
        // A cancel is enough here: the filters are recorded when the dialog is asked for, whatever
        // the answer.
        dialogs_.AnswerCancel();
        controller_.OnBrowse();
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(dialogs_.FileQuestions().empty());
        EXPECT_EQ(Flattened(dialogs_.FileQuestions().back()), Flattened(FileDialogFilters(c.filters)));
    }
}

// Every extension the rules count is offered, and no other but the text
// files the original offered too; the compatible list is the original's.
TEST(SourceFilters, OfferWhatTheirRulesCount)
{
    for (const CountingRules rules : {CountingRules::Standard, CountingRules::Compatible}) {
        SCOPED_TRACE(rules == CountingRules::Standard ? "standard" : "compatible");
        std::set<std::string> offered;
        // First direction: each offered pattern must be counted. "*.c" is tried as the file name
        // "x.c", and *.txt is the one exception.
        for (const FileFilter& filter : ParseFilterList(SourceFilters(rules))) {
            for (const std::string& pattern : filter.patterns) {
                offered.insert(pattern);
                if (pattern != "*.txt") {
                    EXPECT_NE(CountedExtensionOf("x" + pattern.substr(1), rules), nullptr) << pattern;
                }
            }
        }
        // Other direction: each counted extension must be offered. Under the compatible rules only
        // the entries marked compatible are required.
        for (const CountedExtension& counted : kCountedExtensions) {
            if (rules == CountingRules::Standard || counted.compatible) {
                EXPECT_EQ(offered.count("*" + std::string(counted.extension)), 1u) << counted.extension;
            }
        }
    }
    // Compared as one string, so order and spelling are fixed too: descriptions and pattern lists
    // alternate between bars, and a double bar ends the list.
    EXPECT_EQ(SourceFilters(CountingRules::Compatible),
              "Ｃソース(*.c;*.pc;*.h)|*.c;*.pc;*.h|ＶＣソース(*.cpp;*.h)|*.cpp;*.h|ＪＡＶＡソース(*.java;*.h)|*.java;*.h|"
              "ＨＴＭＬファイル(*.html;*.htm)|*.html;*.htm|テキストファイル(*.txt)|*.txt||");
}

// The first filter offers every file the rules count and nothing else;
// under the standard rules each language of the table has its own, and
// what the user maps is offered with the rest.
TEST(FileDialogFilters, OfferAllCountedFilesThenEachKind)
{
    CountAsMap map;
    ASSERT_EQ(map.Add("tpl=HTML"), CountAsProblem::None);
    ASSERT_EQ(map.Add("Jenkinsfile=Groovy"), CountAsProblem::None);
    // The mapping is shared state: FileDialogFilters and CountedExtensionOf below see it without
    // being passed it.
    UseCountAs(std::move(map));
    for (const CountingRules rules : {CountingRules::Standard, CountingRules::Compatible}) {
        const bool standard = rules == CountingRules::Standard;
        SCOPED_TRACE(standard ? "standard" : "compatible");
        const std::vector<FileFilter> filters = FileDialogFilters(rules);
        ASSERT_FALSE(filters.empty());
        EXPECT_EQ(filters.front().description, "対象のすべてのファイル");
        const std::vector<std::string>& all = filters.front().patterns;
        // A set drops repeats, so a smaller size than that of the vector reveals a pattern listed
        // twice.
        const std::set<std::string> offered(all.begin(), all.end());
        EXPECT_EQ(offered.size(), all.size()) << "a pattern offered twice";
        for (const std::string& pattern : all) {
            // "*.tpl" becomes "x.tpl", while a whole file name such as "Jenkinsfile" is tried as
            // it is. The folder put in front below makes sure the last part of a path decides.
            const std::string file = pattern.starts_with("*") ? "x" + pattern.substr(1) : pattern;
            EXPECT_NE(CountedExtensionOf("dir/" + file, rules), nullptr) << pattern;
        }
        // The user's mappings belong to the standard rules; the compatible list must not change
        // with them.
        for (const char* mapped : {"*.tpl", "Jenkinsfile"}) EXPECT_EQ(offered.count(mapped), standard ? 1u : 0u);
        std::set<std::string> described;
        for (const FileFilter& filter : filters) described.insert(filter.description);
        for (const TableLanguage& language : TableLanguages()) {
            for (const std::string& extension : language.extensions) {
                // The 0 under the compatible rules holds only while the table repeats no extension
                // of the compatible list; a table language with ".c" would fail here.
                EXPECT_EQ(offered.count("*" + extension), standard ? 1u : 0u) << extension;
            }
            for (const std::string& name : language.fileNames) EXPECT_EQ(offered.count(name), standard ? 1u : 0u);
            // The bracket belongs to the prefix, so that a language whose name begins like
            // another's is not taken for it.
            const auto own = std::find_if(filters.begin(), filters.end(), [&](const FileFilter& filter) {
                return filter.description.starts_with(language.name + "(");
            });
            EXPECT_EQ(own != filters.end(), standard) << language.name;
        }
        // The lists of the rules follow, the text files last.
        const std::vector<FileFilter> sources = ParseFilterList(SourceFilters(rules));
        EXPECT_EQ(filters[1].description, sources.front().description);
        EXPECT_EQ(filters.back().description, sources.back().description);
    }
    // Below the first, the compatible rules offer the original's list as it was.
    const std::vector<FileFilter> compatible = FileDialogFilters(CountingRules::Compatible);
    // begin() + 1 steps over the filter for all counted files, which is not part of the list
    // compared.
    EXPECT_EQ(Flattened(std::vector<FileFilter>(compatible.begin() + 1, compatible.end())),
              Flattened(ParseFilterList(kCompatibleSourceFilters)));
    // The mapping set above outlasts the test body, so an empty one is put in its place for the
    // tests that follow.
    UseCountAs({});
}

// A folder search under the standard rules lists what the table counts:
// by extension, by file name and by shebang, and nothing else.
TEST_F(SelectionControllerTest, FolderSearchListsWhatTheTableCounts)
{
    test::TempFolder root;
    root.Write("a.py", "x = 1\n");
    root.Write("Makefile", "all:\n");
    // "run" has no extension and no known name; its first line alone gets it listed. "data" is the
    // counterpart without such a line and stays out.
    root.Write("run", "#!/bin/sh\necho\n");
    root.Write("notes.txt", "text\n");
    root.Write("data", "no shebang\n");
    displayMode_ = "1";
    browseMode_ = "1";
    countingRules_ = "0";
    dialogs_.AnswerFolder(root.Path());
    controller_.OnBrowse();
    // Capitals come before small letters in byte order, so "Makefile" stands ahead of "a.py".
    EXPECT_EQ(view_.list, (std::vector<std::string>{"Makefile", "a.py", "run"}));
}

TEST_F(SelectionControllerTest, CancelLeavesAnEmptySelection)
{
    // Each turn fills the list through the file dialog first, so that the cancel has something to
    // empty, and then cancels the dialog of the mode under test.
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        browseMode_ = "0";
        dialogs_.AnswerFiles({"/a.c", "/b.c"});
        controller_.OnBrowse();
        browseMode_ = mode;
        // Taken after the first browse, which resets as well, so that the difference of one
        // belongs to the cancel.
        const int resets = view_.resets;
        dialogs_.AnswerCancel();
        controller_.OnBrowse();
        EXPECT_EQ(files_->Count(), 0);
        EXPECT_TRUE(view_.list.empty());
        EXPECT_EQ(view_.resets, resets + 1);
    }
    // Only the turn with mode "1" asks for a folder, hence a single title.
    EXPECT_EQ(dialogs_.FolderQuestions(), (std::vector<std::string>{std::string(kFolderDialogTitle)}));
}

TEST_F(SelectionControllerTest, UnknownBrowseModeKeepsTheSelection)
{
    dialogs_.AnswerFiles({"/a.c"});
    controller_.OnBrowse();
    // No answer is queued for this browse: the message comes in place of a dialog, and the list is
    // not emptied as it is after a cancel.
    browseMode_ = "2";
    controller_.OnBrowse();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kBadBrowseModeMessage);
    EXPECT_EQ(dialogs_.Messages()[0].caption, kBadBrowseModeCaption);
    EXPECT_EQ(view_.list, (std::vector<std::string>{"/a.c"}));
    EXPECT_EQ(files_->Count(), 1);
}

TEST_F(SelectionControllerTest, FolderIsSearchedInNameOrderWithoutFollowingLinks)
{
    test::TempFolder root;
    for (const char* name : {"a.c", "sub/b.c", ".hidden/h.h", "z.HTML", "notes.txt", "sub/c.cc"}) root.Write(name, "x;\n");
    // The link leads back to the root. Following it would find a.c again below sub/loop, and so on
    // without an end.
    std::filesystem::create_directory_symlink(root.Path(), root.Path() + "/sub/loop");
    browseMode_ = "1";
    displayMode_ = "1";
    dialogs_.AnswerFolder(root.Path());
    controller_.OnBrowse();
    // A dot sorts before letters, so the hidden folder comes first; the search does enter it.
    // z.HTML is found in spite of its capitals, while c.cc and notes.txt are not counted under the
    // compatible rules.
    EXPECT_EQ(view_.list, (std::vector<std::string>{"h.h", "a.c", "b.c", "z.HTML"}));
    EXPECT_EQ(Paths()[2], root.Path() + "/sub/b.c");
    // One wait cursor covers the whole search, not one for each folder.
    EXPECT_EQ(view_.waits, 1);
    EXPECT_EQ(view_.waitDepth, 0);
}

TEST_F(SelectionControllerTest, AFolderPastThePathLimitIsNamedAsAFolderThatCouldNotBeRead)
{
    test::TempFolder root;
    root.Write("a.c", "x;\n");
    root.Write("sub/b.c", "x;\n");
    // "./" steps make the root's own path long enough that "sub" is past
    // the limit, without a tree too deep to clean up.
    std::string padded = root.Path() + "/";
    while (padded.size() < PATH_MAX - std::string_view("sub").size()) padded += "./";
    // With a PATH_MAX of 4096, as on Linux, the padding ends at 4093 or 4094 bytes. The root can
    // still be opened, but "sub" makes 4096 or 4097, and 4095 is the most that fits beside the
    // closing null.
    browseMode_ = "1";
    dialogs_.AnswerFolder(padded);
    controller_.OnBrowse();
    // a.c is as long a name as "sub" and is still listed: a folder that fails does not cost the
    // files found beside it.
    EXPECT_EQ(Paths(), (std::vector<std::string>{padded + "a.c"}));
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].caption, kFolderReadErrorCaption);
    // Built from the failing path and its error code, so the message must name "sub" itself and
    // the true reason, not the folder chosen.
    const FileError tooLong = FileErrorFor(padded + "sub", ENAMETOOLONG);
    EXPECT_EQ(dialogs_.Messages()[0].text, FailureMessage(kFolderTooDeepMessage, tooLong));
}

TEST_F(SelectionControllerTest, StopsAtTheLimitKeepsTheFilesAndSaysSoOnce)
{
    std::vector<std::string> many;
    // Makes six files more than the limit allows.
    for (int i = 0; i <= kMaxSelectionFiles + 5; ++i) many.push_back("/f" + std::to_string(i) + ".c");
    dialogs_.AnswerFiles(many);
    controller_.OnBrowse();
    EXPECT_EQ(files_->Count(), kMaxSelectionFiles);
    EXPECT_EQ(static_cast<int>(view_.list.size()), kMaxSelectionFiles);
    // The names count from 0, so a limit of 10000 ends with f9999: the first files are kept and
    // the surplus at the end is dropped.
    EXPECT_EQ(view_.list.back(), "/f9999.c");
    // Six files were refused, yet the user is told once.
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

TEST_F(SelectionControllerTest, ABrowseReplacesThePreviousSelection)
{
    dialogs_.AnswerFiles({"/a.c", "/b.c"});
    controller_.OnBrowse();
    dialogs_.AnswerFiles({"/c.c"});
    controller_.OnBrowse();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/c.c"}));
    EXPECT_EQ(view_.list, (std::vector<std::string>{"/c.c"}));
}

// ---------------------------------------------------------------------------
// What the folder search leaves out, as the options set it.

struct LeftOutCase {
    const char* label;
    std::vector<std::string> files;  // below the folder chosen
    // Optional texts, the folder names first and the patterns second. A folder text left unset
    // keeps the default names, an empty one excludes no folder, and any other replaces the default
    // instead of adding to it.
    ExclusionSettings exclusions;
    std::vector<std::string> listed;  // below the folder chosen, in the list's order
};

// Joins the selection fixture to the table of cases. GitOnlySearch derives from it as well and
// runs under TEST_F, so nothing shared here may call GetParam, which needs a TEST_P test.
class FolderExclusions : public SelectionControllerTest, public ::testing::WithParamInterface<LeftOutCase> {
protected:
    // The chosen folder searched from the folder dialog; what it lists,
    // below `folder`.
    std::vector<std::string> Browsed(const std::string& folder)
    {
        browseMode_ = "1";
        dialogs_.AnswerFolder(folder);
        controller_.OnBrowse();
        std::vector<std::string> below;
        // Drops the folder and the slash after it: "/t/src/m.c" below "/t" gives "src/m.c". The
        // folder must be passed without a slash at its end, or the first letter of each name would
        // go too.
        for (const std::string& path : Paths()) below.push_back(path.substr(folder.size() + 1));
        return below;
    }

    test::TempFolder tree_;
};

TEST_P(FolderExclusions, LeaveOutWhatTheOptionsName)
{
    const LeftOutCase& c = GetParam();
    for (const std::string& name : c.files) tree_.Write(name, "x;\n");
    exclusions_ = c.exclusions;
    EXPECT_EQ(Browsed(tree_.Path()), c.listed);
    // Leaving something out is no error and must not raise a message.
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// In the search's order: bytes of the names.
const std::vector<std::string> kVersionControlTree = {
    ".git/objects/o.c", ".hg/h.c", ".svn/s.c", "CVS/c.c", "a.c", "cvs/lower.c", "src/.svn/deep.c", "src/m.c"};

INSTANTIATE_TEST_SUITE_P(
    Trees, FolderExclusions,
    ::testing::Values(
        LeftOutCase{"VersionControlFoldersByDefault", kVersionControlTree, {}, {"a.c", "cvs/lower.c", "src/m.c"}},
        LeftOutCase{"NoFolderNamesSearchesEverything", kVersionControlTree, {"", std::nullopt, std::nullopt},
                    kVersionControlTree},
        LeftOutCase{"AFolderNameGivenInsteadOfTheDefault",
                    {".git/g.c", "main.c", "node_modules/lib/l.c", "web/node_modules/x.h", "web/w.c"},
                    {"node_modules", std::nullopt, std::nullopt},
                    {".git/g.c", "main.c", "web/w.c"}},
        LeftOutCase{"FolderNamesAsGlobs",
                    {"build-debug/b.c", "build-release/r.c", "builder/k.c", "main.c"},
                    {"build-*  .git", std::nullopt, std::nullopt},
                    {"builder/k.c", "main.c"}},
        LeftOutCase{"PatternsByNameAndByPathBelowTheFolder",
                    {"a.pb.c", "gen/deep/d.c", "gen/g.c", "index.html", "index.min.html", "src/gen/s.c",
                     "sub/b.pb.c"},
                    {std::nullopt, "*.min.html gen/*\u3000*.pb.c", std::nullopt},
                    {"index.html", "src/gen/s.c"}}),
    test::ByLabel());

// A repository made by hand, as git init leaves one before anything is
// added: libgit2 reads it, and only the ignore rules decide what it lists.
class GitOnlySearch : public FolderExclusions {
protected:
    void SetUp() override
    {
        // Neither the user's git settings nor a repository round the test's
        // own folder apply.
        home_.Set(tree_.Path());
        config_.Set(tree_.Path());
        ceiling_.Set(std::filesystem::path(tree_.Path()).parent_path().string());
        // HEAD, objects and refs are what a folder needs to be taken for a repository. HEAD names
        // a branch without commits, and there is no index, so no file is tracked yet.
        tree_.Write("repo/.git/HEAD", "ref: refs/heads/main\n");
        std::filesystem::create_directories(tree_.Path() + "/repo/.git/objects");
        std::filesystem::create_directories(tree_.Path() + "/repo/.git/refs/heads");
        tree_.Write("repo/.gitignore", "gen/\n*.pb.c\n");
        for (const char* name : {"repo/a.c", "repo/gen/g.c", "repo/x.pb.c", "repo/sub/s.h", "repo/vendor/v.c",
                                 "plain/p.c"}) {
            tree_.Write(name, "x;\n");
        }
        exclusions_.gitOnly = "1";
    }

    test::ScopedVariable home_{"HOME"};
    test::ScopedVariable config_{"XDG_CONFIG_HOME"};
    test::ScopedVariable ceiling_{"GIT_CEILING_DIRECTORIES"};
};

TEST_F(GitOnlySearch, ListsWhatGitWouldTrackWithTheExclusionsOnTop)
{
    // Replaces the default folder names. The ignore file already takes out gen and x.pb.c, and
    // this takes out vendor, so both filters have to apply for the result below.
    exclusions_.folderNames = "vendor";
    EXPECT_EQ(Browsed(tree_.Path() + "/repo"), (std::vector<std::string>{"a.c", "sub/s.h"}));
    // The repository is found from a folder inside it, not only from its root.
    EXPECT_EQ(Browsed(tree_.Path() + "/repo/sub"), (std::vector<std::string>{"s.h"}));
    EXPECT_TRUE(dialogs_.Messages().empty());

    exclusions_.gitOnly = "0";
    // Without the git filter the ignored files return, while vendor stays out by its name. The
    // .git folder is no longer excluded by name, but holds no file that is counted.
    EXPECT_EQ(Browsed(tree_.Path() + "/repo"),
              (std::vector<std::string>{"a.c", "gen/g.c", "sub/s.h", "x.pb.c"}));
}

TEST_F(GitOnlySearch, AFolderOutsideARepositoryIsNamedWithTheReason)
{
    const std::string plain = tree_.Path() + "/plain";
    // There is no fallback to an ordinary search: plain/p.c exists and would be found by one.
    EXPECT_EQ(Browsed(plain), std::vector<std::string>{});
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].caption, kFolderReadErrorCaption);
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "次のフォルダーでは、Gitで管理されているファイルを選べませんでした。\n" + plain +
                  "\n理由: Git の作業ツリーの中にありません");
}

TEST_F(GitOnlySearch, ARepositoryThatCannotBeReadIsNamedWithLibgit2sWords)
{
    // Spoils only the index; the rest of the repository stays as SetUp wrote it.
    tree_.Write("repo/.git/index", "not an index");
    const std::string repo = tree_.Path() + "/repo";
    EXPECT_EQ(Browsed(repo), std::vector<std::string>{});
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const std::string& text = dialogs_.Messages()[0].text;
    // Only the beginning is fixed. What follows is libgit2's own wording, which can differ between
    // its versions, so the test asks just that there be some.
    const std::string start = std::string(kGitFolderMessage) + "\n" + repo + "\n理由: Git のリポジトリーを読めませんでした: ";
    EXPECT_TRUE(text.starts_with(start)) << text;
    EXPECT_GT(text.size(), start.size()) << "libgit2's words are missing";
}

// Paths given outside the dialogs: the command line, a drop, a later start.
class AddPathsTest : public SelectionControllerTest {
protected:
    test::TempFolder tree_;
};

TEST_F(AddPathsTest, ListsFilesAsTheFileDialogAndSearchesFoldersAsTheFolderDialogAfterWhatIsListed)
{
    const std::string notes = tree_.Write("notes.txt", "text\n");
    const std::string main = tree_.Write("main.c", "int x;\n");
    tree_.Write("src/b.h", "");
    tree_.Write("src/a.c", "");
    tree_.Write("src/readme.txt", "");
    // A dialog's answer is listed although no such file exists; AddPaths, in contrast, reports a
    // path it cannot reach.
    dialogs_.AnswerFiles({"/picked.c"});
    controller_.OnBrowse();
    const int resetsBefore = view_.resets;

    // The folder is opened out in its place between the two files, in name order. notes.txt is
    // listed because it was named itself, while src/readme.txt, met in the search, is not.
    controller_.AddPaths({notes, tree_.Path() + "/src", main});
    const std::vector<std::string> expected = {"/picked.c", notes, tree_.Path() + "/src/a.c",
                                               tree_.Path() + "/src/b.h", main};
    EXPECT_EQ(Paths(), expected);
    EXPECT_EQ(view_.list, expected);
    EXPECT_GT(view_.resets, resetsBefore) << "the results of the last count no longer match the list";
    EXPECT_EQ(view_.waitDepth, 0);
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(AddPathsTest, NamesWhatCannotBeReachedOnceAndAddsTheRest)
{
    const std::string main = tree_.Write("main.c", "");
    const std::string missing = tree_.Path() + "/gone.c";
    // The good path stands between two missing ones, so a failure must not end the run.
    controller_.AddPaths({missing, main, tree_.Path() + "/also-gone"});
    EXPECT_EQ(Paths(), (std::vector<std::string>{main}));
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const std::string& text = dialogs_.Messages()[0].text;
    // The first missing path is named with its reason, the others become a number: two missing
    // paths give one name and "1".
    EXPECT_EQ(text, FailureMessage(kPathNotAddedMessage, FileErrorFor(missing, ENOENT)) + "\nほか 1 個");
}

TEST_F(AddPathsTest, StopsAtTheLimitWithOneMessage)
{
    tree_.Write("src/a.c", "");
    // Listed before: the limit counts them too.
    for (int i = 0; i < kMaxSelectionFiles - 1; ++i) {
        // Fills the list directly, past the controller and the view, up to one below the limit.
        // The paths need not exist for this.
        ASSERT_TRUE(AddFileToSelection(*files_, *results_, "/listed/f" + std::to_string(i) + ".c", DisplayMode::FullPath));
    }
    // One place is free and src/a.c takes it. last.c then finds the list full, and src comes a
    // second time, yet a single message must result.
    std::vector<std::string> paths = {tree_.Path() + "/src"};
    paths.push_back(tree_.Write("last.c", ""));
    paths.push_back(tree_.Path() + "/src");
    controller_.AddPaths(paths);
    EXPECT_EQ(files_->Count(), kMaxSelectionFiles);
    EXPECT_EQ(view_.list.back(), tree_.Path() + "/src/a.c");
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].caption, kSelectionFullCaption);
}

}  // namespace
}  // namespace ruvo
