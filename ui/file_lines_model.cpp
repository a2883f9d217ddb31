#include "ui/file_lines_model.h"

#include <QBrush>
#include <QColor>
#include <QPoint>

#include <algorithm>

#include "ui/utf8_text.h"

namespace ruvo {

namespace {

enum Column { kNumber, kKind, kText, kColumns };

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
    return looks[static_cast<int>(kind)];
}

// The line as the view shows it: its comment stretches in its characters,
// the text made a stretch at a time between them.
void Show(const ShownLine& line, QString& text, QVariantList& comments)
{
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
    if (line.cut) text += QStringLiteral(" …");
}

}  // namespace

QColor FileLinesModel::ColourOf(LineKind kind) { return LookOf(kind).colour; }

FileLinesModel::FileLinesModel(std::string path, LineIndex index, QObject* parent)
    : QAbstractTableModel(parent), path_(std::move(path)), index_(std::move(index))
{
}

int FileLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(index_.Size());
}

int FileLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// A line not held brings its block in, in place of the one used longest ago.
const FileLinesModel::ShownText& FileLinesModel::TextOf(std::size_t line) const
{
    const std::size_t first = line / kBlockLines * kBlockLines;
    auto held = std::find_if(blocks_.begin(), blocks_.end(), [first](const Block& block) { return block.first == first; });
    if (held == blocks_.end()) {
        if (blocks_.size() == kHeldBlocks) blocks_.erase(blocks_.begin());
        Block block{first, {}};
        std::vector<ShownLine> lines;
        FileError error;
        // A file changed since its count shows what it can: its lines empty.
        ReadIndexedLines(path_, index_, first, kBlockLines, kWidestLine, lines, error);
        block.lines.resize(std::min(kBlockLines, index_.Size() - first));
        for (std::size_t k = 0; k < lines.size() && k < block.lines.size(); ++k) {
            Show(lines[k], block.lines[k].text, block.lines[k].comments);
        }
        blocks_.push_back(std::move(block));
        held = blocks_.end() - 1;
    } else if (held != blocks_.end() - 1) {
        std::rotate(held, held + 1, blocks_.end());
        held = blocks_.end() - 1;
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
        const std::size_t line = forward ? (from + step) % size : (from + size - step % size) % size;
        if (matches(line)) return line;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FileLinesModel::Find(const QString& text, std::size_t from, bool forward) const
{
    if (text.isEmpty() || index_.Size() == 0) return std::nullopt;
    // Read in large stretches as the search goes, kept only while used.
    constexpr std::size_t kStretch = 4096;
    std::size_t stretchFirst = SIZE_MAX;
    std::vector<ShownLine> stretch;
    bool unreadable = false;  // a file changed since it was indexed is not searched on
    return FirstRound(index_.Size(), from, forward, [&](std::size_t line) {
        if (unreadable) return false;
        if (stretchFirst == SIZE_MAX || line < stretchFirst || line >= stretchFirst + stretch.size()) {
            stretchFirst = line / kStretch * kStretch;
            FileError error;
            unreadable = !ReadIndexedLines(path_, index_, stretchFirst, kStretch, SIZE_MAX, stretch, error);
            if (unreadable) return false;
        }
        return FromUtf8(stretch[line - stretchFirst].text).contains(text, Qt::CaseInsensitive);
    });
}

std::optional<std::size_t> FileLinesModel::NextWith(bool comment, std::size_t from, bool forward) const
{
    if (index_.Size() == 0) return std::nullopt;
    return FirstRound(index_.Size(), from, forward, [&](std::size_t line) {
        const LineKind kind = index_.kinds[line];
        return kind == LineKind::Both || kind == (comment ? LineKind::Comment : LineKind::Source);
    });
}

QVariant FileLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const auto line = static_cast<std::size_t>(index.row());
    const KindLook& look = LookOf(index_.kinds[line]);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == kNumber) return QString::number(index.row() + 1);
        if (index.column() == kKind) return QString::fromLatin1(look.letter);
        return TextOf(line).text;
    case kCommentsRole:
        return index.column() == kText ? QVariant(TextOf(line).comments) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == kKind ? FromUtf8(look.name) : QVariant();
    case Qt::BackgroundRole:
        return index.column() == kKind ? QBrush(look.colour) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == kText ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FileLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const headings[kColumns] = {"行", "種類", "内容"};
    return FromUtf8(headings[section]);
}

}  // namespace ruvo
