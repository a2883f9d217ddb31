#include "engine/line_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace ruvo {

namespace {

// A file open for reading, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Up to `size` bytes from `offset` on, as many as are there.
    void ReadUpTo(std::uint64_t offset, std::size_t size, std::string& bytes) const
    {
        bytes.resize(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::pread(fd_, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    // `size` bytes from `offset` on; false when fewer are there.
    bool ReadAt(std::uint64_t offset, std::size_t size, std::string& bytes) const
    {
        ReadUpTo(offset, size, bytes);
        return bytes.size() == size;
    }

private:
    int fd_;
};

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// Each line's start from the lengths the reader tells: a line is its bytes
// as they stand in the file (only a CR right before a line feed is not
// read as part of it), then its line end, LF or CR LF.
class Indexer : public FileLineVisitor {
public:
    Indexer(const OpenFile& file, LineIndex& index, std::uint64_t start, const FileLineReader& reader,
            const CountedExtension& counted, CountingRules rules)
        : file_(file), index_(index), at_(start), reader_(reader), counted_(counted), rules_(rules)
    {
    }

    void Line(const FileLine& line) override
    {
        // The encoding is known once the file is open.
        if (index_.kinds.empty()) marker_.Begin(counted_, rules_, reader_.Encoding());
        if (index_.kinds.size() % kLinesPerMarkerState == 0) index_.markerStates.push_back(marker_.State());
        marker_.Skip(line.text, line.lineFeed);
        index_.kinds.push_back(line.kind);
        index_.starts.push_back(at_);
        at_ += line.length;
        if (line.lineFeed) at_ += ByteAt(at_) == '\r' ? 2 : 1;
    }
    std::uint64_t End() const { return at_; }

private:
    // The file read ahead in parts, as the line ends are looked at in order.
    char ByteAt(std::uint64_t offset)
    {
        if (offset < windowStart_ || offset >= windowStart_ + window_.size()) {
            windowStart_ = offset;
            file_.ReadUpTo(offset, kWindow, window_);
        }
        return offset - windowStart_ < window_.size() ? window_[offset - windowStart_] : '\0';
    }

    static constexpr std::size_t kWindow = 1 << 16;
    const OpenFile& file_;
    LineIndex& index_;
    std::uint64_t at_;
    std::string window_;
    std::uint64_t windowStart_ = 0;
    const FileLineReader& reader_;
    const CountedExtension& counted_;
    const CountingRules rules_;
    CommentMarker marker_;
};

// The length of `text`'s first `widest` bytes, backed off to a UTF-8
// character's end.
std::size_t CutAt(std::string_view text, std::size_t widest)
{
    std::size_t cut = std::min(widest, text.size());
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

// A line as read from the file as it was read for its count: without its
// line end, CR LF read as LF.
std::string_view AsRead(std::string_view raw, bool& lineFeed)
{
    lineFeed = raw.ends_with('\n');
    if (lineFeed) raw.remove_suffix(raw.ends_with("\r\n") ? 2 : 1);
    return raw;
}

// The line as UTF-8, its comment bytes moved with it: a CP932 line is
// converted a stretch at a time between them, then cut to `widest`.
void Show(std::string_view line, TextEncoding encoding, const std::vector<ByteSpan>& comments, std::size_t widest,
          ShownLine& shown)
{
    std::size_t at = 0;
    const auto append = [&](std::size_t to) {
        std::optional<std::string> converted;
        shown.text += Utf8Of(line.substr(at, to - at), encoding, converted);
        at = to;
    };
    std::vector<ByteSpan> moved;
    for (const ByteSpan& comment : comments) {
        append(comment.begin);
        const std::size_t begin = shown.text.size();
        append(comment.end);
        moved.push_back({begin, shown.text.size()});
    }
    append(line.size());
    const std::size_t whole = shown.text.size();
    shown.text.resize(CutAt(shown.text, widest));
    shown.cut = shown.text.size() < whole;
    for (ByteSpan comment : moved) {
        comment.end = std::min(comment.end, shown.text.size());
        if (comment.begin < comment.end) shown.comments.push_back(comment);
    }
}

}  // namespace

bool IndexLines(FileLineReader& reader, const std::string& path, const CountedExtension& counted, CountingRules rules,
                LineIndex& index, FileError& error)
{
    index = LineIndex{};
    const OpenFile file(path);
    if (!file.IsOpen()) {
        error = FileErrorFromErrno(path);
        return false;
    }
    std::string head;
    const bool marked = file.ReadAt(0, sizeof kByteOrderMark, head) &&
                        std::equal(head.begin(), head.end(), std::begin(kByteOrderMark),
                                   [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
    Indexer indexer(file, index, marked ? sizeof kByteOrderMark : 0, reader, counted, rules);
    if (!reader.Read(path, counted, rules, indexer, error)) return false;
    index.end = indexer.End();
    index.encoding = reader.Encoding();
    return true;
}

bool ReadIndexedLines(const std::string& path, const LineIndex& index, std::size_t first, std::size_t count,
                      std::size_t widest, std::vector<ShownLine>& lines, FileError& error)
{
    lines.clear();
    first = std::min(first, index.Size());
    count = std::min(count, index.Size() - first);
    if (count == 0) return true;
    // The comment bytes are found from the state kept last before `first`.
    const bool marked = !index.markerStates.empty();
    const std::size_t begin = marked ? first / kLinesPerMarkerState * kLinesPerMarkerState : first;
    const OpenFile file(path);
    const std::uint64_t from = index.starts[begin];
    const std::uint64_t to = first + count < index.Size() ? index.starts[first + count] : index.end;
    std::string bytes;
    if (!file.IsOpen() || !file.ReadAt(from, static_cast<std::size_t>(to - from), bytes)) {
        error = file.IsOpen() ? FileErrorFor(path, FileFailure::ChangedSinceRead) : FileErrorFromErrno(path);
        return false;
    }
    CommentMarker marker;
    if (marked) marker.Resume(index.markerStates[begin / kLinesPerMarkerState]);
    std::vector<ByteSpan> comments;
    for (std::size_t k = begin; k < first + count; ++k) {
        const std::uint64_t lineEnd = k + 1 < index.Size() ? index.starts[k + 1] : index.end;
        bool lineFeed = false;
        const std::string_view line = AsRead(
            std::string_view(bytes.data() + (index.starts[k] - from), static_cast<std::size_t>(lineEnd - index.starts[k])),
            lineFeed);
        if (k < first) {
            marker.Skip(line, lineFeed);
            continue;
        }
        if (marked) marker.Mark(line, lineFeed, comments);
        Show(line, index.encoding, comments, widest, lines.emplace_back());
    }
    return true;
}

}  // namespace ruvo
