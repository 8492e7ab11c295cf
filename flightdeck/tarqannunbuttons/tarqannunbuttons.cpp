// Recall buttons logic: copies, the clearing of flash flags by shown categories, the all flag,
// and per category its show, hide and flash timers. All but the copies read the bindings, so
// each step sees what the one before it wrote.
#include "tarqannunbuttons.h"

#include "simulator_catalogue.h"

namespace annunbuttons {

using namespace gauge;

NamedVar door{pv::door}, elec{pv::elec}, doorflash{pv::doorflash}, test{pv::test}, dim{pv::dim},
    all{pv::all}, ice{pv::ice}, iceflash{pv::iceflash}, elecflash{pv::elecflash},
    ctrlflash{pv::ctrlflash}, ctrl{pv::ctrl}, misc{pv::misc}, miscflash{pv::miscflash},
    hydflash{pv::hydflash}, hyd{pv::hyd}, eng{pv::eng}, engflash{pv::engflash};

// Blink periods: 16 ticks (ELEC, ENG), 18 (CONT, HYD, DOOR), 20 (ICE, MISC).
CategoryState categories[kCategories] = {
    {door, doorflash, 18}, {ice, iceflash, 20}, {elec, elecflash, 16}, {ctrl, ctrlflash, 18},
    {misc, miscflash, 20}, {hyd, hydflash, 18}, {eng, engflash, 16},
};

TickDeadline all_rearm{Clock::Tick, 0};

namespace {

// The order in which shown categories clear the others' flash flags.
constexpr Category kClearingOrder[] = {kElec, kIce, kDoor, kCtrl, kMisc, kHyd, kEng};

bool any_shown() {
  for (const CategoryState& c : categories)
    if (c.shown.get() == 1) return true;
  return false;
}

}  // namespace

void update() {
  panel.dim = dim.get();
  panel.test = test.get();
  for (CategoryState& c : categories) {
    c.shown_copy = c.shown.get();
    c.flash_copy = c.flash.get();
  }
  const int32_t t = trunc_i32(sim(SimTickCount));
  panel.tick = t;
  panel.powered = powered_by(sim(SimBusVolts));

  for (Category shown : kClearingOrder) {
    if (categories[shown].shown.get() != 1) continue;
    for (int other = 0; other < kCategories; ++other)
      if (other != shown) categories[other].flash.set(0);
  }

  // all drops while a category is shown and comes back 20 ticks after none is. The re-arm set
  // on the update after a click comes due one update after the category comes on, so all is 1
  // for that one update.
  if (all.get() == 1 && any_shown()) all.set(0);
  if (all.get() == 0 && all_rearm.idle() && !any_shown())
    all_rearm.set(saturating_add(t, kAllRearmTicks));
  if (t != 0 && all_rearm.fires(t)) all.set(1);

  // Only the show and re-arm timers skip a tick of 0; the hide and flash timers, idle at 0,
  // clear their flags at a tick of 0.
  for (CategoryState& c : categories) {
    if (t != 0 && c.on.fires(t)) c.shown.set(1);
    if (c.off.fires(t)) c.shown.set(0);
    // The flash deadline starts once and is not moved by the flag being set again.
    if (c.flash.get() == 1 && c.flash_end.idle()) c.flash_end.set(saturating_add(t, kFlashTicks));
    if (c.flash_end.fires(t)) c.flash.set(0);
  }
}

void power_up() {
  for (CategoryState& c : categories) {
    c.shown_copy = 0;
    c.flash_copy = 0;
    c.on.reset();
    c.off.reset();
    c.flash_end.reset();
  }
  all_rearm.reset();
  elecflash.set(0);
}

// From the tick of the latest update; a second click moves both deadlines.
void recall(Category category) {
  all.set(0);
  categories[category].on.set(saturating_add(panel.tick, kShowAfterTicks));
  categories[category].off.set(saturating_add(panel.tick, kHideAfterTicks));
}

}  // namespace annunbuttons
