#pragma once

#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace ruvo {

// Makes `bytes` the whole content of the file at `path`, all or nothing:
// the bytes go to a temporary file beside the target, which then takes the
// target's place. A file already there keeps its mode, and a symbolic link
// stays a link to the file that gets the new content. A target that is
// not a regular file (a device, a pipe) is written into as it is. On
// failure the target is as it was, no temporary file remains, and `error`
// names `path`.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, FileError& error);

}  // namespace ruvo
