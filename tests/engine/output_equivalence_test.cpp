/*
 * Counts each test file twice with one FileCounter, through a WorkFilesOutput and a
 * LineFlagsOutput, and expects equal rows. CountWith turns one run into a Row, so the four totals
 * and the outcome are compared together. The files are random ones from RandomSource, one overlong
 * line and the regular files under RUVO_EXAMPLES_DIR. No expected totals are written down: the
 * test shows that the two outputs agree, not what the right counts are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/line_flags_output.h"
#include "engine/work_files_output.h"
#include "platform/private_work_folder.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

// Bytes that steer the scanners, mixed with plain ones, so that random files
// walk through every state of both families.
std::string RandomSource(std::mt19937& random, std::size_t size)
{
    // The NUL piece needs the count constructor, since a plain literal would end at its first byte
    // and give an empty string.
    static const std::vector<std::string> pieces = {
        "/", "*", "\"", "'", "\\", "\n", "\r\n", "\r", " ", "\t", "x", "=", ";", "<", ">", "!", "-",
        "<!--", "-->", "<comment>", "</comment>", "<script>", "</script>", "<SCRIPT", "/*", "*/", "//",
        "\x81\x40", "\x95\x5C", "\x88", "\xE3\x80\x80", std::string(1, '\0'), "\xEF\xBB\xBF"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // The last piece goes in whole, so the text can pass `size`, by at most nine bytes when a
    // ten-byte closing comment tag lands on it.
    std::string text;
    while (text.size() < size) text += pieces[pick(random)];
    return text;
}

struct Row {
    std::int32_t source, comment, blank, total;
    CountOutcome outcome;
    bool operator==(const Row&) const = default;
};

template <class Output>
Row CountWith(FileCounter& counter, const std::string& path, Output& output)
{
    FileCounts counts;
    FileError error;
    const CountOutcome outcome = counter.Count(path, counts, output, error);
    return {counts.sourceLines, counts.commentLines, counts.blankLines, counts.totalLines, outcome};
}

TEST(OutputEquivalenceTest, WorkFilesAndLineFlagsGiveTheSameCounts)
{
    test::TempFolder folder;
    std::vector<std::string> paths;
    // The fixed seed repeats the same files on each run, so a failure can be reproduced.
    std::mt19937 random(20261220);
    for (int i = 0; i < 120; ++i) {
        const std::string bytes = RandomSource(random, 50 + static_cast<std::size_t>(i) * 40);
        paths.push_back(folder.Write("random" + std::to_string(i) + ".c", bytes));
        paths.push_back(folder.Write("random" + std::to_string(i) + ".html", bytes));
    }
    // One line longer than a piece, ending in the middle of a comment.
    paths.push_back(folder.Write("long.c", "/*" + std::string(150000, 'a') + "*/x;\n"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RUVO_EXAMPLES_DIR)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    }

    PrivateWorkFolder work;
    FileError error;
    ASSERT_TRUE(work.Create(error)) << error.reason;
    WorkFilesOutput workFiles(work.Path());
    LineFlagsOutput lineFlags;
    FileCounter counter;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CountWith(counter, path, workFiles), CountWith(counter, path, lineFlags));
    }
}

}  // namespace
}  // namespace ruvo
