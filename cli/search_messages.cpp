/*
 * Turns command line options into a search request, and the search's notes and items into words.
 * NoteTellerOf and StderrReports return callables for the search to call as it goes, with
 * GitProblemText and FailureText supplying much of the wording. The texts and the progress line
 * have to outlive those callables, which capture them by reference.
 */
#include "cli/search_messages.h"

namespace ruvo {

SearchRequest SearchRequestOf(const CliOptions& options)
{
    SearchRequest request;
    request.paths = options.paths;
    request.pathLists = options.pathLists;
    request.nulSeparated = options.nulSeparated;
    request.git = options.git;
    request.excludeGlobs = options.excludeGlobs;
    request.excludeFolders = options.excludeFolders;
    request.includeVcs = options.includeVcs;
    request.languages = options.languages;
    request.excludedLanguages = options.excludedLanguages;
    request.rules = options.rules;
    request.jobs = options.jobs;
    return request;
}

std::string GitProblemText(const GitProblem& problem, const CliTexts& texts)
{
    switch (problem.kind) {
    case GitProblem::Kind::NoWorkTree: return std::string(texts.notInGitWorkTree);
    case GitProblem::Kind::NotOwned: return Fill(texts.gitRepositoryNotOwned, problem.detail);
    // Leaves the switch for the general wording below, which also answers for a kind outside the
    // enum.
    case GitProblem::Kind::Unreadable: break;
    }
    return Fill(texts.cannotReadGitRepository, problem.detail);
}

NoteTeller NoteTellerOf(const CliTexts& texts)
{
    return [&texts](const PlanNote& note) -> ToldNote {
        switch (note.kind) {
        // With nothing before it, the reason stands alone, without the colon FailureText would
        // otherwise add.
        case PlanNote::Kind::Unreachable: return {note.error.path, FailureText("", note.error, texts)};
        case PlanNote::Kind::UnreadableList: {
            // The note is const, so a copy takes the readable name when the list came from
            // standard input, given as "-".
            FileError error = note.error;
            if (error.path == "-") error.path = texts.standardInput;
            return {error.path, FailureText(texts.cannotReadList, error, texts)};
        }
        case PlanNote::Kind::Git: return {note.path, GitProblemText(note.git, texts)};
        case PlanNote::Kind::Submodule: return {note.path, std::string(texts.submoduleLeftOut)};
        case PlanNote::Kind::LinkOutOfTree: return {note.path, std::string(texts.linkOutOfRevision)};
        case PlanNote::Kind::BrokenLink: break;
        }
        return {note.error.path, FailureText(texts.brokenLink, note.error, texts)};
    };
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

SearchReports StderrReports(const CliTexts& texts, ProgressLine& progress)
{
    return {[&texts, &progress](const WalkItem& item) {
                // A message has to start on an emptied line, or it would run on from the progress
                // text, which ends without a newline.
                progress.Clear();
                ToldOnStderr(item, texts);
            },
            [&texts, &progress](std::size_t found) { progress.Show(Fill(texts.searching, std::to_string(found))); }};
}

}  // namespace ruvo
