#include "engine/file_counter.h"

#include "engine/c_region_counter.h"
#include "engine/html_scanner.h"
#include "engine/line_flags_output.h"
#include "engine/prepared_line.h"
#include "engine/source_reader.h"
#include "engine/standard_block_counter.h"

namespace ruvo {

namespace {

// Hands every region of the open file to `feed`; false when reading failed.
template <class Feed>
bool FeedRegions(SourceReader& reader, FileError& error, Feed&& feed)
{
    const unsigned char* region = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    while ((status = reader.NextRegion(region, size, error)) == SourceReader::Status::Piece) feed(region, size);
    return status == SourceReader::Status::End;
}

}  // namespace

FileCounter::FileCounter(CountingRules rules)
    : rules_(rules), reader_(std::make_unique<SourceReader>()), line_(std::make_unique<std::optional<PreparedLine>>()),
      output_(std::make_unique<LineFlagsOutput>()), cCounter_(std::make_unique<CRegionCounter>()),
      standardCounter_(std::make_unique<StandardBlockCounter>())
{
}

FileCounter::~FileCounter() = default;

CountOutcome FileCounter::Count(const std::string& path, FileCounts& counts, FileError& error, const PathBelow* found)
{
    // A file never inherits the state an earlier file ended in.
    CState cState = CState::Code;
    const CountedExtension* counted = CountedExtensionOf(path, rules_);
    counts.language = counted ? LanguageNameOf(*counted) : std::string_view{};
    const bool asRead = counted && rules_ == CountingRules::Standard && StandardBlockCounter::TakesCrLf(*counted);
    if (!reader_->Open(path, error, found, asRead ? SourceReader::LineEnds::AsRead : SourceReader::LineEnds::Lf)) {
        return CountOutcome::Unreadable;
    }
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
    const FileFamily family = counted ? counted->family : FileFamily::NotCounted;
    bool rejected = false;
    bool read = true;
    if (counted && rules_ == CountingRules::Standard) {
        read = CountByStandardRules(*counted, counts, error);
    } else if (family == FileFamily::CFamily) {
        read = FeedRegions(*reader_, error, [&](const unsigned char* region, std::size_t size) {
            cCounter_->Count(region, size, reader_->Encoding(), cState, counts);
        });
    } else {
        read = CountPieces(family, counts, error, rejected);
    }
    reader_->Close();
    if (!read) return CountOutcome::Unreadable;
    return rejected ? CountOutcome::Rejected : CountOutcome::Counted;
}

bool FileCounter::CountByStandardRules(const CountedExtension& counted, FileCounts& counts, FileError& error)
{
    standardCounter_->Begin(counted, reader_->Encoding());
    const bool read = FeedRegions(*reader_, error, [this](const unsigned char* region, std::size_t size) {
        standardCounter_->Feed(region, size);
    });
    const StandardCounts standard = standardCounter_->Finish();
    counts.sourceLines += standard.sourceLines;
    counts.commentLines += standard.commentLines;
    counts.blankLines += standard.blankLines;
    counts.totalLines += standard.totalLines;
    return read;
}

// HTML files, and files of no counted family up to their first non-blank line.
bool FileCounter::CountPieces(FileFamily family, FileCounts& counts, FileError& error, bool& rejected)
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
            return true;
        }
        ScanHtmlLine(line, htmlState, cState, *output_);
    }
    if (status == SourceReader::Status::Error) return false;
    output_->FinishFile(counts.sourceLines, counts.commentLines);
    return true;
}

}  // namespace ruvo
