/*
 * Writes whole runs through JsonWriter into a string and parses them back, so a misplaced comma or
 * bracket fails as surely as a wrong value. One list of four files covers the outcomes counted,
 * rejected and unreadable, as well as a path that is not valid UTF-8.
 */
#include "results/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/string_sink.h"
#include "tests/support/written_run.h"

namespace ruvo {
namespace {

ReasonTexts TestReasons()
{
    return {"not counted here",
            [](const FileError& error) { return "unreadable: errno " + std::to_string(error.errorNumber); }};
}

// The files go out one by one as they come; what comes out is one JSON
// document whatever their number, none included.
std::string WriteRun(const std::vector<FileResult>& files)
{
    StringSink sink;
    JsonWriter writer(sink, TestReasons(), CountingRules::Standard);
    return test::WrittenRun(writer, sink, files);
}

TEST(JsonWriterTest, EveryRunIsOneDocumentWithTheRulesFirst)
{
    CountedFile rejected;
    rejected.outcome = CountOutcome::Rejected;
    CountedFile unreadable;
    unreadable.outcome = CountOutcome::Unreadable;
    unreadable.error = FileErrorFor("/src/gone.c", 2);
    const std::vector<FileResult> files = {
        FileResultOf("/src/a.c", {CountOutcome::Counted, 3, 1, 1, 4, {}}, false),
        FileResultOf("/src/notes.txt", rejected, false),
        FileResultOf("/src/gone.c", unreadable, true),
        FileResultOf("/src/\xFF.h", {CountOutcome::Counted, 1, 0, 0, 1, {}}, false),
    };
    // The first 0, 1 and 4 files try an empty array, a single element and several with separators
    // between them.
    for (std::size_t count : {0u, 1u, 4u}) {
        SCOPED_TRACE(count);
        const std::string bytes = WriteRun(std::vector<FileResult>(files.begin(), files.begin() + count));
        ASSERT_TRUE(bytes.starts_with("{\n  \"rules\": \"standard\"")) << bytes;
        const nlohmann::json report = nlohmann::json::parse(bytes);
        ASSERT_EQ(report["files"].size(), count);
        // Of the four, only the first and the last are counted; the other two are listed under
        // files but left out of the totals.
        EXPECT_EQ(report["totals"]["files"], count == 0 ? 0 : count == 1 ? 1 : 2);
        if (count < 4) continue;
        EXPECT_EQ(report["files"][0]["outcome"], "counted");
        EXPECT_EQ(report["files"][0]["ratio"], 25);
        EXPECT_EQ(report["files"][1]["reason"], "not counted here");
        EXPECT_EQ(report["files"][2]["reason"], "unreadable: errno 2");
        EXPECT_EQ(report["files"][2]["name"], "gone.c");
        // The byte FF cannot occur in UTF-8, so the path shows U+FFFD, the bytes EF BF BD, in its
        // place. pathBytes keeps the real bytes in hex, ff among them, so the file can still be
        // told apart.
        EXPECT_EQ(report["files"][3]["path"], "/src/\xEF\xBF\xBD.h");
        EXPECT_EQ(report["files"][3]["pathBytes"], "2f7372632fff2e68");
        EXPECT_EQ(report["byExtension"][".c"]["source"], 3);
    }
}

}  // namespace
}  // namespace ruvo
