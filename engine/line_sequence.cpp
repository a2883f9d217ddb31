#include "engine/line_sequence.h"

#include <algorithm>
#include <functional>

#include "engine/html_scanner.h"
#include "engine/prepared_line.h"
#include "engine/source_reader.h"
#include "platform/cp932_codec.h"

namespace ruvo {

namespace {

// Scanner output that only notes which sides one line's bytes went to.
struct LineClassOutput {
    std::uint8_t lineClass = 0;
    void Code(unsigned char) { lineClass |= kSourceLine; }
    void Comment(unsigned char) { lineClass |= kCommentLine; }
    void CodeRun(const unsigned char*, std::size_t) { lineClass |= kSourceLine; }
    void CommentRun(const unsigned char*, std::size_t) { lineClass |= kCommentLine; }
    void EndLine() {}
};

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void Reset(LineSequence& lines)
{
    lines.classes.clear();
    lines.kept = true;
    lines.text.clear();
    lines.ends.clear();
    lines.hashes.clear();
}

void Keep(std::string_view line, LineSequence& lines)
{
    if (lines.text.size() + line.size() > kMaxComparedBytes || lines.ends.size() == kMaxComparedLines) {
        lines.kept = false;
        // The memory goes back now, not when the next file is read.
        std::string().swap(lines.text);
        std::vector<std::size_t>().swap(lines.ends);
        std::vector<std::size_t>().swap(lines.hashes);
        return;
    }
    lines.text += line;
    lines.ends.push_back(lines.text.size());
    lines.hashes.push_back(std::hash<std::string_view>{}(line));
}

}  // namespace

LineSequenceReader::LineSequenceReader()
    : reader_(std::make_unique<SourceReader>()), line_(std::make_unique<PreparedLine>())
{
}

LineSequenceReader::~LineSequenceReader() = default;

bool LineSequenceReader::Read(const std::string& path, FileFamily family, LineSequence& lines, FileError& error)
{
    Reset(lines);
    if (!reader_->Open(path, error)) return false;
    const TextEncoding encoding = reader_->Encoding();
    const PreparationOptions options{encoding, family == FileFamily::Html};
    // Every file starts in the scanners' first state, as in a count.
    CState cState = CState::Code;
    HtmlState htmlState = HtmlState::Text;
    const unsigned char* piece = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    while ((status = reader_->NextPiece(piece, size, error)) == SourceReader::Status::Piece) {
        if (PrepareLine(piece, size, options, *line_)) continue;
        LineClassOutput output;
        if (family == FileFamily::Html) {
            ScanHtmlLine(*line_, htmlState, cState, output);
        } else {
            ScanCLine(*line_, cState, output);
        }
        // Only a line cut short by a NUL, holding nothing before it, is neither.
        if (output.lineClass == 0) continue;
        lines.classes.push_back(output.lineClass);
        if (!lines.kept) continue;
        const std::string_view prepared(reinterpret_cast<const char*>(line_->bytes.data()), line_->length);
        if (encoding == TextEncoding::Cp932 && !IsAscii(prepared)) {
            const std::optional<std::string> text = Cp932ToUtf8(prepared);
            Keep(text ? std::string_view(*text) : prepared, lines);
        } else {
            Keep(prepared, lines);
        }
    }
    reader_->Close();
    return status == SourceReader::Status::End;
}

}  // namespace ruvo
