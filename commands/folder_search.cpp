#include "commands/folder_search.h"

namespace ruvo {

namespace {

std::string GitReason(const GitProblem& problem)
{
    switch (problem.kind) {
    case GitProblem::Kind::NoWorkTree: return "Git の作業ツリーの中にありません";
    case GitProblem::Kind::NotOwned:
        return "Git のリポジトリー " + problem.detail + " の持ち主はほかのユーザーです（safe.directory に載っていません）";
    case GitProblem::Kind::Unreadable: break;
    }
    return "Git のリポジトリーを読めませんでした: " + problem.detail;
}

}  // namespace

SearchRequest FolderSearchOf(const ExclusionSettings& exclusions, std::string_view countingRules)
{
    SearchRequest request;
    request.rules = CountingRulesOf(countingRules);
    request.excludeFolders = ExcludedFolderNamesOf(exclusions.folderNames);
    // The window's folder names hold the version control folders until the
    // user changes them; a list emptied leaves nothing out.
    request.includeVcs = true;
    request.excludeGlobs = ExcludedPatternsOf(exclusions.patterns);
    request.git = GitOnlyOf(exclusions.gitOnly);
    return request;
}

std::string GitProblemMessage(const std::string& folder, const GitProblem& problem)
{
    return std::string(kGitFolderMessage) + "\n" + folder + "\n理由: " + GitReason(problem);
}

}  // namespace ruvo
