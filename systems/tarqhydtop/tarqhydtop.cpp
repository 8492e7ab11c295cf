/*
 * Every update copies the bus and hydraulic pressure variables into one struct for the dials and
 * sets the panel lighting; a stateless helper gives the oil temperature reading.
 */
#include "tarqhydtop.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace hydtop {

using namespace gauge;

Copies copies{};

NamedVar lbus{pv::lbus};
NamedVar rbus{pv::rbus};
NamedVar lhydpress{pv::lhydpress};
NamedVar rhydpress{pv::rhydpress};
NamedVar emergdc{pv::emergdc};
NamedVar centerlights{pv::centerlights};

float oil_temperature(double rankine, bool powered, float top) {
  constexpr float kBottom = 20.0f;
  if (!powered) return kBottom;
  // 563.67 Rankine gives about 40; 518.67 gives 15 and so reads 20.
  const float celsius = static_cast<float>((rankine - 459.67 - 32.0) * 0.5555556);
  if (celsius < kBottom) return kBottom;
  return celsius > top ? top : celsius;
}

void update() {
  copies = {lbus.get(), rbus.get(), lhydpress.get(), rhydpress.get(), emergdc.get()};
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());
}

void power_up() { copies = {}; }

}  // namespace hydtop
