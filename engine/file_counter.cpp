#include "engine/file_counter.h"

#include "engine/c_scanner.h"
#include "engine/file_family.h"
#include "engine/html_scanner.h"
#include "engine/line_flags_output.h"
#include "engine/prepared_line.h"
#include "engine/source_reader.h"

namespace ruvo {

FileCounter::FileCounter() : reader_(std::make_unique<SourceReader>()), line_(std::make_unique<PreparedLine>()) {}

FileCounter::~FileCounter() = default;

template <class Output>
CountOutcome FileCounter::Count(const std::string& path, FileCounts& counts, Output& output, FileError& error)
{
    // A file never inherits the state an earlier file ended in.
    counts.cState = CState::Code;
    counts.htmlState = HtmlState::Text;
    const FileFamily family = FamilyOfPath(path);
    if (!reader_->Open(path, error)) return CountOutcome::Unreadable;
    output.BeginFile();
    const PreparationOptions options{reader_->Encoding(), family == FileFamily::Html};
    const unsigned char* piece = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    bool rejected = false;
    while ((status = reader_->NextPiece(piece, size, error)) == SourceReader::Status::Piece) {
        ++counts.totalLines;
        if (PrepareLine(piece, size, options, *line_)) {
            ++counts.blankLines;
            continue;
        }
        if (family == FileFamily::NotCounted) {
            rejected = true;
            break;
        }
        if (family == FileFamily::Html) {
            ScanHtmlLine(*line_, counts.htmlState, counts.cState, output);
        } else {
            ScanCLine(*line_, counts.cState, output);
        }
    }
    reader_->Close();
    if (status == SourceReader::Status::Error) {
        output.AbandonFile();
        return CountOutcome::Unreadable;
    }
    if (rejected) {
        output.AbandonFile();
        return CountOutcome::Rejected;
    }
    output.FinishFile(counts.sourceLines, counts.commentLines);
    return CountOutcome::Counted;
}

template CountOutcome FileCounter::Count<LineFlagsOutput>(const std::string&, FileCounts&, LineFlagsOutput&, FileError&);

}  // namespace ruvo
