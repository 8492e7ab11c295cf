// Packed-decimal radio values: one decimal digit per 4-bit group, printed with the Windows
// formatter as the radios' displays do and read back as a number.
#include <windows.h>

#include <cstdlib>

#include "panel.h"

namespace gauge {

namespace {

// Room for every nibble at 15: "15151515.15" and the NUL.
constexpr size_t kDecodeBuffer = 16;

float read_number(const char* text) { return static_cast<float>(atof(text)); }

}  // namespace

float decode_comm_frequency(uint32_t a) {
  char text[kDecodeBuffer];
  wsprintfA(text, "1%d%d.%d%d", (a >> 12) & 15, (a >> 8) & 15, (a >> 4) & 15, a & 15);
  return read_number(text);
}

float decode_transponder_code(uint32_t a) {
  char text[kDecodeBuffer];
  wsprintfA(text, "%d%d%d%d", (a >> 12) & 15, (a >> 8) & 15, (a >> 4) & 15, a & 15);
  return read_number(text);
}

float decode_adf_frequency(uint32_t d1, uint32_t d2, uint32_t d3, uint32_t d4, uint32_t d5) {
  char text[kDecodeBuffer];
  wsprintfA(text, "%d%d%d%d.%d", d1 & 15, d2 & 15, d3 & 15, d4 & 15, d5 & 15);
  return read_number(text);
}

}  // namespace gauge
