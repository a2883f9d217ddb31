#pragma once

#include <string>
#include <string_view>

#include "commands/settings.h"
#include "platform/git_problem.h"
#include "search/run_plan.h"

namespace ruvo {

// How the window searches a folder, from its settings: the counting rules
// whose files are taken, the folder names and patterns left out and whether
// only what git lists is taken, as ruvo-count's --exclude-dir, --exclude and
// --git would ask. Everything a folder search and a comparison of two trees
// share; the caller adds the paths.
SearchRequest FolderSearchOf(const ExclusionSettings& exclusions, std::string_view countingRules);

inline constexpr std::string_view kGitFolderMessage = "次のフォルダーでは、Gitで管理されているファイルを選べませんでした。";

// What the window tells of a folder whose repository cannot be read.
std::string GitProblemMessage(const std::string& folder, const GitProblem& problem);

}  // namespace ruvo
