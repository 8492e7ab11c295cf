// The thrust rating computer's EPR limit tables (EPR x100), by altitude in feet and temperature
// in degrees C. Each table is a chain of bands given by their lower bounds: the first band is
// open below and the last open above, so every altitude and temperature (an assumed temperature
// from outside included) falls in exactly one band.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tcp {

inline constexpr int32_t kOpenBelow = INT32_MIN;

// The band that holds v: the last whose lower bound v reaches.
template <size_t N>
constexpr size_t band_of(const int32_t (&lower)[N], int32_t v) {
  size_t band = 0;
  for (size_t i = 1; i < N; ++i)
    if (v >= lower[i]) band = i;
  return band;
}

// ---- TakeOffEprTable ------------------------------------------------------------------------

// Columns: T <= 19, 20..24, 25..29, 30..34, 35..39, 40..44, 45..49, T >= 50.
inline constexpr int32_t kTakeOffColumnsC[] = {kOpenBelow, 20, 25, 30, 35, 40, 45, 50};

struct TakeOffRow {
  int32_t from_ft;
  int32_t epr[8];
};
inline constexpr TakeOffRow kTakeOffEprTable[] = {
    {kOpenBelow, {193, 193, 193, 191, 189, 184, 180, 176}},  // below 500
    {500, {195, 195, 195, 193, 189, 184, 180, 176}},         // 500..1499
    {1500, {197, 197, 197, 194, 189, 184, 180, 176}},        // 1500..2499
    {2500, {199, 199, 198, 194, 189, 184, 180, 176}},        // 2500..3499
    {3500, {202, 202, 199, 194, 189, 184, 180, 176}},        // 3500..4499
    {4500, {204, 202, 199, 194, 189, 184, 180, 176}},        // 4500 and above
};

// ---- ClimbEprTable (the maximum continuous limit is the climb value + 4) --------------------

// Columns: T < -14, -14..-5, -4..5, 6..15, 16..25, 26..34, 35..44, T >= 45.
inline constexpr int32_t kClimbColumnsC[] = {kOpenBelow, -14, -4, 6, 16, 26, 35, 45};

struct ClassRow {
  int32_t from_ft;
  int32_t altitude_class;
  int32_t epr[8];
};
inline constexpr ClassRow kClimbEprTable[] = {
    {kOpenBelow, 1, {197, 197, 192, 186, 178, 175, 173, 161}},  // below 1500
    {1500, 2, {200, 199, 192, 186, 178, 177, 173, 161}},        // 1500..2499
    {2500, 3, {202, 199, 192, 186, 178, 178, 173, 161}},        // 2500..3499
    {3500, 4, {204, 199, 192, 186, 179, 179, 173, 161}},        // 3500..4499
    {4500, 5, {206, 199, 192, 186, 180, 180, 173, 161}},        // 4500..5499
    {5500, 10, {206, 199, 192, 186, 184, 182, 173, 161}},       // 5500..12499
    {12500, 15, {206, 199, 192, 188, 188, 181, 173, 161}},      // 12500..17499
    {17500, 20, {206, 198, 191, 190, 187, 180, 173, 161}},      // 17500..22499
    {22500, 25, {206, 198, 197, 194, 187, 180, 173, 161}},      // 22500..27499
    {27500, 30, {206, 202, 200, 194, 187, 180, 173, 161}},      // 27500 and above
};

// ---- CruiseEprTable -------------------------------------------------------------------------

// Columns: T < -25, -25..-16, -15..-6, -5..4, 5..14, 15..24, 25..34, T >= 35.
inline constexpr int32_t kCruiseColumnsC[] = {kOpenBelow, -25, -15, -5, 5, 15, 25, 35};

inline constexpr ClassRow kCruiseEprTable[] = {
    {kOpenBelow, 5, {206, 200, 193, 186, 179, 171, 161, 151}},  // below 7500
    {7500, 10, {206, 200, 193, 186, 179, 171, 161, 151}},       // 7500..14999
    {15000, 20, {204, 198, 191, 184, 177, 169, 159, 149}},      // 15000..21499
    {21500, 23, {204, 197, 190, 183, 177, 168, 158, 149}},      // 21500..23999
    {24000, 25, {203, 197, 190, 183, 176, 168, 158, 148}},      // 24000..25999
    {26000, 27, {205, 199, 192, 185, 178, 170, 158, 148}},      // 26000..27999
    {28000, 29, {207, 201, 193, 185, 180, 171, 158, 148}},      // 28000..29999
    {30000, 31, {207, 201, 194, 187, 180, 172, 158, 148}},      // 30000..31999
    {32000, 33, {207, 201, 194, 187, 180, 172, 158, 148}},      // 32000..33999
    {34000, 35, {206, 201, 194, 187, 180, 172, 158, 148}},      // 34000 and above
};

// The row of a table that holds an altitude.
template <typename Row, size_t N>
constexpr const Row& row_of(const Row (&table)[N], int32_t altitude_ft) {
  size_t row = 0;
  for (size_t i = 1; i < N; ++i)
    if (altitude_ft >= table[i].from_ft) row = i;
  return table[row];
}

}  // namespace tcp
