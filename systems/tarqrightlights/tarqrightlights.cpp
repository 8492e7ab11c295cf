// Exterior light switch logic: the key events of the simulator's lights, the FLOOD LTS states
// and the POS/STROBE steps, which click only when they change it.
#include "tarqrightlights.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace rightlights {

using namespace gauge;

Switches switches;

NamedVar strobesw{pv::strobesw}, centerlights{pv::centerlights};

namespace {
constexpr int32_t kStrobeBoth = 2;
}  // namespace

void power_up() {
  switches = Switches{};
}

void update() {
  switches.strobesw = strobesw.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());
}

void anti_collision() {
  send_key(KeyAntiCollisionLightToggle, 0);
  click();
}

void flood_left() {
  toggle(switches.flood_left);
  click();
}

void flood_right() {
  toggle(switches.flood_right);
  click();
}

void wing_lights() {
  send_key(KeyWingLightToggle, 0);
  click();
}

void strobe_up() {
  const int32_t v = strobesw.get();
  if (v == 0) return;
  strobesw.set(v - 1);
  click();
}

void strobe_down() {
  const int32_t v = strobesw.get();
  if (v >= kStrobeBoth) return;
  strobesw.set(v + 1);
  click();
}

}  // namespace rightlights
