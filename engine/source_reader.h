#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text_encoding.h"
#include "engine/utf8_validator.h"
#include "platform/file_error.h"
#include "platform/open_below.h"

namespace ruvo {

// Longest piece of a line handed out at once, line end included; a longer
// line arrives in several pieces, each counted as a line of its own.
inline constexpr std::size_t kMaxLinePiece = 99999;

// How a SourceReader reads a file: with CR LF turned into LF or as it
// stands, and whether a file longer than the buffer is taken for UTF-8
// while what is read of it is valid, not read through first (its reader
// then takes Again from NextPiece and NextRegion).
struct SourceReading {
    enum class LineEnds { Lf, AsRead };
    LineEnds lineEnds = LineEnds::Lf;
    bool mayStartAgain = false;
};

// Reads one source file as bytes: first decides its encoding from the whole
// content, then hands out its lines with CR LF turned into LF, or as they
// stand for a reader that takes a CR for a blank. One buffer,
// allocated once and reused for every file; a file that fits in it is read
// from disk only once, and so is a longer one for a reader that may start
// again (see SourceReading).
class SourceReader {
public:
    // Again: the file has proved not to be UTF-8 after the start of it was
    // handed out as UTF-8; it is handed out from its start again, as CP932.
    enum class Status { Piece, End, Error, Again };

    explicit SourceReader(std::size_t bufferSize = 1 << 20);
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // Opens the file and reads it through once to decide its encoding (a
    // long one read with `mayStartAgain` only as far as its first buffer);
    // a file a search found is opened from the folder it started from.
    bool Open(const std::string& path, FileError& error, const PathBelow* found = nullptr,
              SourceReading reading = {});
    // Reads `content`, which stays valid until Close, as the file `name`
    // (a blob of a revision, which is on no disk).
    bool OpenContent(const std::string& name, std::string_view content, FileError& error);
    TextEncoding Encoding() const { return encoding_; }
    // The first bytes of the file not yet handed out, as far as they are
    // read: at once after Open, the file's beginning.
    std::string_view Head() const
    {
        return {reinterpret_cast<const char*>(buffer_.get() + begin_), end_ - begin_};
    }
    // A NUL among the first 8 KiB: no text, as the standard rules see it.
    bool LooksBinary() const { return Head().substr(0, 8192).find('\0') != std::string_view::npos; }

    // The next piece of a line: its bytes stay valid until the next call.
    Status NextPiece(const unsigned char*& data, std::size_t& size, FileError& error);

    // As many whole pieces as the buffer holds, in one stretch: up to the
    // last line feed read so far, or one piece that holds none, or the rest
    // of the file. Cut into pieces, they are what NextPiece hands out.
    Status NextRegion(const unsigned char*& data, std::size_t& size, FileError& error);

    void Close();

private:
    void Restart(const std::string& path, SourceReading reading);
    bool DetectEncoding(std::size_t sizeWhenOpened, FileError& error);
    // From the start of the file again, in the encoding decided.
    bool Rewind(FileError& error);
    bool Fill(FileError& error);
    // After a Fill: Again when what it read proved the file not UTF-8.
    Status AfterFill(FileError& error);
    bool ReadSome(std::size_t at, std::size_t& got, FileError& error);
    void TranslateLineEnds(std::size_t from);
    void SkipByteOrderMark();
    FileError Failure() const;

    std::size_t bufferSize_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::string path_;
    int fd_ = -1;
    // Read instead of fd_ when open on content in memory.
    std::optional<std::string_view> content_;
    std::size_t contentRead_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool heldBackCr_ = false;
    SourceReading reading_;
    // Taken for UTF-8 before it was read through: each read is checked.
    bool checking_ = false;
    Utf8Validator validator_;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace ruvo
