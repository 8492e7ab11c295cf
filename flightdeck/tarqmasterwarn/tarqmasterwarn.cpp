// Master lights logic: the copies the lights read, power, and stickcancel on every update
// (powered or not); the clicks acknowledge a flag at once through its binding.
#include "tarqmasterwarn.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace masterwarn {

using namespace gauge;

NamedVar caution{pv::caution}, test{pv::test}, dim{pv::dim}, warn{pv::warn},
    stalltest{pv::stalltest}, stickcancel{pv::stickcancel}, windshear{pv::windshear};

Copies copies{};
int32_t pusher_cancel = 0;

void update() {
  copies.caution = caution.get();
  panel.dim = dim.get();
  panel.test = test.get();
  copies.warn = warn.get();
  copies.stalltest = stalltest.get();
  panel.tick = trunc_i32(sim(SimTickCount));

  panel.powered = powered_by(sim(SimBusVolts));

  stickcancel.set(pusher_cancel == 1 || windshear.get() == 1 ? 1 : 0);
}

void power_up() {
  copies = Copies{};
  pusher_cancel = 0;
}

// The light shows the click at the next update, when it takes its copy.
void acknowledge_caution() {
  caution.set(0);
}
void acknowledge_warning() {
  warn.set(0);
}

void toggle_pusher_cancel() {
  toggle(pusher_cancel);
}

}  // namespace masterwarn
