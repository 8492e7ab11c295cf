// The electrical power panel's records: element chain, mouse list, tokens, bindings, descriptor.
#include <iterator>

#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqelectric.h"

namespace electric {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x0100,
  kBmpLighting = 0x0200,
  kBmpApuLeftBusLight = 0x0300,
  kBmpApuRightBusLight = 0x0400,
  kBmpExtLeftBusLight = 0x0500,
  kBmpExtRightBusLight = 0x0600,
  kBmpApuGenLight = 0x0700,
  kBmpExtPwrAvailLight = 0x0800,
  kBmpEmerPwrLight = 0x0900,
  kBmpGeneratorSwitch = 0x0a00,
  kBmpApuMaster = 0x0b00,
  kBmpApuLoadSelector = 0x0c00,
  kBmpBatterySwitch = 0x0d00,
  kBmpApuFireSwitch = 0x0e00,
  kBmpToggleSwitch = 0x0f00,  // bus switches, ties, spare, EMER PWR, APU GEN
  kBmpCsdTestButton = 0x1000,
  kBmpAgentPush = 0x1100,
  kBmpCsdGuard = 0x1200,
  kBmpCsdDisconnect = 0x1300,
  kBmpNeedle = 0x1400,       // APU gauges, meter and selector knob
  kBmpSmallNeedle = 0x1500,  // CSD oil, load and DC needles
  kBmpUpperLighting = 0x1600,
  kBmpCsdLighting = 0x1700,
  kBmpPlacard = 0x1800,  // six placards and their lighting, two ids each: 0x1800, 0x1a00, ...
};
constexpr uint32_t placard(int k) {
  return kBmpPlacard + 0x200 * k;
}
constexpr uint32_t placard_lighting(int k) {
  return placard(k) + 0x100;
}

constexpr Point kNeedlePivot{2, 36};
constexpr Point kSmallNeedlePivot{2, 22};

// ---- Element callbacks ----------------------------------------------------------------------

// The bus-feed, EXT PWR AVAIL and EMER PWR lights: their own condition needs no power, only the
// lamp-test term does. The APU-to-bus lights also leave their shown state for the next update.
double feed_light(ElementRef& e) {
  const bool shown = (panel.powered == 1 && panel.test == 1) || e.row().condition();
  e.set_lit(true);
  e.set_hidden(!shown);
  if (e.row().variable != nullptr) *e.row().variable = shown ? 1 : 0;
  return picture(panel.dim, e.row().pictures);
}

constexpr ElementRow feed(uint32_t id, Point at, Condition condition,
                          int32_t* published = nullptr) {
  ElementRow r = icon(id, at, 2, &feed_light);
  r.condition = condition;
  r.variable = published;
  return r;
}

bool apu_feeds(Side side) {
  return electrics.engine_gen[side] == 0 && apu.gen_on_line == 1 && controls.apu_bus[side] == 1;
}
bool ext_feeds(Side side) {
  return electrics.engine_gen[side] == 0 &&
         !(controls.apu_bus[side] == 1 && apu.gen_on_line == 1) && electrics.ext_available == 1 &&
         controls.ext_bus[side] == 1;
}

double switch_picture(ElementRef& e) {
  light_with_panel(e);
  return picture(*e.row().variable, e.row().pictures);
}

constexpr ElementRow switch_icon(uint32_t id, Point at, int32_t pictures, int32_t* state) {
  ElementRow r = icon(id, at, pictures, &switch_picture);
  r.variable = state;
  return r;
}

// Picture 0 with the battery master off; on, 1, or 2 at the third position.
double battery_switch(ElementRef& e) {
  light_with_panel(e);
  if (!(sim(SimBatteryMaster) > 0)) return 0;
  return controls.battery_third == 1 ? 2 : 1;
}

// A disconnect switch is out of sight under its closed guard.
double csd_disconnect_picture(ElementRef& e) {
  const int side = e.row().parameter;
  light_with_panel(e);
  e.set_hidden(controls.csd_guard[side] == 0);
  return picture(controls.csd_disconnect[side], e.row().pictures);
}

constexpr ElementRow disconnect_icon(Point at, Side side) {
  ElementRow r = icon(kBmpCsdDisconnect, at, 2, &csd_disconnect_picture);
  r.parameter = side;
  return r;
}

double float_needle(ElementRef& e) {
  light_with_panel(e);
  return *e.row().number;
}

