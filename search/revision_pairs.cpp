/*
 * Decides which arguments of a comparison name a revision and which a path, then builds the two
 * sides and pairs them by name. Two paths go on to PairTrees; a lone argument has to be a
 * revision, and its other side is the work tree from its top. The repository is opened at most
 * once, and only when an argument may be a revision. A revision's side takes its names from
 * RevisionTree::Files, a side on disk from FilesBelow.
 */
#include "search/revision_pairs.h"

#include <sys/stat.h>

#include <memory>
#include <utility>

#include "platform/git_repository.h"
#include "search/revision_tree.h"

namespace ruvo {

namespace {

// The repository revisions are read from, opened the first time one is asked for.
class LazyRepository {
public:
    explicit LazyRepository(const RevisionPlace& place) : place_(place) {}

    std::shared_ptr<const GitRepository> Get()
    {
        if (!tried_) {
            tried_ = true;
            std::optional<GitRepository> opened = place_.gitFolder.empty()
                                                      ? GitRepository::Around(place_.around, problem_)
                                                      : GitRepository::At(place_.gitFolder, problem_);
            if (opened) repository_ = std::make_shared<const GitRepository>(std::move(*opened));
        }
        return repository_;
    }
    const GitProblem& Problem() const { return problem_; }

private:
    const RevisionPlace& place_;
    // Kept apart from a null repository_, so that a failed opening is not tried again for the
    // second argument and problem_ keeps its reason.
    bool tried_ = false;
    std::shared_ptr<const GitRepository> repository_;
    GitProblem problem_;
};

// What one argument names: a path (no tree) or a revision's tree; false
// with `problem` when it can be neither.
bool Named(const std::string& argument, bool mustBeRevision, LazyRepository& repository,
           std::shared_ptr<RevisionTree>& tree, PairingProblem& problem)
{
    if (!mustBeRevision && WrittenAsPath(argument)) return true;
    // "v1.0:" is settled here as a revision; "v1.0:src" stays open, and is refused below when
    // something on disk has that name too.
    mustBeRevision = mustBeRevision || argument.ends_with(':');
    const std::shared_ptr<const GitRepository> opened = repository.Get();
    if (!opened) {
        // Without a repository, an argument still open can only be a path.
        if (!mustBeRevision) return true;
        problem.kind = PairingProblem::Kind::NoRepository;
        problem.git = repository.Problem();
        return false;
    }
    std::optional<std::string> failure;
    tree = RevisionTree::Of(opened, argument, failure);
    if (failure) {
        problem.kind = PairingProblem::Kind::NoRepository;
        problem.git = {GitProblem::Kind::Unreadable, *failure};
        return false;
    }
    struct stat info;
    // lstat rather than stat, so that a link whose target is gone still counts as a name on disk.
    if (tree && !mustBeRevision && ::lstat(argument.c_str(), &info) == 0) {
        problem.kind = PairingProblem::Kind::FolderOrRevision;
    } else if (!tree && mustBeRevision) {
        problem.kind = PairingProblem::Kind::UnknownRevision;
    } else {
        return true;
    }
    problem.argument = argument;
    return false;
}

// The side of a revision, with what its tree leaves out told.
PairedSide RevisionSide(const std::shared_ptr<RevisionTree>& tree, const std::string& written,
                        const SearchRequest& request, const NoteTeller& tell, const SearchReports& reports,
                        bool& complete)
{
    std::vector<PlanNote> notes;
    PairedSide side{{}, tree, tree->Files(request, written, notes)};
    for (const PlanNote& note : notes) {
        const ToldNote told = tell(note);
        reports.told({WalkItem::Kind::Note, told.path, {}, told.text});
        complete = false;
    }
    return side;
}

}  // namespace

bool WrittenAsPath(const std::string& argument)
{
    return argument.starts_with('/') || argument.starts_with("./") || argument.starts_with("../") ||
           argument == "." || argument == "..";
}

std::optional<std::vector<DiffEntry>> PairSides(const SearchRequest& request, const RevisionPlace& place,
                                                const NoteTeller& tell, const SearchReports& reports, bool& complete,
                                                PairingProblem& problem)
{
    LazyRepository repository(place);
    // With one path, Named succeeds only when it has set trees[0], so the repository is known to
    // be open where its work tree is asked for below. The arrays here have room for two paths.
    const bool againstWorkTree = request.paths.size() == 1;
    std::shared_ptr<RevisionTree> trees[2];
    for (std::size_t k = 0; k < request.paths.size(); ++k) {
        if (!Named(request.paths[k], againstWorkTree, repository, trees[k], problem)) return std::nullopt;
    }
    if (!againstWorkTree && !trees[0] && !trees[1]) return PairTrees(request, tell, reports, complete, problem);

    PairedSide sides[2];
    std::string folders[2];
    for (std::size_t k = 0; k < request.paths.size(); ++k) folders[k] = request.paths[k];
    // A copy, as the changes below are for the side on disk only; the revision's side is made from
    // the request as given.
    SearchRequest search = request;
    if (againstWorkTree) {
        const std::optional<std::string> top = repository.Get()->WorkTree();
        if (!top) {
            problem.kind = PairingProblem::Kind::BareRepository;
            return std::nullopt;
        }
        // Drops the '/' that libgit2 ends a work tree's path with: "/home/p/" becomes "/home/p".
        folders[1] = top->substr(0, top->size() - 1);
        search.git = true;
        // As in the revision, whose submodules are told, not counted.
        search.submodules = false;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        if (trees[k]) {
            sides[k] = RevisionSide(trees[k], request.paths[k], request, tell, reports, complete);
            continue;
        }
        const std::optional<bool> folder = IsFolderRoot(folders[k], problem);
        if (!folder) return std::nullopt;
        // A single file on disk has no names to pair with those of a tree.
        if (!*folder) {
            problem.kind = PairingProblem::Kind::KindsDiffer;
            return std::nullopt;
        }
        sides[k].root = folders[k];
        // FilesBelow stands first so that it runs even when the other side has already made
        // `complete` false.
        complete = FilesBelow(folders[k], search, tell, reports, sides[k].names) && complete;
    }
    return PairByName(sides[0], sides[1]);
}

}  // namespace ruvo
