#pragma once

#include <string>

namespace ruvo {

// Opens documents and addresses with the user's default programs.
class FileOpener {
public:
    virtual ~FileOpener() = default;
    // False when no program took it; callers may stay silent about it.
    virtual bool Open(const std::string& path) = 0;
    // A URL already in its encoded form ("mailto:...", "https://...").
    virtual bool OpenAddress(const std::string& url) = 0;
};

}  // namespace ruvo
