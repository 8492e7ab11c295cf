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

// Vertical speed limits of the strength ranks, climb sense (the descend sense mirrors them).
struct RankLimit {
  int rank;
  float climb_fpm;  // lowest vertical speed allowed
};
constexpr RankLimit kRankLimits[] = {
    {1, -2000},  // VSL 2000
    {2, -1000},  // VSL 1000
    {3, -500},   // VSL 500
    {4, 0},      // VSL 0
    {8, 1500},   // corrective
};

float climb_limit_fpm(int rank) {
  for (const RankLimit& row : kRankLimits)
    if (row.rank == rank) return row.climb_fpm;
  return kNoLimitFpm;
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
  return climb_limit_fpm(rank) / 60.0f;
}

float descend_rate_limit(int rank) {
  return -climb_limit_fpm(rank) / 60.0f;
}

}  // namespace tcas
