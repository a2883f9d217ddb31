#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <vector>

#include "platform/replace_file.h"

namespace ruvo {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The second byte of a CP932 character may look like an ASCII letter;
// folding it would make two different characters one name.
bool IsCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsCp932Lead(static_cast<unsigned char>(a[i]))) {
            if (a[i] != b[i]) return false;
            if (i + 1 < a.size()) {
                ++i;
                if (a[i] != b[i]) return false;
            }
            continue;
        }
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

enum class Kind { Other, Section, Key };

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // past the '\n', when there is one
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

Line ParseLine(std::string_view bytes, std::size_t begin, std::size_t end)
{
    Line line;
    line.begin = begin;
    line.end = end;
    const std::string_view text = Trim(bytes.substr(begin, end - begin));
    if (text.empty() || text.front() == ';') return line;
    if (text.front() == '[') {
        // The last bracket, so that a CP932 second byte of ']' inside the
        // name does not end it.
        const std::size_t close = text.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = Trim(text.substr(1, close - 1));
        }
        return line;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return line;
    line.kind = Kind::Key;
    line.name = Trim(text.substr(0, equals));
    line.value = Trim(text.substr(equals + 1));
    return line;
}

std::vector<Line> ParseLines(std::string_view bytes)
{
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t newline = bytes.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
        lines.push_back(ParseLine(bytes, begin, end));
        begin = end;
    }
    return lines;
}

// Where a key is, or where it would go.
struct Place {
    std::size_t section = kNone;
    std::size_t key = kNone;
    std::size_t lastEntry = kNone;  // the section's last key line, else its header
};

Place Find(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Kind::Section) {
            if (place.section != kNone) break;
            if (SameName(line.name, section)) place.section = place.lastEntry = i;
        } else if (place.section != kNone && line.kind == Kind::Key) {
            place.lastEntry = i;
            if (SameName(line.name, key)) {
                place.key = i;
                break;
            }
        }
    }
    return place;
}

// Settings are a few lines; a file larger than this is damaged.
constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

// 0 when `fd` is a regular file.
int KindFailure(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    return S_ISREG(info.st_mode) ? 0 : EINVAL;
}

// 0, or the error number of the failure: ENOENT when there is no file,
// EFBIG when it holds more than kMaxBytes. Only a regular file is read, and
// never through a final link: a pipe would hold the caller for ever, a
// device would never end, and a link could point into someone else's file.
int ReadFile(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno;
    int failure = KindFailure(fd);
    bytes.clear();
    char buffer[8192];
    while (failure == 0) {
        const std::size_t room = kMaxBytes + 1 - bytes.size();
        const ssize_t n = read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (n < 0) {
            if (errno != EINTR) failure = errno;
            continue;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxBytes) failure = EFBIG;
    }
    close(fd);
    return failure;
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Names and values that would not read back as written.
bool CanWrite(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    if (key.find('=') != std::string_view::npos) return false;
    const std::string_view start = Trim(key);
    return start.empty() || (start.front() != ';' && start.front() != '[');
}

}  // namespace

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const
{
    const std::vector<Line> lines = ParseLines(bytes_);
    const Place place = Find(lines, section, key);
    if (place.key == kNone) return std::nullopt;
    return std::string(Unquote(lines[place.key].value));
}

bool ProfileText::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (!CanWrite(section, key, value)) return false;
    const std::vector<Line> lines = ParseLines(bytes_);
    const Place place = Find(lines, section, key);

    std::string entry;
    entry.append(key).append("=").append(value).append("\r\n");
    const std::string_view all(bytes_);
    std::string result;
    if (place.key != kNone) {
        const Line& line = lines[place.key];
        result.append(all.substr(0, line.begin)).append(entry).append(all.substr(line.end));
    } else {
        std::size_t at = bytes_.size();
        std::string text;
        if (place.section != kNone) {
            at = lines[place.lastEntry].end;
        } else {
            text.append("[").append(section).append("]\r\n");
        }
        text.append(entry);
        if (at > 0 && bytes_[at - 1] != '\n') text.insert(0, "\r\n");
        result.append(all.substr(0, at)).append(text).append(all.substr(at));
    }
    bytes_ = std::move(result);
    return true;
}

std::optional<ProfileText> ReadProfile(const std::string& path)
{
    std::string bytes;
    if (ReadFile(path, bytes) != 0) return std::nullopt;
    return ProfileText(std::move(bytes));
}

std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key)
{
    const std::optional<ProfileText> text = ReadProfile(path);
    return text ? text->Get(section, key) : std::nullopt;
}

bool WriteProfileStrings(const std::string& path, std::span<const ProfileEntry> entries, FileError& error)
{
    std::string bytes;
    // Only a missing or a damaged file may start empty; any other read
    // failure would throw the settings away.
    const int readFailure = ReadFile(path, bytes);
    if (readFailure == EFBIG) bytes.clear();
    if (readFailure != 0 && readFailure != ENOENT && readFailure != EFBIG) {
        error = FileErrorFor(path, readFailure);
        return false;
    }
    ProfileText text(std::move(bytes));
    for (const ProfileEntry& entry : entries) {
        if (!text.Set(entry.section, entry.key, entry.value)) {
            error = FileErrorFor(path, EINVAL);
            return false;
        }
    }
    return ReplaceFileContents(path, text.Bytes(), error);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value, FileError& error)
{
    const ProfileEntry entry{section, key, value};
    return WriteProfileStrings(path, std::span(&entry, 1), error);
}

}  // namespace ruvo
