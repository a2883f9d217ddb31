#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVariantList>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/line_index.h"

namespace ruvo {

// The lines of a file as its count read them, for a view: each line's
// number, what it counted as (a letter, its name as a tip, and a colour)
// and its text, cut with an end mark beyond kWidestLine bytes. Only the
// lines near those asked for are held: they are read again from the file,
// a block at a time, as the view scrolls to them.
class FileLinesModel : public QAbstractTableModel {
public:
    static constexpr std::size_t kWidestLine = 512;
    // Of the text column: where its comment stands, a list of QPoint(first,
    // end) in the text's characters, by the rules of the count.
    static constexpr int kCommentsRole = Qt::UserRole;

    // The colour a kind is shown in; comment text stands in Comment's.
    static QColor ColourOf(LineKind kind);

    FileLinesModel(std::string path, LineIndex index, QObject* parent = nullptr);

    const LineIndex& Index() const { return index_; }

    // The first line after `from` (before it, when not `forward`), going
    // round past the end, whose text holds `text` in any case; the file is
    // read through for it, not held. None when no line does.
    std::optional<std::size_t> Find(const QString& text, std::size_t from, bool forward) const;
    // The same for the next line that has code (`comment` false) or a comment.
    std::optional<std::size_t> NextWith(bool comment, std::size_t from, bool forward) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct ShownText {
        QString text;
        QVariantList comments;
    };
    struct Block {
        std::size_t first = 0;
        std::vector<ShownText> lines;
    };
    const ShownText& TextOf(std::size_t line) const;

    static constexpr std::size_t kBlockLines = 256;
    static constexpr std::size_t kHeldBlocks = 8;

    const std::string path_;
    const LineIndex index_;
    // The blocks read last, the newest at the back.
    mutable std::vector<Block> blocks_;
};

}  // namespace ruvo
