#include "engine/source_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace ruvo {

namespace {

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
constexpr std::size_t kCacheLine = 64;

}  // namespace

// Not zeroed: a page of it is touched only when a file reaches it.
SourceReader::SourceReader(std::size_t bufferSize)
    : bufferSize_(std::max(bufferSize, 2 * kMaxLinePiece)),
      buffer_(std::make_unique_for_overwrite<unsigned char[]>(bufferSize_))
{
}

SourceReader::~SourceReader() { Close(); }

void SourceReader::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    content_.reset();
}

FileError SourceReader::Failure() const { return FileErrorFromErrno(path_); }

void SourceReader::Restart(const std::string& path, SourceReading reading)
{
    Close();
    path_ = path;
    reading_ = reading;
    checking_ = false;
    validator_ = Utf8Validator{};
    begin_ = end_ = 0;
    atEnd_ = false;
    heldBackCr_ = false;
}

bool SourceReader::OpenContent(const std::string& name, std::string_view content, FileError& error)
{
    Restart(name, SourceReading{});
    content_ = content;
    contentRead_ = 0;
    if (DetectEncoding(content.size(), error)) return true;
    Close();
    return false;
}

bool SourceReader::Open(const std::string& path, FileError& error, const PathBelow* found, SourceReading reading)
{
    Restart(path, reading);
    // Without O_NONBLOCK a pipe nobody writes to would hold the open, and a
    // count that is asked to stop would wait for it for ever. Only regular
    // files are read, and on them the flag changes nothing, so it stays.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    if (found != nullptr) {
        fd_ = OpenFileBelow(found->root, path, found->below, kFlags, error);
        if (fd_ < 0) return false;
    } else {
        fd_ = ::open(path.c_str(), kFlags);
        if (fd_ < 0) {
            error = Failure();
            return false;
        }
    }
    // Checked on what was opened, before any read: a pipe or a device (even
    // one swapped in for a listed file) could block or never end.
    struct stat status;
    if (::fstat(fd_, &status) != 0) {
        error = Failure();
    } else if (S_ISDIR(status.st_mode)) {
        error = FileErrorFor(path_, EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        error = FileErrorFor(path_, FileFailure::NotRegularFile);
    } else if (DetectEncoding(static_cast<std::size_t>(status.st_size), error)) {
        return true;
    }
    Close();
    return false;
}

bool SourceReader::ReadSome(std::size_t at, std::size_t& got, FileError& error)
{
    if (content_) {
        got = std::min(bufferSize_ - at, content_->size() - contentRead_);
        if (got > 0) std::memcpy(buffer_.get() + at, content_->data() + contentRead_, got);
        contentRead_ += got;
        return true;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get() + at, bufferSize_ - at);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return true;
        }
        if (errno != EINTR) {
            error = Failure();
            return false;
        }
    }
}

bool SourceReader::DetectEncoding(std::size_t sizeWhenOpened, FileError& error)
{
    // First fill the whole buffer: most files end inside it and are then
    // served from memory without a second read. A file that gave as many
    // bytes as it held when it was opened is taken as read through, which
    // spares a read that would only say so.
    std::size_t filled = 0;
    bool wholeFile = false;
    while (filled < bufferSize_) {
        std::size_t got = 0;
        if (!ReadSome(filled, got, error)) return false;
        filled += got;
        if (got == 0 || (sizeWhenOpened > 0 && filled == sizeWhenOpened)) {
            wholeFile = true;
            break;
        }
    }
    if (wholeFile) {
        // The check also finds the first CR: a file without one, which is
        // most, is not gone through a second time.
        const std::size_t withoutCr = validator_.FeedFindingCr(buffer_.get(), filled);
        encoding_ = validator_.Complete() ? TextEncoding::Utf8 : TextEncoding::Cp932;
        end_ = filled;
        atEnd_ = true;
        SkipByteOrderMark();
        if (withoutCr < end_) TranslateLineEnds(std::max(begin_, withoutCr));
        return true;
    }
    validator_.Feed(buffer_.get(), filled);
    if (reading_.mayStartAgain && !validator_.Failed()) {
        // Most long files are UTF-8 and are then read once.
        encoding_ = TextEncoding::Utf8;
        checking_ = true;
        end_ = filled;
        SkipByteOrderMark();
        TranslateLineEnds(begin_);
        return true;
    }
    while (!validator_.Failed()) {
        std::size_t got = 0;
        if (!ReadSome(0, got, error)) return false;
        if (got == 0) break;
        validator_.Feed(buffer_.get(), got);
    }
    encoding_ = validator_.Complete() ? TextEncoding::Utf8 : TextEncoding::Cp932;
    return Rewind(error);
}