double int_needle(ElementRef& e) {
  light_with_panel(e);
  return *e.row().variable;
}

// Element ramp: one step a call from the needle's previous value toward its target (times the
// row's sign: the first left DC needle reads downward).
double ramp_needle(ElementRef& e) {
  light_with_panel(e);
  const double target = e.row().parameter * static_cast<double>(*e.row().variable);
  return slew(e.value(), target, 1.0);
}

double ac_meter_needle(ElementRef& e) {
  light_with_panel(e);
  return ac_meter_step(e.value(), e.row().parameter);
}

double dc_meter_needle(ElementRef& e) {
  light_with_panel(e);
  return dc_meter_step(e.value());
}

// The slider over the CSD gauges is always drawn; it only follows the panel lights.
double csd_lighting_x(ElementRef& e) {
  light_with_panel(e);
  return e.value();
}
double csd_lighting_y(ElementRef& e) {
  light_with_panel(e);
  return e.y_source_value();
}

// ---- Needle calibration ---------------------------------------------------------------------

constexpr NeedlePoint kApuSpeedPoints[] = {{200, 90, 0, 0}, {260, 90, 100, 0}};
constexpr NeedlePoint kApuSecondPoints[] = {{275, 90, 0, 0}, {325, 90, 5, 0}};
constexpr NeedlePoint kApuTemperaturePoints[] = {
    {345, 90, 0, 0}, {350, 45, 400, 0}, {370, 35, 500, 0}, {390, 45, 600, 0}, {395, 90, 700, 0}};
constexpr NeedlePoint kMeterSelectorPoints[] = {
    {495, 120, 0, 0}, {500, 112, 1, 0}, {510, 110, 2, 0}, {520, 112, 4, 0}, {525, 120, 5, 0}};
constexpr NeedlePoint kCsdLeftPoints[] = {{91, 243, 0, 0}, {79, 217, 500, 0}, {102, 206, 1000, 0}};
constexpr NeedlePoint kCsdRightPoints[] = {
    {471, 243, 0, 0}, {459, 217, 500, 0}, {482, 206, 1000, 0}};
constexpr NeedlePoint kLoadLeftPoints[] = {{185, 240, 0, 0}, {215, 240, 50, 0}};
constexpr NeedlePoint kApuLoadPoints[] = {{285, 240, 0, 0}, {315, 240, 50, 0}};
constexpr NeedlePoint kLoadRightPoints[] = {{385, 240, 0, 0}, {415, 240, 50, 0}};
constexpr NeedlePoint kDcDownPoints[] = {{45, 310, 0, 0}, {75, 310, -20, 0}};
constexpr NeedlePoint kDcLeftPoints[] = {{85, 310, 0, 0}, {115, 310, 20, 0}};
constexpr NeedlePoint kDcRightFirstPoints[] = {{485, 310, 0, 0}, {515, 310, 20, 0}};
constexpr NeedlePoint kDcRightSecondPoints[] = {{525, 310, 0, 0}, {555, 310, 20, 0}};
constexpr NeedlePoint kAcMeterFirstPoints[] = {{430, 100, 25, 0}, {470, 100, 100, 0}};
constexpr NeedlePoint kAcMeterSecondPoints[] = {{490, 100, 25, 0}, {530, 100, 115, 0}};
constexpr NeedlePoint kDcMeterPoints[] = {{555, 100, -40, 0}, {585, 100, 40, 0}};

template <size_t N>
constexpr ElementRow float_gauge(Point pivot, const NeedlePoint (&points)[N], float* value) {
  ElementRow r = needle(kBmpNeedle, pivot, kNeedlePivot, points, &float_needle);
  r.number = value;
  return r;
}

template <size_t N>
constexpr ElementRow int_gauge(uint32_t id, Point pivot, Point in_bitmap,
                               const NeedlePoint (&points)[N], int32_t* value) {
  ElementRow r = needle(id, pivot, in_bitmap, points, &int_needle);
  r.variable = value;
  return r;
}

template <size_t N>
constexpr ElementRow ramp(Point pivot, const NeedlePoint (&points)[N], int32_t* target,
                          int32_t sign = 1) {
  ElementRow r = needle(kBmpSmallNeedle, pivot, kSmallNeedlePivot, points, &ramp_needle);
  r.variable = target;
  r.parameter = sign;
  return r;
}

