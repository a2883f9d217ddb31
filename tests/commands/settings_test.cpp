/*
 * Checks the settings file from end to end: where it lives, how it is read, repaired and saved,
 * and which files and folders are refused. Most tests put exact bytes into a temporary folder,
 * call LoadSettings or SaveSettings, and compare the whole file afterwards, so section order, CRLF
 * endings and untouched lines are part of what is checked. Loading can itself write: when either
 * mode is missing or empty, both are reset to 0 and stored. Counting rules, exclusions, language
 * mappings and window state share the file without taking part in that reset.
 */
#include "commands/settings.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "search/search_filter.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

using test::ScopedVariable;

// What a load leaves behind when it starts from nothing: display section first, CRLF endings, both
// values 0. Later tests compare against it byte for byte.
constexpr char kFreshFile[] = "[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=0\r\n";

// googletest builds a new fixture object for each test, so each has its own folder and ruvo.ini is
// absent until the test or the code it calls makes it.
class SettingsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return temp_.Path() + "/ruvo.ini"; }

    test::TempFolder temp_;
};

// Loading is not read-only here: with no file present it must create one that holds both zeros.
TEST_F(SettingsFileTest, NoFileStartsAtZeroAndWritesBoth)
{
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    EXPECT_EQ(test::ReadWholeFile(Path()), kFreshFile);
}

// before is the file as found; after is the exact content expected once LoadSettings has run.
struct ResetCase {
    const char* label;
    const char* before;
    const char* after;
};

// Uses WithParamInterface because TestWithParam would bring in a second ::testing::Test base next
// to the one from SettingsFileTest.
class SettingsReset : public SettingsFileTest, public ::testing::WithParamInterface<ResetCase> {};

// A good value is given up when its partner is missing: OnlyBrowse has sansyo=1, yet both modes
// load as "0" and both are written as 0.
TEST_P(SettingsReset, OneMissingOrEmptyValueResetsBoth)
{
    const ResetCase& c = GetParam();
    temp_.Write("ruvo.ini", c.before);
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    EXPECT_EQ(test::ReadWholeFile(Path()), c.after);
}

// The expected bytes also pin where keys go: an existing section keeps its place and a missing one
// is appended, so OnlyBrowse ends with [SANSYO] before [HYOJI]. A value of only quotes or only
// blanks counts as empty. A hyoji key under [SANSYO] does not stand in for the display mode and is
// left there untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReset,
    ::testing::Values(ResetCase{"OnlyDisplay", "[HYOJI]\r\nhyoji=1\r\n", kFreshFile},
                      ResetCase{"OnlyBrowse", "[SANSYO]\r\nsansyo=1\r\n",
                                "[SANSYO]\r\nsansyo=0\r\n[HYOJI]\r\nhyoji=0\r\n"},
                      ResetCase{"DisplayEmpty", "[HYOJI]\r\nhyoji=\r\n[SANSYO]\r\nsansyo=1\r\n", kFreshFile},
                      ResetCase{"DisplayOnlyQuotes", "[HYOJI]\r\nhyoji=\"\"\r\n[SANSYO]\r\nsansyo=1\r\n",
                                kFreshFile},
                      ResetCase{"BrowseOnlyBlanks", "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=  \r\n", kFreshFile},
                      ResetCase{"DisplayInTheWrongSection", "[SANSYO]\r\nhyoji=1\r\nsansyo=1\r\n",
                                "[SANSYO]\r\nhyoji=1\r\nsansyo=0\r\n[HYOJI]\r\nhyoji=0\r\n"}),
    test::ByLabel());

// A regular file far larger than any settings, a link to a device that never reaches its end, and
// a pipe, where a plain open for reading waits for a writer.
enum class Damage { Oversized, LinkToEndlessDevice, Fifo };

struct DamageCase {
    const char* label;
    Damage damage;
};

class SettingsDamaged : public SettingsFileTest, public ::testing::WithParamInterface<DamageCase> {};

