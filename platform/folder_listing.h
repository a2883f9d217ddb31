#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"
#include "platform/open_below.h"

namespace ruvo {

struct FolderEntry {
    enum class Kind : std::uint8_t { Folder, File, Other };
    std::string_view name;  // valid until the listing it is from lists again
    Kind kind;
};

// One folder's entries with their names in a single buffer: kept from
// folder to folder, it allocates only while it grows.
class FolderListing {
public:
    std::size_t size() const { return slots_.size(); }
    FolderEntry operator[](std::size_t k) const
    {
        return {std::string_view(names_).substr(slots_[k].at, slots_[k].size), slots_[k].kind};
    }

private:
    friend bool ListFolder(const FolderHandle& folder, const std::string& path, FolderListing& listing,
                           FileError& error);

    struct Slot {
        // The name's first bytes, big end first: most names differ there,
        // and compare as plain numbers.
        std::uint64_t key;
        std::uint32_t at;
        std::uint32_t size;
        FolderEntry::Kind kind;
    };
    static constexpr std::size_t kRecordBytes = 32768;

    std::string names_;
    std::vector<Slot> slots_;
    // What the system hands over, a batch of entries at a time.
    std::unique_ptr<char[]> records_;
};

// The entries of the open folder at `path`, "." and ".." left out, hidden
// ones kept, in byte order of their names. A symbolic link counts as what it
// points to, except that a link to a folder is Other: the search never
// follows it. Reads `folder` through once.
bool ListFolder(const FolderHandle& folder, const std::string& path, FolderListing& listing, FileError& error);

// `folder` and `name` joined by exactly one '/'.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace ruvo
