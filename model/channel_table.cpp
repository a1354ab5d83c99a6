/*
 * Holds grids of display text that tell observers about edits. TextTable keeps its cells row by
 * row in one flat vector. setCell and assignment notify at once, or, while beginUpdate calls are
 * open, widen a range of dirty rows. endUpdate announces that range as one Rows change when the
 * outermost update closes. ChannelTable and ChannelExtras fill in their headers and fixed cells
 * when constructed.
 */
#include "model/channel_table.h"

#include <algorithm>
#include <cstdio>

namespace qx {

TextTable::TextTable(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows))
{}

TextTable& TextTable::operator=(const TextTable& other)
{
    // Assigning a table to itself changes nothing and sends no notification.
    if (this == &other)
        return *this;
    columns_ = other.columns_;
    rows_ = other.rows_;
    cells_ = other.cells_;
    // Inside an update the whole table is marked dirty, and the change is announced at endUpdate;
    // with 129 rows that is rows 0 to 128.
    if (updateDepth_ > 0) {
        dirtyFirst_ = 0;
        dirtyLast_ = rows_ - 1;
        return *this;
    }
    TableChange change;
    change.kind = TableChange::Kind::Rows;
    change.firstRow = 0;
    change.lastRow = rows_ - 1;
    notify(change);
    return *this;
}

const std::string& TextTable::cell(int column, int row) const
{
    static const std::string empty;
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return empty;
    // Row-major index: in a 12-column table, cell (3, 2) is element 27.
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

void TextTable::setCell(int column, int row, std::string text)
{
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return;
    std::string& target = cells_[static_cast<std::size_t>(row * columns_ + column)];
    // Writing the same text neither notifies nor marks the row dirty.
    if (target == text)
        return;
    target = std::move(text);
    if (updateDepth_ > 0) {
        // A dirtyFirst_ of -1 means no row is dirty yet; max works for dirtyLast_ because -1 is
        // below every row.
        dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
        dirtyLast_ = std::max(dirtyLast_, row);
        return;
    }
    TableChange change;
    change.kind = TableChange::Kind::Cell;
    change.column = column;
    change.row = row;
    change.firstRow = change.lastRow = row;
    notify(change);
}

void TextTable::beginUpdate() { ++updateDepth_; }

void TextTable::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, and only the outermost endUpdate
    // goes on to announce.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    if (dirtyFirst_ < 0)
        return;
    TableChange change;
    change.kind = TableChange::Kind::Rows;
    change.firstRow = dirtyFirst_;
    change.lastRow = dirtyLast_;
    // The range is cleared before the observers run, so the next update starts empty.
    dirtyFirst_ = dirtyLast_ = -1;
    notify(change);
}

int TextTable::addObserver(Observer observer) { return observers_.add(std::move(observer)); }

void TextTable::removeObserver(int id) { observers_.remove(id); }

void TextTable::notify(const TableChange& change) { observers_.notify(change); }

std::string channelNumberText(int channel)
{
    char buf[16];
    // The %.3d precision pads with zeros: 7 gives "007" and 128 gives "128"; 1000 keeps all four
    // digits.
    std::snprintf(buf, sizeof buf, "%.3d", channel);
    return buf;
}

ChannelTable::ChannelTable() : TextTable(col::Count, kTableRows)
{
    static constexpr std::string_view kHeaders[col::Count] = {"信道",       "接收频率", "QT/DQT解码", "发射频率",
                                                              "QT/DQT编码", "发射功率", "宽/窄带",    "扫描添加",
                                                              "DTMF",       "PTT ID",   "信道别名",   "更多..."};
    for (int c = 0; c < col::Count; ++c)
        setCell(c, 0, std::string(kHeaders[c]));
    for (int row = 1; row <= kChannelCount; ++row) {
        setCell(col::Number, row, channelNumberText(row));
        setCell(col::More, row, ">>");
    }
}

ChannelExtras::ChannelExtras() : TextTable(xcol::Count, kTableRows)
{
    static constexpr std::string_view kNames[xcol::Count] = {"",        "尾音消除", "VOX",     "繁忙锁定",
                                                             "RX Code", "TX Code",  "语音模式"};
    // Starts at 1, so the header of the unused column 0 stays empty.
    for (int c = 1; c < xcol::Count; ++c)
        setCell(c, 0, std::string(kNames[c]));
}

}  // namespace qx