// Each used to take start-up down: all memory, an abort, or a wait for ever.
TEST_P(SettingsDamaged, StartsAtZeroAndOnlyARegularFileIsRepaired)
{
    const DamageCase& c = GetParam();
    switch (c.damage) {
    case Damage::Oversized:
        // 2 << 20 is 2,097,152 semicolons, so the file is a little over 2 MiB. It opens with valid
        // zeros, so the loaded values alone prove nothing; only the rewrite to kFreshFile shows
        // that the file was treated as damaged.
        temp_.Write("ruvo.ini", std::string(kFreshFile) + std::string(2 << 20, ';'));
        break;
    case Damage::LinkToEndlessDevice: ASSERT_EQ(symlink("/dev/zero", Path().c_str()), 0); break;
    case Damage::Fifo: ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0); break;
    }

    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    struct stat info {};
    // lstat describes the entry itself. stat would follow the link to /dev/zero, and the S_ISLNK
    // check below could not hold.
    ASSERT_EQ(lstat(Path().c_str(), &info), 0);
    switch (c.damage) {
    case Damage::Oversized: EXPECT_EQ(test::ReadWholeFile(Path()), kFreshFile); break;
    case Damage::LinkToEndlessDevice: EXPECT_TRUE(S_ISLNK(info.st_mode)); break;
    case Damage::Fifo: EXPECT_TRUE(S_ISFIFO(info.st_mode)); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDamaged,
                         ::testing::Values(DamageCase{"Oversized", Damage::Oversized},
                                           DamageCase{"LinkToEndlessDevice", Damage::LinkToEndlessDevice},
                                           DamageCase{"Fifo", Damage::Fifo}),
                         test::ByLabel());

// The blanks around "2" are trimmed from the value returned but stay in the file: a load that
// finds both modes leaves every byte alone.
TEST_F(SettingsFileTest, ValuesPresentAreKeptAsReadAndNotRewritten)
{
    const std::string before = "[HYOJI]\r\nhyoji = 2 \r\n[SANSYO]\r\nsansyo=1\r\n";
    temp_.Write("ruvo.ini", before);
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "2");
    EXPECT_EQ(settings.browseMode, "1");
    EXPECT_EQ(test::ReadWholeFile(Path()), before);
}

// countingRules is the text as stored, counted is what CountingRulesOf makes of it. Keeping them
// apart lets a case check that "7" is carried unchanged while counting follows the default.
struct RulesCase {
    const char* label;
    const char* before;
    const char* displayMode;
    const char* browseMode;
    const char* countingRules;
    CountingRules counted;
    const char* after;  // nullptr: as before
};

class SettingsRules : public SettingsFileTest, public ::testing::WithParamInterface<RulesCase> {};

// The rules came after the two modes: a file without them must keep its
// modes, and unchosen rules must not be written, or they would stop
// following the default.
TEST_P(SettingsRules, AreReadBesideTheModesAndNeverResetThem)
{
    const RulesCase& c = GetParam();
    temp_.Write("ruvo.ini", c.before);
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, c.displayMode);
    EXPECT_EQ(settings.browseMode, c.browseMode);
    EXPECT_EQ(settings.countingRules, c.countingRules);
    EXPECT_EQ(CountingRulesOf(settings.countingRules), c.counted);
    EXPECT_EQ(test::ReadWholeFile(Path()), c.after != nullptr ? c.after : c.before);
}

// An absent, empty or unknown kisoku gives kDefaultCountingRules without a write. In Compatible
// the section and key are in the other letter case and still match. In KeptWhenTheModesReset the
// missing hyoji resets both modes, yet kisoku=0 stays where it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRules,
    ::testing::Values(
        RulesCase{"FileFromBeforeTheRules", "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n", "1", "1", "",
                  kDefaultCountingRules, nullptr},
        RulesCase{"Standard", "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=0\r\n[KEISAN]\r\nkisoku=0\r\n", "1", "0", "0",
                  CountingRules::Standard, nullptr},
        RulesCase{"Compatible", "[keisan]\r\nKISOKU = 1 \r\n[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=1\r\n", "0",
                  "1", "1", CountingRules::Compatible, nullptr},
        RulesCase{"Empty", "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n[KEISAN]\r\nkisoku=\r\n", "1", "1", "",
                  kDefaultCountingRules, nullptr},
        RulesCase{"UnknownKeptAsFound", "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n[KEISAN]\r\nkisoku=7\r\n", "1",
                  "1", "7", kDefaultCountingRules, nullptr},
        RulesCase{"KeptWhenTheModesReset", "[KEISAN]\r\nkisoku=0\r\n[SANSYO]\r\nsansyo=1\r\n", "0", "0", "0",
                  CountingRules::Standard,
                  "[KEISAN]\r\nkisoku=0\r\n[SANSYO]\r\nsansyo=0\r\n[HYOJI]\r\nhyoji=0\r\n"}),
    test::ByLabel());

