#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "results/streamed_report.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/string_sink.h"

namespace ruvo {
namespace {

// The first spool takes every byte and gives none back, as a disk failing
// under it would: reading a descriptor opened for writing only fails.
StreamedReportWriter::SpoolMaker FirstSpoolUnreadable()
{
    return [made = 0]() mutable {
        return ++made == 1 ? std::make_unique<SpoolFile>(::open("/dev/null", O_WRONLY | O_CLOEXEC))
                           : std::make_unique<SpoolFile>();
    };
}

struct SpoolCase {
    const char* label;
    std::vector<std::string> names;
};

class ReportSpoolTest : public ::testing::TestWithParam<SpoolCase> {};

// A CP932 report lost from its spool once went out as a short report with
// nothing said and exit 0; the output must fail instead.
TEST_P(ReportSpoolTest, SpoolThatCannotBeReadBackFailsTheOutput)
{
    StringSink sink;
    StreamedReportWriter writer(sink, ReportKind::Comma, ReportEncoding::Cp932, false, FirstSpoolUnreadable());
    CountedFile counted;
    counted.totalLines = 1;
    for (const std::string& name : GetParam().names) {
        std::string piece;
        writer.Shape({name, name, counted}, piece);
        writer.Add(counted, piece);
    }
    writer.Finish(RunTotals());
    EXPECT_EQ(sink.Failure(), EBADF);
}

INSTANTIATE_TEST_SUITE_P(
    Spools, ReportSpoolTest,
    ::testing::Values(SpoolCase{"ReadAtTheEnd", {"a.c", "表示.c"}},
                      // A name CP932 cannot carry turns what is spooled so far into UTF-8.
                      SpoolCase{"ReadWhenTurningToUtf8", {"a.c", "\xF0\x9F\x98\x80.c", "b.c"}}),
    test::ByLabel());

TEST(ReportSpool, SpoolThatReadsBackGivesTheWholeReport)
{
    StringSink sink;
    StreamedReportWriter writer(sink, ReportKind::Comma, ReportEncoding::Cp932, false);
    CountedFile counted;
    counted.totalLines = 1;
    std::string piece;
    writer.Shape({"a.c", "a.c", counted}, piece);
    writer.Add(counted, piece);
    writer.Finish(RunTotals());
    EXPECT_EQ(sink.Failure(), 0);
    EXPECT_TRUE(sink.Bytes().ends_with("a.c,0\x8D\x73,0\x8D\x73,0\x8D\x73,1\x8D\x73,0%\r\n")) << sink.Bytes();
}

}  // namespace
}  // namespace ruvo
