// The gear lights' records: each build's element chain, the one mouse rectangle over the leg
// lights, tokens and bindings. No panel lighting, no sound.
#include <array>

#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqgearlights.h"

namespace gearlights {
namespace {

using namespace gauge;

// Bitmap ids (each build's art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpGreenLeft = 0x200,
  kBmpGreenRight = 0x300,
  kBmpGreenNose = 0x400,
  kBmpDoorOpen = 0x500,
  kBmpRedLeft = 0x600,
  kBmpRedRight = 0x700,
  kBmpRedNose = 0x800,
  kBmpTestRight = 0x900,  // tarqgearlightsb
  kBmpTestNose = 0xa00,
  kBmpTestLeft = 0xb00,
};

bool down(SimToken leg) {
  return sim(leg) > kDownAbove;
}
bool disagrees(SimToken leg) {
  return sim(SimGearHandle) != sim(leg);
}

// A light that the lamp test does not reach: shown while powered and its condition holds.
double indicator_state(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!(panel.powered == 1 && e.row().condition()));
  return picture(panel.dim, e.row().pictures);
}
constexpr ElementRow indicator(uint32_t id, Point at, Condition condition) {
  ElementRow r = annunciator(id, at, condition);
  r.handlers = {&indicator_state, nullptr, nullptr};
  return r;
}

// Columns LEFT, NOSE, RIGHT; reds above greens; GEAR DOOR OPEN below; the test pictures of
// tarqgearlightsb under it.
constexpr int kLeftX = 8, kNoseX = 68, kRightX = 128;
constexpr int kRedY = 8, kGreenY = 36, kDoorY = 66, kTestY = 94;

constexpr ElementRow green(uint32_t id, int x, Condition down_condition) {
  return annunciator(id, {x, kGreenY}, down_condition);
}
constexpr ElementRow red(uint32_t id, int x, Condition disagreement) {
  return kRedTakesLampTest ? annunciator(id, {x, kRedY}, disagreement)
                           : indicator(id, {x, kRedY}, disagreement);
}

constexpr ElementRow kGreenLeft =
    green(kBmpGreenLeft, kLeftX, [] { return down(SimGearLeftPosition); });
constexpr ElementRow kGreenRight =
    green(kBmpGreenRight, kRightX, [] { return down(SimGearRightPosition); });
constexpr ElementRow kGreenNose =
    green(kBmpGreenNose, kNoseX, [] { return down(SimGearNosePosition); });
constexpr ElementRow kRedLeft =
    red(kBmpRedLeft, kLeftX, [] { return disagrees(SimGearLeftPosition); });
constexpr ElementRow kRedRight =
    red(kBmpRedRight, kRightX, [] { return disagrees(SimGearRightPosition); });
constexpr ElementRow kRedNose =
    red(kBmpRedNose, kNoseX, [] { return disagrees(SimGearNosePosition); });
constexpr ElementRow kDoorOpen = annunciator(
    kBmpDoorOpen, {kLeftX, kDoorY}, [] { return door_transit == 1 || hydraulic_loss == 1; });

// Chain orders of the two builds.
constexpr ElementRow kElementsA[] = {
    static_image(kBmpBackground),
    kGreenLeft,
    kGreenRight,
    kGreenNose,
    kDoorOpen,
    kRedLeft,
    kRedRight,
    kRedNose,
};
constexpr ElementRow kElementsB[] = {
    static_image(kBmpBackground),
    kDoorOpen,
    kRedLeft,
    kRedRight,
    kRedNose,
    kGreenLeft,
    kGreenRight,
    kGreenNose,
    annunciator(kBmpTestRight, {kRightX, kTestY}, nullptr),  // lamp test only
    annunciator(kBmpTestNose, {kNoseX, kTestY}, nullptr),
    annunciator(kBmpTestLeft, {kLeftX, kTestY}, nullptr),
};
constexpr std::span<const ElementRow> kElements =
    kVariantB ? std::span<const ElementRow>(kElementsB) : std::span<const ElementRow>(kElementsA);

// One rectangle over the six leg lights: the gear handle.
constexpr MouseRow kMouse[] = {
    {kLeftX, kRedY, kRightX + 56 - kLeftX, kGreenY + 24 - kRedY, CursorToggle, MouseClick,
     [](const MouseEvent&) { gear_handle(); }},
};

// Token 773 is refreshed with the others; its value is not used.
constexpr SimToken kTokens[] = {
    SimGearLightsUnused773, SimGearLeftPosition, SimGearRightPosition, SimGearNosePosition,
    SimGearHandle,          SimTickCount,        SimOnGround,          SimBusVolts};

NamedVar* const kBindings[] = {&dim, &test, &rhydpress};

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

}  // namespace gearlights

GAUGE_MODULE(gearlights::kModule)
