// The shared panel patterns on their own: truncation, power, picture clamps, timers, blinking,
// slewing, latches, digit drums, packed-decimal decoding and NAV flag words.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panel.h"

namespace gauge {
namespace {

// The bounds are compared as doubles before the cast, so 2147483647.9 meets >= 2147483647.0 and
// never reaches an out-of-range conversion. NaN is caught earlier because it differs from itself.
TEST(Truncation, TowardZeroAndSaturating) {
  struct Row {
    double in;
    int32_t out;
    const char* why;
  } rows[] = {
      {2.9, 2, "positive values truncate"},
      {-2.9, -2, "negative values truncate toward zero"},
      {std::numeric_limits<double>::quiet_NaN(), 0, "NaN gives 0"},
      {1e300, INT32_MAX, "too large saturates"},
      {-1e300, INT32_MIN, "too small saturates"},
      {2147483647.9, INT32_MAX, "just above the bound"},
      {-2147483648.0, INT32_MIN, "the lowest int32 itself"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(trunc_i32(r.in), r.out);
  }
  EXPECT_EQ(saturating_add(INT32_MAX - 1, 5), INT32_MAX);
  // Widening before the + 1 matters: in plain int32 the sum would overflow before saturate_i32 saw
  // it.
  EXPECT_EQ(saturate_i32(int64_t{INT32_MAX} + 1), INT32_MAX);
  EXPECT_EQ(saturate_i32(int64_t{INT32_MIN} - 1), INT32_MIN);
  EXPECT_EQ(saturate_i32(-6), -6);
}

// The voltage must exceed its threshold, so a reading equal to it counts as off. The light and bus
// variables must equal 1: a test for nonzero would accept the 2s below.
TEST(Power, ThresholdsAndLightSwitch) {
  EXPECT_EQ(powered_by(0.0), 0) << "exactly 0 volts is unpowered";
  EXPECT_EQ(powered_by(0.01), 1);
  EXPECT_EQ(powered_by(10.0, kPoweredAboveHigh), 0) << "10 volts is not above 10";
  EXPECT_EQ(powered_by(10.5, kPoweredAboveHigh), 1);
  EXPECT_EQ(panel_lights_on(28.0, 1), 1);
  EXPECT_EQ(panel_lights_on(28.0, 2), 0) << "a light variable of 2 does not light";
  EXPECT_EQ(panel_lights_on(0.0, 1), 0);
  EXPECT_TRUE(bus_on(1));
  EXPECT_FALSE(bus_on(2));
}

TEST(Picture, ClampedToTheIconsPictures) {
  EXPECT_EQ(picture(-1, 2), 0);
  EXPECT_EQ(picture(1, 2), 1);
  EXPECT_EQ(picture(2, 2), 1);
  EXPECT_EQ(picture(300, 2), 1);
  // The cast turns -1 into 4294967295, which clamps to 9, the last of 10 pictures. The signed
  // picture above sends -1 to 0 instead.
  EXPECT_EQ(picture_unsigned(static_cast<uint32_t>(-1), 10), 9u) << "-1 read unsigned is the last";
  EXPECT_EQ(picture_unsigned(3, 10), 3u);
}

TEST(TickDeadline, WrapsOnSecondsAndMinutes) {
  TickDeadline minute(Clock::Minute);
  minute.start(58, 3);
  EXPECT_EQ(minute.value(), 1) << "58 + 3 wraps to 1";
  EXPECT_FALSE(minute.fires(59));
  EXPECT_FALSE(minute.fires(0));
  EXPECT_TRUE(minute.fires(1));
  EXPECT_TRUE(minute.idle());

  TickDeadline second(Clock::Second);
  second.start(0, -1);
  EXPECT_EQ(second.value(), 59) << "second 0 minus 1 becomes 59";
  second.set_unwrapped(-1);
  EXPECT_EQ(second.value(), -1) << "stored as computed, for a panel that wraps it later";
  EXPECT_FALSE(second.fires(59));

  // A passed second deadline fires when the clock shows it again, after the wrap.
  second.start(10, 5);
  // The deadline is 10 + 5 = 15, and the loops start at 16 as if that second had been missed. All
  // 44 + 15 = 59 other readings must stay silent before 15 comes round again.
  for (int s = 16; s < 60; ++s) EXPECT_FALSE(second.fires(s));
  for (int s = 0; s < 15; ++s) EXPECT_FALSE(second.fires(s));
  EXPECT_TRUE(second.fires(15));
}

TEST(TickDeadline, TickDeadlinesFireOnlyOnExactEquality) {
  TickDeadline spring(Clock::Tick, 0);
  spring.start(100.5, 32);
  EXPECT_EQ(spring.value(), 132) << "trunc(100.5 + 32)";
  // The reading is compared untruncated, since 132.5 cut to 132 would match. The deadline also
  // stays armed after a miss, so the later reading of 132 still fires.
  EXPECT_FALSE(spring.fires(132.5)) << "a passed tick deadline never fires";
  EXPECT_FALSE(spring.fires(133));
  EXPECT_TRUE(spring.fires(132));
  EXPECT_EQ(spring.value(), 0) << "back to its idle value";
  // The idle value passed to the constructor is 0, which a tick clock can also show.
  // fires_when_set tells the two apart and fires does not.
  EXPECT_FALSE(spring.fires_when_set(0)) << "an idle deadline of 0 is not tested";
  EXPECT_TRUE(spring.fires(0)) << "but a plain test at tick 0 sees it";
}

TEST(Blink, LitForTheFirstHalfOfEachPeriod) {
  for (int period : {16, 18, 20}) {
    SCOPED_TRACE(period);
    for (int t = 0; t < 3 * period; ++t) EXPECT_EQ(blink_phase(t, period), t % period < period / 2);
  }
}

// Each call adds the step if the value is below the target, then subtracts it if the result is
// above. 648 toward 650 goes to 653 and back to 648; 650 toward 652 goes to 655 and back to 650.
TEST(Slew, RiseTestThenFallTest) {
  int32_t v = 0;
  for (int i = 0; i < 200; ++i) v = slew(v, 650, 5);
  EXPECT_EQ(v, 650) << "an evenly divided target is reached";
  v = 0;
  for (int i = 0; i < 200; ++i) v = slew(v, 652, 5);
  EXPECT_EQ(v, 650) << "it stops one step short of a target it cannot divide";
  EXPECT_EQ(slew(648, 650, 5), 648) << "rises past and falls back in one update";
  EXPECT_FLOAT_EQ(slew(1.0f, 0.0f, 0.25f), 0.75f);
}

TEST(NavFlagWord, EachFlagIsItsOwnBit) {
  struct Row {
    uint32_t word;
    int32_t localizer, glide_slope, dme;
    const char* why;
  } rows[] = {
      {0x00, 0, 0, 0, "nothing tuned"},
      {0x81, 1, 0, 1, "localizer with DME"},
      {0xc0, 1, 1, 0, "localizer and glide slope"},
      {0x40, 0, 1, 0, "glide slope alone"},
      {0x7f, 0, 1, 1, "every bit below the localizer's"},
      {0x101, 0, 0, 1, "a bit above 7 leaves the others alone (a subtraction chain would not)"},
      {0xffffff80, 1, 0, 0, "high bits set"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(nav_flag(r.word, NavFlag::Localizer), r.localizer);
    EXPECT_EQ(nav_flag(r.word, NavFlag::GlideSlope), r.glide_slope);
    EXPECT_EQ(nav_flag(r.word, NavFlag::Dme), r.dme);
  }
}

TEST(EdgeLatch, WritesTheFlagOnlyOnEdges) {
  static int32_t altitude = 0;
  // The set condition comes first and the clear condition second. 10000 meets neither, which is
  // the gap the fourth step tests.
  EdgeLatch latches[] = {{[] { return altitude > 10000; }, [] { return altitude <= 9999; }}};
  int32_t cell = 0;
  NamedVar caution("caution");
  caution.record()->value_pointer = &cell;
  caution.reload();

  struct Step {
    int32_t altitude;
    int32_t flag_before;  // what another module left in the flag
    int32_t flag_after;
    const char* why;
  } steps[] = {
      {5000, 0, 0, "below: nothing"},
      {10001, 0, 1, "rising edge sets the flag"},
      {10001, 0, 0, "acknowledged: a condition that stays true does not set it again"},
      {10000, 0, 0, "between the thresholds: nothing"},
      {9999, 1, 0, "falling edge clears the flag"},
      {10001, 0, 1, "a new rising edge sets it again"},
  };
  // The latches keep their state from step to step, so the order of the rows matters: the third
  // leaves the flag at 0 only because the second already saw the rise.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.why);
    altitude = s.altitude;
    cell = s.flag_before;
    run_edge_latches(latches, caution);
    EXPECT_EQ(cell, s.flag_after);
  }
}

TEST(StepLatch, SetThenClearAndKeptBetween) {
  struct Row {
    int32_t latch;
    double airspeed_kt;
    int32_t after;
    const char* why;
  } rows[] = {
      {0, 164, 1, "below the set threshold: set"},
      {0, 165, 0, "exactly at the set threshold: kept"},
      {1, 200, 1, "exactly at the clear threshold: kept"},
      {1, 201, 0, "above the clear threshold: cleared"},
      {0, 180, 0, "between: kept clear"},
      {1, 180, 1, "between: kept set"},
      {2, 100, 2, "a value other than 0 or 1 is neither set nor cleared"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(step_latch(r.latch, r.airspeed_kt < 165, r.airspeed_kt > 200), r.after);
  }
  // Setting first gives 1 and clearing then gives 0; the reverse order would end at 1. As a
  // static_assert this also requires step_latch to be constexpr.
  static_assert(step_latch(0, true, true) == 0, "set and cleared in one step when both hold");
}

// A higher drum takes on the lowest drum's fraction only while every digit below it is 9. In
// 1299.5 the hundreds drum has 99 below it and reads 2.5, while the thousands drum has 299 below
// it and rests at 1.0.
TEST(RollingDrum, TurnsWithTheLowestDrum) {
  EXPECT_FLOAT_EQ(drum_position(1299.5f, 0), 9.5f);
  EXPECT_FLOAT_EQ(drum_position(1299.5f, 1), 9.5f);
  EXPECT_FLOAT_EQ(drum_position(1299.5f, 2), 2.5f);
  EXPECT_FLOAT_EQ(drum_position(1299.5f, 3), 1.0f);
  EXPECT_FLOAT_EQ(drum_position(1234.0f, 2), 2.0f);
  EXPECT_NEAR(drum_position(19.995f, 1), 1.99f, 1e-4) << "the fraction is limited to 0.99";
}

// Digits are joined as decimal text, not summed by place value: four nibbles of 15 give 15151515,
// where place values would give 16665. The COMM decoder also puts a 1 in front and the point after
// the second nibble, so 0x2345 becomes 123.45.
TEST(PackedDecimal, DecodesNibbleDigits) {
  EXPECT_FLOAT_EQ(decode_comm_frequency(0x2345), 123.45f);
  EXPECT_FLOAT_EQ(decode_comm_frequency(0xffff), 11515.1515f) << "nibbles above 9 print two digits";
  EXPECT_FLOAT_EQ(decode_transponder_code(0x1200), 1200.0f);
  EXPECT_FLOAT_EQ(decode_transponder_code(0xffff), 15151515.0f);
  EXPECT_FLOAT_EQ(decode_adf_frequency(0, 3, 5, 2, 5), 352.5f);
  EXPECT_FLOAT_EQ(decode_adf_frequency(15, 15, 15, 15, 15), 15151515.15f);
}

TEST(NavFlagWord, OnlyBitsSevenSixAndZeroCount) {
  struct Row {
    uint32_t word;
    int32_t localizer, glide_slope, dme;
    const char* why;
  } rows[] = {
      {0x00, 0, 0, 0, "nothing tuned"},
      {0x40, 0, 1, 0, "glide slope alone"},
      {0x80, 1, 0, 0, "localizer alone"},
      {0xc0, 1, 1, 0, "an ILS"},
      {0xc1, 1, 1, 1, "an ILS with DME"},
      {0x7f, 0, 1, 1, "127: bit 7 clear, bits 6 and 0 set"},
      {0x100, 0, 0, 0, "256 is above 127 but has no flag bit"},
      {0x1c1, 1, 1, 1, "bits above 7 change nothing"},
      {0xffffff3e, 0, 0, 0, "every other bit set: no flag"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const NavFlags f = decode_nav_flags(r.word);
    EXPECT_EQ(f.localizer, r.localizer);
    EXPECT_EQ(f.glide_slope, r.glide_slope);
    EXPECT_EQ(f.dme, r.dme);
    // Ties the two decoders together: nav_flag and decode_nav_flags must agree on the localizer
    // for the same word.
    EXPECT_EQ(nav_flag(r.word, NavFlag::Localizer), r.localizer);
  }
}

}  // namespace
}  // namespace gauge
