/*
 * Turns a search request into the places an ordered walk goes through, making them only as they
 * are asked for. Next hands out the front of a queue; when the queue is empty, TakeMore gives one
 * more path to the Planner, which appends files, folders or notes for it. Paths given come first,
 * then those of each list, so the order of the queue is the order of the run. What cannot be taken
 * is queued as a note among the files, which keeps its place in the report. The remaining
 * functions draw the walk's threads and filters from the same request and gather the files it
 * finds.
 */
#include "search/run_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "engine/file_family.h"
#include "engine/worker_threads.h"
#include "platform/folder_listing.h"
#include "platform/path_parts.h"
#include "search/git_listing.h"

namespace ruvo {

namespace {

PlanNote ErrorNote(PlanNote::Kind kind, FileError error)
{
    PlanNote note;
    note.kind = kind;
    note.error = std::move(error);
    return note;
}

}  // namespace

SearchFilter FilterOf(const SearchRequest& request)
{
    std::vector<std::string> folders = request.excludeFolders;
    // Each name once: --no-vcs may have given them too, and every folder
    // the walk meets is matched against each.
    if (!request.includeVcs) {
        for (const std::string_view vcs : kVersionControlFolders) {
            if (std::find(folders.begin(), folders.end(), vcs) == folders.end()) folders.emplace_back(vcs);
        }
    }
    return SearchFilter(request.excludeGlobs, std::move(folders));
}

// Holds the plan by reference and appends to its queue. The plan owns the planner and cannot be
// copied, so the reference stays good for as long as the planner lives.
class RunPlan::Planner {
public:
    Planner(NoteTeller tell, RunPlan& plan) : tell_(std::move(tell)), plan_(plan) {}

    void Take(const std::string& path, bool git)
    {
        // stat follows links, so a link given by name is taken as the file or folder it leads to.
        struct stat info;
        if (::stat(path.c_str(), &info) != 0) {
            // Made before the lstat below, which may change errno. When lstat then finds a link at
            // a path stat could not follow, the link is what is broken; otherwise the path itself
            // is unreachable.
            FileError error = FileErrorFromErrno(path);
            const bool link = ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
            Note(ErrorNote(link ? PlanNote::Kind::BrokenLink : PlanNote::Kind::Unreachable, std::move(error)));
        } else if (!S_ISDIR(info.st_mode)) {
            plan_.roots_.push_back({WalkRoot::Kind::File, path});
        } else if (git) {
            TakeGitListed(path);
        } else {
            plan_.roots_.push_back({WalkRoot::Kind::Folder, path});
        }
    }

    // The error names the list as given, "-" for standard input.
    void UnreadableList(FileError error) { Note(ErrorNote(PlanNote::Kind::UnreadableList, std::move(error))); }

private:
    // Has the front end word the note, then queues it as a place of its own. Only an unreachable
    // path and a broken link carry their error on the place as well; the other kinds have just the
    // words.
    void Note(const PlanNote& note)
    {
        ToldNote told = tell_(note);
        WalkRoot& root = plan_.roots_.emplace_back(
            WalkRoot{WalkRoot::Kind::Note, std::move(told.path), std::move(told.text)});
        const bool unreached = note.kind == PlanNote::Kind::Unreachable || note.kind == PlanNote::Kind::BrokenLink;
        if (unreached) root.unreached = note.error;
        root.brokenLink = note.kind == PlanNote::Kind::BrokenLink;
    }

    // Only what the search would take: countable names, files, not links to
    // folders; a tracked file deleted from the work tree is passed over.
    // A submodule checked out is listed by its own repository, at its
    // place in the order; one that is not is told.
    void TakeSubmodule(const std::string& folder, const std::string& relative)
    {
        // The slash at the end has the submodule judged as a folder: "lib/x/" is tried as "lib"
        // and then as "lib/x", both with the excluded folder names. Without it "lib/x" would be
        // judged as a file, by the globs alone.
        if (plan_.filter_.LeavesOutListed(relative + "/")) return;
        const std::string path = JoinPath(folder, relative);
        struct stat info;
        // A .git of any type, folder or file, shows that the submodule is checked out. Its own
        // submodules then come through here again, by way of TakeGitListed.
        if (plan_.request_.submodules && ::lstat(JoinPath(path, ".git").c_str(), &info) == 0) {
            TakeGitListed(path);
            return;
        }
        PlanNote note;
        note.kind = PlanNote::Kind::Submodule;
        note.path = path;
        Note(note);
    }

