#pragma once

#include <string>

namespace ruvo {

// Opens a document with the user's default program for its type.
class FileOpener {
public:
    virtual ~FileOpener() = default;
    // False when no program took it; callers may stay silent about it.
    virtual bool Open(const std::string& path) = 0;
};

}  // namespace ruvo
