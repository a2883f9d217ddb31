#pragma once

#include <string>
#include <vector>

#include "engine/file_tables.h"

namespace ruvo {

// What the window tells at the end of a count that passed files over: how
// many were counted, then each file passed over with its reason (the first
// kUncountedNamed of them, the rest by their number).
inline constexpr std::size_t kUncountedNamed = 10;
std::string UncountedMessage(const std::vector<UncountedFile>& uncounted, int countedFiles);

// Its caption: a read error's when any file could not be read.
std::string_view UncountedCaption(const std::vector<UncountedFile>& uncounted);

}  // namespace ruvo
