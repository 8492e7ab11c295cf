// Fuel pump switch panel logic: the switch toggles and the engine 1 selector events, which go
// out on every update while their conditions hold, so the last one of an update decides.
#include "qa_vran_fuelpumps.h"

#include "simulator_catalogue.h"

namespace fuelpumps {

using namespace gauge;

int32_t switches[kPumpCount] = {};
int32_t lights_copy = 0;

NamedVar ohpanel{pv::ohpanel};

namespace {

bool on(Pump p) {
  return switches[p] == 1;
}
bool off(Pump p) {
  return switches[p] == 0;
}

}  // namespace

void update() {
  const double q = sim(SimFuelQuantityCenter);

  // 1.
  lights_copy = ohpanel.get();

  // 2. C: a centre switch on; OK: no centre switch on, or one on with the centre tank empty.
  const bool centre = on(kCtrFwd) || on(kCtrAft);
  const bool ok = !centre || q == 0;
  const bool left = on(kLeftFwd) || on(kLeftAft);
  const bool right = on(kRightFwd) || on(kRightAft);

  // 3. Centre fuel with a centre pump.
  if (centre && q > 0) send_key(KeyFuelSelector1Center, 0);
  // 4, 5. A side with a pump on while the other side has a pump off.
  if (left && (off(kRightAft) || off(kRightFwd)) && ok) send_key(KeyFuelSelector1Left, 0);
  if (right && (off(kLeftFwd) || off(kLeftAft)) && ok) send_key(KeyFuelSelector1Right, 0);
  // 6. Both sides.
  if (right && left && ok) send_key(KeyFuelSelector1All, 0);
  // 7. No side pump: all tanks, then the centre tank while it holds fuel and no centre pump.
  if (!left && !right) {
    if (ok) send_key(KeyFuelSelector1All, 0);
    if (off(kCtrAft) && off(kCtrFwd) && q > 0) send_key(KeyFuelSelector1Center, 0);
  }
}

void power_up() {
  for (int32_t& s : switches) s = 0;
  ohpanel.set(0);  // the panel starts unlit
  lights_copy = 0;
}

void switch_click(Pump pump) {
  switches[pump] = switches[pump] == 0 ? 1 : 0;
}

}  // namespace fuelpumps
