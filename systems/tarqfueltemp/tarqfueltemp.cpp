// Fuel temperature indicator logic: the copies, the panel lights and the powered needles.
#include "tarqfueltemp.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace fueltemp {

using namespace gauge;

Copies copies{};

NamedVar ldcbus{pv::ldcbus};
NamedVar rdcbus{pv::rdcbus};
NamedVar centerlights{pv::centerlights};
NamedVar lfueltemp{pv::lfueltemp};
NamedVar rfueltemp{pv::rfueltemp};

void update() {
  copies = {ldcbus.get(), rdcbus.get(), centerlights.get(), lfueltemp.get(), rfueltemp.get()};
  panel.lights_on = panel_lights_on(sim(SimBusVolts), copies.centerlights);
}

void power_up() {
  copies = Copies{};
}

double left_needle_c() {
  return bus_on(copies.ldcbus) ? copies.lfueltemp : kRestC;
}
double right_needle_c() {
  return bus_on(copies.rdcbus) ? copies.rfueltemp : kRestC;
}

}  // namespace fueltemp
