/*
 * Turns the paths and lists of a run into places for the walk, made as the walk asks for them.
 * Next hands out the front of a queue, and TakeMore refills it by one step: a given path, an entry
 * of the open list, or the opening of the next list. Problems enter the same queue as notes, so
 * they are told in their place among the files. CollectFiles drives such a walk without counting
 * and gathers the paths.
 */
#include "cli/file_collection.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "cli/git_listing.h"
#include "cli/path_list.h"
#include "engine/file_family.h"
#include "engine/worker_threads.h"
#include "platform/folder_listing.h"

namespace ruvo {

// Turns one path into places at the back of the plan's queue: a file, a folder to search, the
// files git lists in it, or a note. It holds references to the plan and the texts, so both must
// outlive it.
class RunPlan::Planner {
public:
    Planner(const CliTexts& texts, RunPlan& plan) : texts_(texts), plan_(plan) {}

    void Take(const std::string& path, bool git)
    {
        struct stat info;
        // stat follows links, so a named link is taken as what it leads to, and one that leads
        // nowhere becomes a note.
        if (::stat(path.c_str(), &info) != 0) {
            Note("", FileErrorFromErrno(path));
        } else if (!S_ISDIR(info.st_mode)) {
            plan_.roots.push_back({WalkRoot::Kind::File, path});
        } else if (git) {
            TakeGitListed(path);
        } else {
            plan_.roots.push_back({WalkRoot::Kind::Folder, path});
        }
    }

    void UnreadableList(const std::string& source, FileError error)
    {
        // "-" stands for standard input, which gets a readable name in the message.
        if (source == "-") error.path = texts_.standardInput;
        Note(texts_.cannotReadList, error);
    }

private:
    void Note(std::string_view what, const FileError& error) { Note(error.path, FailureText(what, error, texts_)); }

    void Note(const std::string& path, std::string text)
    {
        plan_.roots.push_back({WalkRoot::Kind::Note, path, std::move(text)});
    }

    // Only what the search would take: countable names, files, not links to
    // folders; a tracked file deleted from the work tree is passed over.
    void TakeGitListed(const std::string& folder)
    {
        std::string problem;
        const auto listed = GitListedFiles(folder, texts_, problem);
        if (!listed) {
            // A folder git cannot list becomes one note; it is not searched in the ordinary way
            // instead.
            Note(folder, problem);
            return;
        }
        for (const std::string& relative : *listed) {
            // Both tests need just the name, so files left out cost no call to the file system.
            if (FamilyOfPath(relative, plan_.options_.rules) == FileFamily::NotCounted || plan_.filter.LeavesOutListed(relative)) continue;
            const std::string path = JoinPath(folder, relative);
            struct stat info;
            // lstat looks at the entry itself, so ENOENT means it is gone from the work tree. When
            // lstat succeeds and stat then fails, the entry is there but cannot be followed, which
            // is told as a broken link.
            if (::lstat(path.c_str(), &info) != 0) {
                if (errno != ENOENT) Note("", FileErrorFromErrno(path));
            } else if (::stat(path.c_str(), &info) != 0) {
                Note(texts_.brokenLink, FileErrorFromErrno(path));
            } else if (!S_ISDIR(info.st_mode)) {
                plan_.roots.push_back({WalkRoot::Kind::File, path});
            }
        }
    }

