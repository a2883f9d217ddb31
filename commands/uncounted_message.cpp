#include "commands/uncounted_message.h"

#include <algorithm>

#include "commands/count_run.h"

namespace ruvo {

namespace {

std::string ReasonOf(const UncountedFile& file)
{
    // A file of a kind not counted has no error of its own to tell.
    if (!file.unreadable && file.error.failure != FileFailure::Binary) return "数える種類のファイルではありません";
    return JapaneseReason(file.error);
}

}  // namespace

std::string UncountedMessage(const std::vector<UncountedFile>& uncounted, int countedFiles)
{
    const std::string passed = std::to_string(uncounted.size());
    std::string text = countedFiles == 0 ? "計算できたファイルはありません。次の " + passed + " 個は計算しませんでした。"
                                         : std::to_string(countedFiles) + " 個のファイルを計算しました。次の " + passed +
                                               " 個は計算しませんでした。";
    const std::size_t named = std::min(uncounted.size(), kUncountedNamed);
    for (std::size_t i = 0; i < named; ++i) text += "\n" + uncounted[i].fullPath + "\n理由: " + ReasonOf(uncounted[i]);
    if (uncounted.size() > named) text += "\nほか " + std::to_string(uncounted.size() - named) + " 個";
    return text;
}

std::string_view UncountedCaption(const std::vector<UncountedFile>& uncounted)
{
    const bool anyUnreadable =
        std::any_of(uncounted.begin(), uncounted.end(), [](const UncountedFile& file) { return file.unreadable; });
    return anyUnreadable ? kReadErrorCaption : kNotCountedCaption;
}

}  // namespace ruvo
