#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/counting_rules.h"
#include "engine/ordered_walk.h"
#include "platform/file_error.h"
#include "platform/git_problem.h"
#include "platform/path_list.h"
#include "search/search_filter.h"

namespace ruvo {

// What to count: paths given, lists of paths, and how folders are searched.
struct SearchRequest {
    std::vector<std::string> paths;
    std::vector<std::string> pathLists;  // "-" is standard input
    bool nulSeparated = false;           // the lists' paths end in NUL, not a line feed
    bool git = false;                    // a folder gives what git tracks or would track there
    bool submodules = true;              // with git, a submodule checked out gives its files; else it is told
    std::vector<std::string> excludeGlobs;
    std::vector<std::string> excludeFolders;
    // The version control systems' own folders are searched too; left out
    // otherwise, whatever the excludes.
    bool includeVcs = false;
    // Languages a search keeps (all when empty) and leaves out, named as
    // LanguageNameOf names them.
    std::vector<std::string> languages;
    std::vector<std::string> excludedLanguages;
    CountingRules rules = kDefaultCountingRules;
    unsigned jobs = 0;  // 0: one per core
};

// What a folder search by `request` leaves out: its excludes, and the
// version control systems' own folders unless it includes them.
SearchFilter FilterOf(const SearchRequest& request);

// Something the plan could not take, told at its place in the run.
struct PlanNote {
    enum class Kind {
        Unreachable,     // a path given or listed: `error`
        UnreadableList,  // a list of paths: `error`, its path "-" for standard input
        Git,             // a folder whose repository cannot be read: `path` and `git`
        BrokenLink,      // a path given, listed or that git lists: a link that leads nowhere; `error`
        Submodule,       // a submodule whose files are not counted (not checked out, or in a revision): `path`
        LinkOutOfTree,   // a link in a revision that leads out of its tree, not followed: `path`
    };
    Kind kind = Kind::Unreachable;
    FileError error;
    std::string path;
    GitProblem git;
};

// The words of a note, made by the front end: the path it is about and
// what is told of it.
struct ToldNote {
    std::string path;
    std::string text;
};
using NoteTeller = std::function<ToldNote(const PlanNote&)>;

// What a run goes through, in the order it reports: the paths given, then
// those of each list. A file named is taken as it is, whatever its
// extension and the excludes, as a selection from the file dialog is; a
// folder is searched (or listed by git) for countable files, with the
// excludes. What cannot be listed keeps its place as a note. The lists are
// read as the walk asks for places, never held whole.
class RunPlan {
public:
    RunPlan(SearchRequest request, NoteTeller tell);
    ~RunPlan();
    RunPlan(const RunPlan&) = delete;
    RunPlan& operator=(const RunPlan&) = delete;

    // The places of the run one at a time, for WalkAndCount; reads a
    // repository for `git` as it comes to each folder.
    WalkRoots Places();

    const SearchRequest& Request() const { return request_; }
    const SearchFilter& Filter() const { return filter_; }

private:
    class Planner;

    bool Next(WalkRoot& root);
    bool TakeMore();

    const SearchRequest request_;
    SearchFilter filter_;
    // Places made and not yet asked for: a folder git lists gives all its
    // files at once.
    std::deque<WalkRoot> roots_;
    std::unique_ptr<Planner> planner_;
    std::size_t nextPath_ = 0;
    std::size_t nextList_ = 0;
    std::unique_ptr<PathListReader> list_;
};

// More threads than this per core only add memory and switching: a slow
// disk or network file system is kept busy well before.
inline constexpr unsigned kMostJobsPerCore = 4;

// Without a number asked for, one thread per core; never more than
// kMostJobsPerCore a core.
unsigned JobsOf(unsigned asked);

// How a run walks `plan`: its threads, rules and excludes; `count` false
// finds the files without reading them.
WalkSettings WalkSettingsOf(const RunPlan& plan, bool count);

// Whether a search by `request` keeps a file of `language`.
bool KeepsLanguage(const SearchRequest& request, std::string_view language);

// How a search that only finds files tells what it meets: each item that
// is not a file, and now and then the files found so far.
struct SearchReports {
    std::function<void(const WalkItem& item)> told;
    std::function<void(std::size_t found)> found;
};

// The files of `plan` in their order, found without counting; false when
// anything was told.
bool CollectFiles(RunPlan& plan, std::vector<std::string>& files, const SearchReports& reports);

}  // namespace ruvo
