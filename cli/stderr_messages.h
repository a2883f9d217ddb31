#pragma once

#include <string>
#include <string_view>

#include "cli/cli_texts.h"
#include "platform/file_error.h"

namespace ruvo {

// "ruvo-count: PATH: WHAT" on stderr, the path made terminal-safe.
void Complain(const std::string& path, std::string_view what);

// What could not be done and why, as ComplainOf puts it after the file.
std::string FailureText(std::string_view what, const FileError& error, const CliTexts& texts);

// A failure on one line: the file, what could not be done, and why.
void ComplainOf(std::string_view what, const FileError& error, const CliTexts& texts);

// A one-line status on a terminal; silent when stderr is a file or pipe.
class ProgressLine {
public:
    ProgressLine();
    void Show(const std::string& text);
    void Clear() { Show(""); }

private:
    bool shown_;
};

}  // namespace ruvo