// The file already has hyoji=1 and lacks sansyo. The save must add the missing key, and the empty
// counting rules must not produce a [KEISAN] section.
TEST_F(SettingsFileTest, SaveWritesBothEvenWhenOneIsUnchanged)
{
    temp_.Write("ruvo.ini", "[HYOJI]\r\nhyoji=1\r\n");
    SaveSettings(Path(), Settings{"1", "0", ""});
    EXPECT_EQ(test::ReadWholeFile(Path()), "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=0\r\n");
}

// Names match without regard to letter case or to blanks inside the brackets, and hyoji=9 under
// [other] is ignored. Saving rewrites only the two value lines, in the program's own spelling and
// with CRLF: "  hyoji = 1  " ending in a bare LF becomes "hyoji=0" ending in CRLF. Comments, blank
// lines and unknown keys stay in place.
TEST_F(SettingsFileTest, HandEditedFileIsReadAndKeptAroundASave)
{
    temp_.Write("ruvo.ini",
                "; Ruvo\r\n"
                "[other]\r\n"
                "hyoji=9\r\n"
                "\r\n"
                "[hyoji]\n"
                "  hyoji = 1  \n"
                "\r\n"
                "[ Sansyo ]\r\n"
                "; 1: browse by folder\r\n"
                "SANSYO=0\r\n"
                "extra=kept\r\n");
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "1");
    EXPECT_EQ(settings.browseMode, "0");

    SaveSettings(Path(), Settings{"0", "1", ""});
    EXPECT_EQ(test::ReadWholeFile(Path()),
              "; Ruvo\r\n"
              "[other]\r\n"
              "hyoji=9\r\n"
              "\r\n"
              "[hyoji]\n"
              "hyoji=0\r\n"
              "\r\n"
              "[ Sansyo ]\r\n"
              "; 1: browse by folder\r\n"
              "sansyo=1\r\n"
              "extra=kept\r\n");
}

// Kept beside the options, which a size never disturbs; a value damaged by
// hand reads as none, so the window opens at its own size.
TEST_F(SettingsFileTest, ResultsWindowSizeIsKeptBesideTheOptions)
{
    EXPECT_FALSE(LoadResultsWindowSize(Path()).has_value());
    SaveSettings(Path(), Settings{"1", "0", ""});
    SaveResultsWindowSize(Path(), {812, 604});
    const std::optional<KeptSize> kept = LoadResultsWindowSize(Path());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 812);
    EXPECT_EQ(kept->height, 604);
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "1");
    EXPECT_EQ(settings.browseMode, "0");

    // Each text breaks a rule: one number only, a second part that is no number, a zero or
    // negative width, a third number, or words. None may yield half a size.
    for (const char* stored : {"812", "812 x", "0 604", "-5 10", "812 604 9", "wide tall"}) {
        SCOPED_TRACE(stored);
        temp_.Write("ruvo.ini", std::string("[KEKKA]\r\nookisa=") + stored + "\r\n");
        EXPECT_FALSE(LoadResultsWindowSize(Path()).has_value());
    }
}

