// Bounded arrays and the constant parameter tables of the logic, indexed by altitude layer,
// sensitivity level or tracker firmness; the RA word and RA code encodings and the small
// lookups built on them. Lengths are ft, times s, rates ft/s, all single precision.
#pragma once

#include <cstddef>

#include "global.h"

namespace tcas {

// Every subscript of a bounded array passes through here.
template <int I1, int I2>
inline void check_subscript(int i) {
  TCAS_CHECK(kArraySource, i >= I1);
  TCAS_CHECK(kArraySource, i <= I2);
}

enum class ArrayForm {
  Owning,  // holds its elements
  View,    // refers to a constant row
};

// An array indexed I1..I2 inclusive whose every subscript is checked against the bounds.
template <class T, int I1, int I2, ArrayForm Form = ArrayForm::Owning>
class BoundedArray;

template <class T, int I1, int I2>
class BoundedArray<T, I1, I2, ArrayForm::Owning> {
 public:
  static constexpr int kLength = I2 - I1 + 1;

  T& operator[](int i) {
    check_subscript<I1, I2>(i);
    return data_[i - I1];
  }
  const T& operator[](int i) const {
    check_subscript<I1, I2>(i);
    return data_[i - I1];
  }

 private:
  T data_[kLength]{};
};

template <class T, int I1, int I2>
class BoundedArray<T, I1, I2, ArrayForm::View> {
 public:
  static constexpr int kLength = I2 - I1 + 1;

  template <std::size_t N>
  constexpr explicit BoundedArray(const T (&row)[N]) : first_(row) {
    static_assert(N == kLength, "a table row has one value per index");
  }

  const T& operator[](int i) const {
    check_subscript<I1, I2>(i);
    return first_[i - I1];
  }

