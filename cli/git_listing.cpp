#include "cli/git_listing.h"

#include <algorithm>
#include <string_view>

#include "cli/child_process.h"

namespace ruvo {

namespace {

// '/' ends a component, so it sorts below every byte a name can hold.
unsigned char SearchOrderByte(char c) { return c == '/' ? 0 : static_cast<unsigned char>(c); }

// Git's own words on why it failed: the first line it wrote.
std::string FirstLine(const std::string& text, int exitStatus)
{
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "git: exit " + std::to_string(exitStatus) : line;
}

}  // namespace

bool ComesBeforeInSearch(const std::string& left, const std::string& right)
{
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return SearchOrderByte(a) < SearchOrderByte(b);
    });
}

std::optional<std::vector<std::string>> GitListedFiles(const std::string& folder, const CliTexts& texts,
                                                       std::string& problem)
{
    const ProgramRun run =
        RunProgram({"git", "-C", folder, "ls-files", "-z", "--cached", "--others", "--exclude-standard"});
    if (run.startError != 0) {
        problem = std::string(texts.cannotRunGit) + ": " + ReasonOf(FileErrorFor("git", run.startError), texts);
        return std::nullopt;
    }
    if (run.exitStatus != 0) {
        problem = Fill(texts.gitFailed, FirstLine(run.err, run.exitStatus));
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (std::string_view rest = run.out; !rest.empty();) {
        const auto end = rest.find('\0');
        files.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::sort(files.begin(), files.end(), ComesBeforeInSearch);
    // A file in conflict is listed once for each of its stages.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace ruvo
