// The lookups on the RA encodings and the HMD threshold.
#include "array.h"

namespace tcas {

namespace {

struct HmdRow {
  float threshold_ft;
  int time_limit_s;  // the threshold applies while t is at most this
};
// By sensitivity level 3..7.
constexpr HmdRow kHmdRows[] = {{1215, 14}, {2126, 17}, {3342, 18}, {4861, 24}, {6683, 28}};

constexpr float kNoLimitFpm = 9999;

// Rate limit of a strength rank in fpm, climb sense; the descend sense mirrors it.
// Ranks: 1 VSL 2000, 2 VSL 1000, 3 VSL 500, 4 VSL 0, 8 corrective (1500 fpm).
bool limit_fpm(int rank, float& fpm) {
  switch (rank) {
    case 1: fpm = -2000; return true;
    case 2: fpm = -1000; return true;
    case 3: fpm = -500; return true;
    case 4: fpm = 0; return true;
    case 8: fpm = 1500; return true;
    default: return false;
  }
}

}  // namespace

float hmd_threshold(int sl, int t) {
  if (sl < 3 || sl > 7) return 0;
  const HmdRow& row = kHmdRows[sl - 3];
  return t <= row.time_limit_s ? row.threshold_ft : 0;
}

int ra_code_for_word(RaWord word) {
  for (int code = 1; code <= kRaCodeCount; ++code)
    if (kRaCodeWords[code] == word) return code;
  return 0;
}

float climb_rate_limit(int rank) {
  float fpm = 0;
  return limit_fpm(rank, fpm) ? fpm / 60.0f : kNoLimitFpm / 60.0f;
}

float descend_rate_limit(int rank) {
  float fpm = 0;
  return limit_fpm(rank, fpm) ? -fpm / 60.0f : -kNoLimitFpm / 60.0f;
}

}  // namespace tcas
