#include "engine/line_sequence.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/html_scanner.h"
#include "engine/prepared_line.h"
#include "engine/source_reader.h"
#include "engine/standard_counter.h"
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

void StopKeeping(LineSequence& lines)
{
    lines.kept = false;
    // The memory goes back now, not when the next file is read.
    std::string().swap(lines.text);
    std::vector<std::size_t>().swap(lines.ends);
    std::vector<std::size_t>().swap(lines.hashes);
}

void Keep(std::string_view line, LineSequence& lines)
{
    if (lines.text.size() + line.size() > kMaxComparedBytes || lines.ends.size() == kMaxComparedLines) {
        StopKeeping(lines);
        return;
    }
    lines.text += line;
    lines.ends.push_back(lines.text.size());
    lines.hashes.push_back(std::hash<std::string_view>{}(line));
}

// A line as UTF-8 text: a CP932 line converted into `converted`, unless it
// holds what CP932 cannot stand for.
std::string_view Utf8Of(std::string_view line, TextEncoding encoding, std::optional<std::string>& converted)
{
    if (encoding != TextEncoding::Cp932 || IsAscii(line)) return line;
    converted = Cp932ToUtf8(line);
    return converted ? std::string_view(*converted) : line;
}

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The UTF-8 text of a line with each run of blanks (a full-width space
// among them) made one space, and none at its ends.
std::string FoldBlanks(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 2;
            blank = true;
        } else if (IsAsciiBlank(text[i])) {
            blank = true;
        } else {
            if (blank && !folded.empty()) folded += ' ';
            blank = false;
            folded += text[i];
        }
    }
    return folded;
}

// The class of the one line the counter took since `before`; 0 if blank.
std::uint8_t ClassSince(const LineTally& before, const LineTally& after)
{
    return static_cast<std::uint8_t>((after.sourceLines > before.sourceLines ? kSourceLine : 0) |
                                     (after.commentLines > before.commentLines ? kCommentLine : 0));
}

}  // namespace

LineSequenceReader::LineSequenceReader()
    : reader_(std::make_unique<SourceReader>()), line_(std::make_unique<PreparedLine>()),
      standard_(std::make_unique<StandardLineCounter>())
{
}

LineSequenceReader::~LineSequenceReader() = default;

bool LineSequenceReader::Read(const std::string& path, const CountedExtension& counted, CountingRules rules,
                              LineSequence& lines, FileError& error)
{
    Reset(lines);
    if (!reader_->Open(path, error)) return false;
    const bool read = rules == CountingRules::Standard ? ReadStandard(counted.language, lines, error)
                                                       : ReadCompatible(counted.family, lines, error);
    reader_->Close();
    return read;
}

bool LineSequenceReader::ReadCompatible(FileFamily family, LineSequence& lines, FileError& error)
{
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
        std::optional<std::string> converted;
        Keep(Utf8Of(std::string_view(reinterpret_cast<const char*>(line_->bytes.data()), line_->length), encoding,
                    converted),
             lines);
    }
    return status == SourceReader::Status::End;
}

// Each line goes to the standard counter whole, and its class is what the
// counter's tally gained by it.
bool LineSequenceReader::ReadStandard(SourceLanguage language, LineSequence& lines, FileError& error)
{
    standard_->Begin(language, reader_->Encoding());
    raw_.clear();
    rawWhole_ = true;
    const unsigned char* region = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    while ((status = reader_->NextRegion(region, size, error)) == SourceReader::Status::Piece) {
        while (size > 0) {
            const auto* lineFeed = static_cast<const unsigned char*>(std::memchr(region, '\n', size));
            const std::size_t length = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - region) : size;
            const LineTally before = standard_->Lines();
            standard_->Feed(region, lineFeed != nullptr ? length + 1 : length);
            if (lines.kept && rawWhole_ && raw_.size() + length <= kMaxComparedBytes) {
                raw_.append(reinterpret_cast<const char*>(region), length);
            } else {
                rawWhole_ = false;
            }
            region += length;
            size -= length;
            if (lineFeed == nullptr) break;
            ++region;
            --size;
            const std::uint8_t lineClass = ClassSince(before, standard_->Lines());
            if (lineClass != 0) {
                lines.classes.push_back(lineClass);
                KeepStandard(lines);
            }
            raw_.clear();
            rawWhole_ = true;
        }
    }
    if (status != SourceReader::Status::End) return false;
    const LineTally before = standard_->Lines();
    const std::uint8_t lineClass = ClassSince(before, standard_->Finish());
    if (lineClass != 0) {
        lines.classes.push_back(lineClass);
        KeepStandard(lines);
    }
    return true;
}

void LineSequenceReader::KeepStandard(LineSequence& lines)
{
    if (!lines.kept) return;
    if (!rawWhole_) {
        StopKeeping(lines);
        return;
    }
    std::optional<std::string> converted;
    Keep(FoldBlanks(Utf8Of(raw_, reader_->Encoding(), converted)), lines);
}

}  // namespace ruvo
