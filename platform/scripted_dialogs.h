/*
 * Stands in for real dialogs by queueing answers up front and logging what was asked. The answers
 * are queued first, the code being driven then asks through the Dialogs overrides, and the logs
 * and AllAnswered are read afterwards.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialogs.h"

namespace ruvo {

// Dialogs answered from a script: each question takes the next queued
// answer. A question with no answer of its kind queued is reported through
// `unexpected` and treated as cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
    };
    // A type of its own, so that a cancel queued on purpose is told apart from a missing answer
    // and is not reported.
    struct Cancel {};

    explicit ScriptedDialogs(std::function<void(const std::string&)> unexpected);

    void AnswerFiles(std::vector<std::string> files) { answers_.emplace_back(std::move(files)); }
    void AnswerFolder(std::string folder) { answers_.emplace_back(std::move(folder)); }
    void AnswerCancel() { answers_.emplace_back(Cancel{}); }
    // True also when a question of another kind used an answer up, so it does not show that every
    // question was met; `unexpected` tells that.
    bool AllAnswered() const { return answers_.empty(); }

    // The live log, not a copy: a later ShowMessage may reallocate it, so keep no reference to an
    // element across one.
    const std::vector<Message>& Messages() const { return messages_; }
    const std::vector<std::vector<FileFilter>>& FileQuestions() const { return fileQuestions_; }
    const std::vector<std::string>& FolderQuestions() const { return folderQuestions_; }

    void ShowMessage(std::string_view text, std::string_view caption) override;
    std::optional<std::vector<std::string>> ChooseFiles(const std::vector<FileFilter>& filters) override;
    std::optional<std::string> ChooseFolder(std::string_view title) override;

private:
    using Answer = std::variant<std::vector<std::string>, std::string, Cancel>;
    template <class Wanted>
    std::optional<Wanted> Next(const char* question);

    std::function<void(const std::string&)> unexpected_;
    std::deque<Answer> answers_;
    std::vector<Message> messages_;
    std::vector<std::vector<FileFilter>> fileQuestions_;
    std::vector<std::string> folderQuestions_;
};

}  // namespace ruvo
