#include "search/revision_tree.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string_view>
#include <utility>

#include "engine/file_family.h"
#include "platform/folder_listing.h"
#include "platform/path_parts.h"
#include "search/git_listing.h"

namespace ruvo {

namespace {

// As many links as the kernel follows before it calls it a loop.
constexpr int kMostLinksFollowed = 40;

std::deque<std::string> PartsOf(std::string_view path)
{
    std::deque<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

int CollectEntry(const char* root, const git_tree_entry* entry, void* payload)
{
    auto& entries = *static_cast<std::vector<std::pair<std::string, std::pair<git_filemode_t, git_oid>>>*>(payload);
    entries.push_back({std::string(root) + git_tree_entry_name(entry),
                       {git_tree_entry_filemode(entry), *git_tree_entry_id(entry)}});
    return 0;
}

PlanNote NoteAbout(PlanNote::Kind kind, std::string path)
{
    PlanNote note;
    note.kind = kind;
    note.path = std::move(path);
    return note;
}

}  // namespace

RevisionTree::RevisionTree(std::shared_ptr<const GitRepository> repository, git_tree* tree)
    : repository_(std::move(repository)), tree_(tree)
{
    std::vector<std::pair<std::string, std::pair<git_filemode_t, git_oid>>> walked;
    git_tree_walk(tree_.get(), GIT_TREEWALK_PRE, CollectEntry, &walked);
    for (auto& [name, entry] : walked) entries_.emplace(std::move(name), Entry{entry.first, entry.second});
}

RevisionTree::~RevisionTree() = default;

std::shared_ptr<RevisionTree> RevisionTree::Of(std::shared_ptr<const GitRepository> repository,
                                               const std::string& revision)
{
    git_object* named = nullptr;
    if (git_revparse_single(&named, repository->get(), revision.c_str()) != 0) return nullptr;
    const GitOwned<git_object, git_object_free> object(named);
    git_object* peeled = nullptr;
    if (git_object_peel(&peeled, object.get(), GIT_OBJECT_TREE) != 0) return nullptr;
    return std::shared_ptr<RevisionTree>(new RevisionTree(std::move(repository), reinterpret_cast<git_tree*>(peeled)));
}

const RevisionTree::Entry* RevisionTree::Resolved(const std::string& name, bool& outside) const
{
    outside = false;
    std::deque<std::string> left = PartsOf(name);
    std::vector<std::string> reached;  // the parts resolved so far
    int links = 0;
    while (!left.empty()) {
        std::string part = std::move(left.front());
        left.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            if (reached.empty()) {
                outside = true;
                return nullptr;
            }
            reached.pop_back();
            continue;
        }
        reached.push_back(std::move(part));
        std::string path;
        for (const std::string& each : reached) path += (path.empty() ? "" : "/") + each;
        const auto found = entries_.find(path);
        if (found == entries_.end()) return nullptr;
        const Entry& entry = found->second;
        if (entry.mode == GIT_FILEMODE_LINK) {
            std::string target;
            FileError error;
            if (++links > kMostLinksFollowed || !ReadEntry(entry, path, target, error)) return nullptr;
            if (target.starts_with('/')) {
                outside = true;
                return nullptr;
            }
            reached.pop_back();
            std::deque<std::string> parts = PartsOf(target);
            left.insert(left.begin(), parts.begin(), parts.end());
        } else if (left.empty()) {
            return &entry;
        } else if (entry.mode != GIT_FILEMODE_TREE) {
            return nullptr;
        }
    }
    return nullptr;  // the top of the tree: a folder
}

std::vector<std::string> RevisionTree::Files(const SearchRequest& request, const std::string& place,
                                             std::vector<PlanNote>& notes)
{
    const SearchFilter filter = FilterOf(request);
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) {
        if (entry.mode != GIT_FILEMODE_TREE) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), ComesBeforeInSearch);
    std::vector<std::string> files;
    std::string content;
    FileError error;
    for (const std::string& name : names) {
        const Entry& entry = entries_.at(name);
        if (filter.LeavesOutListed(name)) continue;
        const std::string shown = JoinPath(place, name);
        if (entry.mode == GIT_FILEMODE_COMMIT) {
            notes.push_back(NoteAbout(PlanNote::Kind::Submodule, shown));
            continue;
        }
        const bool link = entry.mode == GIT_FILEMODE_LINK;
        const CountedExtension* kind = CountedExtensionOf(name, request.rules);
        // As in a folder search, a link is not read for a shebang.
        if (kind == nullptr && !link && MayHaveShebang(name, request.rules) && ReadEntry(entry, name, content, error)) {
            kind = CountedKindOfContent(name, content, request.rules);
        }
        if (kind == nullptr || !KeepsLanguage(request, LanguageNameOf(*kind))) continue;
        const Entry* file = &entry;
        if (link) {
            bool outside = false;
            file = Resolved(name, outside);
            if (outside) {
                notes.push_back(NoteAbout(PlanNote::Kind::LinkOutOfTree, shown));
                continue;
            }
            if (file == nullptr) {
                PlanNote note = NoteAbout(PlanNote::Kind::BrokenLink, shown);
                note.error = FileErrorFor(shown, ENOENT);
                notes.push_back(std::move(note));
                continue;
            }
            if (file->mode == GIT_FILEMODE_TREE || file->mode == GIT_FILEMODE_COMMIT) continue;
        }
        files_.emplace(name, file);
        files.push_back(name);
    }
    return files;
}

bool RevisionTree::ReadEntry(const Entry& entry, const std::string& name, std::string& bytes, FileError& error) const
{
    const std::lock_guard lock(reading_);
    git_blob* found = nullptr;
    if (git_blob_lookup(&found, repository_->get(), &entry.id) != 0) {
        error = FileErrorFor(name, EIO);
        return false;
    }
    const GitOwned<git_blob, git_blob_free> blob(found);
    bytes.assign(static_cast<const char*>(git_blob_rawcontent(blob.get())),
                 static_cast<std::size_t>(git_blob_rawsize(blob.get())));
    return true;
}

bool RevisionTree::Read(const std::string& name, std::string& bytes, FileError& error) const
{
    const auto file = files_.find(name);
    if (file == files_.end()) {
        error = FileErrorFor(name, ENOENT);
        return false;
    }
    return ReadEntry(*file->second, name, bytes, error);
}

}  // namespace ruvo
