// The patterns the panels share: power and lighting, timers on the simulator's clocks, blinking,
// slewing, edge latches, digit drums, packed-decimal radio values, NAV flag words, switch steps
// and sounds. A module names the
// pattern and gives its own values; the element patterns (lights, overlays, readers) are in
// panel_elements.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "gauge_module.h"
#include "truncate.h"

namespace gauge {

// ---- Power and lighting ---------------------------------------------------------------------

// The copies most panels take at the start of their update, which the element patterns read.
// All are 0 after the first ServiceDraw (the skeleton clears them before the module's power-up).
struct PanelState {
  int32_t powered = 0;    // SimBusVolts above the panel's threshold
  int32_t lights_on = 0;  // PanelLightsOn
  int32_t dim = 0;        // copy of dim: the annunciators' picture
  int32_t test = 0;       // copy of test: the lamp test
  int32_t tick = 0;       // integer tick, for blink phases
};
extern PanelState panel;

// A bus named variable powers a display only while it equals 1.
constexpr bool bus_on(int32_t bus) { return bus == 1; }

// Panel power from the simulator's bus voltage; two panels need more than 10 volts.
inline constexpr double kPoweredAbove = 0.0;
inline constexpr double kPoweredAboveHigh = 10.0;
constexpr int32_t powered_by(double bus_volts, double above = kPoweredAbove) {
  return bus_volts > above ? 1 : 0;
}

// PanelLightsOn: bus voltage above 0 and the panel's light switch variable equal to 1.
constexpr int32_t panel_lights_on(double bus_volts, int32_t light_switch) {
  return bus_volts > 0.0 && light_switch == 1 ? 1 : 0;
}

// A picture index that comes from a named variable stays within the icon's pictures, so an
// outside value never selects another element's bitmap.
constexpr int32_t picture(int32_t index, int32_t pictures) {
  if (index < 0) return 0;
  return index >= pictures ? pictures - 1 : index;
}
constexpr uint32_t picture_unsigned(uint32_t index, uint32_t pictures) {
  return index >= pictures ? pictures - 1 : index;
}

// ---- Timers ---------------------------------------------------------------------------------

enum class Clock {
  Tick,    // SimTickCount, 18 a second
  Second,  // SimClockSecond, 0..59
  Minute,  // SimClockMinute, 0..59
};

// A deadline compared for equality with one clock. The second and minute clocks wrap at 60.
class TickDeadline {
 public:
  static constexpr int32_t kIdle = -5;  // no clock shows it

  constexpr explicit TickDeadline(Clock clock, int32_t idle = kIdle)
      : clock_(clock), idle_(idle), value_(idle) {}

  // deadline := trunc(now + n); on the second and minute clocks above 59 subtracts 60, and
  // now - 1 coming out as -1 becomes 59.
  void start(double now, double n) { set(trunc_i32(now + n)); }
  // A deadline computed by the module (for example the integer tick plus N).
  void set(int32_t deadline) {
    if (clock_ != Clock::Tick) {
      if (deadline > 59) deadline -= 60;
      if (deadline == -1) deadline = 59;
    }
    value_ = deadline;
  }
  // A deadline stored as computed, without the wrap of the second and minute clocks, for a
  // panel that wraps it itself at a later step of its update.
  void set_unwrapped(int32_t deadline) { value_ = deadline; }
  // True, and back to idle, when the clock shows the deadline exactly. A passed deadline
  // does not fire (on the tick clock, never; on the wrapping clocks, at the next showing).
  bool fires(double now) {
    if (now != static_cast<double>(value_)) return false;
    value_ = idle_;
    return true;
  }
  // As fires(), but an idle deadline is not tested (timers whose idle value a clock can show).
  bool fires_when_set(double now) { return value_ != idle_ && fires(now); }
  bool due(double now) const { return now == static_cast<double>(value_); }
  void reset() { value_ = idle_; }
  bool idle() const { return value_ == idle_; }
  int32_t value() const { return value_; }

