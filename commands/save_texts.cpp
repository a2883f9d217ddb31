/*
 * Makes the suggested file name, the date in it, and the wording for uncounted files that go into
 * a save.
 */
#include "commands/save_texts.h"

#include <ctime>
#include <string>

#include "engine/file_family.h"
#include "platform/file_error.h"
#include "platform/path_parts.h"

namespace ruvo {

std::string SuggestedSaveName(std::string_view folder, std::string_view date, std::string_view extension)
{
    std::string_view name = FileNameWithExtension(folder);
    if (name.empty()) name = "ruvo";
    return std::string(name) + "-" + std::string(date) + std::string(extension);
}

std::string TodaysDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes ten characters and a terminator, so 16 bytes hold it.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

ReasonTexts JapaneseReasonTexts()
{
    return {std::string(kNotCountedMessage), [](const FileError& error) { return JapaneseReason(error); }};
}

}  // namespace ruvo
