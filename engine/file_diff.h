#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content_source.h"
#include "engine/counting_rules.h"
#include "engine/myers_diff.h"
#include "platform/file_error.h"

namespace ruvo {

class LineSequenceReader;
struct LineSequence;
struct CountedExtension;

struct ClassedLines {
    std::int64_t source = 0;
    std::int64_t comment = 0;

    void Add(std::uint8_t lineClass);
    void Add(const ClassedLines& other);
    bool operator==(const ClassedLines&) const = default;
};

struct LineChanges {
    ClassedLines added;
    ClassedLines changed;  // classed by the new line
    ClassedLines deleted;

    void Add(const LineChanges& other);
    bool IsEmpty() const { return *this == LineChanges{}; }
    bool operator==(const LineChanges&) const = default;
};

// What a non-blank line is to a comparison.
enum class LineChange : std::uint8_t { Kept, Changed, Added, Deleted };

// Between two kept lines, the first deleted line pairs with the first added
// one, and so on: each pair is one changed line, the rest are added or
// deleted. No common line at all makes the whole file one such stretch.
// `visit(change, oldLine, newLine)` hears of every line in that order: a
// stretch's pairs, its added lines, its deleted ones, then the kept line
// after it (of a line on one side only, the other number means nothing).
template <class Visit>
void WalkChanges(std::size_t oldSize, std::size_t newSize, const std::vector<CommonLine>& common, Visit&& visit)
{
    std::size_t oldLine = 0;
    std::size_t newLine = 0;
    const auto stretchUpTo = [&](std::size_t oldEnd, std::size_t newEnd) {
        const std::size_t pairs = std::min(oldEnd - oldLine, newEnd - newLine);
        for (std::size_t k = 0; k < pairs; ++k) visit(LineChange::Changed, oldLine + k, newLine + k);
        for (std::size_t k = newLine + pairs; k < newEnd; ++k) visit(LineChange::Added, oldEnd, k);
        for (std::size_t k = oldLine + pairs; k < oldEnd; ++k) visit(LineChange::Deleted, k, newEnd);
    };
    for (const CommonLine& kept : common) {
        stretchUpTo(kept.oldLine, kept.newLine);
        visit(LineChange::Kept, kept.oldLine, kept.newLine);
        oldLine = kept.oldLine + 1;
        newLine = kept.newLine + 1;
    }
    stretchUpTo(oldSize, newSize);
}

LineChanges ChangesBetween(const std::vector<std::uint8_t>& oldClasses, const std::vector<std::uint8_t>& newClasses,
                           const std::vector<CommonLine>& common);

enum class DiffStatus { Added, Deleted, Changed, Unchanged, NotCounted, Unreadable };

// One old file and its new version; an empty path is a file that is not
// there on that side.
struct FilePair {
    FilePair() = default;
    FilePair(std::string oldFile, std::string newFile, std::shared_ptr<const ContentSource> oldFrom = nullptr,
             std::shared_ptr<const ContentSource> newFrom = nullptr)
        : oldPath(std::move(oldFile)), newPath(std::move(newFile)), oldSource(std::move(oldFrom)),
          newSource(std::move(newFrom))
    {
    }

    std::string oldPath;
    std::string newPath;
    // Of a side read from a revision, not the disk: its path is a name there.
    std::shared_ptr<const ContentSource> oldSource;
    std::shared_ptr<const ContentSource> newSource;
};

struct FileDiff {
    DiffStatus status = DiffStatus::Unchanged;
    LineChanges changes;
    // Too far apart (or too large) to compare line by line: the whole file
    // was taken as one changed stretch.
    bool wholeFile = false;
    FileError error;  // of an unreadable file
};

// One file of a comparison, on either side or both.
struct DiffEntry {
    std::string path;       // below both roots; of two files compared, the new one as given
    std::string extension;  // from the last dot of the file name, ASCII lower-cased; may be empty
    FilePair pair;
    FileDiff diff;
};

// Compares one pair of files at a time by `rules`, its buffers reused for
// every pair.
class FileDiffer {
public:
    explicit FileDiffer(CountingRules rules = kDefaultCountingRules, DiffLimits limits = {});
    ~FileDiffer();
    FileDiffer(const FileDiffer&) = delete;
    FileDiffer& operator=(const FileDiffer&) = delete;

    FileDiff Compare(const FilePair& pair);
    // The same, with the lines both sides keep (none when either side is
    // missing or the whole file was one stretch) and the kind each side was
    // read as (none for a missing side).
    FileDiff Compare(const FilePair& pair, std::vector<CommonLine>& common, const CountedExtension*& oldKind,
                     const CountedExtension*& newKind);

private:
    struct Side;
    bool KindOfSide(Side& side, FileDiff& diff);
    bool ReadSide(const Side& side, LineSequence& lines, FileDiff& diff);

    CountingRules rules_;
    DiffLimits limits_;
    std::unique_ptr<LineSequenceReader> reader_;
    std::unique_ptr<LineSequence> oldLines_;
    std::unique_ptr<LineSequence> newLines_;
    std::string oldContent_;  // of a side read from a revision
    std::string newContent_;
};

}  // namespace ruvo
