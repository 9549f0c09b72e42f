// The 80x25 text screen as a plain value: cells of a code page 437 byte and a DOS attribute, the
// cursor and the current attribute. Every write, wrap, scroll and clear happens here; no I/O.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace orveltan {

// A DOS attribute byte: foreground 0-15 in the low nibble (bit 3 is the intensity), background
// 0-7 in bits 4-6.
struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int Columns = 80;
  static constexpr int Rows = 25;
  static constexpr unsigned char IntensityBit = 0x08;

  Screen();

  // Blanks every cell in the current attribute and homes the cursor to 1,1.
  void Clear();
  // Blanks from the cursor to column 80 in the current attribute; the cursor stays.
  void ClearToLineEnd();
  // Columns and rows count from 1; a position outside the screen is ignored.
  void MoveCursor(int column, int row);
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }

  // Writes one byte at the cursor and advances; past column 80 the cursor goes on at column 1 of
  // the next row, and a write past the bottom row scrolls the screen up one row.
  void Put(unsigned char ch);
  // Column 1 of the next row, scrolling up one row on the bottom row.
  void LineEnd();

  unsigned char Attribute() const { return attr_; }
  void SetAttribute(unsigned char attr) { attr_ = attr; }

  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  // The 80 bytes of a row, trailing blanks included.
  std::string RowText(int row) const;
  // The row without its trailing blanks, as tests compare it.
  std::string TrimmedRow(int row) const;
  // All 25 rows, trimmed, one per line: a text dump of the screen.
  std::string Dump() const;

  // Counts every change of the cells or the cursor, so a face can tell that it has to redraw.
  std::uint64_t Version() const { return version_; }
  // How many times the screen has scrolled up since it was made.
  std::uint64_t Scrolls() const { return scrolls_; }
  // The last rows scrolled off the top are kept, so a face can hand them on (to a terminal's
  // history) even when they went between two of its looks at the screen.
  static constexpr int HeldScrolledRows = 2 * Rows;
  // The 80 cells of the row that scroll number `scroll` (from 1) took off the top; nothing once
  // HeldScrolledRows later scrolls have gone, or for a scroll that has not happened.
  const Cell* ScrolledOffRow(std::uint64_t scroll) const;

  bool operator==(const Screen&) const = default;

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row - 1) * std::size_t{Columns} + static_cast<std::size_t>(column - 1);
  }
  void ScrollUp();
  // Where the row of scroll number `scroll` starts in scrolledOff_.
  static std::size_t HeldSlot(std::uint64_t scroll) {
    return static_cast<std::size_t>((scroll - 1) % HeldScrolledRows) * std::size_t{Columns};
  }

  std::array<Cell, std::size_t{Columns} * Rows> cells_{};
  int column_ = 1;
  int row_ = 1;
  unsigned char attr_ = 0x07;
  std::uint64_t version_ = 0;
  std::uint64_t scrolls_ = 0;
  // Row k of scroll number n is at (n - 1) % HeldScrolledRows.
  std::array<Cell, std::size_t{Columns} * HeldScrolledRows> scrolledOff_{};
};

}  // namespace orveltan
