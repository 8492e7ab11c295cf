// The fuel pump switch panel's records: element chain, mouse list, token, binding, the six
// registered variables and the descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "qa_vran_fuelpumps.h"
#include "simulator_catalogue.h"

namespace fuelpumps {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt): each element's id is a multiple of 256, picture k at id + k.
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpSwitch = 0x300,  // one bitmap pair shared by the six switches
};

// A switch shows its variable; a value written by another module stays within the pictures.
double switch_picture(ElementRef& e) {
  return picture(switches[e.row().parameter], 2);
}

constexpr ElementRow switch_icon(Pump pump, Point at) {
  ElementRow r = icon(kBmpSwitch, at, 2, &switch_picture);
  r.parameter = static_cast<int32_t>(pump);
  return r;
}

// Switches (30 x 40) on the 240 x 130 panel: AFT row above, FWD row below, left to right.
constexpr Point kSwitchAt[kPumpCount] = {{30, 20}, {105, 20}, {180, 20},
                                         {30, 75}, {105, 75}, {180, 75}};

// Chain order: background, lighting picture, LEFT AFT, CTR AFT, RIGHT AFT, LEFT FWD, CTR FWD,
// RIGHT FWD.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    ohpanel_lighting(kBmpLighting, &lights_copy),
    switch_icon(kLeftAft, kSwitchAt[kLeftAft]),
    switch_icon(kCtrAft, kSwitchAt[kCtrAft]),
    switch_icon(kRightAft, kSwitchAt[kRightAft]),
    switch_icon(kLeftFwd, kSwitchAt[kLeftFwd]),
    switch_icon(kCtrFwd, kSwitchAt[kCtrFwd]),
    switch_icon(kRightFwd, kSwitchAt[kRightFwd]),
};

template <Pump P>
void toggle_switch(const MouseEvent&) {
  switch_click(P);
}
constexpr MouseRow switch_area(Pump pump, MouseHandler h) {
  return {kSwitchAt[pump].x, kSwitchAt[pump].y, 30, 40, CursorToggle, MouseClick, h};
}

// One rectangle over each switch, in chain order.
constexpr MouseRow kMouse[] = {
    switch_area(kLeftAft, &toggle_switch<kLeftAft>),
    switch_area(kCtrAft, &toggle_switch<kCtrAft>),
    switch_area(kRightAft, &toggle_switch<kRightAft>),
    switch_area(kLeftFwd, &toggle_switch<kLeftFwd>),
    switch_area(kCtrFwd, &toggle_switch<kCtrFwd>),
    switch_area(kRightFwd, &toggle_switch<kRightFwd>),
};

constexpr SimToken kTokens[] = {SimFuelQuantityCenter};

NamedVar* const kBindings[] = {&ohpanel};

constexpr OwnVariable kRegistered[] = {
    {pv::laftfuelpumpsw.name, &switches[kLeftAft]},
    {pv::caftfuelpumpsw.name, &switches[kCtrAft]},
    {pv::raftfuelpumpsw.name, &switches[kRightAft]},
    {pv::lfwdfuelpumpsw.name, &switches[kLeftFwd]},
    {pv::cfwdfuelpumpsw.name, &switches[kCtrFwd]},
    {pv::rfwdfuelpumpsw.name, &switches[kRightFwd]},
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

}  // namespace fuelpumps

GAUGE_MODULE(fuelpumps::kModule)
