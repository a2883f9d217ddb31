/*
 * Answers the program's dialogs from one queue shared by all kinds of question, so a test queues
 * its answers in the order the program will ask. The file, folder and save questions note their
 * arguments first and then take an answer through Next, so even a cancelled question is on record.
 * Messages are only noted and use up no answer.
 */
#include "tests/support/scripted_dialogs.h"

namespace ruvo {

ScriptedDialogs::ScriptedDialogs(std::function<void(const std::string&)> unexpected)
    : unexpected_(std::move(unexpected))
{
}

template <class Wanted>
std::optional<Wanted> ScriptedDialogs::Next(const char* question)
{
    if (!answers_.empty()) {
        // The answer leaves the queue before its kind is looked at, so a mismatched one is used up
        // as well.
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        if (std::holds_alternative<Cancel>(answer)) return std::nullopt;
        if (auto* wanted = std::get_if<Wanted>(&answer)) return std::move(*wanted);
    }
    // Reached with an empty queue or a wrong kind; a scripted Cancel has returned above without a
    // report.
    unexpected_(std::string("no scripted answer for ") + question);
    return std::nullopt;
}

void ScriptedDialogs::ShowMessage(std::string_view text, std::string_view caption, MessageKind kind)
{
    messages_.push_back({std::string(text), std::string(caption), kind});
}

std::optional<std::vector<std::string>> ScriptedDialogs::ChooseFiles(const std::vector<FileFilter>& filters)
{
    fileQuestions_.push_back(filters);
    auto answer = Next<Files>("a file dialog");
    if (!answer) return std::nullopt;
    return std::move(answer->paths);
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(std::string_view title)
{
    folderQuestions_.emplace_back(title);
    auto answer = Next<Folder>("a folder dialog");
    if (!answer) return std::nullopt;
    return std::move(answer->path);
}

std::optional<std::string> ScriptedDialogs::ChooseSaveFile(const std::vector<FileFilter>& filters,
                                                           std::string_view suggestedName)
{
    saveQuestions_.push_back(filters);
    suggestedSaveNames_.emplace_back(suggestedName);
    auto answer = Next<SaveFile>("a save dialog");
    if (!answer) return std::nullopt;
    return std::move(answer->path);
}

std::unique_ptr<PrintSurface> ScriptedDialogs::ChoosePrinter()
{
    auto answer = Next<Printer>("a print dialog");
    if (!answer) return nullptr;
    return std::move(answer->surface);
}

void ScriptedDialogs::PreviewPrint(const std::function<void(PrintSurface&)>& print)
{
    // Without a surface, print is not called; otherwise the surface is destroyed once print
    // returns.
    if (std::unique_ptr<PrintSurface> surface = ChoosePrinter()) print(*surface);
}

}  // namespace ruvo
