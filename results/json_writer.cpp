/*
 * Writes a run as one JSON document without holding all its files in memory. Shape turns a file
 * into indented text, Add joins these texts in pending_ and sends them on in blocks, and Finish,
 * called last, supplies everything after the files. The opening lines are written by hand in Add
 * while the rest comes from a dumped object, so the two must agree in layout. RunJson drives the
 * same writer over a list and collects the output in a string.
 */
#include "results/json_writer.h"

#include <algorithm>

#include "platform/path_parts.h"
#include "results/output_sink.h"
#include "results/json_path.h"
#include "results/reason_codes.h"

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

Json FileObject(const FileView& shown, const ReasonTexts& reasons)
{
    Json file;
    PutPath(file, shown.path);
    file["name"] = shown.name;
    file["extension"] = ExtensionOf(shown.path);
    // The key is left out, not set to an empty string, when no language is known.
    if (!shown.counted.language.empty()) file["language"] = shown.counted.language;
    // Stays all zero unless the file was counted, so the count keys are there for each outcome.
    LineTotals counts;
    switch (shown.counted.outcome) {
    case CountOutcome::Counted:
        file["outcome"] = "counted";
        counts.Add(shown.counted);
        break;
    case CountOutcome::Rejected:
        file["outcome"] = "rejected";
        file["reasonCode"] = ReasonCode(shown.counted.error, true);
        // A binary file is rejected like the others, but its text comes from `unreadable`, which
        // is given the error itself.
        file["reason"] =
            shown.counted.error.failure == FileFailure::Binary ? reasons.unreadable(shown.counted.error) : reasons.notCounted;
        break;
    case CountOutcome::Unreadable:
        file["outcome"] = "unreadable";
        file["reasonCode"] = ReasonCode(shown.counted.error, false);
        file["reason"] = reasons.unreadable(shown.counted.error);
        break;
    }
    PutCounts(file, counts);
    return file;
}


// Two spaces a level, non-ASCII text as it is, and U+FFFD for bad UTF-8, which would otherwise
// throw.
std::string Dumped(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string_view RulesName(CountingRules rules)
{
    return rules == CountingRules::Standard ? "standard" : "compatible";
}

// The file's object as it stands two levels in: four more spaces a line.
void JsonWriter::Shape(const FileView& file, std::string& piece) const
{
    const std::string object = Dumped(FileObject(file, reasons_));
    piece.reserve(object.size() + object.size() / 4);
    for (std::size_t start = 0; start < object.size();) {
        // On the last line find gives npos, so the minimum picks the last character and `end`
        // becomes the size. For "{\n}" the pieces are 0 to 2 and 2 to 3. Line breaks inside
        // strings are escaped by the dump, so a raw one always ends a line.
        const std::size_t end = std::min(object.find('\n', start), object.size() - 1) + 1;
        piece += "    ";
        piece.append(object, start, end - start);
        start = end;
    }
}

void JsonWriter::Add(const CountedFile&, std::string_view piece)
{
    // A piece ends without a line break, so the comma can be put right after the previous file.
    // The first file brings the document's opening instead, and anyFile_ tells Finish that it was
    // written.
    if (anyFile_) {
        pending_ += ",\n";
    } else {
        pending_ += "{\n  \"rules\": \"";
        pending_ += RulesName(rules_);
        pending_ += "\",\n  \"files\": [\n";
    }
    anyFile_ = true;
    pending_ += piece;
    // Sent on once 65536 bytes have gathered, to spare the sink a call per file.
    if (pending_.size() >= (1u << 16)) Send();
}

void JsonWriter::Unreached(const FileError& error, bool brokenLink) { unreached_.emplace_back(error, brokenLink); }

void JsonWriter::Finish(const RunTotals& totals)
{
    Json report;
    report["rules"] = RulesName(rules_);
    if (withFiles_) report["files"] = Json::array();
    if (!unreached_.empty()) {
        // References into an ordered_json object last only until its next key is added, so
        // `places` is filled before "totals" is set, and `all` before "byExtension".
        Json& places = report["unreachable"] = Json::array();
        for (const auto& [error, brokenLink] : unreached_) {
            Json& place = places.emplace_back();
            PutPath(place, error.path);
            place["reasonCode"] = ReasonCode(error, false, brokenLink);
            place["reason"] = reasons_.unreadable(error);
        }
    }
    Json& all = report["totals"];
    all["files"] = totals.All().files;
    PutCounts(all, totals.All());
    report["byExtension"] = Json::object();
    // JSON keys carry no order worth sorting: they stay in byte order.
    for (const ExtensionTotals& entry : totals.ByExtension(std::nullopt)) {
        Json& extension = report["byExtension"][entry.extension];
        extension["files"] = entry.totals.files;
        PutCounts(extension, entry.totals);
    }
    report["byLanguage"] = Json::object();
    for (const LanguageTotals& entry : totals.ByLanguage(std::nullopt)) {
        Json& language = report["byLanguage"][entry.language];
        language["files"] = entry.totals.files;
        PutCounts(language, entry.totals);
        language["extensions"] = Json::array();
        for (const ExtensionTotals& extension : entry.extensions) language["extensions"].push_back(extension.extension);
    }
    const std::string whole = Dumped(report) + "\n";
    // Without a file nothing has been written yet, so the dumped report goes out whole, with
    // "files": [] or without the key.
    if (!anyFile_) {
        pending_ = whole;
    } else {
        // What follows the files' empty array, after the files written.
        pending_ += "\n  ]";
        // The first "[]" is the files' array, as only the rules' name stands before it; a key put
        // ahead of "files" must not bring in an empty array. The text after it starts with the
        // comma before the next key.
        pending_ += std::string_view(whole).substr(whole.find("[]") + 2);
    }
    Send();
}

std::string RunJson(const std::vector<FileResult>& files, const ReasonTexts& reasons, CountingRules rules)
{
    // Held in memory, written whole.
    struct Whole : OutputSink {
        std::string bytes;
        bool Write(std::string_view part) override
        {
            // The bytes must be copied here, as Send clears its buffer once Write returns.
            bytes += part;
            return true;
        }
        void Fail(int) override {}
    } sink;
    JsonWriter writer(sink, reasons, rules);
    RunTotals totals;
    std::string piece;
    for (const FileResult& file : files) {
        // Shape appends to the piece, so the previous file's text has to go first.
        piece.clear();
        writer.Shape(file.View(), piece);
        writer.Add(file.counted, piece);
        totals.Add(file.path, file.counted);
    }
    writer.Finish(totals);
    // A member of a local object is not moved by a plain return, so the move is spelled out to
    // spare a copy.
    return std::move(sink.bytes);
}

void JsonWriter::Send()
{
    sink_.Write(pending_);
    pending_.clear();
}

}  // namespace ruvo
