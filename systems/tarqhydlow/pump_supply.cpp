/*
 * Works out which source feeds each hydraulic side and moves the shared pressures one unit toward
 * the result. Sources are tried in falling order: own High, transfer from the other side's High,
 * own Low, transfer from the other side's Low. compute_supply keeps no state; the pressure
 * variables carry the ramp from update to update.
 */
#include "pump_supply.h"

#include "panel.h"

namespace hydraulics {

Supply compute_supply(const SupplyInputs& in, const SideTargets& left, const SideTargets& right) {
  Supply s{};
  // Any nonzero value cuts the side, so a handle value of 3 or 7 counts like 1.
  const bool left_ok = in.left_fire == 0 && in.left_failure == 0;
  const bool right_ok = in.right_fire == 0 && in.right_failure == 0;

  s.left_high = left_ok && in.left_turning && in.left_switch == PumpHigh;
  if (s.left_high) s.left_target = left.high;
  // AUX feeds the right side as High without the engine turning or its switch being on.
  s.right_high = right_ok && (in.aux_running || (in.right_turning && in.right_switch == PumpHigh));
  if (s.right_high) s.right_target = right.high;

  // Needs the other side on High and this one not, so both sides cannot transfer to each other.
  s.left_transfer = left_ok && !s.left_high && in.transfer == 1 && s.right_high;
  if (s.left_transfer) s.left_target = left.transfer;
  s.right_transfer = right_ok && !s.right_high && in.transfer == 1 && s.left_high;
  if (s.right_transfer) s.right_target = right.transfer;

  // Low yields to a High transfer: on the lower panel, left Low with right High and TRANS on gives
  // 23, not 15.
  s.left_low = left_ok && !s.left_high && in.left_turning && in.left_switch == PumpLow &&
               !s.left_transfer;
  if (s.left_low) s.left_target = left.low;
  s.right_low = right_ok && !s.right_high && !in.aux_running && in.right_turning &&
                in.right_switch == PumpLow && !s.right_transfer;
  if (s.right_low) s.right_target = right.low;

  // Last resort, fed by the other side's Low.
  s.left_transfer_low = left_ok && !s.left_high && !s.left_low && in.transfer == 1 &&
                        s.right_low && !s.right_high;
  if (s.left_transfer_low) s.left_target = left.transfer_low;
  s.right_transfer_low = right_ok && !s.right_high && !s.right_low && in.transfer == 1 &&
                         s.left_low && !s.left_high;
  if (s.right_transfer_low) s.right_target = right.transfer_low;

  // No supply, a handle out of its stowed position or a failure: nothing to build up to.
  if (in.left_fire == 1 || in.left_failure == 1 ||
      !(s.left_high || s.left_transfer || s.left_low || s.left_transfer_low))
    s.left_target = 0;
  if (in.right_fire == 1 || in.right_failure == 1 ||
      !(s.right_high || s.right_transfer || s.right_low || s.right_transfer_low))
    s.right_target = 0;
  return s;
}

void step_pressures(const Supply& supply, const gauge::NamedVar& lhydpress,
                    const gauge::NamedVar& rhydpress) {
  // Starts from the variable's present value, so two loaded panels push the same pressure in turn.
  lhydpress.set(gauge::slew(lhydpress.get(), supply.left_target, 1));
  rhydpress.set(gauge::slew(rhydpress.get(), supply.right_target, 1));
}

}  // namespace hydraulics
