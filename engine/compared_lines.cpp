#include "engine/compared_lines.h"

#include "engine/file_family.h"

namespace ruvo {

namespace {

bool IndexSide(const std::string& path, CountingRules rules, LineIndex& index, FileError& error)
{
    index = LineIndex{};
    if (path.empty()) return true;
    // The comparison found its kind: it is there.
    const CountedExtension* counted = CountedKindOf(path, rules);
    FileLineReader reader;
    return IndexLines(reader, path, *counted, rules, index, error);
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

bool CompareLines(const FilePair& pair, CountingRules rules, ComparedLines& lines, FileError& error, DiffLimits limits)
{
    lines.rows.clear();
    std::vector<CommonLine> common;
    {
        FileDiffer differ(rules, limits);
        lines.diff = differ.Compare(pair, common);
    }
    if (lines.diff.status == DiffStatus::NotCounted || lines.diff.status == DiffStatus::Unreadable) {
        error = lines.diff.error;
        return false;
    }
    if (!IndexSide(pair.oldPath, rules, lines.oldIndex, error) || !IndexSide(pair.newPath, rules, lines.newIndex, error)) {
        return false;
    }
    const std::vector<std::size_t> oldLines = ComparedLinesOf(lines.oldIndex);
    const std::vector<std::size_t> newLines = ComparedLinesOf(lines.newIndex);
    // Read twice, a file that changed in between may have other lines now.
    for (const CommonLine& kept : common) {
        if (kept.oldLine >= oldLines.size() || kept.newLine >= newLines.size()) {
            error = FileErrorFor(kept.oldLine >= oldLines.size() ? pair.oldPath : pair.newPath,
                                 FileFailure::ChangedSinceRead);
            return false;
        }
    }
    std::size_t shown = 0;  // of the new file's lines
    const auto showUpTo = [&](std::size_t line, LineChange change) {
        for (; shown < line; ++shown) lines.rows.push_back({shown, false, LineChange::Kept});
        lines.rows.push_back({shown++, false, change});
    };
    WalkChanges(oldLines.size(), newLines.size(), common, [&](LineChange change, std::size_t o, std::size_t n) {
        if (change == LineChange::Deleted) {
            lines.rows.push_back({oldLines[o], true, change});
        } else {
            showUpTo(newLines[n], change);
        }
    });
    for (; shown < lines.newIndex.Size(); ++shown) lines.rows.push_back({shown, false, LineChange::Kept});
    return true;
}

}  // namespace ruvo
