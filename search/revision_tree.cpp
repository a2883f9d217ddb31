/*
 * Lists and reads the files of a revision straight from the object store, without checking them
 * out. Of turns the name into a tree and loads its entries, folders included, into entries_. Files
 * then picks the names to count and records in files_ which entry holds the content of each,
 * following links inside the tree. Read serves only what files_ holds, so Files has to run first;
 * files_ points into entries_, which must stay unchanged from then on.
 */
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

// Empty parts are dropped, so "a//b/" gives "a" and "b", and "" gives none. "." and ".." are kept
// for Resolved to act on.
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

// Why the commit `revision` names has no tree, when it is one whose tree
// the object store lacks.
std::optional<std::string> MissingTreeOf(git_repository* repository, const std::string& revision)
{
    git_object* named = nullptr;
    if (git_revparse_single(&named, repository, revision.c_str()) != 0) return std::nullopt;
    const GitOwned<git_object, &git_object_free> object(named);
    git_object* peeled = nullptr;
    if (git_object_peel(&peeled, object.get(), GIT_OBJECT_COMMIT) != 0) return std::nullopt;
    const GitOwned<git_object, &git_object_free> commit(peeled);
    // The commit holds its tree's id, so the id is known even when the tree itself is gone.
    const git_oid* tree = git_commit_tree_id(reinterpret_cast<const git_commit*>(peeled));
    git_odb* opened = nullptr;
    if (git_repository_odb(&opened, repository) != 0) return LastGitError();
    const GitOwned<git_odb, &git_odb_free> store(opened);
    // The tree is there, so the name failed for another reason, such as a path after ':' that the
    // tree lacks; the caller then sees no failure, only no tree.
    if (git_odb_exists(store.get(), tree) == 1) return std::nullopt;
    char id[GIT_OID_HEXSZ + 1];
    git_oid_tostr(id, sizeof id, tree);
    return "object " + std::string(id) + " not found";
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
}

// The walk gives each entry's folder as "" or with a '/' at its end, so "src/" and "a.c" make the
// key "src/a.c". Mode and id are copied because the entry belongs to libgit2. The callback returns
// 0 to go on; a subfolder whose tree cannot be read fails the whole walk.
bool RevisionTree::Walk()
{
    return git_tree_walk(
               tree_.get(), GIT_TREEWALK_PRE,
               [](const char* root, const git_tree_entry* entry, void* entries) {
                   static_cast<decltype(entries_)*>(entries)->emplace(
                       std::string(root) + git_tree_entry_name(entry),
                       Entry{git_tree_entry_filemode(entry), *git_tree_entry_id(entry)});
                   return 0;
               },
               &entries_) == 0;
}

RevisionTree::~RevisionTree() = default;

std::shared_ptr<RevisionTree> RevisionTree::Of(std::shared_ptr<const GitRepository> repository,
                                               const std::string& revision, std::optional<std::string>& failure)
{
    git_object* named = nullptr;
    const int found = git_revparse_single(&named, repository->get(), revision.c_str());
    const GitOwned<git_object, &git_object_free> object(named);
    git_object* peeled = nullptr;
    // Goes through a tag or commit to its tree, while "v1.0:src" names a tree already. A file
    // cannot be peeled to one and leaves `peeled` null.
    if (found == 0) git_object_peel(&peeled, object.get(), GIT_OBJECT_TREE);
    // Only the part before ':' names the commit: "v1.0:src" is looked up as "v1.0", and a name
    // without ':' is taken whole.
    if (peeled == nullptr) {
        // libgit2 says a tree lost from the store names nothing, as it
        // says of a name that names nothing: the commit tells them apart.
        failure = MissingTreeOf(repository->get(), revision.substr(0, revision.find(':')));
        return nullptr;
    }
    std::shared_ptr<RevisionTree> tree(new RevisionTree(std::move(repository), reinterpret_cast<git_tree*>(peeled)));
    if (tree->Walk()) return tree;
    failure = LastGitError();
    return nullptr;
}

// Walks the path part by part as a file system would, but over entries_. With "a/l" a link to
// "../b/x.c", `reached` grows to a, l; l is taken off and "..", "b", "x.c" go to the front of
// `left`; ".." removes a, and "b/x.c" is returned. `outside` tells a path that leaves the tree
// from one that leads to nothing in it.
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
            // The count covers the whole path, so a link to itself ends here at the 41st step.
            if (++links > kMostLinksFollowed || !ReadEntry(entry, path, target, error)) return nullptr;
            if (target.starts_with('/')) {
                outside = true;
                return nullptr;
            }
            // A target is relative to the folder the link is in, so the link's own name goes
            // first.
            reached.pop_back();
            std::deque<std::string> parts = PartsOf(target);
            left.insert(left.begin(), parts.begin(), parts.end());
        } else if (left.empty()) {
            // May be a folder or a submodule as well as a file; Files sorts these out.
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
    // The order GitListedFiles gives too, with "a/z.c" before "a.c".
    std::sort(names.begin(), names.end(), ComesBeforeInSearch);
    std::vector<std::string> files;
    std::string content;
    FileError error;
    for (const std::string& name : names) {
        const Entry& entry = entries_.at(name);
        // Tested before anything else, so that a submodule or broken link the filter leaves out
        // gives no note.
        if (filter.LeavesOutListed(name)) continue;
        const std::string shown = JoinPath(place, name);
        if (entry.mode == GIT_FILEMODE_COMMIT) {
            notes.push_back(NoteAbout(PlanNote::Kind::Submodule, shown));
            continue;
        }
        const bool link = entry.mode == GIT_FILEMODE_LINK;
        // For a link, its own name decides the kind, not the name of its target.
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
            // A link to a folder or a submodule is passed over without a note.
            if (file->mode == GIT_FILEMODE_TREE || file->mode == GIT_FILEMODE_COMMIT) continue;
        }
        // For a link this is the entry it leads to, so Read gives the target's content under the
        // link's name, not the path stored in the link.
        files_.emplace(name, file);
        files.push_back(name);
    }
    return files;
}

// The lock is held through lookup and copy, so reads of this tree take turns. The bytes are copied
// because the blob is freed on return; on failure `bytes` is left as it was.
bool RevisionTree::ReadEntry(const Entry& entry, const std::string& name, std::string& bytes, FileError& error) const
{
    const std::lock_guard lock(reading_);
    git_blob* found = nullptr;
    if (git_blob_lookup(&found, repository_->get(), &entry.id) != 0) {
        error = FileErrorFor(name, EIO);
        return false;
    }
    const GitOwned<git_blob, &git_blob_free> blob(found);
    bytes.assign(static_cast<const char*>(git_blob_rawcontent(blob.get())),
                 static_cast<std::size_t>(git_blob_rawsize(blob.get())));
    return true;
}

bool RevisionTree::Read(const std::string& name, std::string& bytes, FileError& error) const
{
    const auto file = files_.find(name);
    // A name that Files left out is reported as not existing, even when the tree has it; an object
    // that cannot be read gives EIO instead.
    if (file == files_.end()) {
        error = FileErrorFor(name, ENOENT);
        return false;
    }
    return ReadEntry(*file->second, name, bytes, error);
}

}  // namespace ruvo
