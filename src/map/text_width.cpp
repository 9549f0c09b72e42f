// Advance widths of DejaVu Sans (see text_width.h).
#include "map/text_width.h"

#include <array>

#include "text/utf8.h"

namespace orveltan {
namespace {

// Thousandths of an em, of the characters 32 to 126 (read from DejaVuSans.ttf and
// DejaVuSans-Bold.ttf, version 2.37: the hmtx entry of each character's glyph).
constexpr std::array<short, 95> Regular = {
    317, 400, 459, 837, 636, 950, 779, 274, 390, 390, 500, 837, 317, 360,  317, 336, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 336, 336, 837, 837, 837, 530, 1000, 684, 686, 698, 770, 631,
    575, 774, 751, 294, 294, 655, 557, 862, 748, 787, 603, 787, 694, 634,  610, 731, 684, 988, 685,
    610, 685, 390, 336, 390, 837, 500, 500, 612, 634, 549, 634, 615, 352,  634, 633, 277, 277, 579,
    277, 974, 633, 611, 634, 634, 411, 520, 392, 633, 591, 817, 591, 591,  524, 636, 336, 636, 837};
constexpr std::array<short, 95> Bold = {
    348, 456,  520, 837, 695, 1001, 872, 306, 457, 457, 522, 837, 379, 415,  379, 365, 695, 695,  695,
    695, 695,  695, 695, 695, 695,  695, 399, 399, 837, 837, 837, 580, 1000, 773, 762, 733, 830,  683,
    683, 820,  836, 372, 372, 774,  637, 995, 836, 850, 732, 850, 770, 720,  682, 812, 773, 1103, 770,
    724, 725,  457, 365, 457, 837,  500, 500, 674, 715, 592, 715, 678, 435,  715, 711, 342, 342,  665,
    342, 1041, 711, 687, 715, 715,  493, 595, 478, 711, 651, 923, 645, 651,  582, 711, 365, 711,  837};
constexpr int DegreeSign = 500;  // U+00B0 in both faces
// Wider than every glyph of the faces that a label may hold (U+FFFD is 1113 in the bold face).
constexpr int Widest = 1120;
constexpr double PerEm = 1000;

int Advance(char32_t code, bool bold) {
  if (code >= 32 && code <= 126) return (bold ? Bold : Regular)[code - 32];
  if (code == 0xB0) return DegreeSign;
  return Widest;
}

}  // namespace

double TextWidth(std::string_view text, double fontSize, bool bold) {
  int total = 0;
  while (!text.empty()) {
    char32_t code = 0;
    std::size_t length = DecodeUtf8(text, code);
    if (length == 0) {
      code = 0xFFFD;
      length = 1;
    }
    total += Advance(code, bold);
    text.remove_prefix(length);
  }
  return total * fontSize / PerEm;
}

}  // namespace orveltan
