/*
 * Serves the lines of one file, or of two compared files, as table rows while holding a bounded
 * number of text blocks. Each row resolves to a file side and a line in it; the line's kind comes
 * from that side's index, and its text is read from disk in blocks once a cell asks for it. Text
 * search reads the files in larger stretches of its own and leaves the held blocks alone, while
 * stepping by kind or change reads no file.
 */
#include "ui/file_lines_model.h"

#include <QBrush>
#include <QColor>
#include <QPoint>

#include <algorithm>

#include "ui/utf8_text.h"

namespace ruvo {

namespace {

// The letter stands in the cell, the name is its tip and the colour its background.
struct KindLook {
    const char* letter;
    const char* name;
    QColor colour;
};

const KindLook& LookOf(LineKind kind)
{
    static const KindLook looks[] = {
        {"B", "空白", QColor(0xEE, 0xEE, 0xEE)},
        {"S", "ソース", QColor(0xD6, 0xE8, 0xFF)},
        {"C", "コメント", QColor(0xD8, 0xF5, 0xD0)},
        {"SC", "両方", QColor(0xFF, 0xF0, 0xC0)},
        {"N", "なし", QColor(0xFF, 0xFF, 0xFF)},
    };
    // The enumerator's value is the index, so the table must keep the order of LineKind.
    return looks[static_cast<int>(kind)];
}

// The line as the view shows it: its comment stretches in its characters,
// the text made a stretch at a time between them.
void Show(const ShownLine& line, QString& text, QVariantList& comments)
{
    // Spans count bytes of UTF-8, the view counts QString characters, so each end is taken from
    // the text's length so far. In "あ //b" the comment's bytes 4 to 7 become characters 2 to 5.
    // The spans must come in ascending order without overlap, as `at` only moves forward.
    std::size_t at = 0;
    const auto append = [&](std::size_t to) {
        text += FromUtf8(std::string_view(line.text).substr(at, to - at));
        at = to;
    };
    for (const ByteSpan& comment : line.comments) {
        append(comment.begin);
        const auto begin = static_cast<int>(text.size());
        append(comment.end);
        comments.append(QPoint(begin, static_cast<int>(text.size())));
    }
    append(line.text.size());
    // Added after the last stretch is recorded, so the mark is never coloured as comment.
    if (line.cut) text += QStringLiteral(" …");
}

}  // namespace

QColor FileLinesModel::ColourOf(LineKind kind) { return LookOf(kind).colour; }

// With one file, old_ and rows_ stay empty and the change column is left out.
FileLinesModel::FileLinesModel(std::string path, LineIndex index, QObject* parent)
    : QAbstractTableModel(parent), new_{std::move(path), std::move(index), {}}, columns_{kNumber, kKind, kText}
{
}

FileLinesModel::FileLinesModel(const FilePair& pair, ComparedLines compared, QObject* parent)
    : QAbstractTableModel(parent), new_{pair.newPath, std::move(compared.newIndex), {}},
      old_{pair.oldPath, std::move(compared.oldIndex), {}}, rows_(std::move(compared.rows)),
      columns_{kNumber, kKind, kChange, kText}
{
}

int FileLinesModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(Size());
}

int FileLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// A line not held brings its block in, in place of the one used longest ago.
const FileLinesModel::ShownText& FileLinesModel::Shown::TextOf(std::size_t line) const
{
    const std::size_t first = line / kBlockLines * kBlockLines;
    auto held = std::find_if(blocks.begin(), blocks.end(), [first](const Block& block) { return block.first == first; });
    if (held == blocks.end()) {
        // The blocks stand in order of use, the latest at the back, so the front one goes. A
        // reference returned earlier may point into it and must not be kept across calls.
        if (blocks.size() == kHeldBlocks) blocks.erase(blocks.begin());
        Block block{first, {}};
        std::vector<ShownLine> lines;
        FileError error;
        // A file changed since its count shows what it can: its lines empty.
        ReadIndexedLines(path, index, first, kBlockLines, kWidestLine, lines, error);
        // Sized by the index and not by what was read, so that any line the index counts has an
        // entry, empty if need be. The last block may be shorter than the others.
        block.lines.resize(std::min(kBlockLines, index.Size() - first));
        for (std::size_t k = 0; k < lines.size() && k < block.lines.size(); ++k) {
            Show(lines[k], block.lines[k].text, block.lines[k].comments);
        }
        blocks.push_back(std::move(block));
        held = blocks.end() - 1;
    } else if (held != blocks.end() - 1) {
        // Moves the block to the back and keeps the order of the rest: using B in A B C gives A C
        // B.
        std::rotate(held, held + 1, blocks.end());
        held = blocks.end() - 1;
    }
    return held->lines[line - first];
}