 private:
  const T* first_;  // element I1
};

template <class T, int I1, int I2>
using ParameterTable = BoundedArray<T, I1, I2, ArrayForm::View>;

inline constexpr float kFeetPerNm = 6076.1157f;

// Rows of the tables; the views below give them their index ranges.
namespace rows {

// By altitude layer 1..6.
inline constexpr float kAltLayerDown[] = {-6000, 2150, 4500, 9500, 19500, 41500};  // ft
inline constexpr float kAltLayerUp[] = {2550, 5500, 10500, 20500, 42500, 600000};  // ft
inline constexpr float kAlim[] = {300, 300, 350, 400, 600, 700};                   // ft
inline constexpr float kAlimForcedSense[] = {200, 200, 200, 240, 400, 480};        // ft
inline constexpr float kZthr[] = {600, 600, 600, 600, 700, 800};                   // ft
inline constexpr float kZthrTa[] = {850, 850, 850, 850, 850, 1200};                // ft
inline constexpr float kMtAlimA[] = {200, 200, 300, 350, 400, 470};                // ft
inline constexpr float kMtAlimB[] = {200, 200, 250, 300, 350, 400};                // ft
inline constexpr float kMtMarginA[] = {50, 50, 75, 75, 100, 100};                  // ft
inline constexpr float kMtMarginB[] = {65, 65, 100, 100, 150, 150};                // ft

// By sensitivity level 3..7.
// ft: 0.2, 0.35, 0.55, 0.8, 1.1 NM.
inline constexpr float kDmod[] = {1215.2231f, 2126.6404f, 3341.8635f, 4860.8926f, 6683.7271f};
// ft2/s: 0.002, 0.00278, 0.00278, 0.00278, 0.004 NM2/s.
inline constexpr float kRrdLimit[] = {73838.359f, 102635.32f, 102635.32f, 102635.32f, 147676.72f};
inline constexpr float kTau[] = {15, 20, 25, 30, 35};        // s, shared by the four tau tables
inline constexpr float kZprojCap[] = {35, 40, 40, 45, 48};   // s
inline constexpr float kTauCap[] = {25, 30, 30, 35, 40};     // s
inline constexpr float kVtau[] = {15, 18, 20, 22, 25};       // s
inline constexpr int kHmdCountLimit[] = {9999, 4, 4, 4, 4};  // cycles; 9999: never at level 3
inline constexpr float kIncTau[] = {13, 18, 20, 24, 26};     // s

// By sensitivity level 2..7 (traffic advisories).
// ft: 0.30, 0.33, 0.48, 0.75, 1.00, 1.30 NM.
inline constexpr float kDmodTa[] = {1822.8346f, 2005.1182f, 2916.5354f,
                                    4557.0864f, 6076.1157f, 7898.9502f};
// ft2/s: 0.004, 0.004, 0.005, 0.006, 0.006, 0.006 NM2/s.
inline constexpr float kRrdLimitTa[] = {147676.72f, 147676.72f, 184595.89f,
                                        221515.08f, 221515.08f, 221515.08f};
inline constexpr float kTauTa[] = {20, 25, 30, 40, 45, 48};   // s
inline constexpr float kVtauTa[] = {20, 25, 30, 40, 45, 48};  // s

// By tracker firmness.
inline constexpr float kAbAlpha[] = {0.6f, 0.5f, 0.4f};     // 0..2
inline constexpr float kAbBeta[] = {0.257f, 0.167f, 0.1f};  // 0..2
inline constexpr float kRateBand[] = {15, 10, 7, 5};        // 0..3, ft/s
inline constexpr float kRateBandAccel[] = {11, 9, 7, 5};    // 0..3, ft/s
inline constexpr float kRt2Alpha[] = {1, 1, 0.83f, 0.7f, 0.6f, 0.46f, 0.4f, 0.4f, 0.4f};  // 0..8
inline constexpr float kRt2Beta[] = {0, 1, 0.5f, 0.3f, 0.2f, 0.11f, 0.1f, 0.1f, 0.1f};    // 0..8
inline constexpr float kRt2Gamma[] = {0, 0, 0.16f, 0.07f, 0.035f, 0.013f, 0.01f, 0.01f, 0.01f};
inline constexpr float kRtAlpha[] = {1, 1, 0.83f, 0.7f, 0.6f, 0.46f, 0.4f, 0.4f, 0.4f};  // 0..8
inline constexpr float kRtBeta[] = {0, 1, 0.5f, 0.3f, 0.2f, 0.11f, 0.1f, 0.1f, 0.1f};    // 0..8
inline constexpr float kRtGamma[] = {0, 0, 0.16f, 0.07f, 0.035f, 0.013f, 0.01f, 0.01f, 0.01f};
inline constexpr float kRbAlpha[] = {1, 1, 0.83f, 0.7f, 0.6f, 0.46f, 0.39f, 0.31f, 0.278f};
inline constexpr float kRbBeta[] = {0, 1, 0.5f, 0.3f, 0.2f, 0.11f, 0.07f, 0.05f, 0.0453f};

}  // namespace rows

// Altitude layer tables.
inline constexpr ParameterTable<float, 1, 6> ALT_LAYER_DOWN{rows::kAltLayerDown};
inline constexpr ParameterTable<float, 1, 6> ALT_LAYER_UP{rows::kAltLayerUp};
inline constexpr ParameterTable<float, 1, 6> ALIM{rows::kAlim};
inline constexpr ParameterTable<float, 1, 6> ALIM_FORCED_SENSE{rows::kAlimForcedSense};
inline constexpr ParameterTable<float, 1, 6> ZTHR{rows::kZthr};
inline constexpr ParameterTable<float, 1, 6> ZTHR_TA{rows::kZthrTa};
inline constexpr ParameterTable<float, 1, 6> MT_ALIM_A{rows::kMtAlimA};
inline constexpr ParameterTable<float, 1, 6> MT_ALIM_B{rows::kMtAlimB};
inline constexpr ParameterTable<float, 1, 6> MT_MARGIN_A{rows::kMtMarginA};
inline constexpr ParameterTable<float, 1, 6> MT_MARGIN_B{rows::kMtMarginB};

// Sensitivity level tables (resolution advisories).
inline constexpr ParameterTable<float, 3, 7> DMOD{rows::kDmod};
inline constexpr ParameterTable<float, 3, 7> RRD_LIMIT{rows::kRrdLimit};
inline constexpr ParameterTable<float, 3, 7> TAU{rows::kTau};
inline constexpr ParameterTable<float, 3, 7> TAU_COORD{rows::kTau};
inline constexpr ParameterTable<float, 3, 7> TAU_OPPOSED{rows::kTau};
inline constexpr ParameterTable<float, 3, 7> TAU_OPPOSED_COORD{rows::kTau};
inline constexpr ParameterTable<float, 3, 7> ZPROJ_CAP{rows::kZprojCap};
inline constexpr ParameterTable<float, 3, 7> TAU_CAP{rows::kTauCap};
inline constexpr ParameterTable<float, 3, 7> VTAU{rows::kVtau};
inline constexpr ParameterTable<int, 3, 7> HMD_COUNT_LIMIT{rows::kHmdCountLimit};
inline constexpr ParameterTable<float, 3, 7> INC_TAU{rows::kIncTau};

// Sensitivity level tables (traffic advisories).
inline constexpr ParameterTable<float, 2, 7> DMOD_TA{rows::kDmodTa};
inline constexpr ParameterTable<float, 2, 7> RRD_LIMIT_TA{rows::kRrdLimitTa};
inline constexpr ParameterTable<float, 2, 7> TAU_TA{rows::kTauTa};
inline constexpr ParameterTable<float, 2, 7> VTAU_TA{rows::kVtauTa};

// Tracker gain tables.
inline constexpr ParameterTable<float, 0, 2> AB_ALPHA{rows::kAbAlpha};
inline constexpr ParameterTable<float, 0, 2> AB_BETA{rows::kAbBeta};
inline constexpr ParameterTable<float, 0, 3> RATE_BAND{rows::kRateBand};
inline constexpr ParameterTable<float, 0, 3> RATE_BAND_ACCEL{rows::kRateBandAccel};
inline constexpr ParameterTable<float, 0, 8> RT2_ALPHA{rows::kRt2Alpha};
inline constexpr ParameterTable<float, 0, 8> RT2_BETA{rows::kRt2Beta};
inline constexpr ParameterTable<float, 0, 8> RT2_GAMMA{rows::kRt2Gamma};
inline constexpr ParameterTable<float, 0, 8> RT_ALPHA{rows::kRtAlpha};
inline constexpr ParameterTable<float, 0, 8> RT_BETA{rows::kRtBeta};
inline constexpr ParameterTable<float, 0, 8> RT_GAMMA{rows::kRtGamma};
inline constexpr ParameterTable<float, 0, 8> RB_ALPHA{rows::kRbAlpha};
inline constexpr ParameterTable<float, 0, 8> RB_BETA{rows::kRbBeta};

// RaWord bits. A climb-sense limit restricts descent, a descend-sense limit restricts climb.
inline constexpr RaWord kRaActive = 0x0010;        // every word of an RA
inline constexpr RaWord kRaNegative = 0x0020;      // a vertical speed limit; clear: corrective
inline constexpr RaWord kRaNonZeroLimit = 0x0040;  // VSL 500, 1000 or 2000
inline constexpr RaWord kRaDescend = 0x0080;       // descend sense; clear: climb
inline constexpr RaWord kRaVsl500 = 0x1000;        // alone: VSL 500; with 0x0800: VSL 2000
inline constexpr RaWord kRaVsl1000 = 0x0800;       // alone: VSL 1000
// Masks of resolution.
inline constexpr RaWord kRaClearStrength = 0xE79F;      // clears 0x1000, 0x0800, 0x0040, 0x0020
inline constexpr RaWord kRaClearNonZeroLimit = 0xE7BF;  // leaves VSL 0
inline constexpr RaWord kRaClearLimitBits = 0xFF9F;     // clears 0x0060

// RaCode: index into this table of RA words; 0 is no RA.
inline constexpr RaWord kRaCodeWords[] = {
    0x0000,  // 0 no RA
    0x0010,  // 1 climb (corrective)
    0x0030,  // 2 climb side, VSL 0 (don't descend)
    0x1070,  // 3 climb side, VSL 500
    0x0870,  // 4 climb side, VSL 1000
    0x1870,  // 5 climb side, VSL 2000
    0x0090,  // 6 descend (corrective)
    0x00B0,  // 7 descend side, VSL 0 (don't climb)
    0x10F0,  // 8 descend side, VSL 500
    0x08F0,  // 9 descend side, VSL 1000
    0x18F0,  // 10 descend side, VSL 2000
};
inline constexpr int kRaCodeCount = 10;

// Bit 1 << code for the codes first..last, as held in ra_code_mask.
constexpr std::uint16_t ra_code_bits(int first, int last) {
  std::uint16_t bits = 0;
  for (int code = first; code <= last; ++code) bits = static_cast<std::uint16_t>(bits | 1u << code);
  return bits;
}
inline constexpr std::uint16_t kClimbCodesMask = ra_code_bits(1, 5);     // 0x003E
inline constexpr std::uint16_t kDescendCodesMask = ra_code_bits(6, 10);  // 0x07C0
inline constexpr std::uint16_t kAnyCodeMask = ra_code_bits(1, 10);       // 0x07FE
static_assert(kClimbCodesMask == 0x003E && kDescendCodesMask == 0x07C0 && kAnyCodeMask == 0x07FE);

// Horizontal miss distance threshold of a new threat at level sl after t whole seconds, ft;
// 0 past the level's time limit and for levels outside 3..7.
float hmd_threshold(int sl, int t);

// The RaCode of a word, 0 for a word outside the code table.
int ra_code_for_word(RaWord word);

// Lowest rate a climb-sense strength rank allows, ft/s (+166.65 for ranks without a limit).
float climb_rate_limit(int rank);
// Highest rate a descend-sense strength rank allows, ft/s (-166.65 for ranks without one).
float descend_rate_limit(int rank);

}  // namespace tcas
