#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "commands/dialogs.h"
#include "results/print_surface.h"

namespace ruvo {

// Dialogs answered from a script: each question takes the next queued
// answer. A question whose kind does not match the next answer, or that
// finds none, is reported through `unexpected` and treated as cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageKind kind = MessageKind::Warning;
    };

    explicit ScriptedDialogs(std::function<void(const std::string&)> unexpected);

    void AnswerFiles(std::vector<std::string> files) { answers_.emplace_back(Files{std::move(files)}); }
    void AnswerFolder(std::string folder) { answers_.emplace_back(Folder{std::move(folder)}); }
    void AnswerSaveFile(std::string path) { answers_.emplace_back(SaveFile{std::move(path)}); }
    void AnswerPrinter(std::unique_ptr<PrintSurface> surface) { answers_.emplace_back(Printer{std::move(surface)}); }
    void AnswerCancel() { answers_.emplace_back(Cancel{}); }
    bool AllAnswered() const { return answers_.empty(); }

    const std::vector<Message>& Messages() const { return messages_; }
    const std::vector<std::vector<FileFilter>>& FileQuestions() const { return fileQuestions_; }
    const std::vector<std::string>& FolderQuestions() const { return folderQuestions_; }
    const std::vector<std::vector<FileFilter>>& SaveQuestions() const { return saveQuestions_; }
    const std::vector<std::string>& SuggestedSaveNames() const { return suggestedSaveNames_; }

    void ShowMessage(std::string_view text, std::string_view caption, MessageKind kind) override;
    std::optional<std::vector<std::string>> ChooseFiles(const std::vector<FileFilter>& filters) override;
    std::optional<std::string> ChooseFolder(std::string_view title) override;
    std::optional<std::string> ChooseSaveFile(const std::vector<FileFilter>& filters,
                                              std::string_view suggestedName) override;
    std::unique_ptr<PrintSurface> ChoosePrinter() override;
    // Draws on the next printer answer, as a preview would show it.
    void PreviewPrint(const std::function<void(PrintSurface&)>& print) override;
    void StartIn(const std::string& folder) override { startFolder_ = folder; }
    const std::string& StartFolder() const { return startFolder_; }

private:
    struct Files {
        std::vector<std::string> paths;
    };
    struct Folder {
        std::string path;
    };
    struct SaveFile {
        std::string path;
    };
    struct Printer {
        std::unique_ptr<PrintSurface> surface;
    };
    struct Cancel {};
    using Answer = std::variant<Files, Folder, SaveFile, Printer, Cancel>;

    // The next answer when it is of kind Wanted; nothing when cancelled.
    template <class Wanted>
    std::optional<Wanted> Next(const char* question);

    std::function<void(const std::string&)> unexpected_;
    std::deque<Answer> answers_;
    std::vector<Message> messages_;
    std::vector<std::vector<FileFilter>> fileQuestions_;
    std::vector<std::string> folderQuestions_;
    std::vector<std::vector<FileFilter>> saveQuestions_;
    std::vector<std::string> suggestedSaveNames_;
    std::string startFolder_;
};

}  // namespace ruvo