namespace {

// The lines from `from` on, round past the end, in the direction asked,
// `from` itself last; the first that `matches`.
std::optional<std::size_t> FirstRound(std::size_t size, std::size_t from, bool forward,
                                      const std::function<bool(std::size_t)>& matches)
{
    for (std::size_t step = 1; step <= size; ++step) {
        // Adding `size` first keeps the unsigned difference from going below zero. Backward from 1
        // in 5 lines the order is 0, 4, 3, 2, 1; the last step is a full round, back to `from`.
        const std::size_t line = forward ? (from + step) % size : (from + size - step % size) % size;
        if (matches(line)) return line;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FileLinesModel::Find(const QString& text, std::size_t from, bool forward) const
{
    if (text.isEmpty() || Size() == 0) return std::nullopt;
    // Each file read in large stretches as the search goes, kept only while used.
    constexpr std::size_t kStretch = 4096;
    struct Stretch {
        std::size_t first = SIZE_MAX;
        std::vector<ShownLine> lines;
        bool unreadable = false;  // a file changed since it was indexed is not searched on
    };
    // One for each file: rows of a comparison can alternate between old and new, and a single
    // stretch would then be read again at each change of side.
    std::array<Stretch, 2> stretches;
    return FirstRound(Size(), from, forward, [&](std::size_t at) {
        const ComparedRow row = RowAt(at);
        const Shown& side = SideOf(row);
        Stretch& stretch = stretches[row.old ? 1 : 0];
        if (stretch.unreadable) return false;
        // SIZE_MAX marks a stretch not yet read.
        if (stretch.first == SIZE_MAX || row.line < stretch.first || row.line >= stretch.first + stretch.lines.size()) {
            stretch.first = row.line / kStretch * kStretch;
            FileError error;
            stretch.unreadable =
                !ReadIndexedLines(side.path, side.index, stretch.first, kStretch, SIZE_MAX, stretch.lines, error);
            if (stretch.unreadable) return false;
        }
        return FromUtf8(stretch.lines[row.line - stretch.first].text).contains(text, Qt::CaseInsensitive);
    });
}

std::optional<std::size_t> FileLinesModel::NextWith(bool comment, std::size_t from, bool forward) const
{
    if (Size() == 0) return std::nullopt;
    return FirstRound(Size(), from, forward, [&](std::size_t at) {
        const ComparedRow row = RowAt(at);
        const LineKind kind = SideOf(row).index.kinds[row.line];
        // A line with both source and comment counts for either search.
        return kind == LineKind::Both || kind == (comment ? LineKind::Comment : LineKind::Source);
    });
}

// Gives nothing for a single file, whose rows_ is empty.
std::optional<std::size_t> FileLinesModel::FirstChange() const
{
    const auto changed =
        std::find_if(rows_.begin(), rows_.end(), [](const ComparedRow& row) { return row.change != LineChange::Kept; });
    if (changed == rows_.end()) return std::nullopt;
    return static_cast<std::size_t>(changed - rows_.begin());
}

namespace {

struct ChangeLook {
    const char* name;
    QColor colour;
};

const ChangeLook& LookOf(LineChange change)
{
    static const ChangeLook looks[] = {
        {"", QColor(0xFF, 0xFF, 0xFF)},
        {"変更", QColor(0xFF, 0xE0, 0xA8)},
        {"追加", QColor(0xB8, 0xE8, 0xFF)},
        {"削除", QColor(0xFF, 0xC8, 0xC8)},
    };
    // Indexed by the enumerator's value, so the order must be that of LineChange.
    return looks[static_cast<int>(change)];
}

}  // namespace

QVariant FileLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const ComparedRow row = RowAt(static_cast<std::size_t>(index.row()));
    const Shown& side = SideOf(row);
    const KindLook& look = LookOf(side.index.kinds[row.line]);
    const Column column = columns_[static_cast<std::size_t>(index.column())];
    // Only the text column calls TextOf and may thus read the file; the other columns are answered
    // from the row and the index.
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case kNumber: return QString::number(row.line + 1);
        case kKind: return QString::fromLatin1(look.letter);
        case kChange: return FromUtf8(LookOf(row.change).name);
        case kText: return side.TextOf(row.line).text;
        }
        return {};
    case kCommentsRole:
        return column == kText ? QVariant(side.TextOf(row.line).comments) : QVariant();
    case Qt::ToolTipRole:
        if (column == kKind) return FromUtf8(look.name);
        // A deleted line is numbered as it stood in the old file.
        if (column == kNumber && row.old) return FromUtf8("変更前のファイルの行");
        return {};
    case Qt::BackgroundRole:
        if (column == kKind) return QBrush(look.colour);
        // A kept line gets no brush, so the view's own background stays.
        if (column == kChange && row.change != LineChange::Kept) return QBrush(LookOf(row.change).colour);
        return {};
    case Qt::TextAlignmentRole:
        return column == kText || column == kChange ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FileLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const headings[] = {"行", "種類", "差分", "内容"};
    // Looked up by column kind and not by section: without the change column, section 2 is the
    // text and must be headed as such.
    return FromUtf8(headings[columns_[static_cast<std::size_t>(section)]]);
}

}  // namespace ruvo
