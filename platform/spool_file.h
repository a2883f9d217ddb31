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
    // Spools into `fd`, which it then owns: a file the caller opened.
    explicit SpoolFile(int fd);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    void Write(std::string_view bytes);
    // Hands the bytes back in order, in parts that end at a line feed where
    // one comes within a part's length; `part` returning false stops.
    // False when `part` stopped, or the bytes could not all be kept or read
    // back: Error() then tells why.
    bool ReadBack(const std::function<bool(std::string_view part)>& part) const;
    // The error number of the first failure that lost bytes, else 0.
    int Error() const { return error_; }

private:
    void MoveToMemory();

    int fd_ = -1;
    std::string memory_;
    mutable int error_ = 0;
};

}  // namespace ruvo
