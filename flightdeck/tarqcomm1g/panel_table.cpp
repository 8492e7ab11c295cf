// The COMM radio's records: element chain (in each radio's own order), mouse list, variables
// and descriptor.
#include "comm_radio.h"
#include "comm_radio_table.h"
#include "gauge_module.h"
#include "panel_elements.h"

namespace comm {

namespace bindings {
// Both radios define all six, but each build binds only its own buses: emergac and emergdc for
// COMM 1, rbus for COMM 2.
gauge::NamedVar dim{pv::dim};
gauge::NamedVar test{pv::test};
gauge::NamedVar emergac{pv::emergac};
gauge::NamedVar emergdc{pv::emergdc};
gauge::NamedVar pedlights{pv::pedlights};
gauge::NamedVar rbus{pv::rbus};
}  // namespace bindings

namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpTransfer = 0x300,
  kBmpLamp = 0x400,
};

double transfer_switch(ElementRef&) { return state.transfer; }

// Prints what the reader elements last decoded into state, even while hidden. The window is lit
// whatever pedlights holds, and only the loss of radio power hides it.
double window(ElementRef& e, bool active_side) {
  e.set_lit(true);
  e.set_hidden(state.powered != 1);
  e.print("%.2f", active_side ? state.active : state.standby);
  return 0.0;
}
// The transfer click flips the side and swaps the simulator's frequencies together, so each number
// stays in its window: with 118.00 active at the left and 121.50 standby at the right, the left
// then prints standby, now 118.00, and only the lamp moves.
double left_window(ElementRef& e) { return window(e, state.transfer == 0); }
double right_window(ElementRef& e) { return window(e, state.transfer == 1); }

// The lit lamp marks the window that holds the active frequency.
double lamp(ElementRef& e, bool active_side) {
  e.set_lit(true);
  // The lamp test lights both lamps, but not without radio power. panel.dim picks the picture, and
  // picture keeps it in range: -4 gives the first.
  e.set_hidden(!(state.powered == 1 && (active_side || panel.test == 1)));
  return picture(panel.dim, e.row().pictures);
}
double left_lamp(ElementRef& e) { return lamp(e, state.transfer == 0); }
double right_lamp(ElementRef& e) { return lamp(e, state.transfer == 1); }

constexpr TextStyle kWindowText{70, 20, kColour, "Quartz", 400};

constexpr ElementRow kBackground = static_image(kBmpBackground);
constexpr ElementRow kOverlay = lighting_overlay(kBmpOverlay, OverlayForm::Hiding);
// The readers decode their packed-decimal tokens at every draw; the radio holds 888.88 while
// the lamp test copy is not 0.
constexpr ElementRow kActive = reader_string({0, 0}, kRadio.active, &state.active, 888.88);
// The readers stand ahead of the windows in both chain orders, so a window prints the frequency
// decoded in the same draw. The packed digits leave out the leading 1: 0x2150 becomes 121.50.
constexpr ElementRow kStandby = reader_string({0, 0}, kRadio.standby, &state.standby, 888.88);
constexpr ElementRow kTransfer = icon(kBmpTransfer, {95, 20}, 2, &transfer_switch);
constexpr ElementRow kLeftWindow = text({15, 20}, kWindowText, &left_window);
constexpr ElementRow kRightWindow = text({135, 20}, kWindowText, &right_window);
constexpr ElementRow kLeftLamp = icon(kBmpLamp, {40, 5}, 2, &left_lamp);
constexpr ElementRow kRightLamp = icon(kBmpLamp, {160, 5}, 2, &right_lamp);

// COMM 1 draws its overlay ninth, COMM 2 second.
constexpr std::array<ElementRow, 9> kElements =
    kRadioNumber == 1
        ? std::array<ElementRow, 9>{kBackground, kActive, kStandby, kTransfer, kLeftWindow,
                                    kRightWindow, kLeftLamp, kRightLamp, kOverlay}
        : std::array<ElementRow, 9>{kBackground, kOverlay, kActive, kStandby, kTransfer,
                                    kLeftWindow, kRightWindow, kLeftLamp, kRightLamp};

// Side and key are template arguments, so each mouse row can hold a plain function pointer.
template <int Side, const KeyEventId& Key>
void knob_area(const MouseEvent&) {
  knob(Side, Key);
}

// These resolve at compile time to the keys of the radio being built, so one mouse list serves
// both.
constexpr const KeyEventId& kOuterDec = kRadio.outer_dec;
constexpr const KeyEventId& kOuterInc = kRadio.outer_inc;
constexpr const KeyEventId& kInnerDec = kRadio.inner_dec;
constexpr const KeyEventId& kInnerInc = kRadio.inner_inc;

// Under each window the knob areas run outer down, inner down, inner up, outer up.
constexpr MouseRow kMouse[] = {
    {95, 20, 30, 25, CursorToggle, MouseClick, [](const MouseEvent&) { transfer_click(); }},
    {40, 60, 15, 20, CursorIncrease, MouseRepeat, &knob_area<0, kInnerInc>},
    {55, 60, 15, 20, CursorIncrease, MouseRepeat, &knob_area<0, kOuterInc>},
    {25, 60, 15, 20, CursorDecrease, MouseRepeat, &knob_area<0, kInnerDec>},
    {10, 60, 15, 20, CursorDecrease, MouseRepeat, &knob_area<0, kOuterDec>},
    {160, 60, 15, 20, CursorIncrease, MouseRepeat, &knob_area<1, kInnerInc>},
    {145, 60, 15, 20, CursorDecrease, MouseRepeat, &knob_area<1, kInnerDec>},
    {130, 60, 15, 20, CursorDecrease, MouseRepeat, &knob_area<1, kOuterDec>},
    {175, 60, 15, 20, CursorIncrease, MouseRepeat, &knob_area<1, kOuterInc>},
    {95, 60, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { test_switch_click(); }},
};

// Only what update reads through sim is listed; the two frequencies are the sources of the reader
// elements.
constexpr SimToken kTokens[] = {SimBusVolts, kRadio.audio[0], kRadio.audio[1]};

using namespace bindings;
NamedVar* const kComm1Bindings[] = {&dim, &test, &emergac, &emergdc, &pedlights};
NamedVar* const kComm2Bindings[] = {&dim, &test, &pedlights, &rbus};

}  // namespace

// The two binding arrays differ in length and so in type; wrapping each in a span gives the
// conditional one common type.
constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kRadioNumber == 1 ? std::span<NamedVar* const>(kComm1Bindings)
                                  : std::span<NamedVar* const>(kComm2Bindings),
    .power_up = &power_up,
    .update = &update,
};

}  // namespace comm

GAUGE_MODULE(comm::kModule)
