// Recorder entry panel logic: the selector and digit steps, the TEST and EVENT presses with
// their deadlines on the tick clock, and the update that ends them.
#include "qa_vran_fdrentry.h"

#include "gauge_module.h"
#include "panel.h"
#include "simulator_catalogue.h"

namespace fdrentry {

using namespace gauge;

Registered vars{};
int32_t lights_copy = 0;

NamedVar ohpanel{pv::ohpanel};

namespace {

TickDeadline test_deadline{Clock::Tick, 0};
TickDeadline event_deadline{Clock::Tick, 0};

// The tick refreshed at the last update: the presses start their deadlines from it.
double last_tick() { return sim(SimTickCount); }

// The selector and the wheels compare as unsigned: an outside value below 0 is never raised,
// and a down click lowers it further, down to the int32 minimum.
void step_unsigned_up(int32_t& value, uint32_t top) {
  if (static_cast<uint32_t>(value) <= top - 1) ++value;
}
void step_down_unless_zero(int32_t& value) {
  if (value != 0) value = saturating_add(value, -1);
}

}  // namespace

void mode_up() { step_unsigned_up(vars.fdrmode, 2); }
void mode_down() { step_down_unless_zero(vars.fdrmode); }
void digit_up(int digit) { step_unsigned_up(vars.digits[digit], 9); }
void digit_down(int digit) { step_down_unless_zero(vars.digits[digit]); }

void test_press() {
  if (vars.test != 0) return;
  test_deadline.start(last_tick(), 3.6);
  vars.test = 1;
}

void event_press() {
  if (vars.evnt != 0) return;
  event_deadline.start(last_tick(), 3.6);
  test_deadline.start(last_tick(), 90);  // replaces a deadline of an earlier TEST press
  vars.evnt = 1;
  vars.test = 1;
}

void update() {
  const double t = sim(SimTickCount);
  if (test_deadline.due(t) && vars.test == 1) vars.test = 0;
  if (event_deadline.due(t) && vars.evnt == 1) vars.evnt = 0;
  lights_copy = ohpanel.get();
}

void power_up() {
  vars = Registered{};
  test_deadline.set(0);
  event_deadline.set(0);
  lights_copy = 0;
  ohpanel.set(0);  // the panel starts unlit
}

}  // namespace fdrentry
