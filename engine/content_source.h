#pragma once

#include <string>

#include "platform/file_error.h"

namespace ruvo {

// Where the files of one side of a comparison are read from when they are
// on no disk: the blobs of a revision. Read and KindOf may be called from
// several threads at once.
class ContentSource {
public:
    virtual ~ContentSource() = default;

    // The whole of the file `name` into `bytes`; false, with `error`
    // naming it, when it cannot be read.
    virtual bool Read(const std::string& name, std::string& bytes, FileError& error) const = 0;
};

}  // namespace ruvo
