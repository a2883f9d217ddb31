/*
 * Compares two files and lays the result out as one list of rows: the new file's lines in order,
 * with the old file's deleted lines woven in. The diff numbers only the lines that are not blank,
 * so both files are then indexed to turn those numbers back into places in the file.
 */
#include "engine/compared_lines.h"

#include "engine/file_family.h"

namespace ruvo {

namespace {

bool IndexSide(FileLineReader& reader, const std::string& path, const CountedExtension* kind, CountingRules rules,
               LineIndex& index, FileError& error)
{
    index = LineIndex{};
    // An empty path succeeds with an empty index, and `kind` is not dereferenced for it.
    if (path.empty()) return true;
    return IndexLines(reader, path, *kind, rules, index, error);
}

// The lines a comparison compares, the non-blank ones, by their place in the file.
std::vector<std::size_t> ComparedLinesOf(const LineIndex& index)
{
    std::vector<std::size_t> lines;
    for (std::size_t k = 0; k < index.Size(); ++k) {
        if (index.kinds[k] != LineKind::Blank && index.kinds[k] != LineKind::None) lines.push_back(k);
    }
    return lines;
}

}  // namespace

// On false, `error` is set and `rows` is empty, since rows are added only after the last check.
bool CompareLines(const FilePair& pair, CountingRules rules, ComparedLines& lines, FileError& error, DiffLimits limits)
{
    lines.rows.clear();
    std::vector<CommonLine> common;
    const CountedExtension* oldKind = nullptr;
    const CountedExtension* newKind = nullptr;
    {
        FileDiffer differ(rules, limits);
        lines.diff = differ.Compare(pair, common, oldKind, newKind);
    }
    if (lines.diff.status == DiffStatus::NotCounted || lines.diff.status == DiffStatus::Unreadable) {
        error = lines.diff.error;
        return false;
    }
    FileLineReader reader;
    if (!IndexSide(reader, pair.oldPath, oldKind, rules, lines.oldIndex, error) ||
        !IndexSide(reader, pair.newPath, newKind, rules, lines.newIndex, error)) {
        return false;
    }
    const std::vector<std::size_t> oldLines = ComparedLinesOf(lines.oldIndex);
    const std::vector<std::size_t> newLines = ComparedLinesOf(lines.newIndex);
    // Read twice, a file that changed in between may have other lines now.
    for (const CommonLine& kept : common) {
        // These are positions among the compared lines, used below as subscripts of `oldLines` and
        // `newLines`.
        if (kept.oldLine >= oldLines.size() || kept.newLine >= newLines.size()) {
            error = FileErrorFor(kept.oldLine >= oldLines.size() ? pair.oldPath : pair.newPath,
                                 FileFailure::ChangedSinceRead);
            return false;
        }
    }
    std::size_t shown = 0;  // of the new file's lines
    // Blank lines are missing from the diff, so they are filled in here: with `shown` at 3 and
    // `line` at 5, rows 3 and 4 go in as Kept, then 5 with its change, leaving `shown` at 6.
    const auto showUpTo = [&](std::size_t line, LineChange change) {
        for (; shown < line; ++shown) lines.rows.push_back({shown, false, LineChange::Kept});
        lines.rows.push_back({shown++, false, change});
    };
    WalkChanges(oldLines.size(), newLines.size(), common, [&](LineChange change, std::size_t o, std::size_t n) {
        if (change == LineChange::Deleted) {
            // The number is a place in the old file, so `shown` stays put.
            lines.rows.push_back({oldLines[o], true, change});
        } else {
            showUpTo(newLines[n], change);
        }
    });
    // Blank lines after the last compared one are still due.
    for (; shown < lines.newIndex.Size(); ++shown) lines.rows.push_back({shown, false, LineChange::Kept});
    return true;
}

}  // namespace ruvo
