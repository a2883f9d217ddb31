#pragma once

#include <string>

#include "platform/file_error.h"

namespace ruvo {

// A folder only this user can enter, made fresh under $XDG_RUNTIME_DIR (or
// $TMPDIR, or /tmp) so that no file of anyone else's can be emptied or
// replaced through it. It is removed, with what is left in it, when the
// object goes away.
class PrivateWorkFolder {
public:
    PrivateWorkFolder() = default;
    ~PrivateWorkFolder();
    PrivateWorkFolder(const PrivateWorkFolder&) = delete;
    PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

    bool Create(FileError& error);
    const std::string& Path() const { return path_; }

private:
    void Remove();

    std::string path_;
};

}  // namespace ruvo
