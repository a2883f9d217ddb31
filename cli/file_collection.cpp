#include "cli/file_collection.h"

#include <sys/stat.h>

#include <cerrno>

#include "cli/git_listing.h"
#include "cli/path_list.h"
#include "cli/search_filter.h"
#include "engine/file_family.h"
#include "engine/folder_scan.h"
#include "platform/folder_listing.h"

namespace ruvo {

namespace {

class Collection {
public:
    Collection(const CliOptions& options, const CliTexts& texts, std::vector<std::string>& files,
               ProgressLine& progress)
        : options_(options),
          texts_(texts),
          filter_(options.excludeGlobs, options.excludeFolders),
          files_(files),
          progress_(progress)
    {
    }

    void Take(const std::string& path)
    {
        struct stat info;
        if (::stat(path.c_str(), &info) != 0) {
            Fail("", FileErrorFromErrno(path));
        } else if (!S_ISDIR(info.st_mode)) {
            Add(path);
        } else if (options_.git) {
            TakeGitListed(path);
        } else {
            Search(path);
        }
    }

    void TakeList(const std::string& source)
    {
        std::string bytes;
        FileError error;
        if (!ReadPathList(source, bytes, error)) {
            if (source == "-") error.path = texts_.standardInput;
            Fail(texts_.cannotReadList, error);
            return;
        }
        for (const std::string& path : SplitPathList(bytes, options_.nulSeparated)) Take(path);
    }

    bool Complete() const { return complete_; }

private:
    // Its files go uncounted, so the run cannot claim to be complete.
    void Fail(std::string_view what, const FileError& error)
    {
        progress_.Clear();
        ComplainOf(what, error, texts_);
        complete_ = false;
    }

    void Add(const std::string& path)
    {
        files_.push_back(path);
        if (files_.size() % 256 == 0) progress_.Show(Fill(texts_.searching, std::to_string(files_.size())));
    }

    void Search(const std::string& folder)
    {
        FolderScanCallbacks callbacks;
        callbacks.addFile = [&](const std::string& path) {
            Add(path);
            return true;
        };
        callbacks.skippedFolder = [&](const FileError& error) { Fail(texts_.skippedFolder, error); };
        callbacks.brokenLink = [&](const FileError& error) { Fail(texts_.brokenLink, error); };
        if (!filter_.IsEmpty()) {
            const std::size_t below = JoinPath(folder, "").size();
            callbacks.leaveOut = [&, below](const std::string& path, bool isFolder) {
                return filter_.LeavesOut(std::string_view(path).substr(below), isFolder);
            };
        }
        ScanFolder(folder, callbacks);
    }

    // Only what the search would take: countable names, files, not links to
    // folders; a tracked file deleted from the work tree is passed over.
    void TakeGitListed(const std::string& folder)
    {
        std::string problem;
        const auto listed = GitListedFiles(folder, texts_, problem);
        if (!listed) {
            progress_.Clear();
            Complain(folder, problem);
            complete_ = false;
            return;
        }
        for (const std::string& relative : *listed) {
            if (FamilyOfPath(relative) == FileFamily::NotCounted || filter_.LeavesOutListed(relative)) continue;
            const std::string path = JoinPath(folder, relative);
            struct stat info;
            if (::lstat(path.c_str(), &info) != 0) {
                if (errno != ENOENT) Fail("", FileErrorFromErrno(path));
            } else if (::stat(path.c_str(), &info) != 0) {
                Fail(texts_.brokenLink, FileErrorFromErrno(path));
            } else if (!S_ISDIR(info.st_mode)) {
                Add(path);
            }
        }
    }

    const CliOptions& options_;
    const CliTexts& texts_;
    SearchFilter filter_;
    std::vector<std::string>& files_;
    ProgressLine& progress_;
    bool complete_ = true;
};

}  // namespace

bool CollectFiles(const CliOptions& options, const CliTexts& texts, std::vector<std::string>& files,
                  ProgressLine& progress)
{
    Collection collection(options, texts, files, progress);
    for (const std::string& path : options.paths) collection.Take(path);
    for (const std::string& source : options.pathLists) collection.TakeList(source);
    progress.Clear();
    return collection.Complete();
}

}  // namespace ruvo
