// VSI logic: the power copy at each update, and what the scale, needle and V/S FAIL show.
#include "tarqvsi.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace vsi {

using namespace gauge;

int32_t emergac_copy = 0;
NamedVar emergac{pv::emergac};

void update() {
  emergac_copy = emergac.get();
}
void power_up() {
  emergac_copy = 0;
}

bool powered() {
  return bus_on(emergac_copy);
}
bool failed() {
  return sim(SimVsiFailureA) != 0.0 || sim(SimVsiFailureB) != 0.0;
}

double needle_fpm(double vertical_speed_fps) {
  const double fpm = vertical_speed_fps * 60.0;
  return fpm < -kLimitFpm ? -kLimitFpm : (fpm > kLimitFpm ? kLimitFpm : fpm);
}

}  // namespace vsi
