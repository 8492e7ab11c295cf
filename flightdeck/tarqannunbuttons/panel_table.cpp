// The recall buttons' records: eight two-picture lights after the background, a mouse
// rectangle over each category light, tokens and bindings. No panel lighting, no sound.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqannunbuttons.h"

namespace annunbuttons {
namespace {

using namespace gauge;

// Bitmap ids (art.txt), in chain order.
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpDoor = 0x200,
  kBmpIce = 0x300,
  kBmpElec = 0x400,
  kBmpCtrl = 0x500,
  kBmpMisc = 0x600,
  kBmpMon = 0x700,
  kBmpHyd = 0x800,
  kBmpEng = 0x900,
};

// A category light: shown, or its flash flag in the lit half of its blink period (the lamp
// test comes from the annunciator pattern). DOOR also shows an open door.
template <Category C>
bool category_lit() {
  const CategoryState& c = categories[C];
  if (c.shown_copy == 1 || (c.flash_copy == 1 && blink_phase(panel.tick, c.blink_ticks)))
    return true;
  if constexpr (C == kDoor) return sim(SimDoorOpenA) > 0 || sim(SimDoorOpenB) == 1.0;
  return false;
}

// One row of eight buttons, in chain order.
constexpr Point button_at(int slot) {
  return {6 + 50 * slot, 6};
}
constexpr int kMonSlot = 5;
template <Category C>
constexpr ElementRow button(uint32_t id, int slot) {
  return annunciator(id, button_at(slot), &category_lit<C>);
}

// Chain order: DOOR, ICE, ELEC, CONT, MISC, MON, HYD, ENG.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    button<kDoor>(kBmpDoor, 0),
    button<kIce>(kBmpIce, 1),
    button<kElec>(kBmpElec, 2),
    button<kCtrl>(kBmpCtrl, 3),
    button<kMisc>(kBmpMisc, 4),
    annunciator(kBmpMon, button_at(kMonSlot), nullptr),  // lamp test only
    button<kHyd>(kBmpHyd, 6),
    button<kEng>(kBmpEng, 7),
};

template <Category C>
constexpr MouseRow recall_area(int slot) {
  return {button_at(slot).x,
          button_at(slot).y,
          46,
          30,
          CursorToggle,
          MouseClick,
          [](const MouseEvent&) { recall(C); }};
}

// The category lights in chain order, MON left out.
constexpr MouseRow kMouse[] = {
    recall_area<kDoor>(0), recall_area<kIce>(1), recall_area<kElec>(2), recall_area<kCtrl>(3),
    recall_area<kMisc>(4), recall_area<kHyd>(6), recall_area<kEng>(7),
};

constexpr SimToken kTokens[] = {SimBusVolts, SimTickCount, SimDoorOpenA, SimDoorOpenB};

NamedVar* const kBindings[] = {&door,      &elec,     &doorflash, &test,      &dim,     &all,
                               &ice,       &iceflash, &elecflash, &ctrlflash, &ctrl,    &misc,
                               &miscflash, &hydflash, &hyd,       &eng,       &engflash};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace annunbuttons

GAUGE_MODULE(annunbuttons::kModule)