bool SourceReader::Rewind(FileError& error)
{
    begin_ = end_ = 0;
    atEnd_ = false;
    heldBackCr_ = false;
    if (content_) {
        contentRead_ = 0;
    } else if (::lseek(fd_, 0, SEEK_SET) < 0) {
        error = Failure();
        return false;
    }
    if (!Fill(error)) return false;
    SkipByteOrderMark();
    return true;
}

SourceReader::Status SourceReader::AfterFill(FileError& error)
{
    if (!checking_ || !validator_.Failed()) return Status::Piece;
    checking_ = false;
    encoding_ = TextEncoding::Cp932;
    return Rewind(error) ? Status::Again : Status::Error;
}

void SourceReader::SkipByteOrderMark()
{
    if (end_ - begin_ >= sizeof kByteOrderMark &&
        std::memcmp(buffer_.get() + begin_, kByteOrderMark, sizeof kByteOrderMark) == 0) {
        begin_ += sizeof kByteOrderMark;
    }
}

// Turns CR LF into LF in place from `from` on. A CR at the very end of what
// has been read so far waits for the next read, which may bring its LF.
void SourceReader::TranslateLineEnds(std::size_t from)
{
    if (reading_.lineEnds == SourceReading::LineEnds::AsRead) return;
    if (!atEnd_ && end_ > from && buffer_[end_ - 1] == '\r') {
        heldBackCr_ = true;
        --end_;
    }
    unsigned char* data = buffer_.get();
    auto* cr = static_cast<unsigned char*>(std::memchr(data + from, '\r', end_ - from));
    if (cr == nullptr) return;
    std::size_t write = static_cast<std::size_t>(cr - data);
    for (std::size_t read = write; read < end_; ++read) {
        if (data[read] == '\r' && read + 1 < end_ && data[read + 1] == '\n') continue;
        data[write++] = data[read];
    }
    end_ = write;
}

bool SourceReader::Fill(FileError& error)
{
    // The bytes left over go where the read after them starts on a cache
    // line: the kernel copies to such a place faster.
    const std::size_t left = end_ - begin_;
    const std::size_t lineEnd = reinterpret_cast<std::uintptr_t>(buffer_.get()) + left;
    const std::size_t at = (kCacheLine - lineEnd % kCacheLine) % kCacheLine;
    std::memmove(buffer_.get() + at, buffer_.get() + begin_, left);
    begin_ = at;
    end_ = at + left;
    const std::size_t from = end_;
    if (heldBackCr_) {
        buffer_[end_++] = '\r';
        heldBackCr_ = false;
    }
    std::size_t got = 0;
    if (!ReadSome(end_, got, error)) return false;
    if (checking_) {
        validator_.Feed(buffer_.get() + end_, got);
        // A sequence cut off by the end fails the file too.
        if (got == 0 && !validator_.Complete()) validator_.Fail();
    }
    if (got == 0) atEnd_ = true;
    end_ += got;
    TranslateLineEnds(from);
    return true;
}

SourceReader::Status SourceReader::NextPiece(const unsigned char*& data, std::size_t& size, FileError& error)
{
    for (;;) {
        const std::size_t available = end_ - begin_;
        const unsigned char* start = buffer_.get() + begin_;
        const std::size_t window = std::min(available, kMaxLinePiece);
        const auto* lf = static_cast<const unsigned char*>(std::memchr(start, '\n', window));
        if (lf != nullptr || available >= kMaxLinePiece || (atEnd_ && available > 0)) {
            size = lf != nullptr ? static_cast<std::size_t>(lf - start) + 1 : window;
            data = start;
            begin_ += size;
            return Status::Piece;
        }
        if (atEnd_) return Status::End;
        if (!Fill(error)) return Status::Error;
        if (const Status status = AfterFill(error); status != Status::Piece) return status;
    }
}

SourceReader::Status SourceReader::NextRegion(const unsigned char*& data, std::size_t& size, FileError& error)
{
    for (;;) {
        const std::size_t available = end_ - begin_;
        const unsigned char* start = buffer_.get() + begin_;
        if (atEnd_ && available == 0) return Status::End;
        std::size_t taken = available;
        if (!atEnd_) {
            const auto* lf = static_cast<const unsigned char*>(::memrchr(start, '\n', available));
            taken = lf != nullptr ? static_cast<std::size_t>(lf - start) + 1
                                  : (available >= kMaxLinePiece ? kMaxLinePiece : 0);
        }
        if (taken > 0) {
            data = start;
            size = taken;
            begin_ += taken;
            return Status::Piece;
        }
        if (!Fill(error)) return Status::Error;
        if (const Status status = AfterFill(error); status != Status::Piece) return status;
    }
}

}  // namespace ruvo
