// The input as a settings file: names found in it are read, one key is
// written and everything is read again.
// The input's first byte picks the section and key to write among the names
// found; its last line (CR and LF removed) is the value.
// Invariants:
//  - a refused write leaves the file byte for byte as it was;
//  - after a write, the key reads back as the value with surrounding blanks
//    and one pair of matching quotes removed;
//  - every other section/key pair tried reads the same as before;
//  - the file keeps each old line byte for byte, except at most one (the
//    key replaced, or a last line without a line end that gains one), and
//    every line that is new ends in CR LF;
//  - the written entry is in the file as "key=value" CR LF.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/private_work_folder.h"
#include "platform/profile_file.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Lines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t newline = bytes.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

void AddName(std::vector<std::string>& names, std::string_view name)
{
    if (names.size() < 4) names.emplace_back(name);
}

bool WriteWhole(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

bool SameAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool HasLead(std::string_view text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) return true;
    }
    return false;
}

std::string Expected(std::string_view value)
{
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ruvo::PrivateWorkFolder folder;
    if (folder.Path().empty()) {
        ruvo::FileError error;
        if (!folder.Create(error)) std::abort();
    }
    const std::string path = folder.Path() + "/settings.ini";
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!WriteWhole(path, input)) std::abort();

    const std::vector<std::string_view> oldLines = Lines(input);
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    for (const std::string_view line : oldLines) {
        const std::string_view text = Trim(line);
        if (!text.empty() && text.front() == '[') {
            const std::size_t close = text.rfind(']');
            if (close != std::string_view::npos) AddName(sections, Trim(text.substr(1, close - 1)));
        } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
            AddName(keys, Trim(text.substr(0, equals)));
        }
    }
    AddName(sections, "Settings");
    AddName(keys, "Key");

    const unsigned pick = size > 0 ? data[0] : 0;
    const std::string section = sections[pick % sections.size()];
    const std::string key = keys[(pick / 4) % keys.size()];
    std::string value(oldLines.empty() ? std::string_view() : oldLines.back());
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });

    std::vector<std::optional<std::string>> before;
    for (const std::string& s : sections) {
        for (const std::string& k : keys) before.push_back(ruvo::ReadProfileString(path, s, k));
    }

    ruvo::FileError error;
    const bool written = ruvo::WriteProfileString(path, section, key, value, error);
    const std::string after = ReadWhole(path);
    if (!written) {
        FUZZ_CHECK(after == input);
        return 0;
    }

    const std::optional<std::string> readBack = ruvo::ReadProfileString(path, section, key);
    FUZZ_CHECK(readBack.has_value() && *readBack == Expected(value));

    std::size_t index = 0;
    for (const std::string& s : sections) {
        for (const std::string& k : keys) {
            const std::optional<std::string> now = ruvo::ReadProfileString(path, s, k);
            // Names that fold onto the written ones may be the same entry;
            // CP932 names fold differently, so leave them out.
            const bool maybeWritten = (SameAscii(s, section) || HasLead(s) || HasLead(section)) &&
                                      (SameAscii(k, key) || HasLead(k) || HasLead(key));
            if (!maybeWritten) FUZZ_CHECK(now == before[index]);
            ++index;
        }
    }

    FUZZ_CHECK(after.find(key + "=" + value + "\r\n") != std::string::npos);
    // One write replaces at most one line and adds lines at one place: past
    // the lines both files begin with and end with, at most one old line
    // is left, and all new lines there end in CR LF.
    const std::vector<std::string_view> newLines = Lines(after);
    FUZZ_CHECK(newLines.size() <= oldLines.size() + 3);
    const std::size_t shorter = std::min(oldLines.size(), newLines.size());
    std::size_t prefix = 0;
    while (prefix < shorter && oldLines[prefix] == newLines[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (prefix + suffix < shorter &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix]) {
        ++suffix;
    }
    FUZZ_CHECK(oldLines.size() - prefix - suffix <= 1);
    for (std::size_t j = prefix; j < newLines.size() - suffix; ++j) FUZZ_CHECK(newLines[j].ends_with("\r\n"));
    return 0;
}
