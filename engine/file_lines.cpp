/*
 * Gives a visitor the lines of a file, or of content in memory, together with what each counted
 * as. Both ways in open the one SourceReader and meet in ReadOpened, which picks the path by the
 * rules and closes the reader. The compatible path prepares each piece and runs a scanner whose
 * state carries over to the next; the standard path splits regions at line feeds, feeds them to
 * StandardLineCounter and reads the kind off its tally. The views in a FileLine are of buffers
 * used again for later lines, so a visitor must copy what it keeps.
 */
#include "engine/file_lines.h"

#include <algorithm>
#include <cstring>

#include "engine/html_scanner.h"
#include "engine/prepared_line.h"
#include "engine/source_reader.h"
#include "engine/standard_counter.h"
#include "platform/cp932_codec.h"

namespace ruvo {

namespace {

// Scanner output that only notes which sides one line's bytes went to.
struct LineSidesOutput {
    bool code = false;
    bool comment = false;
    void Code(unsigned char) { code = true; }
    void Comment(unsigned char) { comment = true; }
    void CodeRun(const unsigned char*, std::size_t) { code = true; }
    void CommentRun(const unsigned char*, std::size_t) { comment = true; }
    void EndLine() {}
};

LineKind KindOf(bool code, bool comment)
{
    if (code) return comment ? LineKind::Both : LineKind::Source;
    return comment ? LineKind::Comment : LineKind::None;
}

std::string_view TextOf(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string_view Utf8Of(std::string_view line, TextEncoding encoding, std::optional<std::string>& converted)
{
    // The returned view is of `line` or of `converted`, so both must outlive it; when conversion
    // fails the bytes come back as they were.
    if (encoding != TextEncoding::Cp932 || IsAscii(line)) return line;
    converted = Cp932ToUtf8(line);
    return converted ? std::string_view(*converted) : line;
}

FileLineReader::FileLineReader()
    : reader_(std::make_unique<SourceReader>()), line_(std::make_unique<PreparedLine>()),
      standard_(std::make_unique<StandardLineCounter>())
{
}

// Defined here, where the types the unique_ptrs hold are complete.
FileLineReader::~FileLineReader() = default;

TextEncoding FileLineReader::Encoding() const { return reader_->Encoding(); }

bool FileLineReader::Read(const std::string& path, const CountedExtension& counted, CountingRules rules,
                          FileLineVisitor& visitor, FileError& error)
{
    return reader_->Open(path, error) && ReadOpened(path, counted, rules, visitor, error);
}

bool FileLineReader::ReadContent(const std::string& name, std::string_view content, const CountedExtension& counted,
                                 CountingRules rules, FileLineVisitor& visitor, FileError& error)
{
    return reader_->OpenContent(name, content, error) && ReadOpened(name, counted, rules, visitor, error);
}

bool FileLineReader::ReadOpened(const std::string& path, const CountedExtension& counted, CountingRules rules,
                                FileLineVisitor& visitor, FileError& error)
{
    // As a count, the standard rules read no binary file.
    if (rules == CountingRules::Standard && reader_->LooksBinary()) {
        reader_->Close();
        error = FileErrorFor(path, FileFailure::Binary);
        return false;
    }
    // Kept until the reader is closed, so a failed read closes it too.
    const bool read = rules == CountingRules::Standard ? ReadStandard(counted, visitor, error)
                                                       : ReadCompatible(counted.family, visitor, error);
    reader_->Close();
    return read;
}

bool FileLineReader::ReadCompatible(FileFamily family, FileLineVisitor& visitor, FileError& error)
{
    const PreparationOptions options{reader_->Encoding(), family == FileFamily::Html};
    // Every file starts in the scanners' first state, as in a count.
    CState cState = CState::Code;
    HtmlState htmlState = HtmlState::Text;
    const unsigned char* piece = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    while ((status = reader_->NextPiece(piece, size, error)) == SourceReader::Status::Piece) {
        FileLine line;
        line.lineFeed = size > 0 && piece[size - 1] == '\n';
        const std::size_t length = line.lineFeed ? size - 1 : size;
        line.length = length;
        line.whole = length <= visitor.textLimit;
        // With a limit of 4, abcdef and a line feed give length 6, whole false and text abcd.
        line.text = TextOf(piece, line.whole ? length : visitor.textLimit);
        // When PrepareLine returns true no scanner runs: the kind stays Blank, `prepared` stays
        // empty and the states pass unchanged to the next piece.
        if (!PrepareLine(piece, size, options, *line_)) {
            LineSidesOutput output;
            if (family == FileFamily::Html) {
                ScanHtmlLine(*line_, htmlState, cState, output);
            } else {
                ScanCLine(*line_, cState, output);
            }
            line.kind = KindOf(output.code, output.comment);
            line.prepared = TextOf(line_->bytes.data(), line_->length);
        }
        visitor.Line(line);
    }
    return status == SourceReader::Status::End;
}

// Each line goes to the standard counter whole, and its kind is what the
// counter's tally gained by it.
bool FileLineReader::ReadStandard(const CountedExtension& counted, FileLineVisitor& visitor, FileError& error)
{
    standard_->Begin(counted, reader_->Encoding());
    // A read that failed midway can leave its unfinished line here.
    text_.clear();
    bool whole = true;
    std::size_t lineLength = 0;
    const auto tell = [&](const LineTally& before, const LineTally& after, bool lineFeed) {
        if (after.totalLines == before.totalLines) return;
        FileLine line;
        // Blank is tested first; otherwise a line that raised both the source and the comment
        // tally is Both.
        line.kind = after.blankLines > before.blankLines
                        ? LineKind::Blank
                        : KindOf(after.sourceLines > before.sourceLines, after.commentLines > before.commentLines);
        line.text = text_;
        line.whole = whole;
        line.length = lineLength;
        line.lineFeed = lineFeed;
        visitor.Line(line);
        // Cleared after the visitor has heard the line, as line.text is a view of this buffer.
        text_.clear();
        whole = true;
        lineLength = 0;
    };
    const unsigned char* region = nullptr;
    std::size_t size = 0;
    SourceReader::Status status;
    while ((status = reader_->NextRegion(region, size, error)) == SourceReader::Status::Piece) {
        while (size > 0) {
            const auto* lineFeed = static_cast<const unsigned char*>(std::memchr(region, '\n', size));
            const std::size_t length = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - region) : size;
            // A copy, since Feed moves the tally on. For a line spread over regions it is taken
            // before the last part alone, so the counter must add a line no sooner than its line
            // feed.
            const LineTally before = standard_->Lines();
            standard_->Feed(region, lineFeed != nullptr ? length + 1 : length);
            lineLength += length;
            // The min keeps the unsigned subtraction from wrapping. With a limit of 10 and 8 bytes
            // held, a part of 5 adds 2 and clears `whole`; later parts then add to lineLength
            // alone.
            const std::size_t room = visitor.textLimit - std::min(visitor.textLimit, text_.size());
            if (whole && length <= room) {
                text_.append(reinterpret_cast<const char*>(region), length);
            } else if (whole) {
                text_.append(reinterpret_cast<const char*>(region), room);
                whole = false;
            }
            region += length;
            size -= length;
            // The line goes on in the next region, with text_, whole and lineLength kept for it.
            if (lineFeed == nullptr) break;
            ++region;
            --size;
            tell(before, standard_->Lines(), true);
        }
    }
    if (status != SourceReader::Status::End) return false;
    const LineTally before = standard_->Lines();
    // A line that Finish adds is one no line feed ended; if it adds none, `tell` returns at once.
    tell(before, standard_->Finish(), false);
    return true;
}

}  // namespace ruvo
