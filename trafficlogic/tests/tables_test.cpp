// The parameter tables by their relations, the lookups on the RA encodings, and the
// bounded subscripts.
#include <gtest/gtest.h>

#include <cmath>

#include "tcas_hook.h"

namespace tcas {
namespace {

TEST(ParameterTables, NauticalMileValuesFollowTheConversion) {
  struct Row {
    const char* why;
    float ft;
    double nm;
  };
  const Row rows[] = {
      {"DMOD 3", DMOD[3], 0.2},        {"DMOD 4", DMOD[4], 0.35},
      {"DMOD 5", DMOD[5], 0.55},       {"DMOD 6", DMOD[6], 0.8},
      {"DMOD 7", DMOD[7], 1.1},        {"DMOD_TA 2", DMOD_TA[2], 0.30},
      {"DMOD_TA 3", DMOD_TA[3], 0.33}, {"DMOD_TA 4", DMOD_TA[4], 0.48},
      {"DMOD_TA 5", DMOD_TA[5], 0.75}, {"DMOD_TA 6", DMOD_TA[6], 1.00},
      {"DMOD_TA 7", DMOD_TA[7], 1.30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_NEAR(row.ft, row.nm * kFeetPerNm, 1e-3);
  }
  struct SquareRow {
    const char* why;
    float ft2;
    double nm2;
  };
  const SquareRow squares[] = {
      {"RRD_LIMIT 3", RRD_LIMIT[3], 0.002},       {"RRD_LIMIT 4", RRD_LIMIT[4], 0.00278},
      {"RRD_LIMIT 6", RRD_LIMIT[6], 0.00278},     {"RRD_LIMIT 7", RRD_LIMIT[7], 0.004},
      {"RRD_LIMIT_TA 2", RRD_LIMIT_TA[2], 0.004}, {"RRD_LIMIT_TA 4", RRD_LIMIT_TA[4], 0.005},
      {"RRD_LIMIT_TA 7", RRD_LIMIT_TA[7], 0.006},
  };
  for (const SquareRow& row : squares) {
    SCOPED_TRACE(row.why);
    EXPECT_NEAR(row.ft2 / (row.nm2 * kFeetPerNm * kFeetPerNm), 1.0, 1e-6);
  }
}

TEST(ParameterTables, SharedRowsAgreeAndTheRangeBearingGainsDifferOnlyAtTheFirmEnd) {
  for (int sl = 3; sl <= 7; ++sl) {
    EXPECT_EQ(TAU_COORD[sl], TAU[sl]) << sl;
    EXPECT_EQ(TAU_OPPOSED[sl], TAU[sl]) << sl;
    EXPECT_EQ(TAU_OPPOSED_COORD[sl], TAU[sl]) << sl;
  }
  for (int k = 0; k <= 8; ++k) {
    EXPECT_EQ(RT_ALPHA[k], RT2_ALPHA[k]) << k;
    EXPECT_EQ(RT_BETA[k], RT2_BETA[k]) << k;
    EXPECT_EQ(RT_GAMMA[k], RT2_GAMMA[k]) << k;
    const bool firm_end = k >= 6;
    EXPECT_EQ(RB_ALPHA[k] != RT2_ALPHA[k], firm_end) << k;
    EXPECT_EQ(RB_BETA[k] != RT2_BETA[k], firm_end) << k;
  }
  EXPECT_EQ(HMD_COUNT_LIMIT[3], 9999) << "a continuing threat at level 3 is never dropped";
  EXPECT_EQ(ALT_LAYER_UP[6], 600000.0f) << "layer 6 never steps up";
  EXPECT_EQ(ALT_LAYER_DOWN[1], -6000.0f);
}

TEST(Lookups, HmdThresholdByLevelAndTime) {
  struct Row {
    const char* why;
    int sl, t;
    float ft;
  };
  const Row rows[] = {
      {"level 3 up to 14 s", 3, 14, 1215},   {"level 3 past 14 s", 3, 15, 0},
      {"level 4 at its limit", 4, 17, 2126}, {"level 5 at its limit", 5, 18, 3342},
      {"level 6 past its limit", 6, 25, 0},  {"level 7 at 28 s", 7, 28, 6683},
      {"level 2 has none", 2, 0, 0},         {"level 8 has none", 8, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(hmd_threshold(row.sl, row.t), row.ft);
  }
}

TEST(Lookups, RaCodeOfEveryWordAndOfOthers) {
  for (int code = 1; code <= kRaCodeCount; ++code)
    EXPECT_EQ(ra_code_for_word(kRaCodeWords[code]), code) << code;
  struct Row {
    const char* why;
    RaWord word;
    int code;
  };
  const Row rows[] = {
      {"climb VSL 2000", 0x1870, 5},
      {"descend VSL 2000", 0x18F0, 10},
      {"no RA", 0x0000, 0},
      {"a limit bit without its negative bit is no code", 0x0050, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(ra_code_for_word(row.word), row.code);
  }
  EXPECT_EQ(kRaClearStrength,
            static_cast<RaWord>(~(kRaVsl500 | kRaVsl1000 | kRaNonZeroLimit | kRaNegative)));
  EXPECT_EQ(kRaClearNonZeroLimit, static_cast<RaWord>(~(kRaVsl500 | kRaVsl1000 | kRaNonZeroLimit)));
  EXPECT_EQ(kRaClearLimitBits, static_cast<RaWord>(~(kRaNonZeroLimit | kRaNegative)));
}

TEST(Lookups, RateLimitsByStrengthRank) {
  struct Row {
    const char* why;
    int rank;
    float climb_fps;
  };
  const Row rows[] = {
      {"VSL 2000", 1, -2000.0f / 60}, {"VSL 1000", 2, -1000.0f / 60},
      {"VSL 500", 3, -500.0f / 60},   {"VSL 0", 4, 0},
      {"corrective 1500 fpm", 8, 25}, {"no RA", 0, 166.65f},
      {"no rank 5", 5, 166.65f},      {"no rank 9", 9, 166.65f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(climb_rate_limit(row.rank), row.climb_fps);
    EXPECT_EQ(descend_rate_limit(row.rank), -row.climb_fps);
  }
  EXPECT_FLOAT_EQ(climb_rate_limit(1), -33.333332f);
}

TEST(BoundedArray, OwningFormHoldsItsElementsFromTheLowerBound) {
  BoundedArray<int, 1, 20> codes;
  for (int i = 1; i <= 20; ++i) codes[i] = i * 10;
  EXPECT_EQ(codes[1], 10);
  EXPECT_EQ(codes[20], 200);
}

TEST(BoundedArrayDeathTest, SubscriptOutsideTheBoundsEndsTheProcess) {
  struct Row {
    const char* why;
    void (*act)();
    const char* line;
  };
  const Row rows[] = {
      {"a level above the table", [] { (void)DMOD[8]; }, "i <= I2: array:<n>\n"},
      {"a layer below the table", [] { (void)ALIM[0]; }, "i >= I1: array:<n>\n"},
      {"an owning array past its end",
       [] {
         BoundedArray<int, 1, 20> codes;
         codes[21] = 1;
       },
       "i <= I2: array:<n>\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    DeleteFileA(kAssertLogName);
    EXPECT_EXIT(row.act(), ::testing::ExitedWithCode(3), "abnormal program termination");
    EXPECT_EQ(hook::mask_line_numbers(hook::read_file(kAssertLogName)), row.line);
  }
}

}  // namespace
}  // namespace tcas
