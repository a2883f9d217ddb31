#pragma once

#include <string_view>

#include "platform/file_error.h"

namespace ruvo {

// The stable name of why a file was not counted, or a place not reached,
// that the JSON gives beside the reason worded for people: what a program
// reading it goes by. `rejected`: the file was of no counted kind (or
// binary); `brokenLink`: a symbolic link that leads nowhere.
std::string_view ReasonCode(const FileError& error, bool rejected, bool brokenLink = false);

}  // namespace ruvo
