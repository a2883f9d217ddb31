#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVariantList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/compared_lines.h"
#include "engine/line_index.h"

namespace ruvo {

// The lines of a file as its count read them, for a view: each line's
// number, what it counted as (a letter, its name as a tip, and a colour)
// and its text, cut with an end mark beyond kWidestLine bytes, its comment
// marked. Only the lines near those asked for are held: they are read
// again from the file, a block at a time, as the view scrolls to them.
// Of a comparison, the rows are the new file's lines and the old file's
// deleted ones where they stood, with a column of what changed.
class FileLinesModel : public QAbstractTableModel {
public:
    static constexpr std::size_t kWidestLine = 512;
    // Of the text column: where its comment stands, a list of QPoint(first,
    // end) in the text's characters, by the rules of the count.
    static constexpr int kCommentsRole = Qt::UserRole;

    // The colour a kind is shown in; comment text stands in Comment's.
    static QColor ColourOf(LineKind kind);

    FileLinesModel(std::string path, LineIndex index, QObject* parent = nullptr);
    FileLinesModel(const FilePair& pair, ComparedLines compared, QObject* parent = nullptr);

    // The column of the lines' text: the last.
    int TextColumn() const { return static_cast<int>(columns_.size()) - 1; }
    // The largest line number a row may show.
    std::size_t LastNumber() const { return std::max(new_.index.Size(), old_.index.Size()); }

    // The first row after `from` (before it, when not `forward`), going
    // round past the end, whose text holds `text` in any case; the files are
    // read through for it, not held. None when no row does.
    std::optional<std::size_t> Find(const QString& text, std::size_t from, bool forward) const;
    // The same for the next row that has code (`comment` false) or a comment.
    std::optional<std::size_t> NextWith(bool comment, std::size_t from, bool forward) const;
    // Of a comparison, the first row added, changed or deleted.
    std::optional<std::size_t> FirstChange() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    enum Column { kNumber, kKind, kChange, kText };
    struct ShownText {
        QString text;
        QVariantList comments;
    };
    struct Block {
        std::size_t first = 0;
        std::vector<ShownText> lines;
    };
    // One file shown, read again a block at a time.
    struct Shown {
        std::string path;
        LineIndex index;
        // The blocks read last, the newest at the back.
        mutable std::vector<Block> blocks;
        const ShownText& TextOf(std::size_t line) const;
    };

    const Shown& SideOf(const ComparedRow& row) const { return row.old ? old_ : new_; }
    ComparedRow RowAt(std::size_t row) const { return rows_.empty() ? ComparedRow{row} : rows_[row]; }
    std::size_t Size() const { return rows_.empty() ? new_.index.Size() : rows_.size(); }

    static constexpr std::size_t kBlockLines = 256;
    static constexpr std::size_t kHeldBlocks = 8;

    Shown new_;
    Shown old_;
    std::vector<ComparedRow> rows_;  // of a comparison; none for one file
    std::vector<Column> columns_;
};

}  // namespace ruvo
