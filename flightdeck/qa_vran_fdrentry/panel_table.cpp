// The recorder entry panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "qa_vran_fdrentry.h"
#include "simulator_catalogue.h"

namespace fdrentry {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpModeSelector = 0x300,
  kBmpEventLamp = 0x400,
  kBmpTestLamp = 0x500,
  kBmpDigit = 0x600,  // one bitmap set shared by the seven wheels
};

// The selector, lamps and wheels show their variable read as unsigned.
double unsigned_picture(ElementRef& e, int32_t value) {
  return picture_unsigned(static_cast<uint32_t>(value), e.row().pictures);
}

double mode_selector(ElementRef& e) { return unsigned_picture(e, vars.fdrmode); }

double event_lamp(ElementRef& e) {
  e.set_lit(true);
  return unsigned_picture(e, vars.evnt);
}

double test_lamp(ElementRef& e) {
  e.set_lit(true);
  return unsigned_picture(e, vars.test);
}

double digit_wheel(ElementRef& e) {
  e.set_lit(lights_copy == 1);
  return unsigned_picture(e, vars.digits[e.row().parameter]);
}

constexpr ElementRow wheel(int digit) {
  ElementRow r = icon(kBmpDigit, {150 + 22 * digit, 30}, 10, &digit_wheel);
  r.parameter = digit;
  return r;
}

// Chain order: background, lighting, mode selector, EVENT lamp, TEST lamp, wheels a to g.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    ohpanel_lighting(kBmpLighting, &lights_copy),
    icon(kBmpModeSelector, {10, 30}, 3, &mode_selector),
    icon(kBmpEventLamp, {100, 30}, 2, &event_lamp),
    icon(kBmpTestLamp, {60, 30}, 2, &test_lamp),
    wheel(0), wheel(1), wheel(2), wheel(3), wheel(4), wheel(5), wheel(6),
};

template <int D>
void wheel_up(const MouseEvent&) {
  digit_up(D);
}
template <int D>
void wheel_down(const MouseEvent&) {
  digit_down(D);
}

constexpr MouseRow wheel_up_area(int digit, MouseHandler h) {
  return {150 + 22 * digit, 45, 20, 15, CursorIncrease, MouseClick, h};
}
constexpr MouseRow wheel_down_area(int digit, MouseHandler h) {
  return {150 + 22 * digit, 30, 20, 15, CursorDecrease, MouseClick, h};
}

// Mode right half (up), left half (down), TEST, EVENT, then per wheel its lower area (up) and
// its upper area (down).
constexpr MouseRow kMouse[] = {
    {30, 30, 20, 40, CursorIncrease, MouseClick, [](const MouseEvent&) { mode_up(); }},
    {10, 30, 20, 40, CursorDecrease, MouseClick, [](const MouseEvent&) { mode_down(); }},
    {60, 30, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { test_press(); }},
    {100, 30, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { event_press(); }},
    wheel_up_area(0, &wheel_up<0>), wheel_down_area(0, &wheel_down<0>),
    wheel_up_area(1, &wheel_up<1>), wheel_down_area(1, &wheel_down<1>),
    wheel_up_area(2, &wheel_up<2>), wheel_down_area(2, &wheel_down<2>),
    wheel_up_area(3, &wheel_up<3>), wheel_down_area(3, &wheel_down<3>),
    wheel_up_area(4, &wheel_up<4>), wheel_down_area(4, &wheel_down<4>),
    wheel_up_area(5, &wheel_up<5>), wheel_down_area(5, &wheel_down<5>),
    wheel_up_area(6, &wheel_up<6>), wheel_down_area(6, &wheel_down<6>),
};

constexpr SimToken kTokens[] = {SimTickCount};

NamedVar* const kBindings[] = {&ohpanel};

constexpr OwnVariable kRegistered[] = {
    {pv::fdrmode.name, &vars.fdrmode}, {pv::test.name, &vars.test},
    {pv::evnt.name, &vars.evnt},       {pv::a.name, &vars.digits[0]},
    {pv::b.name, &vars.digits[1]},     {pv::c.name, &vars.digits[2]},
    {pv::d.name, &vars.digits[3]},     {pv::e.name, &vars.digits[4]},
    {pv::f.name, &vars.digits[5]},     {pv::g.name, &vars.digits[6]},
};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Resolving,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .registered = kRegistered,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace fdrentry

GAUGE_MODULE(fdrentry::kModule)
