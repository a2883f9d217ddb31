#include "cli/json_report.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace ruvo {

namespace {

using Json = nlohmann::ordered_json;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                              : b >= 0xF0 && b <= 0xF4   ? 4
                                                                         : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

std::string HexOf(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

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
    file["path"] = result.path;
    if (!IsValidUtf8(result.path)) file["pathBytes"] = HexOf(result.path);
    file["name"] = result.name;
    file["extension"] = result.extension;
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
    Json& all = report["totals"];
    all["files"] = totals.files;
    PutCounts(all, totals);
    report["byExtension"] = Json::object();
    for (const ExtensionTotals& entry : byExtension) {
        Json& extension = report["byExtension"][entry.extension];
        extension["files"] = entry.totals.files;
        PutCounts(extension, entry.totals);
    }
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace ruvo
