#pragma once

#include <string_view>

#include "results/json_writer.h"

namespace ruvo {

// What the results windows' Save offers, and what it says when the file
// cannot be written.
inline constexpr std::string_view kSaveFilters =
    "csvﾌｧｲﾙ(*.csv)|*.csv|xlsﾌｧｲﾙ(*.xls)|*.xls|ﾃｷｽﾄ(*.txt)|*.txt|jsonﾌｧｲﾙ(*.json)|*.json||";
inline constexpr std::string_view kSaveFailedCaption = "保存エラー";
inline constexpr std::string_view kSaveFailedMessage = "保存できませんでした。";

// Why files were not counted, as the window's JSON says it: in Japanese.
ReasonTexts JapaneseReasonTexts();

}  // namespace ruvo
