// The thrust rating computer's records: element chain, mouse list, simulator variables,
// bindings and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqtcp.h"

namespace tcp {

using namespace gauge;

NamedVar lbus{pv::lbus}, art{pv::art}, artactive{pv::artactive}, airfoil{pv::airfoil},
    bleedair{pv::bleedair}, goaroundp{pv::goaroundp}, centerlights{pv::centerlights},
    dim{pv::dim}, test{pv::test}, asstemp{pv::asstemp}, tcpepr{pv::tcpepr},
    trimode{pv::trimode}, tcpmode{pv::tcpmode}, flex{pv::flex};

namespace {

// Bitmap resource ids (art.txt). Faces and lamps of the six buttons go T.O. to CR.
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpButtonFace = 0x300,  // 0x300 .. 0x800
  kBmpNoModeFace = 0x900,
  kBmpNoModeLamp = 0xa00,
  kBmpModeLamp = 0xb00,  // 0xb00 .. 0x1000
};

constexpr Point button(int k) { return {10 + 46 * k, 40}; }  // k = mode - 1
constexpr Point kNoMode{10, 8};

bool powered() { return bus_on(state.lbus); }
bool no_mode_lamp() { return state.no_mode == 1; }
template <ThrustRatingMode M>
bool mode_lamp() {
  return state.mode == M;
}

constexpr ElementRow face(int k) { return static_image(kBmpButtonFace + 0x100 * k, button(k)); }
constexpr ElementRow lamp(int k, Condition condition) {
  return annunciator(kBmpModeLamp + 0x100 * k, button(k), condition, &powered);
}

// Chain order: background, overlay, the six unlit button faces (T.O. to CR), the unlit NO MODE
// face, the NO MODE lamp, then the lamps T.O., TO FLEX, GA, MCT, CL, CR.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    face(0), face(1), face(2), face(3), face(4), face(5),
    static_image(kBmpNoModeFace, kNoMode),
    annunciator(kBmpNoModeLamp, kNoMode, &no_mode_lamp, &powered),
    lamp(0, &mode_lamp<TakeOff>),
    lamp(1, &mode_lamp<FlexTakeOff>),
    lamp(2, &mode_lamp<GoAround>),
    lamp(3, &mode_lamp<MaxContinuous>),
    lamp(4, &mode_lamp<Climb>),
    lamp(5, &mode_lamp<Cruise>),
};

template <ThrustRatingMode M>
void mode_button(const MouseEvent&) {
  select_mode(M);
}
constexpr MouseRow mode_area(ThrustRatingMode m, MouseHandler h) {
  return {button(m - 1).x, button(m - 1).y, 40, 30, CursorToggle, MouseClick, h};
}

// TEST, the six mode buttons T.O. to CR, ASSUMED TEMP increase (right half), decrease (left).
constexpr MouseRow kMouse[] = {
    {240, 80, 40, 24, CursorToggle, MouseRepeat, [](const MouseEvent&) { test_press(); }},
    mode_area(TakeOff, &mode_button<TakeOff>),
    mode_area(FlexTakeOff, &mode_button<FlexTakeOff>),
    mode_area(GoAround, &mode_button<GoAround>),
    mode_area(MaxContinuous, &mode_button<MaxContinuous>),
    mode_area(Climb, &mode_button<Climb>),
    mode_area(Cruise, &mode_button<Cruise>),
    {170, 80, 20, 30, CursorIncrease, MouseRepeat,
     [](const MouseEvent&) { assumed_temp_increase(); }},
    {150, 80, 20, 30, CursorDecrease, MouseRepeat,
     [](const MouseEvent&) { assumed_temp_decrease(); }},
};

constexpr SimToken kTokens[] = {SimAmbientTemperature, SimTickCount, SimEngine1AntiIce,
                                SimEngine2AntiIce,     SimOnGround,  SimAltitude,
                                SimBusVolts};

constexpr NamedVar* kBindings[] = {&lbus,     &art,          &artactive, &airfoil, &bleedair,
                                   &goaroundp, &centerlights, &dim,       &test,    &asstemp,
                                   &tcpepr,   &trimode,      &tcpmode,   &flex};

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

}  // namespace tcp

GAUGE_MODULE(tcp::kModule)
