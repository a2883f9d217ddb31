#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/report_texts.h"

namespace ruvo {

struct CliOptions {
    enum class Action { Count, Help, Version };
    Action action = Action::Count;
    std::string outputPath;                 // -o: save the report its extension picks
    std::optional<ReportKind> streamFormat;  // --format: that report on stdout
    bool byName = false;                    // --name: file names instead of paths
    unsigned jobs = 0;                      // -j: counting threads; 0 for one per core
    std::vector<std::string> paths;
};

// Reads the command line; on a usage error returns nullopt and says why.
std::optional<CliOptions> ParseCliOptions(int argc, const char* const argv[], std::string& problem);

// The help text, naming the extensions that are counted.
std::string CliUsage();

}  // namespace ruvo
