// Ground proximity warning switches on the overhead: the guarded GRD PROX WARN switch with its
// GPWS test, the WNDSHR TEST button, and the ENG SYNC, CADC and FD CMD selectors. Publishes
// engsync, gpwsfail, windshear, gpwstest, flapovrdb, and steps cadcswitch and fdswitch.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace gpwsswitch {

// GRD PROX WARN positions.
enum GpwsSwitch : int32_t { kNorm = 0, kTest = 1, kOvrd = 2 };
// ENG SYNC selector positions.
enum EngSync : int32_t { kSyncN1 = 0, kSyncOff = 1, kSyncN2 = 2 };

struct State {
  int32_t eng_sync;       // EngSync
  int32_t guard_open;     // guard of GRD PROX WARN: 0 closed, 1 open
  int32_t gpws_switch;    // GpwsSwitch
  int32_t wndshr_button;  // WNDSHR TEST button picture: 1 pressed
  // Copies of the two selectors' named variables, which their needles show.
  int32_t cadc_copy, fd_copy;
};
extern State state;

// Tick timers, idle 0.
extern gauge::TickDeadline gpws_test_end, test_spring_back, windshear_end, wndshr_button_end;

inline constexpr double kGpwsTestTicks = 64;
inline constexpr double kSpringBackTicks = 9;
inline constexpr double kWindshearTicks = 144;
inline constexpr double kButtonTicks = 25;
inline constexpr int32_t kSelectorTop =
    2;  // cadcswitch, fdswitch: 0 BOTH ON 1, 1 NORM, 2 BOTH ON 2
inline constexpr double kGearDownAbove = 16000;

inline constexpr const char* kGpwsTestSound = "sound\\wovran\\gpwstest.wav";
inline constexpr const char* kWindshearSound = "sound\\wovran\\windshew.wav";

extern gauge::NamedVar engsync, ohlights, windshear, cadcswitch, fdswitch, gpwsfail, gpwstest,
    flapovrdb, gpwscb;

void update();
void power_up();

// Mouse actions.
void guard();
void grd_prox_lower();
void grd_prox_upper();
void wndshr_test();
void eng_sync_right();
void eng_sync_left();
void selector_right(gauge::NamedVar& selector);
void selector_left(gauge::NamedVar& selector);

}  // namespace gpwsswitch