template <size_t N>
constexpr ElementRow ac_meter(Point pivot, const NeedlePoint (&points)[N], int32_t which) {
  ElementRow r = needle(kBmpNeedle, pivot, kNeedlePivot, points, &ac_meter_needle);
  r.parameter = which;
  return r;
}

// The six placards along the foot of the panel; each one's lighting icon (hiding form) comes
// right after it and covers it.
constexpr Point placard_at(int k) {
  return {70 + 88 * k, 402};
}
constexpr ElementRow placard_image(int k) {
  return static_image(placard(k), placard_at(k));
}
constexpr ElementRow placard_light(int k) {
  return icon(placard_lighting(k), placard_at(k), 2, &overlay_x);
}

// Chain order (index: element):
//   0 background, 1 panel lighting overlay;
//   2..5 bus-feed lights APU to L, APU to R, EXT to L, EXT to R; 6 APU GEN, 7 EXT PWR AVAIL,
//   8 EMER PWR lights;
//   switches 9 generator L, 10 generator R, 11 APU master, 12 APU load selector, 13 battery,
//   then in the order of the mouse list: 14 APU fire, 15 APU L bus, 16 APU R bus, 17 EXT L bus,
//   18 EXT R bus, 19 AC tie, 20 DC tie, 21 spare, 22 EMER PWR, 23 APU GEN, 24 CSD test,
//   25 agent 1, 26 agent 2, 27 CSD guard L, 28 CSD guard R, 29 CSD disconnect L, 30 R;
//   needles 31 APU speed A, 32 second needle on A, 33 APU temperature B, 34 meter selector,
//   35 CSD oil L, 36 R, 37 load L, 38 load R, 39 APU load, 40 DC L first (reads downward),
//   41 DC L second, 42 DC R first, 43 DC R second; meter 44 AC needle 25..100,
//   45 AC needle 25..115, 46 DC needle -40..40;
//   lighting 47 upper area, 48 CSD gauges, 49..60 six placards each followed by its lighting.
// clang-format off
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),

    feed(kBmpApuLeftBusLight, {160, 315}, [] { return apu_feeds(kLeft); },
         &electrics.apu_feed_lit[kLeft]),
    feed(kBmpApuRightBusLight, {200, 315}, [] { return apu_feeds(kRight); },
         &electrics.apu_feed_lit[kRight]),
    feed(kBmpExtLeftBusLight, {240, 315}, [] { return ext_feeds(kLeft); }),
    feed(kBmpExtRightBusLight, {280, 315}, [] { return ext_feeds(kRight); }),
    annunciator(kBmpApuGenLight, {150, 75}, [] { return apu.gen_on_line == 1; }),
    feed(kBmpExtPwrAvailLight, {240, 335}, [] { return electrics.ext_available == 1; }),
    feed(kBmpEmerPwrLight, {200, 365}, [] { return electrics.emerpwr == 1; }),

    switch_icon(kBmpGeneratorSwitch, {20, 160}, 3, &controls.generator[kLeft]),
    switch_icon(kBmpGeneratorSwitch, {550, 160}, 3, &controls.generator[kRight]),
    switch_icon(kBmpApuMaster, {20, 30}, 3, &controls.apu_master),
    switch_icon(kBmpApuLoadSelector, {60, 30}, 3, &controls.apu_load),
    icon(kBmpBatterySwitch, {20, 340}, 3, &battery_switch),
    switch_icon(kBmpApuFireSwitch, {100, 30}, 2, &controls.apu_fire),
    switch_icon(kBmpToggleSwitch, {160, 280}, 2, &controls.apu_bus[kLeft]),
    switch_icon(kBmpToggleSwitch, {200, 280}, 2, &controls.apu_bus[kRight]),
    switch_icon(kBmpToggleSwitch, {240, 280}, 2, &controls.ext_bus[kLeft]),
    switch_icon(kBmpToggleSwitch, {280, 280}, 2, &controls.ext_bus[kRight]),
    switch_icon(kBmpToggleSwitch, {320, 280}, 2, &controls.ac_tie),
    switch_icon(kBmpToggleSwitch, {360, 280}, 2, &controls.dc_tie),
    switch_icon(kBmpToggleSwitch, {400, 280}, 2, &controls.spare),
    switch_icon(kBmpToggleSwitch, {160, 360}, 2, &electrics.emerpwr),
    switch_icon(kBmpToggleSwitch, {150, 30}, 2, &controls.apu_gen),
    switch_icon(kBmpCsdTestButton, {285, 160}, 2, &controls.csd_test),
    switch_icon(kBmpAgentPush, {100, 75}, 2, &controls.agent[0]),
    switch_icon(kBmpAgentPush, {121, 75}, 2, &controls.agent[1]),
    switch_icon(kBmpCsdGuard, {150, 160}, 2, &controls.csd_guard[kLeft]),
    switch_icon(kBmpCsdGuard, {420, 160}, 2, &controls.csd_guard[kRight]),
    disconnect_icon({150, 185}, kLeft),
    disconnect_icon({420, 185}, kRight),

    float_gauge({230, 70}, kApuSpeedPoints, &apu.speed),
    float_gauge({300, 70}, kApuSecondPoints, &apu.speed),
    float_gauge({370, 70}, kApuTemperaturePoints, &apu.temperature),
    int_gauge(kBmpNeedle, {510, 135}, kNeedlePivot, kMeterSelectorPoints, &controls.meter),
    int_gauge(kBmpSmallNeedle, {110, 230}, kSmallNeedlePivot, kCsdLeftPoints,
              &electrics.csd_needle[kLeft]),
    int_gauge(kBmpSmallNeedle, {490, 230}, kSmallNeedlePivot, kCsdRightPoints,
              &electrics.csd_needle[kRight]),
    ramp({200, 250}, kLoadLeftPoints, &electrics.gen_load[kLeft]),
    ramp({400, 250}, kLoadRightPoints, &electrics.gen_load[kRight]),
    ramp({300, 250}, kApuLoadPoints, &electrics.apu_load),
    ramp({60, 320}, kDcDownPoints, &electrics.dc_value[kLeft], -1),
    ramp({100, 320}, kDcLeftPoints, &electrics.dc_value[kLeft]),
    ramp({500, 320}, kDcRightFirstPoints, &electrics.dc_value[kRight]),
    ramp({540, 320}, kDcRightSecondPoints, &electrics.dc_value[kRight]),
    ac_meter({450, 110}, kAcMeterFirstPoints, 0),
    ac_meter({510, 110}, kAcMeterSecondPoints, 1),
    needle(kBmpNeedle, {570, 110}, kNeedlePivot, kDcMeterPoints, &dc_meter_needle),

    lighting_overlay(kBmpUpperLighting, OverlayForm::Hiding),
    slider(kBmpCsdLighting, {60, 155}, 0.0, 0.0, &csd_lighting_x, &csd_lighting_y),
    placard_image(0), placard_light(0),
    placard_image(1), placard_light(1),
    placard_image(2), placard_light(2),
    placard_image(3), placard_light(3),
    placard_image(4), placard_light(4),
    placard_image(5), placard_light(5),
};
// clang-format on

