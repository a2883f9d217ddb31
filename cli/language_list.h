#pragma once

#include <string>

#include "cli/cli_texts.h"

namespace ruvo {

// What --languages prints: every language the standard rules count, with
// its comment markers and the extensions and file names it is known by.
std::string LanguageList(const CliTexts& texts);

}  // namespace ruvo
