/*
 * Formats each visited line as number, kind letters and text, and writes it to the sink, reusing
 * one buffer between lines.
 */
#include "cli/explained_lines.h"

#include <cstdio>
#include <optional>

#include "cli/terminal_text.h"

namespace ruvo {

namespace {

// Indexed by the line's kind; padded to two characters so that the texts start in one column.
constexpr const char* kKindLetters[] = {"B ", "S ", "C ", "SC", "N "};

}  // namespace

void ExplainedLines::Line(const FileLine& line)
{
    char head[32];
    const int length = std::snprintf(head, sizeof head, "%6lld %s", static_cast<long long>(++number_),
                                     kKindLetters[static_cast<int>(line.kind)]);
    piece_.assign(head, static_cast<std::size_t>(length));
    if (!line.text.empty()) {
        piece_ += ' ';
        std::optional<std::string> converted;
        AppendTerminalSafeSource(piece_, Utf8Of(line.text, reader_.Encoding(), converted));
    } else if (piece_.back() == ' ') {
        // Without text the padding would trail: "B " ends as "B", while "SC" stays whole.
        piece_.pop_back();
    }
    piece_ += '\n';
    sink_.Write(piece_);
}

}  // namespace ruvo