    const CliTexts& texts_;
    RunPlan& plan_;
};

// The options and texts are kept by reference and must outlive the plan.
RunPlan::RunPlan(const CliOptions& options, const CliTexts& texts)
    : filter(options.excludeGlobs, options.excludeFolders), options_(options),
      planner_(std::make_unique<Planner>(texts, *this))
{
}

// Defined here, where Planner is a complete type, as unique_ptr needs to delete it.
RunPlan::~RunPlan() = default;

WalkRoots RunPlan::Places()
{
    // The function returned holds `this`, so the plan must live as long as the walk uses it.
    return [this](WalkRoot& root) { return Next(root); };
}

bool RunPlan::Next(WalkRoot& root)
{
    // A loop, since a step may succeed and add nothing, as at the end of a list or for a folder
    // without countable files.
    while (roots.empty()) {
        if (!TakeMore()) return false;
    }
    root = std::move(roots.front());
    roots.pop_front();
    return true;
}

// The next path given or listed taken, which makes no place (a folder git
// lists nothing in) or several; false when none is left.
bool RunPlan::TakeMore()
{
    if (nextPath_ < options_.paths.size()) {
        planner_->Take(options_.paths[nextPath_++], options_.git);
        return true;
    }
    if (list_) {
        std::string path;
        FileError error;
        switch (list_->Next(path, error)) {
        case PathListReader::Status::Path: planner_->Take(path, options_.git); return true;
        // nextList_ was already moved on when this list was opened, so the one being read is at
        // nextList_ - 1.
        case PathListReader::Status::Failed: planner_->UnreadableList(options_.pathLists[nextList_ - 1], error); break;
        case PathListReader::Status::End: break;
        }
        // Failed or ended, the list is dropped so that the next call goes on to the following one.
        // What was read before a failure stays in the run.
        list_.reset();
        return true;
    }
    if (nextList_ == options_.pathLists.size()) return false;
    const std::string& source = options_.pathLists[nextList_++];
    list_ = std::make_unique<PathListReader>(options_.nulSeparated);
    FileError error;
    if (!list_->Open(source, error)) {
        planner_->UnreadableList(source, error);
        list_.reset();
    }
    return true;
}

unsigned JobsOf(const CliOptions& options)
{
    const unsigned cores = OnlineCores();
    // Zero means that no number was given. On 4 cores, 0 gives 4 threads, 3 gives 3, and 100 is
    // cut to 16.
    return options.jobs != 0 ? std::min(options.jobs, kMostJobsPerCore * cores) : cores;
}

WalkSettings WalkSettingsOf(const RunPlan& plan, const CliOptions& options, bool count)
{
    WalkSettings settings;
    settings.jobs = JobsOf(options);
    settings.count = count;
    settings.rules = options.rules;
    if (!plan.filter.IsEmpty()) {
        // The filter is captured by reference, so the plan must outlive the settings. With no
        // excludes leaveOut stays unset.
        settings.leaveOut = [&filter = plan.filter](std::string_view relative, bool folder) {
            return filter.LeavesOut(relative, folder);
        };
    }
    return settings;
}

bool ToldOnStderr(const WalkItem& item, const CliTexts& texts)
{
    switch (item.kind) {
    case WalkItem::Kind::File: return false;
    case WalkItem::Kind::SkippedFolder: ComplainOf(texts.skippedFolder, item.counted.error, texts); break;
    case WalkItem::Kind::BrokenLink: ComplainOf(texts.brokenLink, item.counted.error, texts); break;
    case WalkItem::Kind::Note: Complain(item.path, item.piece); break;
    }
    return true;
}

bool CollectFiles(const CliOptions& options, const CliTexts& texts, std::vector<std::string>& files,
                  ProgressLine& progress)
{
    RunPlan plan(options, texts);
    bool complete = true;
    WalkAndCount(
        plan.Places(), WalkSettingsOf(plan, options, false),
        [&](const WalkItem& item) {
            if (item.kind == WalkItem::Kind::File) {
                files.push_back(item.path);
                return true;
            }
            // The progress line is cleared first so that the message does not run into it.
            progress.Clear();
            // ToldOnStderr stands left of &&, so later problems are still told after the first has
            // cleared `complete`.
            complete = !ToldOnStderr(item, texts) && complete;
            return true;
        },
        [&](std::size_t, std::size_t found) { progress.Show(Fill(texts.searching, std::to_string(found))); });
    progress.Clear();
    return complete;
}

}  // namespace ruvo
