// Miscellaneous annunciator panel logic: power and copies, then the build's latches in their
// fixed order (tarqannmisc1c: three on warn, two on caution, the windshear lamp, the fire loop
// on warn; the annmisc2 builds: the rudder travel latch, then six on caution).
#include "tarqannmisc1c.h"

#include "simulator_catalogue.h"

namespace annmisc {

using namespace gauge;

NamedVar test{pv::test}, dim{pv::dim}, emergac{pv::emergac}, emergdc{pv::emergdc},
    cabinalt{pv::cabinalt}, yawoff{pv::yawoff}, gpwsfail{pv::gpwsfail}, caution{pv::caution},
    windshear{pv::windshear}, fireloop{pv::fireloop}, warn{pv::warn}, machtrim{pv::machtrim},
    apuoil{pv::apuoil}, radiofan{pv::radiofan}, fltrecordoff{pv::fltrecordoff},
    stickcancel{pv::stickcancel}, attmode{pv::attmode}, attmode2{pv::attmode2};

Copies copies{};
TickDeadline windshear_lamp{Clock::Second};
int32_t rudder_travel = 0;

namespace {

// tarqannmisc1c. Cabin altitude is watched on its copy; the buses, GPWS and yaw damper through
// their bindings.
EdgeLatch misc1_warn_latches[] = {
    {[] { return copies.cabinalt > kCabinAltitudeWarnAboveFt; },
     [] { return copies.cabinalt <= kCabinAltitudeClearAtOrBelowFt; }},
    {[] { return emergac.get() == 0; }, [] { return emergac.get() == 1; }},
    {[] { return emergdc.get() == 0; }, [] { return emergdc.get() == 1; }},
};
EdgeLatch misc1_caution_latches[] = {
    {[] { return gpwsfail.get() == 1; }, [] { return gpwsfail.get() == 0; }},
    {[] { return yawoff.get() == 1; }, [] { return yawoff.get() == 0; }},
};
// The fire loop on its copy, after the windshear lamp.
EdgeLatch misc1_fire_latch[] = {
    {[] { return copies.fireloop == 1; }, [] { return copies.fireloop == 0; }},
};

// tarqannmisc2c and tarqannmisc2cgps: five through their bindings, the fire loop on its copy.
// A radio fan that is not running (0) is the watched condition.
EdgeLatch misc2_caution_latches[] = {
    {[] { return machtrim.get() == 1; }, [] { return machtrim.get() == 0; }},
    {[] { return apuoil.get() == 1; }, [] { return apuoil.get() == 0; }},
    {[] { return radiofan.get() == 0; }, [] { return radiofan.get() == 1; }},
    {[] { return fltrecordoff.get() == 1; }, [] { return fltrecordoff.get() == 0; }},
    {[] { return stickcancel.get() == 1; }, [] { return stickcancel.get() == 0; }},
    {[] { return copies.fireloop == 1; }, [] { return copies.fireloop == 0; }},
};

void update_misc1() {
  copies.emergac = emergac.get();
  copies.emergdc = emergdc.get();
  copies.cabinalt = cabinalt.get();
  copies.yawoff = yawoff.get();
  copies.gpwsfail = gpwsfail.get();
  copies.fireloop = fireloop.get();

  run_edge_latches(misc1_warn_latches, warn);
  run_edge_latches(misc1_caution_latches, caution);

  // Restarted on every update while windshear holds; goes idle when the second shows it.
  const double second = sim(SimClockSecond);
  if (windshear.get() == 1) windshear_lamp.start(second, kWindshearLampSeconds);
  windshear_lamp.fires(second);

  run_edge_latches(misc1_fire_latch, warn);
}

void update_misc2() {
  copies.machtrim = machtrim.get();
  copies.apuoil = apuoil.get();
  copies.radiofan = radiofan.get();
  copies.fltrecordoff = fltrecordoff.get();
  copies.stickcancel = stickcancel.get();
  copies.fireloop = fireloop.get();
  copies.attmode = attmode.get();
  copies.attmode2 = attmode2.get();

  const double airspeed_kt = sim(SimAirspeed);
  const bool slow = airspeed_kt < kRudderTravelBelowKt;
  const bool fast = airspeed_kt > kRudderTravelClearAboveKt;
  rudder_travel = step_latch(rudder_travel, slow, fast);

  run_edge_latches(misc2_caution_latches, caution);
}

}  // namespace

void update() {
  panel.powered = powered_by(sim(SimBusVolts));
  panel.test = test.get();
  panel.dim = dim.get();
  if constexpr (kMisc1) {
    update_misc1();
  } else {
    update_misc2();
  }
}

void power_up() {
  copies = Copies{};
  windshear_lamp.reset();
  rudder_travel = 0;
  reset_edge_latches(misc1_warn_latches);
  reset_edge_latches(misc1_caution_latches);
  reset_edge_latches(misc1_fire_latch);
  reset_edge_latches(misc2_caution_latches);
}

}  // namespace annmisc
