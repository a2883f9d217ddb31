/*
 * Builds the run as one JSON document in memory: the files in the order given, the totals, then
 * the totals by extension. PutCounts gives all three the same count members.
 */
#include "cli/json_report.h"

#include "cli/json_path.h"

namespace ruvo {

namespace {

using Json = nlohmann::ordered_json;

void PutCounts(Json& object, const LineTotals& counts)
{
    object["source"] = counts.sourceLines;
    object["comment"] = counts.commentLines;
    object["blank"] = counts.blankLines;
    object["total"] = counts.totalLines;
    object["ratio"] = counts.Ratio();
}

Json FileObject(const FileResult& result, const CliTexts& texts)
{
    Json file;
    PutPath(file, result.path);
    file["name"] = result.name;
    file["extension"] = result.extension;
    // Stays at zero for a file that was not counted, so its object still has the count members.
    LineTotals counts;
    switch (result.counted.outcome) {
    case CountOutcome::Counted:
        file["outcome"] = "counted";
        counts.Add(result.counted);
        break;
    case CountOutcome::Rejected:
        file["outcome"] = "rejected";
        file["reason"] = texts.notCounted;
        break;
    case CountOutcome::Unreadable:
        file["outcome"] = "unreadable";
        file["reason"] = ReasonOf(result.counted.error, texts);
        break;
    }
    PutCounts(file, counts);
    return file;
}

}  // namespace

std::string JsonReport(const std::vector<FileResult>& results, const LineTotals& totals,
                       const std::vector<ExtensionTotals>& byExtension, const CliTexts& texts)
{
    Json report;
    report["files"] = Json::array();
    for (const FileResult& result : results) report["files"].push_back(FileObject(result, texts));
    // ordered_json holds its members in a vector, so this reference is good only until the next
    // key goes into report; it is done with before "byExtension" is added.
    Json& all = report["totals"];
    all["files"] = totals.files;
    PutCounts(all, totals);
    report["byExtension"] = Json::object();
    for (const ExtensionTotals& entry : byExtension) {
        Json& extension = report["byExtension"][entry.extension];
        extension["files"] = entry.totals.files;
        PutCounts(extension, entry.totals);
    }
    // A bad byte in a path or name would make dump throw; replace writes U+FFFD for it instead.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace ruvo
