/*
 * Puts complaints into one line format on stderr, path and words both escaped, and keeps a
 * progress line that is redrawn in place.
 */
#include "cli/stderr_messages.h"

#include <unistd.h>

#include <iostream>

#include "cli/terminal_text.h"

namespace ruvo {

void Complain(const std::string& path, std::string_view what)
{
    std::cerr << "ruvo-count: " << TerminalSafe(path) << ": " << TerminalSafe(what) << "\n";
}

std::string FailureText(std::string_view what, const FileError& error, const CliTexts& texts)
{
    const std::string reason = ReasonOf(error, texts);
    return what.empty() ? reason : std::string(what) + ": " + reason;
}

void ComplainOf(std::string_view what, const FileError& error, const CliTexts& texts)
{
    Complain(error.path, FailureText(what, error, texts));
}

ProgressLine::ProgressLine() : shown_(::isatty(STDERR_FILENO) != 0) {}

void ProgressLine::Show(const std::string& text)
{
    // Carriage return and erase-to-end replace the old text, so the empty text Clear passes leaves
    // a blank line.
    if (shown_) std::cerr << "\r\033[K" << text << std::flush;
}

}  // namespace ruvo
