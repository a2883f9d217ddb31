#include "cli/file_collection.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "cli/git_listing.h"
#include "cli/path_list.h"
#include "engine/file_family.h"
#include "platform/folder_listing.h"

namespace ruvo {

namespace {

class Planner {
public:
    Planner(const CliTexts& texts, RunPlan& plan) : texts_(texts), plan_(plan) {}

    void Take(const std::string& path, bool git)
    {
        struct stat info;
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

    void TakeList(const std::string& source, bool nulSeparated, bool git)
    {
        std::string bytes;
        FileError error;
        if (!ReadPathList(source, bytes, error)) {
            if (source == "-") error.path = texts_.standardInput;
            Note(texts_.cannotReadList, error);
            return;
        }
        for (const std::string& path : SplitPathList(bytes, nulSeparated)) Take(path, git);
    }

private:
    void Note(std::string_view what, const FileError& error) { Note(error.path, FailureText(what, error, texts_)); }

    void Note(const std::string& path, std::string text)
    {
        plan_.roots.push_back({WalkRoot::Kind::Note, {}, plan_.notes.size()});
        plan_.notes.emplace_back(path, std::move(text));
    }

    // Only what the search would take: countable names, files, not links to
    // folders; a tracked file deleted from the work tree is passed over.
    void TakeGitListed(const std::string& folder)
    {
        std::string problem;
        const auto listed = GitListedFiles(folder, texts_, problem);
        if (!listed) {
            Note(folder, problem);
            return;
        }
        for (const std::string& relative : *listed) {
            if (FamilyOfPath(relative) == FileFamily::NotCounted || plan_.filter.LeavesOutListed(relative)) continue;
            const std::string path = JoinPath(folder, relative);
            struct stat info;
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

}  // namespace

RunPlan::RunPlan(const CliOptions& options) : filter(options.excludeGlobs, options.excludeFolders) {}

RunPlan PlanRun(const CliOptions& options, const CliTexts& texts)
{
    RunPlan plan(options);
    Planner planner(texts, plan);
    for (const std::string& path : options.paths) planner.Take(path, options.git);
    for (const std::string& source : options.pathLists) planner.TakeList(source, options.nulSeparated, options.git);
    return plan;
}

unsigned JobsOf(const CliOptions& options)
{
    const unsigned cores = OnlineCores();
    return options.jobs != 0 ? std::min(options.jobs, kMostJobsPerCore * cores) : cores;
}

WalkSettings WalkSettingsOf(const RunPlan& plan, const CliOptions& options, bool count)
{
    WalkSettings settings;
    settings.jobs = JobsOf(options);
    settings.count = count;
    if (!plan.filter.IsEmpty()) {
        settings.leaveOut = [&filter = plan.filter](std::string_view relative, bool folder) {
            return filter.LeavesOut(relative, folder);
        };
    }
    return settings;
}

bool ToldOnStderr(const WalkItem& item, const RunPlan& plan, const CliTexts& texts)
{
    switch (item.kind) {
    case WalkItem::Kind::File: return false;
    case WalkItem::Kind::SkippedFolder: ComplainOf(texts.skippedFolder, item.counted.error, texts); break;
    case WalkItem::Kind::BrokenLink: ComplainOf(texts.brokenLink, item.counted.error, texts); break;
    case WalkItem::Kind::Note: Complain(plan.notes[item.note].first, plan.notes[item.note].second); break;
    }
    return true;
}

bool CollectFiles(const CliOptions& options, const CliTexts& texts, std::vector<std::string>& files,
                  ProgressLine& progress)
{
    RunPlan plan = PlanRun(options, texts);
    bool complete = true;
    WalkAndCount(
        std::move(plan.roots), WalkSettingsOf(plan, options, false),
        [&](const WalkItem& item) {
            if (item.kind == WalkItem::Kind::File) {
                files.push_back(item.path);
                return true;
            }
            progress.Clear();
            complete = !ToldOnStderr(item, plan, texts) && complete;
            return true;
        },
        [&](std::size_t, std::size_t found) { progress.Show(Fill(texts.searching, std::to_string(found))); });
    progress.Clear();
    return complete;
}

}  // namespace ruvo
