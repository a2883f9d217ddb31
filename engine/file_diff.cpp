/*
 * Compares two versions of a file and tallies their added, changed and deleted lines, source and
 * comment apart. Compare finds the kind of each side, reads both into line sequences, looks for
 * common lines and has ChangesBetween class what lies between them. KindOfSide must come before
 * ReadSide, because it fetches the content and sets the kind that ReadSide uses. Failures are
 * reported in the FileDiff's status and error. The sequences and contents are members reused by
 * each call, so a FileDiffer handles one pair at a time.
 */
#include "engine/file_diff.h"

#include <algorithm>

#include "engine/file_family.h"
#include "engine/line_sequence.h"

namespace ruvo {

void ClassedLines::Add(std::uint8_t lineClass)
{
    // The class is a set of bits: a line with both code and comment adds 1 to each count, so their
    // sum can exceed the number of lines.
    source += (lineClass & kSourceLine) != 0;
    comment += (lineClass & kCommentLine) != 0;
}

void ClassedLines::Add(const ClassedLines& other)
{
    source += other.source;
    comment += other.comment;
}

void LineChanges::Add(const LineChanges& other)
{
    added.Add(other.added);
    changed.Add(other.changed);
    deleted.Add(other.deleted);
}

LineChanges ChangesBetween(const std::vector<std::uint8_t>& oldClasses, const std::vector<std::uint8_t>& newClasses,
                           const std::vector<CommonLine>& common)
{
    LineChanges changes;
    WalkChanges(oldClasses.size(), newClasses.size(), common, [&](LineChange change, std::size_t o, std::size_t n) {
        // Only the index of a side that has the line may be used: for Added, `o` is the end of the
        // old stretch and can equal oldClasses.size().
        switch (change) {
        case LineChange::Changed: changes.changed.Add(newClasses[n]); break;
        case LineChange::Added: changes.added.Add(newClasses[n]); break;
        case LineChange::Deleted: changes.deleted.Add(oldClasses[o]); break;
        case LineChange::Kept: break;
        }
    });
    return changes;
}

FileDiffer::FileDiffer(CountingRules rules, DiffLimits limits)
    : rules_(rules), limits_(limits), reader_(std::make_unique<LineSequenceReader>()), oldLines_(std::make_unique<LineSequence>()),
      newLines_(std::make_unique<LineSequence>())
{
}

FileDiffer::~FileDiffer() = default;

// One side of a pair as Compare reads it.
struct FileDiffer::Side {
    const std::string& path;
    const ContentSource* source;
    std::string& content;  // read from `source`
    const CountedExtension* kind = nullptr;
};

// A side's kind, read from its source first when it has one; false when it
// cannot be read or is of no kind that is counted.
bool FileDiffer::KindOfSide(Side& side, FileDiff& diff)
{
    // A missing side is no failure: its kind stays null and ReadSide gives it no lines.
    if (side.path.empty()) return true;
    if (side.source != nullptr && !side.source->Read(side.path, side.content, diff.error)) {
        diff.status = DiffStatus::Unreadable;
        return false;
    }
    side.kind = side.source != nullptr ? CountedKindOfContent(side.path, side.content, rules_)
                                       : CountedKindOf(side.path, rules_);
    if (side.kind == nullptr) diff.status = DiffStatus::NotCounted;
    return side.kind != nullptr;
}

bool FileDiffer::ReadSide(const Side& side, LineSequence& lines, FileDiff& diff)
{
    if (side.path.empty()) {
        // Clears the lines an earlier pair left in the reused buffer.
        lines = LineSequence{};
        return true;
    }
    // The kind can be dereferenced, as Compare stops before this when a side with a path has none.
    const bool read = side.source != nullptr
                          ? reader_->ReadContent(side.path, side.content, *side.kind, rules_, lines, diff.error)
                          : reader_->Read(side.path, *side.kind, rules_, lines, diff.error);
    if (read) return true;
    // A binary file is no kind that is counted.
    diff.status = diff.error.failure == FileFailure::Binary ? DiffStatus::NotCounted : DiffStatus::Unreadable;
    return false;
}

FileDiff FileDiffer::Compare(const FilePair& pair)
{
    std::vector<CommonLine> common;
    const CountedExtension* oldKind = nullptr;
    const CountedExtension* newKind = nullptr;
    return Compare(pair, common, oldKind, newKind);
}

FileDiff FileDiffer::Compare(const FilePair& pair, std::vector<CommonLine>& kept, const CountedExtension*& oldKind,
                             const CountedExtension*& newKind)
{
    // Cleared first, so that an early return never hands back an earlier pair's lines.
    kept.clear();
    FileDiff diff;
    Side oldSide{pair.oldPath, pair.oldSource.get(), oldContent_};
    Side newSide{pair.newPath, pair.newSource.get(), newContent_};
    // When the old side fails, the new one is not looked at: the status is the old side's and
    // newKind comes out null.
    const bool kinds = KindOfSide(oldSide, diff) && KindOfSide(newSide, diff);
    oldKind = oldSide.kind;
    newKind = newSide.kind;
    if (!kinds) return diff;
    if (!ReadSide(oldSide, *oldLines_, diff) || !ReadSide(newSide, *newLines_, diff)) return diff;
    const LineSequence& before = *oldLines_;
    const LineSequence& after = *newLines_;
    // No value means the sides were not matched line by line, an empty list that they share no
    // line. Both leave `kept` empty and give the same changes; wholeFile tells them apart.
    std::optional<std::vector<CommonLine>> common;
    if (before.kept && after.kept) {
        common = CommonLines(
            before.Size(), after.Size(), [&](std::size_t i, std::size_t j) { return before.Same(after, i, j); },
            limits_);
    }
    // A file on one side only needs no comparing to be all added or deleted.
    diff.wholeFile = !common && !pair.oldPath.empty() && !pair.newPath.empty();
    if (common) kept = std::move(*common);
    // With no common line, 3 old and 5 new lines give 3 changed and 2 added.
    diff.changes = ChangesBetween(before.classes, after.classes, kept);
    // A missing side decides the status before the changes are asked, so a new file without a
    // single classed line is still Added, not Unchanged.
    if (pair.oldPath.empty()) {
        diff.status = DiffStatus::Added;
    } else if (pair.newPath.empty()) {
        diff.status = DiffStatus::Deleted;
    } else {
        diff.status = diff.changes.IsEmpty() ? DiffStatus::Unchanged : DiffStatus::Changed;
    }
    return diff;
}

}  // namespace ruvo