// Mouse rectangles, in this order (index: control, cursor):
//   0 APU load selector upper (2), 1 lower (1); 2 APU master upper (2), 3 lower (1);
//   4 APU fire switch (5); 5 battery lower (1), 6 upper (2); 7 APU L bus, 8 APU R bus, 9 EXT L
//   bus, 10 EXT R bus, 11 AC tie, 12 DC tie, 13 spare (5); 14 EMER PWR (5); 15 APU GEN (5);
//   16 generator L lower, 17 R lower (2); 18 generator L upper, 19 R upper (1); 20 CSD test (5,
//   repeats); 21 meter selector right (1), 22 left (2); 23 agent 1, 24 agent 2 (5); 25 CSD guard
//   L, 26 R (5); 27 CSD disconnect L, 28 R (1, repeat).
constexpr MouseRow kMouse[] = {
    {60, 30, 30, 30, CursorDecrease, MouseClick, [](const MouseEvent&) { apu_load_upper(); }},
    {60, 60, 30, 30, CursorIncrease, MouseClick, [](const MouseEvent&) { apu_load_lower(); }},
    {20, 30, 30, 30, CursorDecrease, MouseClick, [](const MouseEvent&) { apu_master_upper(); }},
    {20, 60, 30, 30, CursorIncrease, MouseClick, [](const MouseEvent&) { apu_master_lower(); }},
    {100, 30, 40, 40, CursorToggle, MouseClick, [](const MouseEvent&) { apu_fire_switch(); }},
    {20, 370, 30, 30, CursorIncrease, MouseClick, [](const MouseEvent&) { battery_lower(); }},
    {20, 340, 30, 30, CursorDecrease, MouseClick, [](const MouseEvent&) { battery_upper(); }},
    {160, 280, 30, 30, CursorToggle, MouseClick,
     [](const MouseEvent&) { toggle_and_click(controls.apu_bus[kLeft]); }},
    {200, 280, 30, 30, CursorToggle, MouseClick,
     [](const MouseEvent&) { toggle_and_click(controls.apu_bus[kRight]); }},
    {240, 280, 30, 30, CursorToggle, MouseClick,
     [](const MouseEvent&) { toggle_and_click(controls.ext_bus[kLeft]); }},
    {280, 280, 30, 30, CursorToggle, MouseClick,
     [](const MouseEvent&) { toggle_and_click(controls.ext_bus[kRight]); }},
    {320, 280, 30, 30, CursorToggle, MouseClick,
     [](const MouseEvent&) { toggle_and_click(controls.ac_tie); }},
    {360, 280, 30, 30, CursorToggle, MouseClick,
     [](const MouseEvent&) { toggle_and_click(controls.dc_tie); }},
    {400, 280, 30, 30, CursorToggle, MouseClick,
     [](const MouseEvent&) { toggle_and_click(controls.spare); }},
    {160, 360, 30, 30, CursorToggle, MouseClick, [](const MouseEvent&) { emer_pwr_switch(); }},
    {150, 30, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { apu_gen_switch(); }},
    {20, 190, 30, 30, CursorDecrease, MouseClick,
     [](const MouseEvent&) { generator_lower(kLeft); }},
    {550, 190, 30, 30, CursorDecrease, MouseClick,
     [](const MouseEvent&) { generator_lower(kRight); }},
    {20, 160, 30, 30, CursorIncrease, MouseClick,
     [](const MouseEvent&) { generator_upper(kLeft); }},
    {550, 160, 30, 30, CursorIncrease, MouseClick,
     [](const MouseEvent&) { generator_upper(kRight); }},
    {285, 160, 30, 20, CursorToggle, MouseRepeat, [](const MouseEvent&) { csd_test_button(); }},
    {510, 125, 30, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { meter_right(); }},
    {480, 125, 30, 20, CursorDecrease, MouseClick, [](const MouseEvent&) { meter_left(); }},
    {100, 75, 19, 15, CursorToggle, MouseClick, [](const MouseEvent&) { agent_push(0); }},
    {121, 75, 19, 15, CursorToggle, MouseClick, [](const MouseEvent&) { agent_push(1); }},
    {150, 160, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { csd_guard(kLeft); }},
    {420, 160, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { csd_guard(kRight); }},
    {150, 185, 30, 20, CursorIncrease, MouseRepeat,
     [](const MouseEvent&) { csd_disconnect(kLeft); }},
    {420, 185, 30, 20, CursorIncrease, MouseRepeat,
     [](const MouseEvent&) { csd_disconnect(kRight); }},
};
static_assert(std::size(kMouse) == 29);

// Refreshed in this order at every update.
constexpr SimToken kTokens[] = {
    SimBatteryMaster,    SimTickCount,        SimBusVolts,         SimOnGround,
    SimEngine1Generator, SimEngine2Generator, SimGroundPermissive, SimEngine1N2,
    SimEngine2N2,        SimBatteryVoltage,   SimClockSecond,
};

NamedVar* const kBindings[] = {
    &named.extpwr,    &named.apufire,   &named.dim,       &named.test,         &named.ohlights,
    &named.lgenreset, &named.rgenreset, &named.simcsdl,   &named.simcsdr,      &named.emerpwr,
    &named.lbus,      &named.rbus,      &named.ldcbus,    &named.rdcbus,       &named.emergac,
    &named.emergdc,   &named.dcbusoff,  &named.lcsdoil,   &named.rcsdoil,      &named.lgenb,
    &named.rgenb,     &named.apuair,    &named.apugenoff, &named.lbusoff,      &named.rbusoff,
    &named.bothacoff, &named.lcsdpress, &named.rcsdpress, &named.bothcsdpress, &named.apuoil,
    &named.apuagent1, &named.apuagent2,
};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace electric

GAUGE_MODULE(electric::kModule)
