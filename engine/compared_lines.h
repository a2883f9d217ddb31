#pragma once

#include <cstddef>
#include <vector>

#include "engine/file_diff.h"
#include "engine/line_index.h"

namespace ruvo {

// A row of a comparison shown inline: a line of the new file, or a deleted
// line of the old one where it stood, after the new lines of its stretch.
struct ComparedRow {
    std::size_t line = 0;  // in its file, from 0
    bool old = false;      // of the old file: a deleted line
    LineChange change = LineChange::Kept;  // a blank line is kept: the comparison skips it
    bool operator==(const ComparedRow&) const = default;
};

// Two versions of a file as a comparison saw them: its diff, each side
// indexed to be read again (an index of no lines for a side that is not
// there), and the rows that show them.
struct ComparedLines {
    FileDiff diff;
    LineIndex oldIndex;
    LineIndex newIndex;
    std::vector<ComparedRow> rows;
};

// Compares the pair as the comparison does (by `rules`, within `limits`),
// its marks from the same diff; false when a side cannot be read (`error`
// says why) or is no kind counted (the diff's status says so).
bool CompareLines(const FilePair& pair, CountingRules rules, ComparedLines& lines, FileError& error,
                  DiffLimits limits = {});

}  // namespace ruvo