// Neither config nor config/ruvo exists yet, so the save has to make both levels, and each must
// end up with mode 0700.
TEST_F(SettingsFileTest, MissingFoldersAreMadeForTheUserAlone)
{
    const std::string config = temp_.Path() + "/config";
    const std::string path = config + "/ruvo/ruvo.ini";
    SaveSettings(path, Settings{"1", "1", ""});
    EXPECT_EQ(ReadProfileString(path, "HYOJI", "hyoji"), "1");
    EXPECT_EQ(ReadProfileString(path, "SANSYO", "sansyo"), "1");
    for (const std::string& folder : {config, config + "/ruvo"}) {
        struct stat info {};
        ASSERT_EQ(lstat(folder.c_str(), &info), 0) << folder;
        // The mask drops the file type bits, which st_mode carries along with the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(SettingsFileTest, PlaceThatCannotBeWrittenStillGivesSettings)
{
    // A file where a folder should be: no one, root included, can write there.
    const std::string blocker = temp_.Write("blocker", "x");
    // Reading and creating both fail on this path. The load must still return zeros, and the
    // blocking file must keep its content.
    const Settings settings = LoadSettings(blocker + "/ruvo/ruvo.ini");
    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    EXPECT_EQ(test::ReadWholeFile(blocker), "x");
}

// Where the configuration folder is one that someone else could have put
// or swapped there, nothing is read or written in it: as root with a
// user's XDG_CONFIG_HOME (sudo -E), a planted link once had root write
// ruvo.ini into a folder only root may write.
enum class Planted { FolderIsALink, FolderOfAnotherUser, ParentOfAnotherUser, FolderOthersMayWrite };

struct PlantedCase {
    const char* label;
    Planted planted;
};

class SettingsFolderPlanted : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(SettingsFolderPlanted, IsNeitherReadNorWritten)
{
    constexpr uid_t kNobody = 65534;
    const Planted planted = GetParam().planted;
    const bool needsRoot = planted == Planted::FolderOfAnotherUser || planted == Planted::ParentOfAnotherUser;
    if (needsRoot && geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    test::TempFolder temp;
    const std::string config = temp.Path() + "/config";
    const std::string folder = config + "/ruvo";
    const std::string elsewhere = temp.Path() + "/root-only";
    // Both folders start out as the caller's own with no access for others, so the one change made
    // in the switch is what the refusal has to rest on.
    ASSERT_EQ(mkdir(config.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    switch (planted) {
    case Planted::FolderIsALink: ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0); break;
    case Planted::FolderOfAnotherUser:
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
        break;
    case Planted::ParentOfAnotherUser: ASSERT_EQ(chown(config.c_str(), kNobody, kNobody), 0); break;
    case Planted::FolderOthersMayWrite:
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        // A separate chmod is needed because the umask is taken off the mode given to mkdir; 0777
        // there could end up as 0755 and the case would test nothing.
        ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
        break;
    }
    const std::string values = "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n";
    // For ParentOfAnotherUser the ruvo folder is left missing, so the test can see whether a load
    // or save creates it. The other cases hold modes of 1, which would show up in the settings if
    // the file were read.
    if (planted != Planted::ParentOfAnotherUser) {
        temp.Write(planted == Planted::FolderIsALink ? "root-only/ruvo.ini" : "config/ruvo/ruvo.ini", values);
    }
    const std::string path = folder + "/ruvo.ini";

    // Both calls run before anything is checked, so the unchanged bytes at the end cover a write
    // by either of them. The values saved, 0 and 1, differ from the stored 1 and 1, so a write
    // could not go unnoticed.
    const Settings settings = LoadSettings(path);
    SaveSettings(path, Settings{"0", "1", ""});

    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    if (planted == Planted::ParentOfAnotherUser) {
        struct stat info {};
        EXPECT_NE(lstat(folder.c_str(), &info), 0) << "made inside another user's folder";
    } else {
        // In the link case this read goes through the link into root-only, so it also shows that
        // the target was not written.
        EXPECT_EQ(test::ReadWholeFile(path), values);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsFolderPlanted,
                         ::testing::Values(PlantedCase{"FolderIsALink", Planted::FolderIsALink},
                                           PlantedCase{"FolderOfAnotherUser", Planted::FolderOfAnotherUser},
                                           PlantedCase{"ParentOfAnotherUser", Planted::ParentOfAnotherUser},
                                           PlantedCase{"FolderOthersMayWrite", Planted::FolderOthersMayWrite}),
                         test::ByLabel());

// A copy starting while another saves must never find the file with one
// key written and not another: all go in with a single replacement.
TEST_F(SettingsFileTest, SaveReplacesTheFileOnceWithEveryKey)
{
    // The watch has to be in place before the save, since inotify reports only what happens after
    // it is added. IN_NONBLOCK makes read fail once the queue is empty, which ends the loop below;
    // without it the test would hang there.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, temp_.Path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    SaveSettings(Path(), Settings{"1", "1", "0"});
    int replacements = 0;
    // The records are read in place through an inotify_event pointer, so the byte buffer needs
    // that type's alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Written in place or moved in: each is a moment a reader sees.
            if (event->len > 0 && std::string(event->name) == "ruvo.ini") ++replacements;
            // A record is a fixed part followed by len bytes of name, padding included. Stepping
            // by the fixed size alone would land inside the name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(test::ReadWholeFile(Path()), "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n[KEISAN]\r\nkisoku=0\r\n");
}

// ---------------------------------------------------------------------------
// What a folder search leaves out, kept beside the three options.

using Names = std::vector<std::string>;
// Both modes are present and filled, so loading a file that begins with this does not set off the
// reset and its rewrite.
constexpr char kModes[] = "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n";

// folderNames and patterns are the lists after splitting, in the order written, not the stored
// text.
struct ExclusionsCase {
    const char* label;
    const char* jogai;  // the [JOGAI] section after the modes; nullptr: none
    Names folderNames;
    Names patterns;
    bool gitOnly;
};

class SettingsExclusions : public SettingsFileTest, public ::testing::WithParamInterface<ExclusionsCase> {};

// A file from before the exclusions keeps its modes and is not rewritten;
// an empty value is a choice of its own (nothing left out), not the default.
TEST_P(SettingsExclusions, AreReadAsWrittenAndDefaultOnlyWhenAbsent)
{
    const ExclusionsCase& c = GetParam();
    const std::string before = std::string(kModes) + (c.jogai != nullptr ? c.jogai : "");
    temp_.Write("ruvo.ini", before);
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "1");
    // The settings hold the exclusions as optional text; these helpers turn it into lists and a
    // flag. Absent folder names become the default list, while empty text becomes an empty list.
    EXPECT_EQ(ExcludedFolderNamesOf(settings.exclusions.folderNames), c.folderNames);
    EXPECT_EQ(ExcludedPatternsOf(settings.exclusions.patterns), c.patterns);
    EXPECT_EQ(GitOnlyOf(settings.exclusions.gitOnly), c.gitOnly);
    EXPECT_EQ(test::ReadWholeFile(Path()), before);
}

// Where foruda is absent the four version control folders are expected; where it is empty or
// blank, none. SeveralEntries mixes runs of spaces, a tab and the full-width space U+3000 as
// separators, and its patan text splits into four patterns. Of the git values tried only "1" turns
// the flag on: empty and "yes" leave it off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsExclusions,
    ::testing::Values(
        ExclusionsCase{"FileFromBeforeTheExclusions", nullptr, {".git", ".svn", ".hg", "CVS"}, {}, false},
        ExclusionsCase{"EmptyValuesLeaveNothingOut", "[JOGAI]\r\nforuda=\r\npatan=\r\ngit=\r\n", {}, {}, false},
        ExclusionsCase{"SpacesOnly", "[JOGAI]\r\nforuda=   \r\npatan=\t \r\n", {}, {}, false},
        ExclusionsCase{"SeveralEntries",
                       "[JOGAI]\r\nforuda= node_modules  build \r\npatan=*.min.js gen/*\t*.pb.c\u3000vendor/*\r\ngit=1\r\n",
                       {"node_modules", "build"},
                       {"*.min.js", "gen/*", "*.pb.c", "vendor/*"},
                       true},
        ExclusionsCase{"OnlyPatternsWritten", "[jogai]\r\nPATAN=*.h\r\n", {".git", ".svn", ".hg", "CVS"}, {"*.h"},
                       false},
        ExclusionsCase{"GitOfAnotherValueIsOff", "[JOGAI]\r\ngit=yes\r\n", {".git", ".svn", ".hg", "CVS"}, {},
                       false}),
    test::ByLabel());

TEST(ExcludedFolderNames, DefaultToTheFoldersRuvoCountsNoVcsLeavesOut)
{
    const Names folders = ExcludedFolderNamesOf(std::nullopt);
    // The form of std::equal with four iterators also fails when the lengths differ, and it lets
    // the two containers be of different types.
    EXPECT_TRUE(std::equal(folders.begin(), folders.end(), kVersionControlFolders.begin(), kVersionControlFolders.end()));
}

TEST(ListEntries, AreSplitAtEveryKindOfSpace)
{
    EXPECT_EQ(ListEntriesOf(""), Names{});
    // Separators alone give an empty list, not a list with one empty string.
    EXPECT_EQ(ListEntriesOf("\u3000 \t"), Names{});
    EXPECT_EQ(ListEntriesOf("a"), Names{"a"});
    // U+3000 takes three bytes in UTF-8, so it must be matched as a unit. Two in a row leave no
    // empty entry between "a" and "b". The extra parentheses keep the macro from splitting its
    // arguments at the commas in the braces.
    EXPECT_EQ(ListEntriesOf(" a\u3000\u3000b\tc "), (Names{"a", "b", "c"}));
    // A full-width character that is not a space stays whole.
    EXPECT_EQ(ListEntriesOf("生成\u3000*.gen.c"), (Names{"生成", "*.gen.c"}));
}

// Only what was set is written; what is written is read back the same.
TEST_F(SettingsFileTest, ExclusionsSetAreSavedAndReadBack)
{
    // One value for each state an exclusion can be in: filled folder names, empty patterns, which
    // are still written as "patan=", and an unset gitOnly, which leaves no key at all.
    Settings saved{"0", "1", "", {"node_modules .git", "", std::nullopt}};
    SaveSettings(Path(), saved);
    EXPECT_EQ(test::ReadWholeFile(Path()),
              "[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=1\r\n[JOGAI]\r\nforuda=node_modules .git\r\npatan=\r\n");
    Settings read = LoadSettings(Path());
    EXPECT_EQ(read.exclusions.folderNames, saved.exclusions.folderNames);
    // Empty and unset must come back as different things. If the empty patterns were read as
    // unset, a choice made by the user would turn into "not chosen".
    EXPECT_EQ(read.exclusions.patterns, std::optional<std::string>(""));
    EXPECT_EQ(read.exclusions.gitOnly, std::nullopt);

    // Setting a value that had no key before must add it, while the folder names that came from
    // the load pass through the second save unchanged.
    read.exclusions.gitOnly = "1";
    read.exclusions.patterns = "*.min.js gen/*";
    SaveSettings(Path(), read);
    const Settings again = LoadSettings(Path());
    EXPECT_EQ(ExcludedFolderNamesOf(again.exclusions.folderNames), (Names{"node_modules", ".git"}));
    EXPECT_EQ(ExcludedPatternsOf(again.exclusions.patterns), (Names{"*.min.js", "gen/*"}));
    EXPECT_TRUE(GitOnlyOf(again.exclusions.gitOnly));
}

// The mappings are kept as typed beside the rules; only those that can be
// taken apply, so a hand-written wrong one costs no others.
TEST_F(SettingsFileTest, CountAsIsSavedWithTheRulesAndReadBack)
{
    // The mapping text has equals signs of its own, so the line "gengo=tpl=HTML,
    // Jenkinsfile=Groovy" has to be split at the first one only for it to read back the same.
    const Settings saved{"0", "0", "1", {}, "tpl=HTML, Jenkinsfile=Groovy"};
    SaveSettings(Path(), saved);
    EXPECT_EQ(test::ReadWholeFile(Path()),
              "[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=0\r\n[KEISAN]\r\nkisoku=1\r\ngengo=tpl=HTML, Jenkinsfile=Groovy\r\n");
    const Settings read = LoadSettings(Path());
    EXPECT_EQ(read.countAs, saved.countAs);
    EXPECT_EQ(read.countingRules, "1");
    EXPECT_EQ(LoadSettings(temp_.Path() + "/none/ruvo.ini").countAs, std::nullopt);

    // Nope is no known language, so the entry for x is dropped while those on either side of it
    // still apply. tpl matches as the extension of a.tpl, Jenkinsfile as a whole file name.
    const CountAsMap map = CountAsOf("tpl=HTML,x=Nope,Jenkinsfile=Groovy");
    ASSERT_NE(map.Find("a.tpl"), nullptr);
    EXPECT_EQ(LanguageNameOf(*map.Find("Jenkinsfile")), "Groovy");
    EXPECT_EQ(map.Find("a.x"), nullptr);
    EXPECT_TRUE(CountAsOf(std::nullopt).empty());
}

// What lies beside the program in the place of ruvo.ini.
enum class Beside { NoFolder, Nothing, File, OthersFile, OthersFolder, Link, Fifo };
// The states of XDG_CONFIG_HOME. Only an absolute path is used; unset, empty and relative all fall
// back to .config under HOME.
enum class Config { Absolute, Unset, Empty, Relative };

// The modes are permission bits for Plant to apply. They are 0 in the rows where Plant does not
// use them, such as a link's fileMode.
struct PathCase {
    const char* label;
    Beside beside;
    mode_t fileMode;
    mode_t folderMode;
    Config config;
    const char* expected;  // "beside", "config" or "home"
};

class SettingsPlace : public ::testing::TestWithParam<PathCase> {
protected:
    // The temporary folder can only be emptied once its folders are writable again.
    void TearDown() override { chmod(At("bin").c_str(), 0755); }

    std::string At(const std::string& name) const { return temp_.Path() + "/" + name; }

    // Makes the program's folder with `c.beside` in the settings file's place.
    void Plant(const PathCase& c) const
    {
        // The folder stays missing, though the test still passes a program path inside it.
        if (c.beside == Beside::NoFolder) return;
        temp_.Write("bin/ruvo", "");
        const std::string file = At("bin/ruvo.ini");
        switch (c.beside) {
        case Beside::NoFolder:
        case Beside::Nothing: break;
        case Beside::File:
        case Beside::OthersFile:
        case Beside::OthersFolder:
            temp_.Write("bin/ruvo.ini", kFreshFile);
            // The write bits for group and others are the point of some cases, so they are set
            // with chmod, which the umask does not affect.
            ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
            break;
        case Beside::Link:
            // The target is a file of the user's own with valid content, so being a link is the
            // only ground for passing it over.
            ASSERT_EQ(symlink(temp_.Write("target.ini", kFreshFile).c_str(), file.c_str()), 0);
            break;
        case Beside::Fifo: ASSERT_EQ(mkfifo(file.c_str(), c.fileMode), 0); break;
        }
        // Only one of the file and its folder changes owner in a case, so each ownership check is
        // tested without help from the other.
        if (c.beside == Beside::OthersFile) {
            ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
        }
        if (c.beside == Beside::OthersFolder) {
            ASSERT_EQ(chown(At("bin").c_str(), 65534, 65534), 0);
        }
        // This comes last because a mode such as 0555 would keep an ordinary user from creating
        // ruvo.ini in the folder.
        ASSERT_EQ(chmod(At("bin").c_str(), c.folderMode), 0);
    }

    test::TempFolder temp_;
    ScopedVariable config_{"XDG_CONFIG_HOME"};
    ScopedVariable home_{"HOME"};
};

TEST_P(SettingsPlace, BesideTheProgramOnlyForAPortableCopyOfTheUsersOwn)
{
    const PathCase& c = GetParam();
    const bool givenAway = c.beside == Beside::OthersFile || c.beside == Beside::OthersFolder;
    if (givenAway && geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
    // A failed ASSERT inside Plant only returns from Plant. The wrapper ends the test as well, so
    // it does not go on with a half-made folder.
    ASSERT_NO_FATAL_FAILURE(Plant(c));
    // HOME is set in every case, so a fallback points into the temporary folder and not at the
    // real home.
    home_.Set(At("home"));
    switch (c.config) {
    case Config::Absolute: config_.Set(At("cfg")); break;
    case Config::Unset: config_.Clear(); break;
    case Config::Empty: config_.Set(""); break;
    case Config::Relative: config_.Set("cfg"); break;
    }

    const std::string expected = std::string(c.expected) == "beside"   ? At("bin/ruvo.ini")
                                 : std::string(c.expected) == "config" ? At("cfg/ruvo/ruvo.ini")
                                                                       : At("home/.config/ruvo/ruvo.ini");
    // The test makes neither cfg nor home: SettingsPath has to name the place whether or not it
    // exists.
    EXPECT_EQ(SettingsPath(At("bin/ruvo")), expected);
}

// "beside" needs a regular file of the user's own that neither group nor others may write, in a
// folder held to the same terms. A 0600 file in a 0755 folder passes; a 0620 file or a 0775 folder
// does not, and the sticky bit in 01777 makes no difference. A read-only 0555 folder is accepted
// as long as the file is already there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPlace,
    ::testing::Values(PathCase{"FolderGone", Beside::NoFolder, 0, 0, Config::Absolute, "config"},
                      PathCase{"WritableFolderWithoutAFile", Beside::Nothing, 0, 0755, Config::Absolute, "config"},
                      PathCase{"ReadOnlyFolderWithoutAFile", Beside::Nothing, 0, 0555, Config::Absolute, "config"},
                      PathCase{"OwnPrivateFile", Beside::File, 0600, 0755, Config::Absolute, "beside"},
                      PathCase{"OwnFileInAReadOnlyFolder", Beside::File, 0644, 0555, Config::Absolute, "beside"},
                      PathCase{"FileTheGroupMayWrite", Beside::File, 0620, 0755, Config::Absolute, "config"},
                      PathCase{"FileOthersMayWrite", Beside::File, 0602, 0755, Config::Absolute, "config"},
                      PathCase{"FolderTheGroupMayWrite", Beside::File, 0600, 0775, Config::Absolute, "config"},
                      PathCase{"FolderAnyoneMayWrite", Beside::File, 0600, 01777, Config::Absolute, "config"},
                      PathCase{"SomeoneElsesFile", Beside::OthersFile, 0600, 0755, Config::Absolute, "config"},
                      PathCase{"SomeoneElsesFolder", Beside::OthersFolder, 0600, 0755, Config::Absolute, "config"},
                      PathCase{"LinkToAnOwnFile", Beside::Link, 0, 0755, Config::Absolute, "config"},
                      PathCase{"Fifo", Beside::Fifo, 0600, 0755, Config::Absolute, "config"},
                      PathCase{"ConfigUnset", Beside::NoFolder, 0, 0, Config::Unset, "home"},
                      PathCase{"ConfigEmpty", Beside::NoFolder, 0, 0, Config::Empty, "home"},
                      PathCase{"ConfigRelative", Beside::NoFolder, 0, 0, Config::Relative, "home"}),
    test::ByLabel());

// Follows the whole route from choosing the path to saving. The target holds modes of 1, so a
// display mode of "0" shows it was not read and its unchanged bytes show it was not written. The
// saved 0 and 1 must land under cfg instead.
TEST(SettingsBesideTheProgram, LinkThereIsNeitherReadNorWrittenThrough)
{
    test::TempFolder temp;
    ScopedVariable config("XDG_CONFIG_HOME");
    config.Set(temp.Path() + "/cfg");
    const std::string secret = "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=1\r\n";
    const std::string target = temp.Write("root-only", secret);
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    temp.Write("bin/ruvo", "");
    ASSERT_EQ(symlink(target.c_str(), (temp.Path() + "/bin/ruvo.ini").c_str()), 0);

    const std::string path = SettingsPath(temp.Path() + "/bin/ruvo");
    const Settings settings = LoadSettings(path);
    SaveSettings(path, Settings{"0", "1", ""});

    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(test::ReadWholeFile(target), secret);
    EXPECT_EQ(test::ReadWholeFile(temp.Path() + "/cfg/ruvo/ruvo.ini"), "[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=1\r\n");
}

TEST(ProgramFile, IsThisTestProgramInFull)
{
    const std::string path = ProgramFilePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // Ties the test to the name of its own binary: building it under another name makes this check
    // fail.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "commands_tests");
    EXPECT_EQ(access(path.c_str(), X_OK), 0) << path;
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

// An empty place means that the stored text must be refused as a whole.
struct PlaceCase {
    const char* stored;
    std::optional<std::array<int, 4>> place;
};

TEST_F(SettingsFileTest, TheMainWindowsPlaceIsReadOnlyAsFourWholeNumbersWithASize)
{
    // Positions may be negative but a width of zero is refused: "-5 -6 7 8" is taken, "10 20 0
    // 200" is not. Three numbers, five numbers or words give no place either.
    const std::vector<PlaceCase> cases = {
        {"10 20 300 200", std::array<int, 4>{10, 20, 300, 200}},
        {"-5 -6 7 8", std::array<int, 4>{-5, -6, 7, 8}},
        {"10 20 0 200", std::nullopt},
        {"10 20 300", std::nullopt},
        {"10 20 300 200 9", std::nullopt},
        {"a b c d", std::nullopt},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.stored);
        temp_.Write("ruvo.ini", std::string("[GAMEN]\r\nichi=") + c.stored + "\r\n");
        const std::optional<KeptPlace> place = LoadMainWindowState(Path()).place;
        // This has to be an ASSERT: the comparison below dereferences c.place, which is valid only
        // when the case expects a place.
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (place) {
            EXPECT_EQ((std::array<int, 4>{place->x, place->y, place->width, place->height}), *c.place);
        }
    }
}

// The folder is written as foruda under [SANSYO], next to the browse mode. The exclusions use the
// same key name under [JOGAI], so the section is what tells the two apart.
TEST_F(SettingsFileTest, TheMainWindowsStateIsWrittenBesideTheOptionsAndReadBack)
{
    temp_.Write("ruvo.ini", kFreshFile);
    SaveMainWindowState(Path(), {KeptPlace{1, 2, 3, 4}, "/src/a b"});
    EXPECT_EQ(test::ReadWholeFile(Path()),
              "[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=0\r\nforuda=/src/a b\r\n[GAMEN]\r\nichi=1 2 3 4\r\n");
    const MainWindowState state = LoadMainWindowState(Path());
    EXPECT_EQ(state.lastFolder, "/src/a b");
    ASSERT_TRUE(state.place.has_value());
    EXPECT_EQ(state.place->width, 3);
    // A name that would not read back as written is not kept.
    SaveMainWindowState(Path(), {std::nullopt, "/src/a\nb"});
    // The refused name leaves the earlier one standing. Written out, its line break would have
    // ended the value at "/src/a" and made "b" a line of its own.
    EXPECT_EQ(LoadMainWindowState(Path()).lastFolder, "/src/a b");
    EXPECT_EQ(LoadSettings(Path()).displayMode, "0");
}

}  // namespace
}  // namespace ruvo
