/*
 * Reads a file, or content already in memory, into a LineSequence: a class for each non-blank line
 * and, as long as the limits hold, the text to compare with its line ends and hashes. Both read
 * methods reset the sequence and hand a Keeper to the file reader, which calls its Line for the
 * lines it finds. Once a limit is passed the text is dropped for good, while classes go on being
 * collected.
 */
#include "engine/line_sequence.h"

#include <functional>
#include <optional>

#include "engine/file_lines.h"

namespace ruvo {

namespace {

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
    // The classes stay: they do not depend on the text, and Line goes on adding to them.
    lines.kept = false;
    // The memory goes back now, not when the next file is read.
    std::string().swap(lines.text);
    // Swapping with an empty temporary frees the buffer; clear() would keep its capacity.
    std::vector<std::size_t>().swap(lines.ends);
    std::vector<std::size_t>().swap(lines.hashes);
}

void Keep(std::string_view line, LineSequence& lines)
{
    // Checked before anything is added, so text of exactly kMaxComparedBytes still fits and a line
    // is never kept in part.
    if (lines.text.size() + line.size() > kMaxComparedBytes || lines.ends.size() == kMaxComparedLines) {
        StopKeeping(lines);
        return;
    }
    lines.text += line;
    // Line k runs from the end before it, or 0 for the first, to ends[k]: "ab" and "c" give the
    // text "abc" with ends 2 and 3.
    lines.ends.push_back(lines.text.size());
    // Equal lines have equal hashes, but different lines may share one, so equality still needs
    // the text.
    lines.hashes.push_back(std::hash<std::string_view>{}(line));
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
            // With the loop's own step this passes the three bytes of the full-width space.
            i += 2;
            blank = true;
        } else if (IsAsciiBlank(text[i])) {
            blank = true;
        } else {
            // A run of blanks is written only when something follows it, and not at the start: "
            // a \t b " becomes "a b".
            if (blank && !folded.empty()) folded += ' ';
            blank = false;
            folded += text[i];
        }
    }
    return folded;
}

}  // namespace

// Keeps the non-blank lines of a file as they are compared.
class LineSequenceReader::Keeper : public FileLineVisitor {
public:
    Keeper(LineSequence& lines, CountingRules rules, const FileLineReader& reader)
        : lines_(lines), rules_(rules), reader_(reader)
    {
        textLimit = kMaxComparedBytes;
    }

    void Line(const FileLine& line) override
    {
        if (line.kind == LineKind::Blank || line.kind == LineKind::None) return;
        // Added before the text is looked at, so the classes stay complete even when this line
        // ends the keeping. While the text is kept, classes and ends have the same length.
        lines_.classes.push_back(ClassOf(line.kind));
        if (!lines_.kept) return;
        std::optional<std::string> converted;
        if (rules_ == CountingRules::Compatible) {
            Keep(Utf8Of(line.prepared, reader_.Encoding(), converted), lines_);
        } else if (line.whole) {
            Keep(FoldBlanks(Utf8Of(line.text, reader_.Encoding(), converted)), lines_);
        } else {
            StopKeeping(lines_);
        }
        // No later line's text is used from here on, only its kind.
        if (!lines_.kept) textLimit = 0;
    }

private:
    static std::uint8_t ClassOf(LineKind kind)
    {
        if (kind == LineKind::Both) return kSourceLine | kCommentLine;
        return kind == LineKind::Source ? kSourceLine : kCommentLine;
    }

    LineSequence& lines_;
    const CountingRules rules_;
    const FileLineReader& reader_;
};

LineSequenceReader::LineSequenceReader() : reader_(std::make_unique<FileLineReader>()) {}

LineSequenceReader::~LineSequenceReader() = default;

bool LineSequenceReader::Read(const std::string& path, const CountedExtension& counted, CountingRules rules,
                              LineSequence& lines, FileError& error)
{
    // Done before reading, so that even a failed read leaves nothing of the file before it.
    Reset(lines);
    Keeper keeper(lines, rules, *reader_);
    return reader_->Read(path, counted, rules, keeper, error);
}

bool LineSequenceReader::ReadContent(const std::string& name, std::string_view content,
                                     const CountedExtension& counted, CountingRules rules, LineSequence& lines,
                                     FileError& error)
{
    Reset(lines);
    Keeper keeper(lines, rules, *reader_);
    return reader_->ReadContent(name, content, counted, rules, keeper, error);
}

}  // namespace ruvo