 private:
  Clock clock_;
  int32_t idle_;
  int32_t value_;
};

// ---- Blinking, slewing ----------------------------------------------------------------------

// The lit phase of a blinking lamp: fmod(tick, P) < P / 2 on the integer tick copy.
inline bool blink_phase(int32_t tick, int32_t period) {
  return std::fmod(static_cast<double>(tick), static_cast<double>(period)) < period / 2.0;
}

// One step toward a target: the rise test, then the fall test, in that order. A value less than
// one step below its target rises past it and falls back, so it stops one step short.
template <typename T>
constexpr T slew(T value, T target, T step) {
  if (value < target) value += step;
  if (value > target) value -= step;
  return value;
}

// ---- Digit drums ----------------------------------------------------------------------------

// The position 0..10 of drum k (0 the lowest) of a rolling total: the lowest drum shows the
// digit with its fraction; a higher drum turns with it while every digit below it reads 9.
float drum_position(float total, int k);

// ---- Packed-decimal radio values ------------------------------------------------------------

// Decodes nibble digits (highest first) through the Windows formatter, then reads the text as
// a number. A nibble above 9 prints as two digits; the buffer holds every nibble at 15.
float decode_comm_frequency(uint32_t word);  // "1%d%d.%d%d", MHz (COMM and NAV)
float decode_transponder_code(uint32_t word);  // "%d%d%d%d"
float decode_adf_frequency(uint32_t d1, uint32_t d2, uint32_t d3, uint32_t d4, uint32_t d5);
                                               // "%d%d%d%d.%d", kHz

// ---- NAV flag words -------------------------------------------------------------------------

// SimNav1Flags and SimNav2Flags, read as a 32-bit integer: bit 7 localizer tuned, bit 6 glide
// slope available, bit 0 DME available. Only these bits count; the rest of the word (a value
// above 255, say) changes none of the three flags.
enum class NavFlag : uint32_t {
  Localizer = 0x80,
  GlideSlope = 0x40,
  Dme = 0x01,
};

constexpr int32_t nav_flag(uint32_t word, NavFlag flag) {
  return (word & static_cast<uint32_t>(flag)) != 0 ? 1 : 0;
}

struct NavFlags {
  int32_t localizer;
  int32_t glide_slope;
  int32_t dme;
};

constexpr NavFlags decode_nav_flags(uint32_t word) {
  return {nav_flag(word, NavFlag::Localizer), nav_flag(word, NavFlag::GlideSlope),
          nav_flag(word, NavFlag::Dme)};
}

// ---- Switches and sounds --------------------------------------------------------------------

// Steps a multi-position switch; false (and no change) at the bound.
inline bool step_up(int32_t& position, int32_t top) {
  if (position >= top) return false;
  ++position;
  return true;
}
inline bool step_down(int32_t& position, int32_t bottom) {
  if (position <= bottom) return false;
  --position;
  return true;
}
inline void toggle(int32_t& position) { position = position == 0 ? 1 : 0; }

inline constexpr const char* kClickSound = "sound\\wovran\\click.wav";

// A switch click: once, after the switch has changed.
void click();
// A long sound on every update: requested while its condition holds, stopped otherwise.
void loop_sound(bool condition, const char* file, const char* alias);
// A sound played once, on the edge or click that names it.
void event_sound(const char* file);

// ---- Edge latches ---------------------------------------------------------------------------

// One watched condition of an annunciator panel. On its set test's rising edge the shared
// flag (warn or caution) becomes 1, on its clear test 0; between edges nothing is written.
struct EdgeLatch {
  Condition set;
  Condition clear;
  int32_t latch = 0;
};

// Runs the latches in their fixed order: each its set test, then its clear test.
void run_edge_latches(std::span<EdgeLatch> latches, const NamedVar& flag);
void reset_edge_latches(std::span<EdgeLatch> latches);

// The same two tests on a latch of the module's own that writes no shared flag (the rudder
// travel latch of the warning panels): set, then clear; between the two it keeps its value.
constexpr int32_t step_latch(int32_t latch, bool set, bool clear) {
  if (latch == 0 && set) latch = 1;
  if (latch == 1 && clear) latch = 0;
  return latch;
}

}  // namespace gauge
