#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ruvo {

// Bytes kept aside until they are wanted whole: in a temporary file that has
// no name (in TMPDIR, else /tmp), so that a large output takes no memory;
// in memory where no such file can be made or written.
class SpoolFile {
public:
    SpoolFile();
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    void Write(std::string_view bytes);
    // Hands the bytes back in order, in parts that end at a line feed where
    // one comes within a part's length; `part` returning false stops.
    // False when `part` stopped, or the file could not be read back.
    bool ReadBack(const std::function<bool(std::string_view part)>& part) const;

private:
    void MoveToMemory();

    int fd_ = -1;
    std::string memory_;
};

}  // namespace ruvo
