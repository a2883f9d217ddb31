/*
 * Logs each message and question, then answers the questions from one queue in the order the
 * answers were added. Both choosers go through Next, which alone takes answers out.
 */
#include "platform/scripted_dialogs.h"

namespace ruvo {

ScriptedDialogs::ScriptedDialogs(std::function<void(const std::string&)> unexpected)
    : unexpected_(std::move(unexpected))
{
}

template <class Wanted>
std::optional<Wanted> ScriptedDialogs::Next(const char* question)
{
    if (!answers_.empty()) {
        // Taken out before its kind is checked, so an answer of the wrong kind is used up too: a
        // folder answer met by ChooseFiles is reported and dropped, not kept for a later
        // ChooseFolder.
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        if (std::holds_alternative<Cancel>(answer)) return std::nullopt;
        if (auto* wanted = std::get_if<Wanted>(&answer)) return std::move(*wanted);
    }
    unexpected_(std::string("no scripted answer for ") + question);
    return std::nullopt;
}

void ScriptedDialogs::ShowMessage(std::string_view text, std::string_view caption)
{
    messages_.push_back({std::string(text), std::string(caption)});
}

std::optional<std::vector<std::string>> ScriptedDialogs::ChooseFiles(const std::vector<FileFilter>& filters)
{
    fileQuestions_.push_back(filters);
    return Next<std::vector<std::string>>("a file dialog");
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(std::string_view title)
{
    folderQuestions_.emplace_back(title);
    return Next<std::string>("a folder dialog");
}

}  // namespace ruvo
