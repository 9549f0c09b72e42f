// ASCII character classes and blanks, the same for every reader of text: the C library's versions
// follow the locale and take an int that must not be a negative char.
#pragma once

#include <string_view>

namespace orveltan {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
// Printable ASCII kept, anything else (control bytes, bytes beyond ASCII) as '?', for messages
// that quote outside text.
constexpr char PrintableOrQuestion(char c) { return c >= ' ' && c < 127 ? c : '?'; }

// The text without `blanks` (by default blanks and tabs) at either end.
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = " \t") {
  while (!text.empty() && blanks.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && blanks.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

}  // namespace orveltan
