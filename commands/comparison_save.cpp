/*
 * Turns a finished comparison into the bytes of a report and puts them at a path the user picks.
 * SaveComparison asks for the path and turns a failure into a message; WriteComparison picks the
 * format from the path's extension and hands over the whole text in a single write.
 */
#include "commands/comparison_save.h"

#include <optional>

#include "engine/file_family.h"
#include "platform/replace_file.h"
#include "platform/path_parts.h"
#include "results/report_texts.h"

namespace ruvo {

bool WriteComparison(const Comparison& comparison, const std::string& path, bool& refused, FileError& error)
{
    refused = false;
    const ComparisonTotals totals(comparison.entries);
    std::string bytes;
    if (SplitPath(path).extension == ".json") {
        bytes = ComparisonJson(comparison.entries, totals, comparison.rules, comparison.roots, JapaneseReasonTexts());
    } else if (const std::optional<ReportKind> kind = ReportKindForPath(path)) {
        bytes = ComparisonReport(comparison.entries, totals, *kind, comparison.roots, ReportEncoding::Cp932, false);
    } else {
        refused = true;
        return false;
    }
    return ReplaceFileContents(path, bytes, error);
}

void SaveComparison(const Comparison& comparison, Dialogs& dialogs)
{
    const std::optional<std::string> path = dialogs.ChooseSaveFile(ParseFilterList(kSaveFilters), SuggestedSaveName(comparison.roots.newRoot, TodaysDate()));
    if (!path) return;
    bool refused = false;
    FileError error;
    if (WriteComparison(comparison, *path, refused, error)) return;
    // When `refused` is set nothing was written and `error` was not filled in, so it is tested
    // before `error` is used.
    if (refused) {
        dialogs.ShowMessage(kSaveRefusedMessage, "");
    } else {
        dialogs.ShowMessage(FailureMessage(kSaveFailedMessage, error), kSaveFailedCaption, MessageKind::Error);
    }
}

}  // namespace ruvo
