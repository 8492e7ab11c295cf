// Overhead warning panel logic: power, the copies the lights read, the rudder travel latch and
// the edge latches on warn (cabin altitude, AC and DC emergency buses, fire loop, in that order).
#include "tarqwarnpanel.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace warnpanel {

using namespace gauge;

NamedVar test{pv::test}, dim{pv::dim}, emergac{pv::emergac}, emergdc{pv::emergdc},
    cabinalt{pv::cabinalt}, airfoil{pv::airfoil}, tailice{pv::tailice}, lfuelheat{pv::lfuelheat},
    rfuelheat{pv::rfuelheat}, warn{pv::warn}, cargotest{pv::cargotest}, attmode{pv::attmode},
    attmode2{pv::attmode2}, fireloop{pv::fireloop}, printer{pv::printer};

Copies copies{};
int32_t rudder_travel = 0;

namespace {

// The cabin altitude and fire loop latches watch the copies; the emergency bus latches read
// their bindings.
EdgeLatch warn_latches[] = {
    {[] { return copies.cabinalt > kCabinAltitudeWarnAboveFt; },
     [] { return copies.cabinalt <= kCabinAltitudeClearAtOrBelowFt; }},
    {[] { return emergac.get() == 0; }, [] { return emergac.get() == 1; }},
    {[] { return emergdc.get() == 0; }, [] { return emergdc.get() == 1; }},
    {[] { return copies.fireloop == 1; }, [] { return copies.fireloop == 0; }},
};

}  // namespace

void update() {
  panel.powered = powered_by(sim(SimBusVolts));

  panel.test = test.get();
  panel.dim = dim.get();
  copies = Copies{
      .emergac = emergac.get(),
      .emergdc = emergdc.get(),
      .cabinalt = cabinalt.get(),
      .airfoil = airfoil.get(),
      .tailice = tailice.get(),
      .lfuelheat = lfuelheat.get(),
      .rfuelheat = rfuelheat.get(),
      .cargotest = cargotest.get(),
      .attmode = attmode.get(),
      .attmode2 = attmode2.get(),
      .fireloop = fireloop.get(),
      .printer = printer.get(),
  };

  const double airspeed_kt = sim(SimAirspeed);
  const bool slow = airspeed_kt < kRudderTravelBelowKt;
  const bool fast = airspeed_kt > kRudderTravelClearAboveKt;
  rudder_travel = step_latch(rudder_travel, slow, fast);

  run_edge_latches(warn_latches, warn);
}

void power_up() {
  copies = Copies{};
  rudder_travel = 0;
  reset_edge_latches(warn_latches);
}

}  // namespace warnpanel
