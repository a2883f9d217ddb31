#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/file_tables.h"

namespace ruvo {

// The three report bodies, kept as UTF-8 and grown one row per counted file.
// Headers are not part of them; they are added when a report is written.
struct ReportTexts {
    std::string csvReport;
    std::string tabReport;
    std::string textReport;
};

enum class ReportKind { Comma, Tab, Text };

inline constexpr std::string_view kCommaReportHeader =
    "ファイル名,ソース行,コメント行,空白行,全体行,コメントの割合\n";
inline constexpr std::string_view kTabReportHeader =
    "ファイル名\tソース行\tコメント行\t空白行\t全体行\tコメントの割合\n";
inline constexpr std::string_view kTextReportHeader =
    "ファイル名\nソース行,コメント行,空白行,全体行,コメントの割合\n"
    "================================================\n";

// Shown when the chosen file name has none of the report extensions.
inline constexpr std::string_view kSaveRefusedMessage = "その形式ではファイルを保存できません！";

void ClearReportTexts(ReportTexts& texts);

// Adds `row` (under its resultName) to all three bodies.
void AppendReportRow(ReportTexts& texts, const ResultRow& row);

std::string_view ReportHeader(ReportKind kind);
const std::string& ReportBody(const ReportTexts& texts, ReportKind kind);

// The report a file name asks for: ".csv", ".xls" or ".txt" as the exact,
// case-sensitive extension of its last component; nullopt for anything else.
std::optional<ReportKind> ReportKindForPath(std::string_view path);

}  // namespace ruvo
