// The UTF-8 decoder and the cleaning of outside text.
#include "text/utf8.h"

namespace orveltan {

// Length 0 marks a byte that cannot start a character: 0x80 to 0xC1 and 0xF5 up.
Utf8Lead ReadUtf8Lead(unsigned char lead) {
  if (lead < 0x80) return {1, lead, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu, 0x80, 0xBF};
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After 0xE0 a second byte below 0xA0 would spell a code below 0x800, which has a shorter
    // form; after 0xED one above 0x9F would give a surrogate.
    return {3, lead & 0x0Fu, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
            static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // These bounds keep the code within 0x10000 to 0x10FFFF.
    return {4, lead & 0x07u, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
            static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
  }
  return {0, 0, 0, 0};
}

// `bytes` must not be empty. On a return of 0, `code` may hold a partial value.
std::size_t DecodeUtf8(std::string_view bytes, char32_t& code) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first < 0x80) {
    code = first;
    return 1;
  }
  const Utf8Lead lead = ReadUtf8Lead(first);
  if (lead.length == 0 || bytes.size() < lead.length) return 0;
  code = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (i == 1 ? (b < lead.low || b > lead.high) : (b < 0x80 || b > 0xBF)) return 0;
    // E2 82 AC: 0x2, then 0x82, then 0x20AC.
    code = (code << 6) | (b & 0x3Fu);
  }
  return lead.length;
}

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(text, code);
    if (length == 0 || IsControlCharacter(code))
      out += '?';
    else
      out.append(text.substr(0, length));
    // A failure drops one byte only, so E2 41 becomes "?A".
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

}  // namespace orveltan
