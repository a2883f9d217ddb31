#pragma once

#include <string>
#include <string_view>

#include "results/json_writer.h"

namespace ruvo {

// What the results windows' Save offers, and what it says when the file
// cannot be written.
inline constexpr std::string_view kSaveFilters =
    "CSVファイル(*.csv)|*.csv|XLSファイル(*.xls)|*.xls|テキストファイル(*.txt)|*.txt|JSONファイル(*.json)|*.json||";
inline constexpr std::string_view kSaveFailedCaption = "保存エラー";
inline constexpr std::string_view kSaveFailedMessage = "保存できませんでした。";

// The name a Save starts with: the counted folder's name and `date`, as
// the first type saves it ("include-2026-12-21.csv"); "ruvo-…" for the
// root folder.
std::string SuggestedSaveName(std::string_view folder, std::string_view date, std::string_view extension = ".csv");

// Today in the local time zone, "2026-12-21".
std::string TodaysDate();

// Why files were not counted, as the window's JSON says it: in Japanese.
ReasonTexts JapaneseReasonTexts();

}  // namespace ruvo
