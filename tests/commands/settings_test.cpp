#include "commands/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/profile_file.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::ScopedVariable;

template <class Case>
    requires requires(const Case& c) { c.label; }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

constexpr char kFreshFile[] = "[HYOJI]\r\nhyoji=0\r\n[SANSYO]\r\nsansyo=0\r\n";

class SettingsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return temp_.Path() + "/ruvo.ini"; }

    test::TempFolder temp_;
};

TEST_F(SettingsFileTest, NoFileStartsAtZeroAndWritesBoth)
{
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    EXPECT_EQ(test::ReadWholeFile(Path()), kFreshFile);
}

struct ResetCase {
    const char* label;
    const char* before;
    const char* after;
};

class SettingsReset : public SettingsFileTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(SettingsReset, OneMissingOrEmptyValueResetsBoth)
{
    const ResetCase& c = GetParam();
    temp_.Write("ruvo.ini", c.before);
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    EXPECT_EQ(test::ReadWholeFile(Path()), c.after);
}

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
    [](const ::testing::TestParamInfo<ResetCase>& info) { return info.param.label; });

TEST_F(SettingsFileTest, ValuesPresentAreKeptAsReadAndNotRewritten)
{
    const std::string before = "[HYOJI]\r\nhyoji = 2 \r\n[SANSYO]\r\nsansyo=1\r\n";
    temp_.Write("ruvo.ini", before);
    const Settings settings = LoadSettings(Path());
    EXPECT_EQ(settings.displayMode, "2");
    EXPECT_EQ(settings.browseMode, "1");
    EXPECT_EQ(test::ReadWholeFile(Path()), before);
}

TEST_F(SettingsFileTest, SaveWritesBothEvenWhenOneIsUnchanged)
{
    temp_.Write("ruvo.ini", "[HYOJI]\r\nhyoji=1\r\n");
    SaveSettings(Path(), Settings{"1", "0"});
    EXPECT_EQ(test::ReadWholeFile(Path()), "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=0\r\n");
}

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

    SaveSettings(Path(), Settings{"0", "1"});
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

TEST_F(SettingsFileTest, MissingFoldersAreMadeForTheUserAlone)
{
    const std::string config = temp_.Path() + "/config";
    const std::string path = config + "/ruvo/ruvo.ini";
    SaveSettings(path, Settings{"1", "1"});
    EXPECT_EQ(ReadProfileString(path, "HYOJI", "hyoji"), "1");
    EXPECT_EQ(ReadProfileString(path, "SANSYO", "sansyo"), "1");
    for (const std::string& folder : {config, config + "/ruvo"}) {
        struct stat info {};
        ASSERT_EQ(lstat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(SettingsFileTest, PlaceThatCannotBeWrittenStillGivesSettings)
{
    // A file where a folder should be: no one, root included, can write there.
    const std::string blocker = temp_.Write("blocker", "x");
    const Settings settings = LoadSettings(blocker + "/ruvo/ruvo.ini");
    EXPECT_EQ(settings.displayMode, "0");
    EXPECT_EQ(settings.browseMode, "0");
    EXPECT_EQ(test::ReadWholeFile(blocker), "x");
}

enum class ProgramFolder { Writable, Missing, ReadOnly, ReadOnlyWithFile };
enum class Config { Absolute, Unset, Empty, Relative };

struct PathCase {
    const char* label;
    ProgramFolder program;
    Config config;
    const char* expected;  // "beside", "config" or "home"
};

class SettingsPlace : public ::testing::TestWithParam<PathCase> {
protected:
    // The temporary folder can only be emptied once its folders are writable again.
    void TearDown() override { chmod(At("bin").c_str(), 0755); }

    std::string At(const std::string& name) const { return temp_.Path() + "/" + name; }

    test::TempFolder temp_;
    ScopedVariable config_{"XDG_CONFIG_HOME"};
    ScopedVariable home_{"HOME"};
};

TEST_P(SettingsPlace, BesideTheProgramWhenItCanBeKeptThere)
{
    const PathCase& c = GetParam();
    const bool readOnly = c.program == ProgramFolder::ReadOnly || c.program == ProgramFolder::ReadOnlyWithFile;
    if (readOnly && geteuid() == 0) GTEST_SKIP() << "root may write in every folder";

    const std::string bin = At("bin");
    if (c.program != ProgramFolder::Missing) {
        temp_.Write("bin/ruvo", "");
        if (c.program == ProgramFolder::ReadOnlyWithFile) temp_.Write("bin/ruvo.ini", "");
        if (readOnly) {
            ASSERT_EQ(chmod(bin.c_str(), 0555), 0);
        }
    }
    home_.Set(At("home"));
    switch (c.config) {
    case Config::Absolute: config_.Set(At("cfg")); break;
    case Config::Unset: config_.Clear(); break;
    case Config::Empty: config_.Set(""); break;
    case Config::Relative: config_.Set("cfg"); break;
    }

    const std::string expected = std::string(c.expected) == "beside"   ? bin + "/ruvo.ini"
                                 : std::string(c.expected) == "config" ? At("cfg/ruvo/ruvo.ini")
                                                                       : At("home/.config/ruvo/ruvo.ini");
    EXPECT_EQ(SettingsPath(bin + "/ruvo"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPlace,
    ::testing::Values(PathCase{"WritableFolder", ProgramFolder::Writable, Config::Absolute, "beside"},
                      PathCase{"FolderGone", ProgramFolder::Missing, Config::Absolute, "config"},
                      PathCase{"ReadOnlyFolder", ProgramFolder::ReadOnly, Config::Absolute, "config"},
                      PathCase{"ReadOnlyFolderWithASettingsFile", ProgramFolder::ReadOnlyWithFile, Config::Absolute,
                               "beside"},
                      PathCase{"ConfigUnset", ProgramFolder::Missing, Config::Unset, "home"},
                      PathCase{"ConfigEmpty", ProgramFolder::Missing, Config::Empty, "home"},
                      PathCase{"ConfigRelative", ProgramFolder::Missing, Config::Relative, "home"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.label; });

TEST(ProgramFile, IsThisTestProgramInFull)
{
    const std::string path = ProgramFilePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "commands_tests");
    EXPECT_EQ(access(path.c_str(), X_OK), 0) << path;
}

}  // namespace
}  // namespace ruvo
