#include "engine/file_counter.h"

#include "engine/c_region_counter.h"
#include "engine/html_scanner.h"
#include "engine/line_flags_output.h"
#include "engine/prepared_line.h"
#include "engine/source_reader.h"

namespace ruvo {

FileCounter::FileCounter()
    : reader_(std::make_unique<SourceReader>()), line_(std::make_unique<std::optional<PreparedLine>>()),
      output_(std::make_unique<LineFlagsOutput>()), cCounter_(std::make_unique<CRegionCounter>())
{
}

FileCounter::~FileCounter() = default;

CountOutcome FileCounter::Count(const std::string& path, FileCounts& counts, FileError& error, const PathBelow* found)
{
    // A file never inherits the state an earlier file ended in.
    counts.cState = CState::Code;
    counts.htmlState = HtmlState::Text;
    const FileFamily family = FamilyOfPath(path);
    if (!reader_->Open(path, error, found)) return CountOutcome::Unreadable;
    bool rejected = false;
    bool read = true;
    if (family == FileFamily::CFamily) {
        const unsigned char* region = nullptr;
        std::size_t size = 0;
        SourceReader::Status status;
        while ((status = reader_->NextRegion(region, size, error)) == SourceReader::Status::Piece) {
            cCounter_->Count(region, size, reader_->Encoding(), counts.cState, counts);
        }
        read = status == SourceReader::Status::End;
    } else {
        read = CountPieces(family, counts, error, rejected);
    }
    reader_->Close();
    if (!read) return CountOutcome::Unreadable;
    return rejected ? CountOutcome::Rejected : CountOutcome::Counted;
}

// HTML files, and files of no counted family up to their first non-blank line.
bool FileCounter::CountPieces(FileFamily family, FileCounts& counts, FileError& error, bool& rejected)
{
    output_->BeginFile();
    PreparedLine& line = line_->has_value() ? **line_ : line_->emplace();
    const PreparationOptions options{reader_->Encoding(), family == FileFamily::Html};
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
        ScanHtmlLine(line, counts.htmlState, counts.cState, *output_);
    }
    if (status == SourceReader::Status::Error) return false;
    output_->FinishFile(counts.sourceLines, counts.commentLines);
    return true;
}

}  // namespace ruvo
