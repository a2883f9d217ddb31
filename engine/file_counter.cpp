/*
 * Counts the lines of a file along one of three routes: the standard counter, the C family counter
 * or a pass line by line. Count settles the kind by path or shebang and opens the reader, then
 * CountOpened picks the route and the reader's regions or pieces flow into the scanners. The
 * routes share one reader and its buffers, so a FileCounter can serve only one file at a time.
 * When the reader answers Again, Count restores the earlier figures and repeats the whole pass.
 */
#include "engine/file_counter.h"

#include "engine/c_region_counter.h"
#include "engine/html_scanner.h"
#include "engine/line_flags_output.h"
#include "engine/prepared_line.h"
#include "engine/source_reader.h"
#include "engine/standard_block_counter.h"

namespace ruvo {

namespace {

// Hands every region of the open file to `feed`; gives how reading ended.
template <class Feed>
SourceReader::Status FeedRegions(SourceReader& reader, FileError& error, Feed&& feed)
{
    const unsigned char* region = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    while ((status = reader.NextRegion(region, size, error)) == SourceReader::Status::Piece) feed(region, size);
    // End, Error or Again; regions fed before an Again have already been counted, and it is for
    // Count to drop them.
    return status;
}

}  // namespace

FileCounter::FileCounter(CountingRules rules)
    : rules_(rules), reader_(std::make_unique<SourceReader>()), line_(std::make_unique<std::optional<PreparedLine>>()),
      output_(std::make_unique<LineFlagsOutput>()), cCounter_(std::make_unique<CRegionCounter>()),
      standardCounter_(std::make_unique<StandardBlockCounter>())
{
}

// Defined here because unique_ptr needs complete classes to delete, and the header only declares
// some of them.
FileCounter::~FileCounter() = default;

CountOutcome FileCounter::Count(const std::string& path, FileCounts& counts, FileError& error, const PathBelow* found)
{
    const CountedExtension* counted = CountedExtensionOf(path, rules_);
    counts.language = counted ? LanguageNameOf(*counted) : std::string_view{};
    // Decided before opening, as Open takes the reading mode; a file whose kind comes from its
    // shebang is therefore read with LineEnds::Lf.
    const bool asRead = counted && rules_ == CountingRules::Standard && StandardBlockCounter::TakesCrLf(*counted);
    const SourceReading reading{asRead ? SourceReading::LineEnds::AsRead : SourceReading::LineEnds::Lf, true};
    if (!reader_->Open(path, error, found, reading)) return CountOutcome::Unreadable;
    // Asked only after opening, since the shebang is looked for in the file's first bytes.
    if (counted == nullptr && MayHaveShebang(path, rules_)) {
        counted = CountedByShebang(reader_->Head());
        if (counted) counts.language = LanguageNameOf(*counted);
    }
    // Under the standard rules a NUL among the first bytes says the file
    // holds no text: it is not counted, and says why.
    if (rules_ == CountingRules::Standard && reader_->LooksBinary()) {
        reader_->Close();
        error = FileErrorFor(path, FileFailure::Binary);
        return CountOutcome::Rejected;
    }
    // Copied after the language is set, so a restart keeps it. If the total stood at 100 and 40
    // lines were read before Again, it goes from 140 back to 100.
    const FileCounts before = counts;
    bool rejected = false;
    SourceReader::Status status;
    while ((status = CountOpened(counted, counts, error, rejected)) == SourceReader::Status::Again) {
        counts = before;
        rejected = false;
    }
    reader_->Close();
    if (status == SourceReader::Status::Error) return CountOutcome::Unreadable;
    return rejected ? CountOutcome::Rejected : CountOutcome::Counted;
}

SourceReader::Status FileCounter::CountOpened(const CountedExtension* counted, FileCounts& counts, FileError& error,
                                              bool& rejected)
{
    // A file never inherits the state an earlier file ended in.
    CState cState = CState::Code;
    const FileFamily family = counted ? counted->family : FileFamily::NotCounted;
    // Without a kind, the standard rules too fall through to CountPieces, which rejects the file
    // at its first non-blank line; a file with none ends as Counted.
    if (counted && rules_ == CountingRules::Standard) return CountByStandardRules(*counted, counts, error);
    if (family == FileFamily::CFamily) {
        // cState is declared outside the lambda, so one state serves all regions of the file.
        return FeedRegions(*reader_, error, [&](const unsigned char* region, std::size_t size) {
            cCounter_->Count(region, size, reader_->Encoding(), cState, counts);
        });
    }
    return CountPieces(family, counts, error, rejected);
}

SourceReader::Status FileCounter::CountByStandardRules(const CountedExtension& counted, FileCounts& counts,
                                                       FileError& error)
{
    standardCounter_->Begin(counted, reader_->Encoding());
    const SourceReader::Status status =
        FeedRegions(*reader_, error, [this](const unsigned char* region, std::size_t size) {
            standardCounter_->Feed(region, size);
        });
    // Finish runs whatever the status; after Again, the figures added below are undone by Count.
    const StandardCounts standard = standardCounter_->Finish();
    counts.sourceLines += standard.sourceLines;
    counts.commentLines += standard.commentLines;
    counts.blankLines += standard.blankLines;
    counts.totalLines += standard.totalLines;
    return status;
}

// HTML files, and files of no counted family up to their first non-blank line.
SourceReader::Status FileCounter::CountPieces(FileFamily family, FileCounts& counts, FileError& error,
                                              bool& rejected)
{
    output_->BeginFile();
    PreparedLine& line = line_->has_value() ? **line_ : line_->emplace();
    const PreparationOptions options{reader_->Encoding(), family == FileFamily::Html};
    CState cState = CState::Code;
    HtmlState htmlState = HtmlState::Text;
    const unsigned char* piece = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    while ((status = reader_->NextPiece(piece, size, error)) == SourceReader::Status::Piece) {
        ++counts.totalLines;
        if (PrepareLine(piece, size, options, line)) {
            ++counts.blankLines;
            continue;
        }
        if (family == FileFamily::NotCounted) {
            rejected = true;
            // End, not Error, so that Count reports Rejected. The rejecting line is in the total
            // already: two blank lines and then text give 3 total, 2 blank.
            return SourceReader::Status::End;
        }
        ScanHtmlLine(line, htmlState, cState, *output_);
    }
    // Source and comment lines are added only after a complete pass; the flags of a broken-off one
    // are dropped by the next BeginFile.
    if (status == SourceReader::Status::End) output_->FinishFile(counts.sourceLines, counts.commentLines);
    return status;
}

}  // namespace ruvo
