// The input as a file on disk, counted by FileCounter once as ".c" and once
// as ".html", by each rule set, and as files of languages of the table by
// the standard rules, and read a line at a time by FileLineReader.
// Invariants:
//  - the kinds FileLineReader gives the lines add up to the counts; by the
//    standard rules a NUL in the first 8 KiB makes it binary for both;
// and by the compatible rules:
//  - the outcome is Counted;
//  - totalLines is the number of pieces the reader must hand out: the bytes
//    after a leading byte order mark, CR LF turned into LF, cut after each
//    LF and after every kMaxLinePiece bytes without one;
//  - a piece of nothing but spaces and tabs before its LF is blank, and
//    only a piece ending in LF can be blank;
//  - each scanned line adds at most one to source and one to comment, so
//    neither exceeds total - blank;
//  - a piece with a byte in '!'..'?' before any NUL keeps that byte in
//    every encoding, so it adds at least one to source + comment.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/file_lines.h"
#include "engine/source_reader.h"
#include "fuzz/fuzz_check.h"
#include "platform/private_work_folder.h"

namespace {

struct Expected {
    std::int64_t total = 0;
    std::int64_t blankAtLeast = 0;
    std::int64_t blankAtMost = 0;
    std::int64_t keptAtLeast = 0;
};

Expected Expect(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> text;
    std::size_t i = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    for (; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        text.push_back(data[i]);
    }
    Expected e;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin;
        while (end < text.size() && end - begin < ruvo::kMaxLinePiece && text[end] != '\n') ++end;
        const bool endsInLf = end < text.size() && text[end] == '\n' && end - begin < ruvo::kMaxLinePiece;
        bool onlyBlanks = true;
        bool kept = false;
        bool nul = false;
        for (std::size_t j = begin; j < end; ++j) {
            const unsigned char b = text[j];
            if (b != ' ' && b != '\t') onlyBlanks = false;
            if (b == 0) nul = true;
            if (!nul && b >= '!' && b <= '?') kept = true;
        }
        ++e.total;
        e.blankAtLeast += endsInLf && onlyBlanks;
        e.blankAtMost += endsInLf;
        e.keptAtLeast += kept;
        begin = endsInLf ? end + 1 : end;
    }
    return e;
}

bool WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && done == size;
}

struct KindTally : ruvo::FileLineVisitor {
    ruvo::FileCounts counts;
    void Line(const ruvo::FileLine& line) override
    {
        ++counts.totalLines;
        counts.blankLines += line.kind == ruvo::LineKind::Blank;
        counts.sourceLines += line.kind == ruvo::LineKind::Source || line.kind == ruvo::LineKind::Both;
        counts.commentLines += line.kind == ruvo::LineKind::Comment || line.kind == ruvo::LineKind::Both;
    }
};

struct Setup {
    ruvo::PrivateWorkFolder folder;
    ruvo::FileCounter counter;
    ruvo::FileCounter standardCounter{ruvo::CountingRules::Standard};
    ruvo::FileLineReader lines;

    Setup()
    {
        ruvo::FileError error;
        if (!folder.Create(error)) std::abort();
    }
};

void Count(Setup& setup, const std::string& path, const Expected& expected)
{
    ruvo::FileCounts flags;
    ruvo::FileError error;
    FUZZ_CHECK(setup.counter.Count(path, flags, error) == ruvo::CountOutcome::Counted);

    FUZZ_CHECK(flags.totalLines == expected.total);
    FUZZ_CHECK(flags.blankLines >= expected.blankAtLeast);
    FUZZ_CHECK(flags.blankLines <= expected.blankAtMost);
    const std::int64_t scanned = flags.totalLines - flags.blankLines;
    FUZZ_CHECK(flags.sourceLines >= 0 && flags.sourceLines <= scanned);
    FUZZ_CHECK(flags.commentLines >= 0 && flags.commentLines <= scanned);
    FUZZ_CHECK(flags.sourceLines + flags.commentLines >= expected.keptAtLeast);
}

void CountLineByLine(Setup& setup, const std::string& path, ruvo::CountingRules rules)
{
    ruvo::FileCounter& counter = rules == ruvo::CountingRules::Standard ? setup.standardCounter : setup.counter;
    ruvo::FileCounts counts;
    ruvo::FileError error;
    KindTally tally;
    const ruvo::CountOutcome outcome = counter.Count(path, counts, error);
    if (outcome == ruvo::CountOutcome::Rejected) {
        // Only a binary file, and only by the standard rules: the lines are not read either.
        FUZZ_CHECK(rules == ruvo::CountingRules::Standard && error.failure == ruvo::FileFailure::Binary);
        FUZZ_CHECK(!setup.lines.Read(path, *ruvo::CountedExtensionOf(path, rules), rules, tally, error));
        FUZZ_CHECK(error.failure == ruvo::FileFailure::Binary);
        return;
    }
    FUZZ_CHECK(outcome == ruvo::CountOutcome::Counted);
    FUZZ_CHECK(setup.lines.Read(path, *ruvo::CountedExtensionOf(path, rules), rules, tally, error));
    FUZZ_CHECK(tally.counts.totalLines == counts.totalLines);
    FUZZ_CHECK(tally.counts.blankLines == counts.blankLines);
    FUZZ_CHECK(tally.counts.sourceLines == counts.sourceLines);
    FUZZ_CHECK(tally.counts.commentLines == counts.commentLines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One folder and one counter for the whole process, as a worker keeps
    // its counter for all its files.
    static Setup setup;
    const Expected expected = Expect(data, size);
    for (const char* name : {"/input.c", "/input.html"}) {
        const std::string path = setup.folder.Path() + name;
        if (!WriteWhole(path, data, size)) std::abort();
        Count(setup, path, expected);
        for (const auto rules : {ruvo::CountingRules::Compatible, ruvo::CountingRules::Standard}) {
            CountLineByLine(setup, path, rules);
        }
    }
    // Languages of the table, each with rules of its own kind: the standard
    // rules alone count them.
    for (const char* name : {"/input.py", "/input.rs", "/input.lua", "/input.cob", "/input.ps1", "/input.pl",
                             "/input.sql", "/input.yaml", "/input.rb", "/input.cs"}) {
        const std::string path = setup.folder.Path() + name;
        if (!WriteWhole(path, data, size)) std::abort();
        CountLineByLine(setup, path, ruvo::CountingRules::Standard);
    }
    return 0;
}
