// Electromechanical clock logic: the copies and the chronograph at each update, and the CHR
// button, which steps the chronograph only while the clock is enabled.
#include "tarqclocksteam.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace steamclock {

using namespace gauge;

clocks::Chronograph chrono;
int32_t clock_copy = 0;

NamedVar clock_enable{pv::clock};
NamedVar leftlights{pv::leftlights};
NamedVar emergac{pv::emergac};  // bound and copied; nothing here depends on it

namespace {
int32_t emergac_copy = 0;
}  // namespace

void update() {
  clock_copy = clock_enable.get();
  emergac_copy = emergac.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), leftlights.get());
  chrono.update(sim(SimTimeSeconds));
}

void power_up() {
  chrono = clocks::Chronograph{};
  clock_copy = 0;
  emergac_copy = 0;
}

void chr_press() {
  if (clock_copy == 1) chrono.press(sim(SimTimeSeconds));
  click();  // in any case
}

bool face_shown() {
  return clock_copy == 1;
}
bool lit_face_shown() {
  return clock_copy == 1 && panel.lights_on == 1;
}

}  // namespace steamclock
