#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/path_list.h"
#include "cli/search_filter.h"
#include "cli/stderr_messages.h"
#include "engine/ordered_walk.h"

namespace ruvo {

// What a run goes through, in the order it reports: the paths given on the
// command line, then those of each --files-from list. A file named is taken
// as it is, whatever its extension and the excludes, as a selection from the
// file dialog is; a folder is searched (or listed by git) for countable
// files, with the excludes. What cannot be listed keeps its place as a note.
// The lists are read as the walk asks for places, never held whole.
class RunPlan {
public:
    RunPlan(const CliOptions& options, const CliTexts& texts);
    ~RunPlan();
    RunPlan(const RunPlan&) = delete;
    RunPlan& operator=(const RunPlan&) = delete;

    // The places of the run one at a time, for WalkAndCount; runs git for
    // --git as it comes to each folder.
    WalkRoots Places();

    SearchFilter filter;
    // Places made and not yet asked for: a folder git lists gives all its
    // files at once.
    std::deque<WalkRoot> roots;

private:
    class Planner;

    bool Next(WalkRoot& root);
    bool TakeMore();

    const CliOptions& options_;
    std::unique_ptr<Planner> planner_;
    std::size_t nextPath_ = 0;
    std::size_t nextList_ = 0;
    std::unique_ptr<PathListReader> list_;
};

// How a run with `options` walks `plan`: its threads and excludes.
WalkSettings WalkSettingsOf(const RunPlan& plan, const CliOptions& options, bool count);

// A folder that could not be listed, a broken link or a note of the plan,
// told on stderr; false for a file, which is not told.
bool ToldOnStderr(const WalkItem& item, const CliTexts& texts);

// The files of `options` in their order, found without counting; what
// cannot be listed is told on stderr, and false returned then.
bool CollectFiles(const CliOptions& options, const CliTexts& texts, std::vector<std::string>& files,
                  ProgressLine& progress);

// More threads than this per core only add memory and switching: a slow
// disk or network file system is kept busy well before.
inline constexpr unsigned kMostJobsPerCore = 4;

// Without -j, one thread per core; never more than kMostJobsPerCore a core.
unsigned JobsOf(const CliOptions& options);

}  // namespace ruvo
