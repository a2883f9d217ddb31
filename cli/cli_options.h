#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_texts.h"
#include "engine/counting_rules.h"
#include "results/file_results.h"
#include "results/streamed_report.h"

namespace ruvo {

// What the run writes: the terminal table, one of the program's reports,
// JSON, or the machine-stable csv and tsv.
enum class OutputKind { Table, Comma, Tab, Text, Json, PlainComma, PlainTab };

struct CliOptions {
    enum class Action { Count, Help, Version, Languages };
    Action action = Action::Count;
    OutputKind output = OutputKind::Table;
    std::string outputPath;  // -o; empty: standard output
    ReportEncoding encoding = ReportEncoding::Cp932;
    bool lfLineEnds = false;
    bool byName = false;   // --name: file names instead of paths
    bool summary = false;  // --summary: totals by extension in the table
    bool totals = false;   // --totals: the totals by kind and the grand total, no file
    std::optional<SortKey> sort;
    unsigned jobs = 0;  // -j: counting threads; 0 for one per core
    std::vector<std::string> excludeGlobs;
    std::vector<std::string> excludeFolders;  // --exclude-dir, and with --no-vcs the VCS folders
    bool includeVcs = false;                  // --include-vcs
    std::vector<std::string> languages;          // --type, as the table names them
    std::vector<std::string> excludedLanguages;  // --exclude-type
    std::vector<std::string> countAs;            // --count-as KEY=LANGUAGE, each taken by CountAsMap
    bool git = false;
    std::vector<std::string> pathLists;  // --files-from; "-" is standard input
    bool nulSeparated = false;
    bool diff = false;  // --diff: paths holds OLD and NEW, or one revision
    std::string repositoryFolder;  // -C: revisions from the repository around it
    std::string gitFolder;         // --git-dir: revisions from this repository
    bool explain = false;  // --explain: paths holds the one file
    CountingRules rules = kDefaultCountingRules;
    std::vector<std::string> paths;
};

// Reads the command line; on a usage error returns nullopt and says why.
std::optional<CliOptions> ParseCliOptions(int argc, const char* const argv[], const CliTexts& texts,
                                          std::string& problem);

}  // namespace ruvo
