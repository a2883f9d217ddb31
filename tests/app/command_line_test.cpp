/*
 * Checks how the command line is parsed, and the texts and the display check that go with it,
 * mostly by tables with one row a case. The working folder and the display settings are passed in
 * as arguments, so the results do not depend on where the tests run. Each test has its own table
 * and shares no state with the others. A failure shows the row's name, or its input where it has
 * no name.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ruvo {
namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, TellsOptionsFromPaths)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        Action action;
        std::vector<std::string> paths;
    };
    // The first option that settles the matter wins: "--version --bogus" gives the version, while
    // "--bogus --version" is an error.
    const Case cases[] = {
        {"nothing", {}, Action::Run, {}},
        {"relative and absolute", {"a.c", "/x/src"}, Action::Run, {"/work/a.c", "/x/src"}},
        {"help", {"a.c", "--help"}, Action::Help, {}},
        {"short help", {"-h"}, Action::Help, {}},
        {"version", {"--version", "--bogus"}, Action::Version, {}},
        {"short version", {"-V"}, Action::Version, {}},
        {"unknown option", {"--bogus", "--version"}, Action::UsageError, {}},
        {"after --, options are names", {"--", "--help", "-"}, Action::Run, {"/work/--help", "/work/-"}},
        {"a lone dash is a name", {"-"}, Action::Run, {"/work/-"}},
        {"empty arguments are nothing", {"", "b.h"}, Action::Run, {"/work/b.h"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments, "/work");
        EXPECT_EQ(line.action, c.action) << c.what;
        // Paths are compared for a run only. The help row has a.c before --help, and the table
        // leaves open what becomes of it.
        if (c.action == Action::Run) {
            EXPECT_EQ(line.paths, c.paths) << c.what;
        }
        if (c.action == Action::UsageError) {
            // The message must name the wrong option. The one error row here uses --bogus; a row
            // with another option needs a check of its own.
            EXPECT_NE(line.error.find("--bogus"), std::string::npos) << c.what;
        }
    }
}

// Before Qt has taken its own options they are passed over, each with its
// value, so that only the program's own are judged.
TEST(CommandLineTest, QtOptionsLeftArePassedOverWithTheirValues)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        Action action;
        std::vector<std::string> paths;
        std::string platform;
    };
    // The word after -title is its value, so "--help" there asks for no help and c.c is still a
    // path. -reverse takes no value and "--style=fusion" carries its own, so neither may swallow
    // the argument that follows.
    const Case cases[] = {
        {"platform and a path", {"-platform", "offscreen", "a.c"}, Action::Run, {"/work/a.c"}, "offscreen"},
        {"two dashes", {"--platform", "xcb", "--style", "fusion", "b.c"}, Action::Run, {"/work/b.c"}, "xcb"},
        {"flags and values in one", {"-reverse", "--style=fusion", "-qmljsdebugger=port:1"}, Action::Run, {}, ""},
        {"a value that looks like an option", {"-title", "--help", "c.c"}, Action::Run, {"/work/c.c"}, ""},
        {"a wrong option among them", {"-platform", "offscreen", "--bogus"}, Action::UsageError, {}, ""},
        {"one dash of ours is not Qt's", {"-bogus", "-reverse"}, Action::UsageError, {}, ""},
        {"after --, names", {"--", "-reverse"}, Action::Run, {"/work/-reverse"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third argument says that Qt's options may still be among the arguments. The check
        // after the loop leaves it out, and there the same -platform is an error.
        const CommandLine line = ParseCommandLine(c.arguments, "/work", true);
        EXPECT_EQ(line.action, c.action);
        if (c.action == Action::Run) {
            EXPECT_EQ(line.paths, c.paths);
            EXPECT_EQ(line.qtPlatform, c.platform);
        } else {
            // Looked for without dashes, as the rows write it with one and with two.
            EXPECT_NE(line.error.find("bogus"), std::string::npos) << line.error;
        }
    }
    // Once Qt has taken its own, one left is the user's mistake.
    EXPECT_EQ(ParseCommandLine({"-platform", "offscreen"}, "/work").action, Action::UsageError);
}

TEST(CommandLineTest, ADisplayIsMissingOnlyWhereQtWouldLookForOne)
{
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool missing;
    };
    // Null is a variable that is not set, and an empty one counts the same. Either display is
    // enough, even the Wayland one when xcb is asked for.
    const Case cases[] = {
        {"", nullptr, nullptr, true},
        {"xcb", "", "", true},
        {"", ":0", nullptr, false},
        {"xcb", nullptr, "wayland-0", false},
        {"offscreen", nullptr, nullptr, false},
        {"wayland", nullptr, nullptr, false},  // Qt looks for its own socket
    };
    for (const Case& c : cases) {
        // An unset variable is printed as a dash, which tells it from one that is set but empty.
        EXPECT_EQ(DisplayMissing(c.platform, c.display, c.wayland), c.missing)
            << c.platform << " " << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
    }
    EXPECT_NE(NoDisplayText().find("xvfb-run ruvo"), std::string::npos);
}

TEST(CommandLineTest, PathsBecomeWhatTheFileDialogGives)
{
    struct Case {
        const char* path;
        const char* working;
        const char* absolute;
    };
    // Doubled slashes, "./" and a slash at the end go, but the root keeps its only slash. The byte
    // \xff is never valid in UTF-8 and must come through unchanged. The dot after it also ends the
    // escape: a hex digit there would be read as part of it.
    const Case cases[] = {
        {"src/", "/home/u", "/home/u/src"},
        {"./src//a.c", "/home/u/", "/home/u/src/a.c"},
        {".", "/home/u", "/home/u"},
        {"/", "/home/u", "/"},
        // Through a link ".." leads where the system says, not the text.
        {"link/../a.c", "/w", "/w/link/../a.c"},
        {"名前\xff.c", "/w", "/w/名前\xff.c"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbsolutePath(c.path, c.working), c.absolute) << c.path;
}

TEST(CommandLineTest, HelpNamesBothOptionsAndVersionTheProgram)
{
    EXPECT_NE(HelpText().find("--help"), std::string::npos);
    EXPECT_NE(HelpText().find("--version"), std::string::npos);
    // The literals are joined by the compiler, so RUVO_VERSION must itself be a string literal.
    EXPECT_EQ(VersionText(), "ruvo " RUVO_VERSION "\n");
}

TEST(CommandLineTest, CompareTakesTheTwoPathsThatFollow)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        Action action;
        std::optional<ComparedRoots> compare;
        std::vector<std::string> paths;
    };
    // The two arguments after --compare are taken as paths whatever they look like, and made
    // absolute as others are: "v2/" becomes "/work/v2". Paths around them stay in `paths`. An
    // empty argument, passed over among plain paths, is an error as one of the two.
    const Case cases[] = {
        {"two relative", {"--compare", "v1", "v2/"}, Action::Run, ComparedRoots{"/work/v1", "/work/v2"}, {}},
        {"with paths around", {"a.c", "--compare", "/o", "n", "b.c"}, Action::Run, ComparedRoots{"/o", "/work/n"},
         {"/work/a.c", "/work/b.c"}},
        {"what follows is a path", {"--compare", "--help", "-x"}, Action::Run,
         ComparedRoots{"/work/--help", "/work/-x"}, {}},
        {"after --, a name", {"--", "--compare", "a"}, Action::Run, std::nullopt, {"/work/--compare", "/work/a"}},
        {"only one", {"--compare", "old"}, Action::UsageError, std::nullopt, {}},
        {"none", {"--compare"}, Action::UsageError, std::nullopt, {}},
        {"an empty one", {"--compare", "", "new"}, Action::UsageError, std::nullopt, {}},
        {"twice", {"--compare", "a", "b", "--compare", "c", "d"}, Action::UsageError, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine line = ParseCommandLine(c.arguments, "/work");
        EXPECT_EQ(line.action, c.action);
        if (c.action == Action::UsageError) {
            EXPECT_NE(line.error.find("--compare"), std::string::npos) << line.error;
            // An error row says nothing of the roots or paths, so they are not looked at.
            continue;
        }
        // Must be an ASSERT: going on after a mismatch could read an optional that holds nothing.
        ASSERT_EQ(line.compare.has_value(), c.compare.has_value());
        if (c.compare) {
            EXPECT_EQ(line.compare->oldRoot, c.compare->oldRoot);
            EXPECT_EQ(line.compare->newRoot, c.compare->newRoot);
        }
        EXPECT_EQ(line.paths, c.paths);
    }
    EXPECT_NE(HelpText().find("--compare"), std::string::npos);
}

}  // namespace
}  // namespace ruvo
