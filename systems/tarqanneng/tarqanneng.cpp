// Engine annunciator logic: copies, the combined oil and inlet pressure conditions, and the
// caution edges in their watch order (which is not the drawing order: the last edge of an
// update decides caution).
#include "tarqanneng.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace anneng {

using namespace gauge;

State state;

NamedVar lfuelheat{pv::lfuelheat}, rfuelheat{pv::rfuelheat}, engsync{pv::engsync},
    artinop{pv::artinop}, loillow{pv::loillow}, roillow{pv::roillow}, bothoillow{pv::bothoillow},
    lpresslow{pv::lpresslow}, rpresslow{pv::rpresslow}, bothpresslow{pv::bothpresslow},
    dim{pv::dim}, test{pv::test}, ohlights{pv::ohlights}, caution{pv::caution};

namespace {

template <int32_t State::*Flag, int32_t Value>
bool flag_is() {
  return state.*Flag == Value;
}
template <SimToken Starter, int Value>
bool starter_is() {
  return sim(Starter) == Value;
}

// On at 1, off at 0: a value between changes nothing.
EdgeLatch cautions[] = {
    {&flag_is<&State::engsync, 1>, &flag_is<&State::engsync, 0>},
    {&starter_is<SimEngine1Starter, 1>, &starter_is<SimEngine1Starter, 0>},
    {&starter_is<SimEngine2Starter, 1>, &starter_is<SimEngine2Starter, 0>},
    {&flag_is<&State::left_oil_low, 1>, &flag_is<&State::left_oil_low, 0>},
    {&flag_is<&State::right_oil_low, 1>, &flag_is<&State::right_oil_low, 0>},
    {&flag_is<&State::left_inlet_low, 1>, &flag_is<&State::left_inlet_low, 0>},
    {&flag_is<&State::right_inlet_low, 1>, &flag_is<&State::right_inlet_low, 0>},
    {&flag_is<&State::artinop, 1>, &flag_is<&State::artinop, 0>},
};

int32_t either(int32_t side, int32_t both) {
  return side == 1 || both == 1 ? 1 : 0;
}

}  // namespace

void power_up() {
  state = State{};
  reset_edge_latches(cautions);
}

void update() {
  const double volts = sim(SimBusVolts);
  panel.powered = powered_by(volts);
  panel.lights_on = panel_lights_on(volts, ohlights.get());
  panel.test = test.get();
  panel.dim = dim.get();

  State& s = state;
  s.lfuelheat = lfuelheat.get();
  s.rfuelheat = rfuelheat.get();
  s.engsync = engsync.get();
  s.artinop = artinop.get();
  const int32_t both_oil = bothoillow.get(), both_inlet = bothpresslow.get();
  s.left_oil_low = either(loillow.get(), both_oil);
  s.right_oil_low = either(roillow.get(), both_oil);
  s.left_inlet_low = either(lpresslow.get(), both_inlet);
  s.right_inlet_low = either(rpresslow.get(), both_inlet);

  run_edge_latches(cautions, caution);
}

}  // namespace anneng
