#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"

namespace ruvo {

// The paths of a --files-from list: one a line, or each ended by a NUL when
// `nulSeparated`; empty entries are skipped. A line keeps every other byte,
// a CR included, since a name may hold one.
std::vector<std::string> SplitPathList(std::string_view bytes, bool nulSeparated);

// The whole content of `source`, "-" being standard input.
bool ReadPathList(const std::string& source, std::string& bytes, FileError& error);

}  // namespace ruvo
