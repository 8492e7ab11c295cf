// Gear lights logic: the door-transit flag and its timer on the left gear, the power threshold
// of the build, and the hydraulic-loss flag on the ground, in that order.
#include "tarqgearlights.h"

#include "simulator_catalogue.h"

namespace gearlights {

using namespace gauge;

NamedVar dim{pv::dim}, test{pv::test}, rhydpress{pv::rhydpress};

int32_t door_transit = 0;
TickDeadline door_transit_end{Clock::Tick};
int32_t hydraulic_loss = 0;
TickDeadline hydraulic_loss_start{Clock::Tick, 0};

void update() {
  panel.test = test.get();
  panel.dim = dim.get();
  const double tick = sim(SimTickCount);

  // Door transit. Without pressure above 5 the timer neither starts nor clears the flag; at 4
  // or less a pending one is cancelled.
  if (rhydpress.get() <= kDoorTimerCancelAtOrBelow) door_transit_end.reset();
  if (sim(SimGearHandle) != sim(SimGearLeftPosition)) {
    door_transit = 1;
  } else if (door_transit == 1 && door_transit_end.idle() &&
             rhydpress.get() > kDoorTimerNeedsPressureAbove) {
    door_transit_end.start(tick, kDoorOpenAfterGearTicks);
  }
  // A deadline that comes due at a pressure of exactly 5 goes idle without clearing the flag,
  // so the timer above starts again once the pressure is back above 5.
  if (door_transit_end.fires(tick) && rhydpress.get() > kDoorTimerNeedsPressureAbove)
    door_transit = 0;

  panel.powered = powered_by(sim(SimBusVolts), kPoweredAboveVolts);

  // Hydraulic loss on the ground. Once started, the timer runs out whatever the pressure does.
  // It starts on the ground (SimOnGround 1) and clears in the air (SimOnGround 0).
  const double on_ground = sim(SimOnGround);
  if (on_ground == 1.0 && rhydpress.get() <= kHydraulicLossAtOrBelow && hydraulic_loss_start.idle())
    hydraulic_loss_start.start(tick, kHydraulicLossAfterTicks);
  if (hydraulic_loss_start.fires_when_set(tick)) hydraulic_loss = 1;
  if (hydraulic_loss == 1 && (on_ground == 0.0 || rhydpress.get() > kHydraulicLossClearAbove)) {
    hydraulic_loss = 0;
    hydraulic_loss_start.reset();
  }
}

void power_up() {
  door_transit = 0;
  door_transit_end.reset();
  hydraulic_loss = 0;
  hydraulic_loss_start.reset();
}

// The pressure test reads rhydpress as unsigned, so a negative value counts as pressure.
void gear_handle() {
  if (static_cast<uint32_t>(rhydpress.get()) > static_cast<uint32_t>(kClickNeedsPressureAbove))
    send_key(KeyGearToggle, 0);
}

}  // namespace gearlights
