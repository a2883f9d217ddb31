#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/file_family.h"
#include "engine/text_encoding.h"
#include "platform/file_error.h"

namespace ruvo {

class SourceReader;
class StandardLineCounter;
struct PreparedLine;

// What one line of a file counted as. A line is none of them only under
// the compatible rules, when nothing before a NUL is left of it.
enum class LineKind : std::uint8_t { Blank, Source, Comment, Both, None };

// One line as a count takes it. Under the compatible rules a line longer
// than a piece is several lines, as in their count.
struct FileLine {
    LineKind kind = LineKind::Blank;
    // Its bytes as read (CR LF read as LF), without the line feed: at most
    // the visitor's textLimit of them, `whole` false when it held more.
    std::string_view text;
    bool whole = true;
    std::size_t length = 0;  // of the whole line as read, line feed aside
    bool lineFeed = false;   // a line feed ended it (not the file's end, nor a piece's)
    // Under the compatible rules what they looked at: the line with its
    // blanks dropped. Empty under the standard rules.
    std::string_view prepared;
};

// Hears of every line of a file, in order.
class FileLineVisitor {
public:
    virtual void Line(const FileLine& line) = 0;

    // How many bytes of a line's text are wanted; may change between lines.
    std::size_t textLimit = SIZE_MAX;

protected:
    ~FileLineVisitor() = default;
};

// A line of a file in `encoding` as UTF-8 text: a CP932 line converted
// into `converted`, unless it holds what CP932 cannot stand for.
std::string_view Utf8Of(std::string_view line, TextEncoding encoding, std::optional<std::string>& converted);

// Reads files a line at a time as a count reads and classifies them, by
// either rule set, with buffers allocated once and reused: what the count
// gave a file is the sum of what its lines are.
class FileLineReader {
public:
    FileLineReader();
    ~FileLineReader();
    FileLineReader(const FileLineReader&) = delete;
    FileLineReader& operator=(const FileLineReader&) = delete;

    // `counted` is the file's kind under `rules`. False when the file
    // cannot be read; the lines before the failure have been told.
    bool Read(const std::string& path, const CountedExtension& counted, CountingRules rules, FileLineVisitor& visitor,
              FileError& error);
    // The same of `content`, read as the file `name`.
    bool ReadContent(const std::string& name, std::string_view content, const CountedExtension& counted,
                     CountingRules rules, FileLineVisitor& visitor, FileError& error);
    // That of the file read last.
    TextEncoding Encoding() const;

private:
    bool ReadOpened(const std::string& path, const CountedExtension& counted, CountingRules rules,
                    FileLineVisitor& visitor, FileError& error);
    bool ReadCompatible(FileFamily family, FileLineVisitor& visitor, FileError& error);
    bool ReadStandard(const CountedExtension& counted, FileLineVisitor& visitor, FileError& error);

    std::unique_ptr<SourceReader> reader_;
    std::unique_ptr<PreparedLine> line_;
    std::unique_ptr<StandardLineCounter> standard_;
    std::string text_;  // the line being read by the standard rules, as it stands
};

}  // namespace ruvo