    // Merges the files and the submodules git lists for the folder into one run of places. Each
    // list is gone through once from the front, so the merge relies on both being in search order.
    // A repository that cannot be read gives a single note and no files.
    void TakeGitListed(const std::string& folder)
    {
        GitProblem problem;
        std::vector<std::string> submodules;
        const auto listed = GitListedFiles(folder, problem, &submodules);
        if (!listed) {
            PlanNote note;
            note.kind = PlanNote::Kind::Git;
            note.path = folder;
            note.git = problem;
            Note(note);
            return;
        }
        auto submodule = submodules.begin();
        // Takes the submodules that come before `relative`, or all that are left when it is null.
        // The iterator lives outside the lambda, so each call goes on where the last one stopped
        // and no submodule is taken twice.
        const auto submodulesBefore = [&](const std::string* relative) {
            for (; submodule != submodules.end() && (relative == nullptr || ComesBeforeInSearch(*submodule, *relative));
                 ++submodule) {
                TakeSubmodule(folder, *submodule);
            }
        };
        for (const std::string& relative : *listed) {
            submodulesBefore(&relative);
            if (plan_.filter_.LeavesOutListed(relative)) continue;
            const std::string path = JoinPath(folder, relative);
            // Judged by name before the disk is asked, so a file the search would not count costs
            // no lstat and gives no note, even when it is missing.
            const CountedExtension* kind = CountedKindOf(path, plan_.request_.rules);
            if (kind == nullptr || !KeepsLanguage(plan_.request_, LanguageNameOf(*kind))) continue;
            struct stat info;
            // lstat looks at the entry itself: ENOENT here is a tracked file that was deleted,
            // passed over in silence. If the entry is there but stat fails, it is told as a broken
            // link. A single stat could not tell the two apart.
            if (::lstat(path.c_str(), &info) != 0) {
                if (errno != ENOENT) Note(ErrorNote(PlanNote::Kind::Unreachable, FileErrorFromErrno(path)));
            } else if (::stat(path.c_str(), &info) != 0) {
                Note(ErrorNote(PlanNote::Kind::BrokenLink, FileErrorFromErrno(path)));
            } else if (!S_ISDIR(info.st_mode)) {
                plan_.roots_.push_back({WalkRoot::Kind::File, path});
            }
        }
        // The submodules after the last file, or all of them when git lists no file.
        submodulesBefore(nullptr);
    }

    const NoteTeller tell_;
    RunPlan& plan_;
};

// The filter is made from request_, as the argument has been moved from by then; request_ must
// stay declared before filter_. The planner only stores the reference to the plan here, which is
// not yet fully built.
RunPlan::RunPlan(SearchRequest request, NoteTeller tell)
    : request_(std::move(request)), filter_(FilterOf(request_)),
      planner_(std::make_unique<Planner>(std::move(tell), *this))
{
}

// Defined where Planner is a complete type, which unique_ptr needs to delete it.
RunPlan::~RunPlan() = default;

// The function returned points back to this plan, which must outlive it. Places are used up as
// they are handed out: a second call goes on from there and does not start the run again.
WalkRoots RunPlan::Places()
{
    return [this](WalkRoot& root) { return Next(root); };
}

bool RunPlan::Next(WalkRoot& root)
{
    // A loop, because TakeMore may succeed and still queue nothing, as at the end of a list.
    while (roots_.empty()) {
        if (!TakeMore()) return false;
    }
    root = std::move(roots_.front());
    roots_.pop_front();
    return true;
}

// The next path given or listed taken, which makes no place (a folder git
// lists nothing in) or several; false when none is left.
bool RunPlan::TakeMore()
{
    if (nextPath_ < request_.paths.size()) {
        planner_->Take(request_.paths[nextPath_++], request_.git);
        return true;
    }
    if (list_) {
        std::string path;
        FileError error;
        // A list gives one path a call. A failure ends this list only: its note comes after the
        // paths already read from it, and the next call opens the next list.
        switch (list_->Next(path, error)) {
        case PathListReader::Status::Path: planner_->Take(path, request_.git); return true;
        case PathListReader::Status::Failed: planner_->UnreadableList(error); break;
        case PathListReader::Status::End: break;
        }
        list_.reset();
        return true;
    }
    if (nextList_ == request_.pathLists.size()) return false;
    const std::string& source = request_.pathLists[nextList_++];
    list_ = std::make_unique<PathListReader>(request_.nulSeparated);
    FileError error;
    if (!list_->Open(source, error)) {
        planner_->UnreadableList(error);
        // With the reader dropped, the next call moves on to the next list instead of reading from
        // one that did not open.
        list_.reset();
    }
    return true;
}

// With 8 cores, 0 gives 8 threads, 6 gives 6, and 100 is cut to 32.
unsigned JobsOf(unsigned asked)
{
    const unsigned cores = OnlineCores();
    return asked != 0 ? std::min(asked, kMostJobsPerCore * cores) : cores;
}

// The functions set here refer to the plan's filter and request without copying them, so the plan
// must outlive the settings.
WalkSettings WalkSettingsOf(const RunPlan& plan, bool count)
{
    WalkSettings settings;
    settings.jobs = JobsOf(plan.Request().jobs);
    settings.count = count;
    settings.rules = plan.Request().rules;
    // Empty only when the request includes the version control folders and has no excludes of its
    // own; otherwise FilterOf has put those folders in.
    if (!plan.Filter().IsEmpty()) {
        settings.leaveOut = [&filter = plan.Filter()](std::string_view relative, bool folder) {
            return filter.LeavesOut(relative, folder);
        };
    }
    if (!plan.Request().languages.empty() || !plan.Request().excludedLanguages.empty()) {
        settings.keepLanguage = [&request = plan.Request()](std::string_view language) {
            return KeepsLanguage(request, language);
        };
    }
    return settings;
}

// Leaving out wins: a language named in both lists is not kept. Names must match exactly, in case
// too.
bool KeepsLanguage(const SearchRequest& request, std::string_view language)
{
    const auto named = [language](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), language) != names.end();
    };
    return (request.languages.empty() || named(request.languages)) && !named(request.excludedLanguages);
}

// Appends to `files` without clearing it. Both functions in `reports` must be set, since calling
// an empty std::function throws.
bool CollectFiles(RunPlan& plan, std::vector<std::string>& files, const SearchReports& reports)
{
    bool complete = true;
    WalkAndCount(
        plan.Places(), WalkSettingsOf(plan, false),
        [&](const WalkItem& item) {
            if (item.kind == WalkItem::Kind::File) {
                files.push_back(item.path);
            } else {
                reports.told(item);
                complete = false;
            }
            return true;
        },
        [&](std::size_t, std::size_t found) { reports.found(found); });
    return complete;
}

}  // namespace ruvo
