#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_error.h"

namespace ruvo {

// Settings files in the Windows profile (INI) layout, read and edited the
// way the Windows profile functions do, so that one file serves both.
// Section and key names match without regard to ASCII case; the first
// matching section, and the first matching key in it, is the one used.
// Names and values are bytes: a CP932 file stays CP932. Only a regular
// file that is no symbolic link is read, and at most 1 MiB of it: a larger
// file is damaged, holds no values, and is started afresh by a write.

// The key's value with surrounding blanks and one pair of matching quotes
// removed; nullopt when the file, the section or the key is missing.
std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key);

// Sets the key's value, creating the file, the section or the key when
// missing; every other line stays byte for byte. Lines it writes end in
// CR LF. On failure the file is as it was.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value, FileError& error);

// One version of a file's bytes, so that several keys come from the same
// one: a file replaced between two reads could otherwise give one key of
// the old file and miss the other.
class ProfileText {
public:
    explicit ProfileText(std::string bytes = {}) : bytes_(std::move(bytes)) {}

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // False, with nothing changed, for a name or value that would not read
    // back as written (a line break, '=' in the key, a key like a comment).
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The file read whole, once; nullopt when it cannot be read.
std::optional<ProfileText> ReadProfile(const std::string& path);

struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Sets every entry as WriteProfileString does, in one replacement of the
// file: a reader sees it with all of them or none.
bool WriteProfileStrings(const std::string& path, std::span<const ProfileEntry> entries, FileError& error);

}  // namespace ruvo
