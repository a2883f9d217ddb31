#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text_encoding.h"
#include "platform/file_error.h"
#include "platform/open_below.h"

namespace ruvo {

// Longest piece of a line handed out at once, line end included; a longer
// line arrives in several pieces, each counted as a line of its own.
inline constexpr std::size_t kMaxLinePiece = 99999;

// Reads one source file as bytes: first decides its encoding from the whole
// content, then hands out its lines with CR LF turned into LF, or as they
// stand for a reader that takes a CR for a blank. One buffer,
// allocated once and reused for every file; a file that fits in it is read
// from disk only once.
class SourceReader {
public:
    enum class Status { Piece, End, Error };
    enum class LineEnds { Lf, AsRead };

    explicit SourceReader(std::size_t bufferSize = 1 << 20);
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // Opens the file and reads it through once to decide its encoding; a
    // file a search found is opened from the folder it started from.
    bool Open(const std::string& path, FileError& error, const PathBelow* found = nullptr,
              LineEnds lineEnds = LineEnds::Lf);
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
    void Restart(const std::string& path, LineEnds lineEnds);
    bool DetectEncoding(std::size_t sizeWhenOpened, FileError& error);
    bool Fill(FileError& error);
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
    LineEnds lineEnds_ = LineEnds::Lf;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace ruvo
