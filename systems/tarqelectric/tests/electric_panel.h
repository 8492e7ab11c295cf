// The electrical panel as its tests name it: mouse rectangles and elements by list index, the
// tokens it reads, and a fixture with the moves most tests make (power, an APU start).
#pragma once

#include <string>
#include <vector>

#include "module_test.h"

namespace host::electric_test {

inline constexpr const char* kPanel = "tarqelectric";
inline constexpr const char* kRecorder = "qa_vran_fdrentry";
inline constexpr const char* kClick = "sound\\wovran\\click.wav";
inline constexpr const char* kStartSound = "sound\\wovran\\apustart.wav";
inline constexpr const char* kRunSound = "sound\\wovran\\apurun.wav";
inline constexpr const char* kShutSound = "sound\\wovran\\apushut.wav";

// clang-format off
// Mouse rectangles, in list order.
enum Rect : size_t {
  kLoadUpper, kLoadLower, kMasterUpper, kMasterLower, kFire, kBatteryLower, kBatteryUpper,
  kApuBusL, kApuBusR, kExtBusL, kExtBusR, kAcTie, kDcTie, kSpare, kEmerPwr, kApuGen,
  kGenLLower, kGenRLower, kGenLUpper, kGenRUpper, kCsdTest, kMeterRight, kMeterLeft,
  kAgent1, kAgent2, kGuardL, kGuardR, kDisconnectL, kDisconnectR,
};

// Elements, in chain order.
enum Element : size_t {
  kBackground, kLighting,
  kApuLeftLight, kApuRightLight, kExtLeftLight, kExtRightLight, kApuGenLight, kExtPwrLight,
  kEmerPwrLight,
  kGenLSwitch, kGenRSwitch, kMasterSwitch, kLoadSelector, kBatterySwitch, kFireSwitch,
  kApuBusLSwitch, kApuBusRSwitch, kExtBusLSwitch, kExtBusRSwitch, kAcTieSwitch, kDcTieSwitch,
  kSpareSwitch, kEmerPwrSwitch, kApuGenSwitch, kCsdTestButton, kAgent1Push, kAgent2Push,
  kGuardLSwitch, kGuardRSwitch, kDisconnectLSwitch, kDisconnectRSwitch,
  kApuSpeed, kApuSecond, kApuTemperature, kMeterSelectorNeedle, kCsdOilL, kCsdOilR, kLoadL,
  kLoadR, kApuLoad, kDcL1, kDcL2, kDcR1, kDcR2, kAcMeter1, kAcMeter2, kDcMeter,
  kUpperLighting, kCsdLighting, kFirstPlacard, kFirstPlacardLighting,
  kElementCount = kFirstPlacard + 12,
};

// Simulator tokens the panel reads.
enum Token : int32_t {
  kTickCount = 1, kClockSecond = 5, kOnGround = 60, kGroundPermissive = 323,
  kEngine1Generator = 566, kEngine2Generator = 576, kEngine1N2 = 625, kEngine2N2 = 644,
  kBatteryVoltage = 752, kBusVolts = 753, kBatteryMaster = 759,
};

// clang-format on

inline constexpr uint32_t kKeyBatteryMasterToggle = 0x102c1;

// An APU start lasts this many updates from the second click on the lower part of the master:
// one update to begin, then A climbs 0.125 a step until it passes 103.
inline constexpr int kUpdatesToRun = 826;

class ElectricTest : public ModuleTest {
 protected:
  // Battery on, the main bus powered, on the ground.
  void power() {
    set_token(kBatteryMaster, 1);
    set_token(kBusVolts, 28);
    set_token(kBatteryVoltage, 24);
    set_token(kOnGround, 1);
  }
  // From OFF: two clicks down (RUN, START), then updates until the APU runs, then one frame.
  void run_apu() {
    click(kPanel, kMasterLower);
    click(kPanel, kMasterLower);
    update(kUpdatesToRun);
    sim.frame(module(kPanel));
  }
  // Element callbacks only: each element ramp takes one step per call.
  void frames(int n) {
    for (int i = 0; i < n; ++i) sim.frame(module(kPanel));
  }
  double element(size_t index) { return value(kPanel, index); }
  bool shows(size_t index) { return shown(kPanel, index); }
  bool lit_element(size_t index) { return lit(kPanel, index); }
  int clicks() { return plays(kPanel, kClick); }

  // GaugeSound calls of the panel for one alias (or one file played once) since the start.
  int sound_calls(SoundCall call, const std::string& alias) {
    int n = 0;
    for (const SoundRecord& s : sim.sound_events())
      n += s.module == kPanel && s.event.call == call && alias == s.event.alias;
    return n;
  }
};

}  // namespace host::electric_test
