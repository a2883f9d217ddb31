// What ruvo-count gives a program that reads its output: the JSON's
// reason codes and the places it could not reach.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/cli/run_count.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::RunResult;
using test::RunSetup;

class MachineOutputTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    void Write(const std::string& relative, std::string_view bytes) const { temp_.Write(relative, bytes); }
    RunResult Run(const std::vector<std::string>& arguments, const RunSetup& setup = {}) const
    {
        return test::RunCount(arguments, temp_.Path(), setup);
    }

    test::TempFolder temp_;
};

// Each way a file is not counted, or a place not reached, has its code;
// the reason beside it stays in the messages' language.
TEST_F(MachineOutputTest, JsonGivesAReasonCodeForEachOutcomeAndNamesWhatWasNotReached)
{
    Write("ok.c", "int a;\n");
    Write("notes.txt", "text\n");
    Write("bin.c", std::string("int\0a;\n", 7));
    Write("secret.c", "int s;\n");
    ASSERT_EQ(chmod(At("secret.c").c_str(), 0), 0);
    ASSERT_EQ(mkfifo(At("pipe.c").c_str(), 0666), 0);
    ASSERT_EQ(chmod(At("pipe.c").c_str(), 0666), 0);
    ASSERT_EQ(symlink("nowhere.c", At("dangling.c").c_str()), 0);
    Write("tree/b.c", "int b;\n");
    ASSERT_EQ(symlink("nowhere.c", At("tree/gone.c").c_str()), 0);
    Write("tree/closed/c.c", "int c;\n");
    ASSERT_EQ(chmod(At("tree/closed").c_str(), 0), 0);
    ASSERT_EQ(chmod(At("").c_str(), 0755), 0);
    RunSetup setup = test::InLocale("ja_JP.UTF-8");
    setup.asOtherUser = true;

    const RunResult run = Run({"--format", "json", At("ok.c"), At("notes.txt"), At("bin.c"), At("secret.c"),
                               At("pipe.c"), At("missing.c"), At("dangling.c"), At("tree")},
                              setup);
    chmod(At("tree/closed").c_str(), 0700);

    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    struct Expected {
        std::string path;
        const char* code;  // none for a counted file
        std::string reason;
    };
    const std::vector<Expected> files = {
        {At("ok.c"), nullptr, ""},
        {At("notes.txt"), "notCounted", "指定外のファイルなので計算されませんでした。"},
        {At("bin.c"), "binary", "バイナリファイルです"},
        {At("secret.c"), "permission", "アクセスが許可されていません"},
        {At("pipe.c"), "notRegularFile", "通常のファイルではありません"},
        {At("tree/b.c"), nullptr, ""},
    };
    ASSERT_EQ(report.at("files").size(), files.size()) << run.out;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const nlohmann::json& file = report.at("files")[k];
        SCOPED_TRACE(files[k].path);
        EXPECT_EQ(file.at("path"), files[k].path);
        if (files[k].code == nullptr) {
            EXPECT_FALSE(file.contains("reasonCode"));
            continue;
        }
        EXPECT_EQ(file.at("reasonCode"), files[k].code);
        EXPECT_EQ(file.at("reason"), files[k].reason);
    }
    const std::vector<Expected> unreached = {
        {At("missing.c"), "notFound", "ファイルまたはフォルダーが見つかりません"},
        {At("dangling.c"), "brokenLink", "ファイルまたはフォルダーが見つかりません"},
        {At("tree/closed"), "permission", "アクセスが許可されていません"},
        {At("tree/gone.c"), "brokenLink", "ファイルまたはフォルダーが見つかりません"},
    };
    ASSERT_EQ(report.at("unreachable").size(), unreached.size()) << run.out;
    for (std::size_t k = 0; k < unreached.size(); ++k) {
        const nlohmann::json& place = report.at("unreachable")[k];
        SCOPED_TRACE(unreached[k].path);
        EXPECT_EQ(place.at("path"), unreached[k].path);
        EXPECT_EQ(place.at("reasonCode"), unreached[k].code);
        EXPECT_EQ(place.at("reason"), unreached[k].reason);
    }
}

// A run that reached everything has no such list.
TEST_F(MachineOutputTest, JsonOfARunThatReachedEverythingHasNoUnreachable)
{
    Write("a.c", "int a;\n");
    const RunResult run = Run({"--format", "json", At("a.c")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(nlohmann::json::parse(run.out).contains("unreachable")) << run.out;
}

}  // namespace
}  // namespace ruvo
