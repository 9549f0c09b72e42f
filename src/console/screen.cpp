// The screen model: writes, wrap at column 80, scroll on the bottom row.
#include "console/screen.h"

#include <algorithm>

namespace orveltan {

// Keeps the cells row by row in one array, so scrolling is a block move of 80 cells. Put hands
// over to LineEnd after column 80, and LineEnd to ScrollUp on the bottom row. ScrollUp saves the
// departing row in a ring that ScrolledOffRow reads by scroll number.
Screen::Screen() { Clear(); }

void Screen::Clear() {
  cells_.fill(Cell{' ', attr_});
  column_ = 1;
  row_ = 1;
  ++version_;
}

void Screen::ClearToLineEnd() {
  for (int c = column_; c <= Columns; ++c) cells_[Index(c, row_)] = Cell{' ', attr_};
  ++version_;
}

void Screen::MoveCursor(int column, int row) {
  if (column < 1 || column > Columns || row < 1 || row > Rows) return;
  column_ = column;
  row_ = row;
  ++version_;
}

void Screen::Put(unsigned char ch) {
  cells_[Index(column_, row_)] = Cell{ch, attr_};
  // Wraps at once, so the cursor never rests past column 80 and filling the bottom right cell
  // already scrolls.
  if (++column_ > Columns) LineEnd();
  ++version_;
}

void Screen::LineEnd() {
  column_ = 1;
  if (row_ == Rows)
    ScrollUp();
  else
    ++row_;
  ++version_;
}

void Screen::ScrollUp() {
  // Counted first because scroll numbers start at 1: scroll 1 takes slot 0, and scroll 51
  // overwrites it.
  ++scrolls_;
  std::copy(cells_.begin(), cells_.begin() + Columns, scrolledOff_.begin() + HeldSlot(scrolls_));
  std::copy(cells_.begin() + Columns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - Columns, cells_.end(), Cell{' ', attr_});
}

const Cell* Screen::ScrolledOffRow(std::uint64_t scroll) const {
  // After 60 scrolls, 11 to 60 are held. Testing `scroll > scrolls_` first keeps the unsigned
  // subtraction from wrapping.
  if (scroll == 0 || scroll > scrolls_ || scrolls_ - scroll >= std::uint64_t{HeldScrolledRows}) return nullptr;
  return &scrolledOff_[HeldSlot(scroll)];
}

std::string Screen::RowText(int row) const {
  std::string text;
  text.reserve(Columns);
  for (int c = 1; c <= Columns; ++c) text.push_back(static_cast<char>(At(c, row).ch));
  return text;
}

std::string Screen::TrimmedRow(int row) const {
  std::string text = RowText(row);
  // On a blank row the search gives npos, and npos + 1 is 0, so the whole text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Screen::Dump() const {
  std::string out;
  for (int r = 1; r <= Rows; ++r) out += TrimmedRow(r) + "\n";
  return out;
}

}  // namespace orveltan
