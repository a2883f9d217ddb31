#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/counted_file.h"
#include "engine/file_tables.h"

namespace ruvo {

// The three report bodies in one encoding, grown one row per counted file.
// Headers are not part of them; they are added when a report is written.
struct ReportBodies {
    std::string csvReport;
    std::string tabReport;
    std::string textReport;
};

// Names are the file system's bytes. `utf8` holds each name as text: as it
// is when it is valid UTF-8, else its CP932 read as text when it is valid
// CP932, else with every byte that is not UTF-8 written as \xHH. `cp932`
// holds each name's CP932 bytes (a CP932 name copied as it is on disk, a
// UTF-8 one converted) and is dropped at the first name CP932 cannot carry
// exactly. Both read as the same text.
struct ReportTexts {
    ReportBodies utf8;
    std::optional<ReportBodies> cp932 = ReportBodies{};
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

// Adds `row` (under its resultName) to all three bodies. In the comma and
// tab bodies a name a spreadsheet would run as a formula (starting with =,
// +, -, @, TAB or CR) gets a leading ', inside the quotes when it is quoted.
void AppendReportRow(ReportTexts& texts, const ResultRow& row);
// A counted file shown as `name`, in the body of `kind` only, for a report
// that is written as it grows.
void AppendReportRow(ReportTexts& texts, std::string_view name, const CountedFile& counted, ReportKind kind);

// Adds one row of any report to all three bodies: `cells[nameCell]` is a
// name, written as AppendReportRow writes names; the other cells are UTF-8
// texts without a line feed. The text body puts the first cell on a line
// of its own.
void AppendReportCells(ReportTexts& texts, std::span<const std::string> cells, std::size_t nameCell);

// One row as UTF-8 text for a spreadsheet to paste: cells tab-separated,
// `cells[nameCell]` readable and quoted or guarded as the tab report
// writes names, ended by a line feed.
void AppendTabSeparatedText(std::string& out, std::span<const std::string> cells, std::size_t nameCell);

// A name as the UTF-8 reports show it: itself when it is UTF-8, else its
// CP932 read as text, else with each byte that is not UTF-8 as \xHH.
std::string ReportNameText(std::string_view name);

std::string_view ReportHeader(ReportKind kind);
const std::string& ReportBody(const ReportBodies& bodies, ReportKind kind);

// The report a file name asks for: ".csv", ".xls" or ".txt" as the exact,
// case-sensitive extension of its last component; nullopt for anything else.
std::optional<ReportKind> ReportKindForPath(std::string_view path);

}  // namespace ruvo
