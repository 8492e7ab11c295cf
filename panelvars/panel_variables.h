// The shared panel variables: every named variable of the flight deck, what it means, which
// panels write and read it, and which module registers it. Modules name their bindings and
// registrations from this table; the build checks every module against it.
#pragma once

#include <cstdint>
#include <string_view>

namespace pv {

// The panels of the flight deck, each one or more gauge modules.
enum class Panel : uint8_t {
  // The enumerator's value has two jobs: it is the bit number in a PanelSet and the position the
  // table below keeps for that panel. Inserting a panel in the middle renumbers those after it, so
  // its kPanels row must go in at the same place. Electrical is 0 and Trim is 38, which leaves
  // room in a 64-bit set for panels up to value 63.
  Electrical, CentreStacks, SecondaryEngine, ThrustRating, OverheadFuel, LowerStack,
  Pressurization, FireProtection, FuelControl, Annunciators, Hydraulics, IceProtection,
  OverheadSwitches, FuelQuantity, FuelPumps, FuelTemperature, ExteriorLights, FlightGuidance,
  AutopilotStatus, LeftGlareshield, Hsi, Rmi, VsiRadioAltimeter, Clocks, InertialReference,
  CommRadios, Transponder, Adf, GroundProximity, AnnunciatorRecall, WarningPanel,
  MiscAnnunciators, MasterLights, GearLights, SlatAdvisory, RecorderEntry, LeftThrottle,
  Throttles, Trim,
  // Stays last, so that its value, 39, is the number of panels. It also serves as the "no such
  // panel" result of panel_of, so it must not be used as an index or given a table row.
  kCount
};

// Ties a panel to the gauge modules that implement it. The strings are literals with static
// storage, so nothing here is owned or freed.
struct PanelInfo {
  Panel panel;
  const char* title;
  // Entries left out of an initializer are zero-filled by the language, which makes them null.
  // COMM radios fill the whole array, so a loop has to stop at the array's end and cannot count on
  // meeting a null. A fifth module for a panel will not compile until the array is widened.
  const char* modules[4];  // the gauge modules of the panel, unused entries null
};

// Rows follow the order of the Panel enumerators, so the row at index 10 is Hydraulics, whose
// value is 10. The row also repeats its enumerator, and panel_of returns that stored value rather
// than the row index. A module name belongs in one row: the search stops at the first match.
inline constexpr PanelInfo kPanels[] = {
    {Panel::Electrical, "electrical power panel", {"tarqelectric"}},
    {Panel::CentreStacks, "centre engine instrument stacks", {"tarqcenterstack", "tarqcentersteam"}},
    {Panel::SecondaryEngine, "secondary engine display", {"tarqengine2"}},
    {Panel::ThrustRating, "thrust rating computer panel", {"tarqtcp"}},
    {Panel::OverheadFuel, "overhead fuel and engine start panel", {"tarqfuelpanelstm"}},
    {Panel::LowerStack, "lower engine instrument stack", {"tarqlowerstack"}},
    {Panel::Pressurization, "cabin pressurization panels", {"tarqpressure", "tarqpressureg"}},
    {Panel::FireProtection, "fire protection panels", {"tarqfire", "tarqcargo"}},
    {Panel::FuelControl, "fuel control panel", {"tarqfueltest"}},
    {Panel::Annunciators, "ice and engine annunciator panels", {"tarqannice", "tarqanneng"}},
    {Panel::Hydraulics, "hydraulic panels", {"tarqhydlow", "tarqhyd", "tarqhydtop"}},
    {Panel::IceProtection, "ice protection panels", {"tarqice", "tarqice2wing"}},
    {Panel::OverheadSwitches, "miscellaneous overhead switches", {"tarqmiscoh"}},
    {Panel::FuelQuantity, "fuel quantity and gross weight display", {"tarqfuelorange", "tarqfuelorangeS"}},
    {Panel::FuelPumps, "fuel pump switch panel", {"qa_vran_fuelpumps"}},
    {Panel::FuelTemperature, "fuel temperature indicator", {"tarqfueltemp"}},
    {Panel::ExteriorLights, "exterior light switches", {"tarqrightlights"}},
    {Panel::FlightGuidance, "flight guidance panel", {"tarqglarerightg"}},
    {Panel::AutopilotStatus, "autopilot and autoland status", {"tarqapstatus"}},
    {Panel::LeftGlareshield, "left glareshield panel", {"tarqglareleft"}},
    {Panel::Hsi, "horizontal situation indicator", {"tarqhsisteam"}},
    {Panel::Rmi, "radio magnetic indicators", {"tarqrmiglass", "tarqrmi", "tarqrmisteam"}},
    {Panel::VsiRadioAltimeter, "vertical speed indicator and radio altimeter", {"tarqvsi", "tarqradioalt"}},
    {Panel::Clocks, "clocks", {"tarqclock", "tarqclocksteam"}},
    {Panel::InertialReference, "inertial reference panel", {"tarqlaserref"}},
    {Panel::CommRadios, "COMM radios", {"tarqcomm1g", "tarqcomm1", "tarqcomm2", "tarqcomm2g"}},
    {Panel::Transponder, "transponder panel", {"tarqxpnderg", "tarqxpnder"}},
    {Panel::Adf, "ADF panels", {"tarqadfg", "tarqadf", "tarqadf2"}},
    {Panel::GroundProximity, "ground proximity warning switches", {"tarqgpwsswitch"}},
    {Panel::AnnunciatorRecall, "annunciator recall buttons", {"tarqannunbuttons"}},
    {Panel::WarningPanel, "overhead warning panel", {"tarqwarnpanel"}},
    {Panel::MiscAnnunciators, "miscellaneous annunciator panels", {"tarqannmisc1c", "tarqannmisc2c", "tarqannmisc2cgps"}},
    {Panel::MasterLights, "master warning and caution lights", {"tarqmasterwarn"}},
    {Panel::GearLights, "landing gear lights", {"tarqgearlights", "tarqgearlightsb"}},
    {Panel::SlatAdvisory, "slat advisory lights", {"qa_vran_main_slatadvisory"}},
    {Panel::RecorderEntry, "flight data recorder entry panel", {"qa_vran_fdrentry"}},
    {Panel::LeftThrottle, "left throttle quadrant", {"tarqthrottleleft"}},
    {Panel::Throttles, "upper, lower and right throttle quadrants", {"tarqthrottleup", "tarqthrottlelow", "tarqthrottleright"}},
    {Panel::Trim, "trim and pneumatic crossfeed levers", {"tarqtrim"}},
};
// Catches a panel added to the enum without a row, or the reverse. It compares counts alone, so
// two swapped rows still compile, and the order has to be kept by hand.
static_assert(sizeof kPanels / sizeof kPanels[0] == static_cast<size_t>(Panel::kCount));

// A set of panels, one bit per panel.
using PanelSet = uint64_t;
// The meaning of the empty set depends on the field that holds it: as writers it marks a value
// that comes from outside, as readers a value that goes outside.
inline constexpr PanelSet kNoPanels = 0;
// Folds the panels into one mask with bitwise or. CentreStacks is 1 and SecondaryEngine is 2, so
// panels(CentreStacks, SecondaryEngine) is 2 | 4 = 6. Naming a panel twice changes nothing. An
// empty argument list does not compile, because a fold over | has no value for an empty pack;
// write kNoPanels instead.
template <typename... P>
constexpr PanelSet panels(P... p) {
  // The 1 must be a PanelSet before it is shifted. Trim needs bit 38, which is beyond a 32-bit
  // int, and shifting a plain 1 that far would be undefined.
  return ((PanelSet{1} << static_cast<unsigned>(p)) | ...);
}
// Brings the panel's bit down to position 0 and masks off the rest. With the set 6, CentreStacks
// gives 6 >> 1 = 3, whose low bit is 1, so it is a member; Electrical gives 6 >> 0 = 6, whose low
// bit is 0, so it is not. kCount gives false for a set built from real panels, since bit 39 is
// unused.
constexpr bool contains(PanelSet set, Panel p) { return (set >> static_cast<unsigned>(p)) & 1; }

// Sorts variables by subject, not by the panel that writes them: engsync is under Engines although
// the ground proximity panel writes it. The definitions below run in the order of these
// enumerators.
enum class Group : uint8_t {
  Lighting, Electrical, Engines, Fuel, HydraulicsFire, IcePressurization, Guidance, Navigation,
  Warnings, Controls,
};

// Marks.
inline constexpr uint32_t kSharedWriters = 1;  // written by two panels (or a panel and outside)
// Marks are separate bits, so one variable can carry several; a further mark takes the value 4.
// This one is needed because a variable with neither readers nor writers would otherwise pass for
// an ordinary input.
inline constexpr uint32_t kBoundUnused = 2;    // bound by a module that never uses it

// One row of the shared table. It describes a variable and holds no live value. Rows are
// compile-time constants, so code can test the masks in a static_assert as well as at run time.
struct PanelVariable {
  // The key that find compares. In the table below it is spelled exactly like the C++ constant
  // that holds the row, so a rename has to change both.
  const char* name;
  // Classification for readers of the table; input, output and find do not look at it.
  Group group;
  // Text for people, which nothing here parses or enforces. A slash lists the possible values, as
  // in 0/1 or 1/2; two dots give an inclusive range, as in 0..3; other entries name a unit or
  // scale.
  const char* values;
  // Also records the writes that the two masks cannot express, such as a value cleared once at a
  // first draw or a writer that only ever sets or only ever clears. Keep it in step with the masks
  // when a panel's behaviour changes.
  const char* meaning;
  // Counts panels of the flight deck and nothing else. If an outside component writes as well,
  // that shows in the marks or in the meaning text, not in this mask.
  PanelSet writers;  // kNoPanels: an input, set by a component outside the flight deck
  // A panel may be in both masks: lbus is written by the electrical panel and read back by it.
  PanelSet readers;  // kNoPanels: an output for components outside the flight deck
  // Where it is set, it is a module name spelled as in kPanels, so panel_of gives the panel behind
  // it. Here that is qa_vran_fdrentry or qa_vran_fuelpumps, and the panel found is also the
  // variable's writer.
  const char* registrar;  // the module that registers it, or null: only ever bound
  // Combination of the mark bits above, 0 for none. Test single bits with & rather than comparing
  // the whole value.
  uint32_t marks;

  // Looks at writers alone, so it is also true for lhlights and ignselect, which no panel reads
  // either. Check kBoundUnused to tell those from inputs that matter.
  constexpr bool input() const { return writers == kNoPanels; }
  // Needs a writer as well as an empty reader set, so a variable is never both an input and an
  // output. One with readers and writers, such as ldcbus, is neither: it passes between panels or
  // is a panel's own state.
  constexpr bool output() const { return writers != kNoPanels && readers == kNoPanels; }
};

// clang-format off
inline constexpr PanelVariable centerlights{"centerlights", Group::Lighting, "0/1",
    "centre instrument panel lighting switch: with SimBusVolts above 0, 1 draws the panel lit (PanelLightsOn)",
    kNoPanels, panels(Panel::CentreStacks, Panel::SecondaryEngine, Panel::ThrustRating, Panel::LowerStack, Panel::FireProtection, Panel::Hydraulics, Panel::FuelQuantity, Panel::FuelTemperature, Panel::ExteriorLights, Panel::FlightGuidance, Panel::LeftGlareshield), nullptr, 0};
// No panel reads both this and centerlights, so the two switches light separate sets of panels.
// Hydraulics, by contrast, reads centerlights and leftlights, and FireProtection reads
// centerlights and pedlights; the masks name panels and do not say which module of a panel follows
// which switch.
inline constexpr PanelVariable ohlights{"ohlights", Group::Lighting, "0/1",
    "overhead panel lighting switch (as centerlights)",
    kNoPanels, panels(Panel::Electrical, Panel::OverheadFuel, Panel::Pressurization, Panel::Annunciators, Panel::IceProtection, Panel::OverheadSwitches, Panel::InertialReference, Panel::GroundProximity), nullptr, 0};
// The switch is set from outside, yet input() is false because the clock panel is in the writers.
// The mark stands here for one panel plus an outside writer. A 1 set before the digital clock's
// first draw is lost to that one write.
inline constexpr PanelVariable leftlights{"leftlights", Group::Lighting, "0/1",
    "left instrument panel lighting switch (as centerlights); the digital clock writes 0 once at its first draw",
    panels(Panel::Clocks), panels(Panel::Hydraulics, Panel::Hsi, Panel::Rmi, Panel::VsiRadioAltimeter, Panel::Clocks), nullptr, kSharedWriters};
// A true input, unlike leftlights: no panel resets it at a first draw.
inline constexpr PanelVariable pedlights{"pedlights", Group::Lighting, "0/1",
    "pedestal lighting switch (as centerlights)",
    kNoPanels, panels(Panel::FireProtection, Panel::CommRadios, Panel::Transponder, Panel::Adf, Panel::LeftThrottle, Panel::Throttles, Panel::Trim), nullptr, 0};
// Both panels clear it, and each does so at its own first draw. If one panel is already lit when
// the other is drawn for the first time, the light goes out for both.
inline constexpr PanelVariable ohpanel{"ohpanel", Group::Lighting, "0/1",
    "lighting switch of the recorder entry and fuel pump switch panels: 1 draws them lit, with no bus-voltage condition; each of the two writes 0 once at its first draw",
    panels(Panel::FuelPumps, Panel::RecorderEntry), panels(Panel::FuelPumps, Panel::RecorderEntry), nullptr, kSharedWriters};
// Kept because a module binds the name. With both masks empty, input() reports true, and the mark
// is what shows that the value has no effect on the flight deck.
inline constexpr PanelVariable lhlights{"lhlights", Group::Lighting, "0/1",
    "left-hand lighting flag",
    kNoPanels, kNoPanels, nullptr, kBoundUnused};
// Serves directly as a picture index, so with two pictures the value has to stay 0 or 1.
inline constexpr PanelVariable dim{"dim", Group::Lighting, "0/1",
    "annunciator brightness: the picture index (dim or bright artwork) of the two-picture annunciator lights",
    kNoPanels, panels(Panel::Electrical, Panel::SecondaryEngine, Panel::ThrustRating, Panel::Pressurization, Panel::FireProtection, Panel::Annunciators, Panel::OverheadSwitches, Panel::VsiRadioAltimeter, Panel::InertialReference, Panel::CommRadios, Panel::AnnunciatorRecall, Panel::WarningPanel, Panel::MiscAnnunciators, Panel::MasterLights, Panel::GearLights), nullptr, 0};
// The one lighting variable with a registrar. The recorder entry panel writes it but does not read
// it. EVENT drives this and evnt for different times: evnt lasts 3 ticks and the lamp test 90, so
// the lights stay on well after the recorder mark has ended.
inline constexpr PanelVariable test{"test", Group::Lighting, "0/1",
    "lamp and display test: 1 lights every annunciator light and puts the test pattern (8s) into the digital readouts; registered by its panel; 1 for 3 ticks after its TEST button, for 90 ticks after its EVENT button",
    panels(Panel::RecorderEntry), panels(Panel::Electrical, Panel::SecondaryEngine, Panel::ThrustRating, Panel::Pressurization, Panel::FireProtection, Panel::FuelControl, Panel::Annunciators, Panel::OverheadSwitches, Panel::FuelQuantity, Panel::FlightGuidance, Panel::AutopilotStatus, Panel::LeftGlareshield, Panel::VsiRadioAltimeter, Panel::InertialReference, Panel::CommRadios, Panel::Transponder, Panel::Adf, Panel::AnnunciatorRecall, Panel::WarningPanel, Panel::MiscAnnunciators, Panel::MasterLights, Panel::GearLights), "qa_vran_fdrentry", 0};
// Head of the power chain: the AC buses decide the DC buses, those decide dcbusoff, and that
// decides emergdc. With lbus 1, rbus 0 and the DC tie closed, both DC buses are 1, dcbusoff is 0
// and emergdc is 1. With the DC tie open, rdcbus is 0, dcbusoff is 1, and emergdc needs EMER PWR
// and the battery.
inline constexpr PanelVariable lbus{"lbus", Group::Electrical, "0/1",
    "left AC bus powered (left engine generator, APU generator, external power, or the right side through the AC tie)",
    panels(Panel::Electrical), panels(Panel::Electrical, Panel::ThrustRating, Panel::OverheadFuel, Panel::LowerStack, Panel::Hydraulics, Panel::Rmi, Panel::VsiRadioAltimeter, Panel::Adf), nullptr, 0};
// Through the AC tie either side can carry the other, so one running generator can hold both lbus
// and rbus at 1. A 1 here does not prove that the right engine's generator is on line.
inline constexpr PanelVariable rbus{"rbus", Group::Electrical, "0/1",
    "right AC bus powered (mirror of lbus)",
    panels(Panel::Electrical), panels(Panel::Electrical, Panel::OverheadFuel, Panel::LowerStack, Panel::Hydraulics, Panel::Hsi, Panel::Rmi, Panel::CommRadios), nullptr, 0};
// With the DC tie closed, ldcbus and rdcbus are both "lbus or rbus" and therefore equal. They can
// differ only while the tie is open.
inline constexpr PanelVariable ldcbus{"ldcbus", Group::Electrical, "0/1",
    "left DC bus powered: lbus, or rbus through the DC tie",
    panels(Panel::Electrical), panels(Panel::Electrical, Panel::CentreStacks, Panel::SecondaryEngine, Panel::LowerStack, Panel::FuelTemperature, Panel::FlightGuidance, Panel::AutopilotStatus), nullptr, 0};
// Fire protection reads this bus and not ldcbus, so a dead right DC bus affects that panel even
// while the left one is powered.
inline constexpr PanelVariable rdcbus{"rdcbus", Group::Electrical, "0/1",
    "right DC bus powered: rbus, or lbus through the DC tie",
    panels(Panel::Electrical), panels(Panel::Electrical, Panel::CentreStacks, Panel::SecondaryEngine, Panel::LowerStack, Panel::FireProtection, Panel::FuelTemperature), nullptr, 0};
// One live AC bus is enough here, while emergdc wants both DC buses, so the two emergency flags
// can differ. The digital clock's one write can leave 0 on a powered bus until the electrical
// panel writes again.
inline constexpr PanelVariable emergac{"emergac", Group::Electrical, "0/1",
    "emergency AC bus powered: lbus or rbus, or EMER PWR on with the battery on; the digital clock writes 0 once at its first draw",
    panels(Panel::Electrical, Panel::Clocks), panels(Panel::Electrical, Panel::LeftGlareshield, Panel::Hsi, Panel::Rmi, Panel::VsiRadioAltimeter, Panel::Clocks, Panel::CommRadios, Panel::Transponder, Panel::WarningPanel, Panel::MiscAnnunciators), nullptr, kSharedWriters};
// Stricter than its AC counterpart: losing a single DC bus drops it to 0 unless EMER PWR and the
// battery are both on.
inline constexpr PanelVariable emergdc{"emergdc", Group::Electrical, "0/1",
    "emergency DC bus powered: both DC buses (dcbusoff 0), or EMER PWR on with the battery on",
    panels(Panel::Electrical), panels(Panel::Electrical, Panel::CentreStacks, Panel::LowerStack, Panel::Hydraulics, Panel::LeftGlareshield, Panel::Rmi, Panel::CommRadios, Panel::Transponder, Panel::WarningPanel, Panel::MiscAnnunciators), nullptr, 0};
// The inverse of "ldcbus and rdcbus". It does not tell which side is dead or whether both are; the
// two bus flags do.
inline constexpr PanelVariable dcbusoff{"dcbusoff", Group::Electrical, "0/1",
    "1 while the left or the right DC bus is unpowered",
    panels(Panel::Electrical), panels(Panel::Electrical), nullptr, 0};
// Of lbusoff, rbusoff and bothacoff at most one is 1. With lbus 0 and rbus 1 this one is set; with
// both at 0 only bothacoff is; with both at 1 none is.
inline constexpr PanelVariable lbusoff{"lbusoff", Group::Electrical, "0/1",
    "left AC bus alone unpowered",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
inline constexpr PanelVariable rbusoff{"rbusoff", Group::Electrical, "0/1",
    "right AC bus alone unpowered",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
// Not implied by adding up lbusoff and rbusoff: those are 0 when both buses are dead, so a total
// AC loss shows here alone.
inline constexpr PanelVariable bothacoff{"bothacoff", Group::Electrical, "0/1",
    "both AC buses unpowered",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
// The switch is half of the condition. Without the battery a 1 here does not power either
// emergency bus.
inline constexpr PanelVariable emerpwr{"emerpwr", Group::Electrical, "0/1",
    "EMER PWR switch (click toggles)",
    panels(Panel::Electrical), panels(Panel::Electrical), nullptr, 0};
// A request, not the power itself: with the switch at 1 in the air, SimOnGround is not 1 and
// external power is not available to the AC buses.
inline constexpr PanelVariable extpwr{"extpwr", Group::Electrical, "0/1",
    "external power switch: with SimOnGround 1 and SimGroundPermissive above 16000, external power is available",
    kNoPanels, panels(Panel::Electrical), nullptr, 0};
// Reads the opposite way to a "generator on" flag: 1 is OFF. A 0 covers the switch's other
// positions, RESET among them.
inline constexpr PanelVariable lgenb{"lgenb", Group::Electrical, "0/1",
    "left generator switch at OFF",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
inline constexpr PanelVariable rgenb{"rgenb", Group::Electrical, "0/1",
    "right generator switch at OFF",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
// Here 0 is the normal state. The rule is "not 0", so a reader should compare with 0 and not with
// 1.
inline constexpr PanelVariable lgenreset{"lgenreset", Group::Electrical, "0/1",
    "left generator reset flag: the generator switch's move to RESET writes 0; while not 0 the left generator's AC meter reading drops",
    panels(Panel::Electrical), panels(Panel::Electrical), nullptr, 0};
inline constexpr PanelVariable rgenreset{"rgenreset", Group::Electrical, "0/1",
    "right generator reset flag (as lgenreset)",
    panels(Panel::Electrical), panels(Panel::Electrical), nullptr, 0};
// At 5 per update a full sweep from 0 to 650 takes 130 updates, so pressure lags well behind its
// cause. The low limits leave out exactly 200: it is neither at most 199 nor at least 201, so
// while either side steps through 200 all three low-pressure flags are 0.
inline constexpr PanelVariable lcsdoil{"lcsdoil", Group::Electrical, "0..650",
    "left CSD oil pressure, stepping 5 per update",
    panels(Panel::Electrical), panels(Panel::Electrical), nullptr, 0};
// Its top is 700 against 650 on the left, so the two sides do not read alike when both are at full
// pressure, and a full sweep takes 140 updates.
inline constexpr PanelVariable rcsdoil{"rcsdoil", Group::Electrical, "0..700",
    "right CSD oil pressure, stepping 5 per update",
    panels(Panel::Electrical), panels(Panel::Electrical), nullptr, 0};
// Needs the other side to be healthy. When the right also falls to 199 or below, this goes to 0
// and bothcsdpress takes over.
inline constexpr PanelVariable lcsdpress{"lcsdpress", Group::Electrical, "0/1",
    "left CSD oil pressure low alone (left at most 199, right at least 201)",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
inline constexpr PanelVariable rcsdpress{"rcsdpress", Group::Electrical, "0/1",
    "right CSD oil pressure low alone (right at most 199, left at least 201)",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
// Replaces the two single-side flags rather than joining them, so one condition shows one flag.
inline constexpr PanelVariable bothcsdpress{"bothcsdpress", Group::Electrical, "0/1",
    "both CSD oil pressures at most 199",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
// Has no direct effect on the low-pressure flags; it works through the draining oil value. From
// 650 the pressure takes 91 updates to reach 195, the first step below the limit.
inline constexpr PanelVariable simcsdl{"simcsdl", Group::Electrical, "0/1",
    "simulated left CSD failure: drains lcsdoil",
    kNoPanels, panels(Panel::Electrical), nullptr, 0};
inline constexpr PanelVariable simcsdr{"simcsdr", Group::Electrical, "0/1",
    "simulated right CSD failure: drains rcsdoil",
    kNoPanels, panels(Panel::Electrical), nullptr, 0};
// All four conditions must hold together. In the air it is 0 whatever the APU does, so start air
// then has to come from a turning engine.
inline constexpr PanelVariable apuair{"apuair", Group::Electrical, "0/1",
    "APU bleed air for engine start: APU running and ready (59 s after it began running), APU master at RUN, its air/load selector not at 0, on the ground",
    panels(Panel::Electrical), panels(Panel::OverheadFuel), nullptr, 0};
// Stopping the APU also takes away what depends on it: apuair, which requires a running APU, and
// the APU generator as a source for the AC buses.
inline constexpr PanelVariable apufire{"apufire", Group::Electrical, "0/1",
    "APU fire: stops and blocks the APU",
    kNoPanels, panels(Panel::Electrical), nullptr, 0};
// A 0 has two meanings: the APU is stopped, or its generator is feeding a bus. It cannot be used
// as a sign that the generator is on line.
inline constexpr PanelVariable apugenoff{"apugenoff", Group::Electrical, "0/1",
    "APU running while its generator feeds no bus",
    panels(Panel::Electrical), kNoPanels, nullptr, 0};
// Also 1 during a normal start, since the master leaves OFF before the speed value reaches 30.
// With the master at OFF it is 0 even though the APU stands still.
inline constexpr PanelVariable apuoil{"apuoil", Group::Electrical, "0/1",
    "APU oil pressure low: APU master not at OFF with the APU speed value below 30",
    panels(Panel::Electrical), panels(Panel::MiscAnnunciators), nullptr, 0};
// A latch worked from two panels: the electrical panel writes the 1 and the fire panel writes the
// 0. The fire panel is also the reader, so a missed re-arm leaves its agent shown as used.
inline constexpr PanelVariable apuagent1{"apuagent1", Group::Electrical, "0/1",
    "APU fire agent 1 discharged: set by the APU fire switch's agent push (click); cleared by the fire panel's re-arm (click)",
    panels(Panel::Electrical, Panel::FireProtection), panels(Panel::FireProtection), nullptr, kSharedWriters};
inline constexpr PanelVariable apuagent2{"apuagent2", Group::Electrical, "0/1",
    "APU fire agent 2 discharged (as apuagent1)",
    panels(Panel::Electrical, Panel::FireProtection), panels(Panel::FireProtection), nullptr, kSharedWriters};
// Truncation drops the third decimal instead of rounding: an EPR of 1.567 becomes 156. It has the
// same scale as tcpepr, so the flight guidance panel, which reads both, can compare them directly.
inline constexpr PanelVariable eprnew{"eprnew", Group::Engines, "EPR x 100",
    "engine 1 displayed EPR x 100, truncated, every update",
    panels(Panel::CentreStacks), panels(Panel::FlightGuidance), nullptr, 0};
// Follows its target one hundredth of EPR at a time. From the power-up value of 180, a target of
// 195 is reached after 15 updates, and until then readers see an intermediate limit.
inline constexpr PanelVariable tcpepr{"tcpepr", Group::Engines, "EPR x 100",
    "EPR limit of the thrust rating computer, slewing 1 per update (180 at power-up)",
    panels(Panel::ThrustRating), panels(Panel::CentreStacks, Panel::FlightGuidance), nullptr, 0};
// The numeric order matters: the rule for bleedair covers modes 4 and up, so renumbering the modes
// would change which ones need bleed air.
inline constexpr PanelVariable trimode{"trimode", Group::Engines, "0..6",
    "ThrustRatingMode of the thrust rating computer",
    panels(Panel::ThrustRating), panels(Panel::FlightGuidance, Panel::AutopilotStatus), nullptr, 0};
// Tells that some mode is chosen but not which one; trimode carries that.
inline constexpr PanelVariable tcpmode{"tcpmode", Group::Engines, "0/1",
    "a thrust rating mode is selected",
    panels(Panel::ThrustRating), kNoPanels, nullptr, 0};
// Gates other entries: the ASSUMED TEMP knob responds only in this mode, and art has its effect
// only here.
inline constexpr PanelVariable flex{"flex", Group::Engines, "0/1",
    "thrust rating computer in TO FLEX",
    panels(Panel::ThrustRating), panels(Panel::AutopilotStatus), nullptr, 0};
// Outside TO FLEX the knob does nothing, so a reader should look at flex before taking this as the
// temperature in use.
inline constexpr PanelVariable asstemp{"asstemp", Group::Engines, "1..59",
    "assumed temperature, degrees C (ASSUMED TEMP knob, clicks only in TO FLEX)",
    panels(Panel::ThrustRating), panels(Panel::ThrustRating, Panel::AutopilotStatus), nullptr, 0};
// Different from artactive: this one holds the target where it is, the other raises it.
inline constexpr PanelVariable art{"art", Group::Engines, "0/1",
    "automatic reserve thrust state: in TO FLEX, 1 keeps the target and lights NO MODE",
    kNoPanels, panels(Panel::ThrustRating), nullptr, 0};
// The 5 is on the EPR x 100 scale, so it is 0.05 EPR. A take-off target of 190 becomes 195, and
// tcpepr then needs five more updates to get there.
inline constexpr PanelVariable artactive{"artactive", Group::Engines, "0/1",
    "automatic reserve thrust active: adds 5 to the take-off target",
    kNoPanels, panels(Panel::ThrustRating), nullptr, 0};
inline constexpr PanelVariable artinop{"artinop", Group::Engines, "0/1",
    "ART INOP light and caution edge",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
// Here 0 is the abnormal value and one flag feeds two unrelated panels. A change made for the
// cabin's sake also reaches the thrust rating computer.
inline constexpr PanelVariable bleedair{"bleedair", Group::Engines, "0/1",
    "bleed air available: 0 leaves the cabin unpressurized and, in modes 4 and up, lights NO MODE",
    kNoPanels, panels(Panel::ThrustRating, Panel::Pressurization), nullptr, 0};
// Acts on its level, not on the press. Until whoever set it returns it to 0, neither fuel-used
// total can build up.
inline constexpr PanelVariable usedreset{"usedreset", Group::Engines, "0/1",
    "fuel-used reset: while 1 both fuel-used totals restart from 0 on every update",
    kNoPanels, panels(Panel::CentreStacks, Panel::LowerStack), nullptr, 0};
// Unlike lcsdpress, this entry does not say "alone", so do not assume that it drops to 0 when
// bothoillow is set. The three flags arrive as separate inputs.
inline constexpr PanelVariable loillow{"loillow", Group::Engines, "0/1",
    "left engine oil pressure low (light, caution edge)",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
inline constexpr PanelVariable roillow{"roillow", Group::Engines, "0/1",
    "right engine oil pressure low",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
inline constexpr PanelVariable bothoillow{"bothoillow", Group::Engines, "0/1",
    "oil pressure low on both engines",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
// Inlet pressure is set outside the flight deck, whereas lboost and rboost come from the overhead
// fuel panel. The table links neither pair to the other.
inline constexpr PanelVariable lpresslow{"lpresslow", Group::Engines, "0/1",
    "left fuel inlet pressure low",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
inline constexpr PanelVariable rpresslow{"rpresslow", Group::Engines, "0/1",
    "right fuel inlet pressure low",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
inline constexpr PanelVariable bothpresslow{"bothpresslow", Group::Engines, "0/1",
    "fuel inlet pressure low on both engines",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
// With the gear handle up it is 0 in any selector position, so the annunciator panel cannot
// conclude from a 0 that the selector is at OFF.
inline constexpr PanelVariable engsync{"engsync", Group::Engines, "0/1",
    "ENG SYNC on: gear handle down (SimGearHandle above 16000) with the sync selector not at OFF",
    panels(Panel::GroundProximity), panels(Panel::Annunciators), nullptr, 0};
// The overhead fuel panel is both writer and reader, so this is its own state kept in a shared
// variable.
inline constexpr PanelVariable lboost{"lboost", Group::Fuel, "0/1",
    "left fuel boost pressure",
    panels(Panel::OverheadFuel), panels(Panel::OverheadFuel), nullptr, 0};
inline constexpr PanelVariable rboost{"rboost", Group::Fuel, "0/1",
    "right fuel boost pressure",
    panels(Panel::OverheadFuel), panels(Panel::OverheadFuel), nullptr, 0};
// Wants both parts: a low centre tank with its pumps off gives 0, so this is no plain tank-level
// warning.
inline constexpr PanelVariable ctrlow{"ctrlow", Group::Fuel, "0/1",
    "centre tank low with a centre pump on",
    panels(Panel::OverheadFuel), kNoPanels, nullptr, 0};
// The second case is an exclusive or. With the crossfeed open and pressure on the left alone it is
// 1; with pressure on both sides, or on neither, it is 0 unless a centre pump is on.
inline constexpr PanelVariable ctrpump{"ctrpump", Group::Fuel, "0/1",
    "a centre pump on, or crossfeed open with exactly one side pressurized",
    panels(Panel::OverheadFuel), kNoPanels, nullptr, 0};
// Brings together work done on other panels: the overhead fuel panel reads apuair from the
// electrical panel and the crossfeed valves lxfeedair and rxfeedair.
inline constexpr PanelVariable startair{"startair", Group::Fuel, "0/1",
    "start air available (APU air, or cross-bleed from a turning engine)",
    panels(Panel::OverheadFuel), kNoPanels, nullptr, 0};
// Stays 1 for the whole minute and then drops by itself, so readers see a state and not a button
// press.
inline constexpr PanelVariable lfuelheat{"lfuelheat", Group::Fuel, "0/1",
    "left FUEL HEAT on, for one minute after its button",
    panels(Panel::OverheadFuel), panels(Panel::Annunciators, Panel::WarningPanel), nullptr, 0};
inline constexpr PanelVariable rfuelheat{"rfuelheat", Group::Fuel, "0/1",
    "right FUEL HEAT on",
    panels(Panel::OverheadFuel), panels(Panel::Annunciators, Panel::WarningPanel), nullptr, 0};
// Has three positions, so it must not be treated as a plain on/off flag.
inline constexpr PanelVariable lstart{"lstart", Group::Fuel, "0..2",
    "left engine START switch position",
    panels(Panel::OverheadFuel), panels(Panel::OverheadFuel), nullptr, 0};
inline constexpr PanelVariable rstart{"rstart", Group::Fuel, "0..2",
    "right engine START switch position",
    panels(Panel::OverheadFuel), panels(Panel::OverheadFuel), nullptr, 0};
// Both 1 and 2 are ON. A test for "not 0" covers the two; a test for 1 would miss the second
// position.
inline constexpr PanelVariable lignition{"lignition", Group::Fuel, "0..2",
    "left IGN OVRD switch: 0 OFF, 1 and 2 the two ON positions",
    panels(Panel::OverheadFuel), panels(Panel::OverheadFuel), nullptr, 0};
inline constexpr PanelVariable rignition{"rignition", Group::Fuel, "0..2",
    "right IGN OVRD switch",
    panels(Panel::OverheadFuel), panels(Panel::OverheadFuel), nullptr, 0};
// Bound by a module and then left alone, like lhlights. The ignition switches in use are lignition
// and rignition.
inline constexpr PanelVariable ignselect{"ignselect", Group::Fuel, "integer",
    "ignition selector",
    kNoPanels, kNoPanels, nullptr, kBoundUnused};
// The lever sits on the throttle panel, but its effect is on the overhead fuel panel, where it
// takes part in ctrpump.
inline constexpr PanelVariable fuelxfeed{"fuelxfeed", Group::Fuel, "0/1",
    "FUEL X FEED lever (click toggles)",
    panels(Panel::Throttles), panels(Panel::OverheadFuel, Panel::Throttles), nullptr, 0};
// Mind the sense: 1 means fuel is on, not cut off. Reading the name as the meaning of 1 would
// invert any logic built on it.
inline constexpr PanelVariable lcutoff{"lcutoff", Group::Fuel, "0/1",
    "left fuel lever: 1 FUEL ON (lever up), 0 OFF (click toggles)",
    panels(Panel::Throttles), panels(Panel::Throttles), nullptr, 0};
inline constexpr PanelVariable rcutoff{"rcutoff", Group::Fuel, "0/1",
    "right fuel lever (as lcutoff)",
    panels(Panel::Throttles), panels(Panel::Throttles), nullptr, 0};
// Two panels show the same input, so a change of unit or scale has to be made in both.
inline constexpr PanelVariable lfueltemp{"lfueltemp", Group::Fuel, "degrees C",
    "left fuel temperature",
    kNoPanels, panels(Panel::SecondaryEngine, Panel::FuelTemperature), nullptr, 0};
inline constexpr PanelVariable rfueltemp{"rfueltemp", Group::Fuel, "degrees C",
    "right fuel temperature",
    kNoPanels, panels(Panel::SecondaryEngine, Panel::FuelTemperature), nullptr, 0};
// State of the display and nothing else; no other panel reads it and it has no bearing on the fuel
// itself.
inline constexpr PanelVariable ohshow{"ohshow", Group::Fuel, "0/1",
    "help overlay of the fuel quantity display shown (click toggles)",
    panels(Panel::FuelQuantity), panels(Panel::FuelQuantity), nullptr, 0};
// The six pump switches are private to their panel, which registers, writes and reads them. The
// overhead fuel panel is not among the readers, so these are not listed as a source for ctrlow or
// ctrpump.
inline constexpr PanelVariable laftfuelpumpsw{"laftfuelpumpsw", Group::Fuel, "0/1",
    "LEFT AFT fuel pump switch; registered by its panel",
    panels(Panel::FuelPumps), panels(Panel::FuelPumps), "qa_vran_fuelpumps", 0};
inline constexpr PanelVariable caftfuelpumpsw{"caftfuelpumpsw", Group::Fuel, "0/1",
    "CTR AFT fuel pump switch; registered by its panel",
    panels(Panel::FuelPumps), panels(Panel::FuelPumps), "qa_vran_fuelpumps", 0};
inline constexpr PanelVariable raftfuelpumpsw{"raftfuelpumpsw", Group::Fuel, "0/1",
    "RIGHT AFT fuel pump switch; registered by its panel",
    panels(Panel::FuelPumps), panels(Panel::FuelPumps), "qa_vran_fuelpumps", 0};
inline constexpr PanelVariable lfwdfuelpumpsw{"lfwdfuelpumpsw", Group::Fuel, "0/1",
    "LEFT FWD fuel pump switch; registered by its panel",
    panels(Panel::FuelPumps), panels(Panel::FuelPumps), "qa_vran_fuelpumps", 0};
inline constexpr PanelVariable cfwdfuelpumpsw{"cfwdfuelpumpsw", Group::Fuel, "0/1",
    "CTR FWD fuel pump switch; registered by its panel",
    panels(Panel::FuelPumps), panels(Panel::FuelPumps), "qa_vran_fuelpumps", 0};
inline constexpr PanelVariable rfwdfuelpumpsw{"rfwdfuelpumpsw", Group::Fuel, "0/1",
    "RIGHT FWD fuel pump switch; registered by its panel",
    panels(Panel::FuelPumps), panels(Panel::FuelPumps), "qa_vran_fuelpumps", 0};
// A reading of 30 stands for 3000 psi. At 1 per update, pressure rising from 0 counts as hydraulic
// power after 6 updates, and a full rise to 31 takes 31.
inline constexpr PanelVariable lhydpress{"lhydpress", Group::HydraulicsFire, "0..31",
    "left hydraulic pressure in hundreds of psi, stepping 1 per update toward the pump panel's target; above 5 counts as hydraulic power",
    panels(Panel::Hydraulics), panels(Panel::SecondaryEngine, Panel::Hydraulics, Panel::LeftThrottle), nullptr, 0};
// Two thresholds apply: above 5 counts as hydraulic power, at most 4 makes rudderman 1. At exactly
// 5 neither holds.
inline constexpr PanelVariable rhydpress{"rhydpress", Group::HydraulicsFire, "0..31",
    "right hydraulic pressure (as lhydpress)",
    panels(Panel::Hydraulics), panels(Panel::SecondaryEngine, Panel::Hydraulics, Panel::GearLights, Panel::LeftThrottle, Panel::Throttles), nullptr, 0};
// Read by the secondary engine display as well as the hydraulic panels, so the display has the
// failure directly and does not depend on the falling pressure alone.
inline constexpr PanelVariable lsimhydfail{"lsimhydfail", Group::HydraulicsFire, "0/1",
    "simulated left hydraulic failure",
    kNoPanels, panels(Panel::SecondaryEngine, Panel::Hydraulics), nullptr, 0};
inline constexpr PanelVariable rsimhydfail{"rsimhydfail", Group::HydraulicsFire, "0/1",
    "simulated right hydraulic failure",
    kNoPanels, panels(Panel::SecondaryEngine, Panel::Hydraulics), nullptr, 0};
// Either condition suffices. With the switch away from MAN, rhydpress 4 gives 1 and 5 gives 0;
// with the switch at MAN the pressure does not matter.
inline constexpr PanelVariable rudderman{"rudderman", Group::HydraulicsFire, "0/1",
    "rudder hydraulic control manual: switch at MAN or rhydpress at most 4",
    panels(Panel::Throttles), kNoPanels, nullptr, 0};
// Tied both ways to lxfeedair: pulling the handle closes the valve, and opening the valve stows
// the handle, so the later action wins. Test for "not 0" to mean pulled, since 2 and 3 are pulled
// and turned. The pressure does not vanish at once: with the target at zero, lhydpress falls from
// 30 to 5 in 25 updates.
inline constexpr PanelVariable lfire{"lfire", Group::HydraulicsFire, "0..3",
    "left engine fire handle: 0 stowed, 1 pulled, 2 and 3 turning to agent 1 and agent 2; any value other than 0 zeroes the left pump target; the trim panel writes 0 when it opens the left crossfeed",
    panels(Panel::FireProtection, Panel::Trim), panels(Panel::FireProtection, Panel::Hydraulics), nullptr, kSharedWriters};
// Pairs with rxfeedair in the same way. A new writer of either variable must keep the handle and
// the valve in step.
inline constexpr PanelVariable rfire{"rfire", Group::HydraulicsFire, "0..3",
    "right engine fire handle (as lfire)",
    panels(Panel::FireProtection, Panel::Trim), panels(Panel::FireProtection, Panel::Hydraulics), nullptr, kSharedWriters};
// The fire itself, separate from the handle: a simulated fire does not by itself change lfire.
inline constexpr PanelVariable lsimfire{"lsimfire", Group::HydraulicsFire, "0/1",
    "simulated left engine fire",
    kNoPanels, panels(Panel::FireProtection), nullptr, 0};
inline constexpr PanelVariable rsimfire{"rsimfire", Group::HydraulicsFire, "0/1",
    "simulated right engine fire",
    kNoPanels, panels(Panel::FireProtection), nullptr, 0};
// Combines both loops, so its readers cannot tell which one is under test.
inline constexpr PanelVariable fireloop{"fireloop", Group::HydraulicsFire, "0/1",
    "a fire detector loop test (LOOP A or LOOP B) on",
    panels(Panel::FireProtection), panels(Panel::WarningPanel, Panel::MiscAnnunciators), nullptr, 0};
// Has no value for "none", so it tells which bottle went last and not that one is still available.
inline constexpr PanelVariable bottleagent{"bottleagent", Group::HydraulicsFire, "1/2",
    "engine fire bottle discharged last",
    panels(Panel::FireProtection), kNoPanels, nullptr, 0};
// The clearing by the fire panel comes with the pull of the handle. The overhead fuel panel reads
// the valve, so a pulled handle can also reach the engine start side.
inline constexpr PanelVariable lxfeedair{"lxfeedair", Group::HydraulicsFire, "0/1",
    "left PNEU X-FEED valve open: lever on the trim panel; the fire panel writes 0 when the left handle is pulled",
    panels(Panel::FireProtection, Panel::Trim), panels(Panel::OverheadFuel, Panel::Trim), nullptr, kSharedWriters};
inline constexpr PanelVariable rxfeedair{"rxfeedair", Group::HydraulicsFire, "0/1",
    "right PNEU X-FEED valve open (as lxfeedair)",
    panels(Panel::FireProtection, Panel::Trim), panels(Panel::OverheadFuel, Panel::Trim), nullptr, kSharedWriters};
// Another press starts the count again: presses at ticks 0 and 10 keep the test on until tick 24,
// not 14.
inline constexpr PanelVariable cargotest{"cargotest", Group::HydraulicsFire, "0/1",
    "cargo fire test: 1 from the test button until 14 ticks after the last press",
    panels(Panel::FireProtection), panels(Panel::FireProtection, Panel::WarningPanel), nullptr, 0};
// The thrust rating computer reads it too, so this switch reaches beyond the lights of the
// annunciator and warning panels.
inline constexpr PanelVariable airfoil{"airfoil", Group::IcePressurization, "0/1",
    "wing (AIR FOIL) anti-ice on",
    panels(Panel::IceProtection), panels(Panel::ThrustRating, Panel::Annunciators, Panel::WarningPanel), nullptr, 0};
// The ice protection panel reads its own variable back, as it has to in order to end or repeat a
// timed period.
inline constexpr PanelVariable tailice{"tailice", Group::IcePressurization, "0/1",
    "tail de-ice on: 3-minute periods",
    panels(Panel::IceProtection), panels(Panel::Annunciators, Panel::IceProtection, Panel::WarningPanel), nullptr, 0};
inline constexpr PanelVariable lengice{"lengice", Group::IcePressurization, "0/1",
    "left ENG anti-ice switch",
    panels(Panel::IceProtection), panels(Panel::IceProtection), nullptr, 0};
inline constexpr PanelVariable rengice{"rengice", Group::IcePressurization, "0/1",
    "right ENG anti-ice switch",
    panels(Panel::IceProtection), panels(Panel::IceProtection), nullptr, 0};
// Ten positions in a ring: one step up from 9 gives 0, and one step down from 0 gives 9. A step
// down needs care, as a plain decrement would leave the range.
inline constexpr PanelVariable pitot{"pitot", Group::IcePressurization, "0..9",
    "probe heat meter selector position (0 OFF, wraps both ways)",
    panels(Panel::IceProtection), panels(Panel::IceProtection), nullptr, 0};
// ARM is not ON, so a test for "not 0" would count armed lights as lit.
inline constexpr PanelVariable emerlights{"emerlights", Group::IcePressurization, "0..2",
    "EMER LTS switch: 0 OFF, 1 ARM, 2 ON",
    panels(Panel::IceProtection), panels(Panel::IceProtection), nullptr, 0};
// Covers any abnormal pressure, not just a low one as the name suggests.
inline constexpr PanelVariable wingicelow{"wingicelow", Group::IcePressurization, "0/1",
    "wing anti-ice pressure abnormal",
    kNoPanels, panels(Panel::Annunciators), nullptr, 0};
// The warning and miscellaneous annunciator panels read the altitude itself; cabwarnr has no
// reader on the flight deck. A changed warning height therefore has to be looked at in each of
// those places.
inline constexpr PanelVariable cabinalt{"cabinalt", Group::IcePressurization, "feet",
    "cabin altitude of the pressurization controller",
    panels(Panel::Pressurization), panels(Panel::WarningPanel, Panel::MiscAnnunciators), nullptr, 0};
inline constexpr PanelVariable cabinrate{"cabinrate", Group::IcePressurization, "ft/min",
    "cabin rate of climb",
    panels(Panel::Pressurization), kNoPanels, nullptr, 0};
// Strictly above: 10000 ft gives 0 and 10001 ft gives 1.
inline constexpr PanelVariable cabwarnr{"cabwarnr", Group::IcePressurization, "0/1",
    "cabin altitude above 10000 ft",
    panels(Panel::Pressurization), kNoPanels, nullptr, 0};
// Scaled so that a whole number keeps three decimals: 8.5 psi is 8500.
inline constexpr PanelVariable diffprss{"diffprss", Group::IcePressurization, "psi x 1000",
    "cabin differential pressure",
    panels(Panel::Pressurization), kNoPanels, nullptr, 0};
// One of three separate causes for an unpressurized cabin, with airshutdown and bleedair. The
// first two act at 1, bleedair at 0.
inline constexpr PanelVariable simdump{"simdump", Group::IcePressurization, "0/1",
    "simulated pressurization dump: cabin unpressurized",
    kNoPanels, panels(Panel::Pressurization), nullptr, 0};
inline constexpr PanelVariable airshutdown{"airshutdown", Group::IcePressurization, "0/1",
    "air supply shut down: cabin unpressurized",
    kNoPanels, panels(Panel::Pressurization), nullptr, 0};
// The go-around button has two outcomes. On the ground it sets takeoff and toload; in flight it
// sets goaroundp, goaroundb, gapload and gabload.
inline constexpr PanelVariable takeoff{"takeoff", Group::Guidance, "0/1",
    "take-off mode: set by the go-around button on the ground",
    panels(Panel::FlightGuidance, Panel::AutopilotStatus), panels(Panel::AutopilotStatus), nullptr, kSharedWriters};
inline constexpr PanelVariable toload{"toload", Group::Guidance, "0/1",
    "take-off companion flag, set with takeoff",
    panels(Panel::FlightGuidance), kNoPanels, nullptr, 0};
// One panel arms it and two can disarm it, so the flight guidance panel must read it back and not
// assume that its own last write still stands.
inline constexpr PanelVariable autoland{"autoland", Group::Guidance, "0/1",
    "autoland armed: set by the autoland button in flight; cleared by the flight guidance panel and by the autopilot status logic when its conditions fail",
    panels(Panel::FlightGuidance, Panel::AutopilotStatus), panels(Panel::FlightGuidance, Panel::AutopilotStatus), nullptr, kSharedWriters};
// Kept apart from autoland, which is armed in flight, so a ground test does not arm the real mode.
inline constexpr PanelVariable autolndtest{"autolndtest", Group::Guidance, "0/1",
    "autoland test on the ground, 1080 ticks",
    panels(Panel::FlightGuidance), panels(Panel::AutopilotStatus), nullptr, 0};
// A handshake: the flight guidance panel sets it and the autopilot status logic clears it. Until
// that happens the thrust rating computer is held in G.A., so losing the clearing side would lock
// the rating.
inline constexpr PanelVariable goaroundp{"goaroundp", Group::Guidance, "0/1",
    "go-around: set by the go-around button in flight; forces the thrust rating computer into G.A.; cleared by the autopilot status logic",
    panels(Panel::FlightGuidance, Panel::AutopilotStatus), panels(Panel::ThrustRating, Panel::AutopilotStatus), nullptr, kSharedWriters};
// The thrust rating computer reads goaroundp and not this flag, so setting this one alone does not
// force G.A.
inline constexpr PanelVariable goaroundb{"goaroundb", Group::Guidance, "0/1",
    "go-around companion flag (as goaroundp)",
    panels(Panel::FlightGuidance, Panel::AutopilotStatus), panels(Panel::AutopilotStatus), nullptr, kSharedWriters};
inline constexpr PanelVariable gapload{"gapload", Group::Guidance, "0/1",
    "set by the go-around button in flight",
    panels(Panel::FlightGuidance), kNoPanels, nullptr, 0};
inline constexpr PanelVariable gabload{"gabload", Group::Guidance, "0/1",
    "set by the go-around button in flight",
    panels(Panel::FlightGuidance), kNoPanels, nullptr, 0};
// Both parts are needed: window and autopilot at 35000 with altitude hold off still gives 0.
inline constexpr PanelVariable altarm{"altarm", Group::Guidance, "0/1",
    "altitude window equals the autopilot altitude with altitude hold on",
    panels(Panel::FlightGuidance), panels(Panel::AutopilotStatus), nullptr, 0};
// No panel reads the window value here; the autopilot status panel gets the comparison through
// altarm instead.
inline constexpr PanelVariable altwindow{"altwindow", Group::Guidance, "feet",
    "altitude window value",
    panels(Panel::FlightGuidance), kNoPanels, nullptr, 0};
inline constexpr PanelVariable machselb{"machselb", Group::Guidance, "0/1",
    "speed window in Mach mode",
    panels(Panel::FlightGuidance), kNoPanels, nullptr, 0};
inline constexpr PanelVariable turb{"turb", Group::Guidance, "0/1",
    "turbulence mode",
    panels(Panel::FlightGuidance), panels(Panel::FlightGuidance, Panel::AutopilotStatus), nullptr, 0};
// Depends on vnavseton twice: the button works only while that is 1, and a fall to 0 ends a mode
// that is already on.
inline constexpr PanelVariable vnavap{"vnavap", Group::Guidance, "0/1",
    "VNAV mode",
    panels(Panel::FlightGuidance), panels(Panel::FlightGuidance, Panel::AutopilotStatus), nullptr, 0};
// Set outside the flight deck, so VNAV can drop out without any click on the panel.
inline constexpr PanelVariable vnavseton{"vnavseton", Group::Guidance, "0/1",
    "VNAV available: gates the VNAV button; 0 clears vnavap",
    kNoPanels, panels(Panel::FlightGuidance), nullptr, 0};
// Picks a picture, so it must stay 0 or 1. It does not tell whether VNAV is on; vnavap does.
inline constexpr PanelVariable vnavscale{"vnavscale", Group::Guidance, "0/1",
    "VNAV annunciation picture: 0 LVL, 1 DES",
    kNoPanels, panels(Panel::AutopilotStatus), nullptr, 0};
inline constexpr PanelVariable eprlim{"eprlim", Group::Guidance, "0/1",
    "EPR-limit autothrottle hold on",
    panels(Panel::FlightGuidance), panels(Panel::FlightGuidance, Panel::AutopilotStatus), nullptr, 0};
inline constexpr PanelVariable apwarn{"apwarn", Group::Guidance, "0/1",
    "autopilot warning acknowledge: the RESET button writes 0",
    panels(Panel::AutopilotStatus), kNoPanels, nullptr, 0};
// Requires the alignment and the loaded position together. The flight guidance panel uses this
// result and has no need of fmcload or the selectors.
inline constexpr PanelVariable irs{"irs", Group::Navigation, "0/1",
    "inertial reference aligned in NAV with the present position loaded",
    panels(Panel::InertialReference), panels(Panel::FlightGuidance, Panel::InertialReference), nullptr, 0};
// Separate for each side. One system can be in attitude mode while the other is not, so a reader
// has to check attmode2 too.
inline constexpr PanelVariable attmode{"attmode", Group::Navigation, "0/1",
    "left inertial system in attitude mode",
    panels(Panel::InertialReference), panels(Panel::InertialReference, Panel::WarningPanel, Panel::MiscAnnunciators), nullptr, 0};
inline constexpr PanelVariable attmode2{"attmode2", Group::Navigation, "0/1",
    "right inertial system in attitude mode",
    panels(Panel::InertialReference), panels(Panel::InertialReference, Panel::WarningPanel, Panel::MiscAnnunciators), nullptr, 0};
// One selector outside ALN and NAV is enough to make it 0. It reports switch positions, not that
// alignment is complete.
inline constexpr PanelVariable boxes{"boxes", Group::Navigation, "0/1",
    "both inertial mode selectors at ALN or NAV",
    panels(Panel::InertialReference), kNoPanels, nullptr, 0};
// Restores itself: a 0 written from elsewhere lasts only until the panel's next update, so this
// cannot be used to switch anything off for good.
inline constexpr PanelVariable fmcavail{"fmcavail", Group::Navigation, "0/1",
    "set to 1 on every update on which it reads 0",
    panels(Panel::InertialReference), panels(Panel::InertialReference), nullptr, 0};
inline constexpr PanelVariable fmcload{"fmcload", Group::Navigation, "0/1",
    "present position loaded (load button)",
    panels(Panel::InertialReference), panels(Panel::InertialReference), nullptr, 0};
// The setting goes out to other components, while the panel's own light has its own variable,
// dhlight.
inline constexpr PanelVariable dh{"dh", Group::Navigation, "0..999",
    "decision height setting, feet",
    panels(Panel::VsiRadioAltimeter), kNoPanels, nullptr, 0};
inline constexpr PanelVariable dhlight{"dhlight", Group::Navigation, "0/1",
    "DH light",
    panels(Panel::VsiRadioAltimeter), panels(Panel::VsiRadioAltimeter), nullptr, 0};
inline constexpr PanelVariable clock{"clock", Group::Navigation, "0/1",
    "electromechanical clock enabled",
    kNoPanels, panels(Panel::Clocks), nullptr, 0};
// Written on edges and not held by the condition. After a click clears it, a warning that is still
// present does not set it again; that takes a new rising edge. The value is the last write by any
// of three panels, not a count of active warnings.
inline constexpr PanelVariable warn{"warn", Group::Warnings, "0/1",
    "master warning trigger: 1 on a watched warning's rising edge, 0 on its falling edge (EdgeLatch); a click on MASTER WARNING writes 0",
    panels(Panel::WarningPanel, Panel::MiscAnnunciators, Panel::MasterLights), panels(Panel::MasterLights), nullptr, kSharedWriters};
// Same edge rule as warn, but fed by the annunciator panels in place of the warning panel. artinop
// and loillow are among the conditions whose edges count.
inline constexpr PanelVariable caution{"caution", Group::Warnings, "0/1",
    "master caution trigger (as warn, for caution conditions)",
    panels(Panel::Annunciators, Panel::MiscAnnunciators, Panel::MasterLights), panels(Panel::MasterLights), nullptr, kSharedWriters};
// Windshear alone holds it at 1, so a 1 does not prove that the pusher was cancelled by hand.
inline constexpr PanelVariable stickcancel{"stickcancel", Group::Warnings, "0/1",
    "stick pusher cancel latch, or windshear",
    panels(Panel::MasterLights), panels(Panel::MiscAnnunciators), nullptr, 0};
// Started on the overhead switches and acted on by the master lights panel, so the test spans two
// panels and needs both.
inline constexpr PanelVariable stalltest{"stalltest", Group::Warnings, "0/1",
    "stall warning test running (90 ticks)",
    panels(Panel::OverheadSwitches), panels(Panel::MasterLights), nullptr, 0};
// The test has side effects while it runs: for its 144 ticks it also makes gpwsfail and
// stickcancel 1.
inline constexpr PanelVariable windshear{"windshear", Group::Warnings, "0/1",
    "windshear test: 144 ticks from the WNDSHR TEST button",
    panels(Panel::GroundProximity), panels(Panel::AutopilotStatus, Panel::GroundProximity, Panel::MiscAnnunciators, Panel::MasterLights), nullptr, 0};
// A 1 may come from a test rather than a failure: with the breaker in, windshear alone sets it.
inline constexpr PanelVariable gpwsfail{"gpwsfail", Group::Warnings, "0/1",
    "GPWS failure: gpwscb or windshear",
    panels(Panel::GroundProximity), panels(Panel::MiscAnnunciators), nullptr, 0};
inline constexpr PanelVariable gpwstest{"gpwstest", Group::Warnings, "0/1",
    "GPWS test running (64 ticks)",
    panels(Panel::GroundProximity), kNoPanels, nullptr, 0};
inline constexpr PanelVariable gpwscb{"gpwscb", Group::Warnings, "0/1",
    "GPWS breaker pulled",
    kNoPanels, panels(Panel::GroundProximity), nullptr, 0};
inline constexpr PanelVariable flapovrdb{"flapovrdb", Group::Warnings, "0/1",
    "GRD PROX WARN switch at OVRD",
    panels(Panel::GroundProximity), kNoPanels, nullptr, 0};
// NORM is the middle value. A 0 is a real selection, BOTH ON 1, and must not be read as "normal"
// or "not set".
inline constexpr PanelVariable cadcswitch{"cadcswitch", Group::Warnings, "0..2",
    "CADC selector: 0 BOTH ON 1, 1 NORM, 2 BOTH ON 2",
    panels(Panel::GroundProximity), panels(Panel::GroundProximity), nullptr, 0};
inline constexpr PanelVariable fdswitch{"fdswitch", Group::Warnings, "0..2",
    "FD CMD selector (as cadcswitch)",
    panels(Panel::GroundProximity), panels(Panel::GroundProximity), nullptr, 0};
// A 1 is the override position, so the miscellaneous annunciators react to the switch having left
// its normal place.
inline constexpr PanelVariable machtrim{"machtrim", Group::Warnings, "0/1",
    "MACH TRIM COMP switch at OVRD",
    panels(Panel::OverheadSwitches), panels(Panel::MiscAnnunciators), nullptr, 0};
// This is the switch and yawoff is the separate input that the annunciator reads. The table shows
// no panel that turns one into the other.
inline constexpr PanelVariable yawdamp{"yawdamp", Group::Warnings, "0..2",
    "YAW DAMP switch: 0 OFF, 1 ON, 2 OVRD",
    panels(Panel::OverheadSwitches), panels(Panel::OverheadSwitches), nullptr, 0};
inline constexpr PanelVariable yawoff{"yawoff", Group::Warnings, "0/1",
    "yaw damper off",
    kNoPanels, panels(Panel::MiscAnnunciators), nullptr, 0};
inline constexpr PanelVariable askidoff{"askidoff", Group::Warnings, "0/1",
    "antiskid off light",
    panels(Panel::OverheadSwitches), kNoPanels, nullptr, 0};
// Running the test with the switch not armed gives 0, so this is not a plain "test pressed" flag.
inline constexpr PanelVariable askidtest{"askidtest", Group::Warnings, "0/1",
    "antiskid test running with the switch armed",
    panels(Panel::OverheadSwitches), kNoPanels, nullptr, 0};
// The breaker inputs gpwscb, speedcb, trimcb and gearcb share one sense: 1 is pulled.
inline constexpr PanelVariable speedcb{"speedcb", Group::Warnings, "0/1",
    "overspeed warning breaker pulled",
    kNoPanels, panels(Panel::OverheadSwitches), nullptr, 0};
inline constexpr PanelVariable printer{"printer", Group::Warnings, "0/1",
    "printer message light",
    kNoPanels, panels(Panel::WarningPanel), nullptr, 0};
// Opposite in sense to its neighbour fltrecordoff: here 0 is the abnormal value that lights the
// lamp, there it is 1.
inline constexpr PanelVariable radiofan{"radiofan", Group::Warnings, "0/1",
    "radio rack fan running (0 lights RADIO FAN OFF)",
    kNoPanels, panels(Panel::MiscAnnunciators), nullptr, 0};
inline constexpr PanelVariable fltrecordoff{"fltrecordoff", Group::Warnings, "0/1",
    "flight recorder off",
    kNoPanels, panels(Panel::MiscAnnunciators), nullptr, 0};
// The recall panel is writer and reader of the category flags, so these hold its own choice of
// what to show. The matching flash variables hold what is new.
inline constexpr PanelVariable door{"door", Group::Warnings, "0/1",
    "DOOR annunciator category shown (recall button)",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable elec{"elec", Group::Warnings, "0/1",
    "ELEC category shown",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable ice{"ice", Group::Warnings, "0/1",
    "ICE category shown",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
// Labelled CONT on the panel, so a search for the label will not find this name.
inline constexpr PanelVariable ctrl{"ctrl", Group::Warnings, "0/1",
    "CONT category shown",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable misc{"misc", Group::Warnings, "0/1",
    "MISC category shown",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable hyd{"hyd", Group::Warnings, "0/1",
    "HYD category shown",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable eng{"eng", Group::Warnings, "0/1",
    "ENG category shown",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
// Has a variable of its own beside the category flags, so code that changes one category must
// consider this one too.
inline constexpr PanelVariable all{"all", Group::Warnings, "0/1",
    "all categories shown",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
// Works as a handshake: an outside component raises it and the recall buttons lower it. Because
// the recall panel is in the writers, input() is false although the 1 comes from outside.
inline constexpr PanelVariable doorflash{"doorflash", Group::Warnings, "0/1",
    "DOOR category has a new item (its lamp flashes); set outside the system, cleared by the annunciator recall buttons",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
// The write at first draw means that an electrical item raised before the panel is first drawn
// does not flash.
inline constexpr PanelVariable elecflash{"elecflash", Group::Warnings, "0/1",
    "ELEC category new item (as doorflash; also 0 at first draw)",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable iceflash{"iceflash", Group::Warnings, "0/1",
    "ICE category new item",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable ctrlflash{"ctrlflash", Group::Warnings, "0/1",
    "CONT category new item",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable miscflash{"miscflash", Group::Warnings, "0/1",
    "MISC category new item",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable hydflash{"hydflash", Group::Warnings, "0/1",
    "HYD category new item",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
inline constexpr PanelVariable engflash{"engflash", Group::Warnings, "0/1",
    "ENG category new item",
    panels(Panel::AnnunciatorRecall), panels(Panel::AnnunciatorRecall), nullptr, 0};
// Three positions, kept with the digits as state that belongs to the recorder entry panel and is
// registered there.
inline constexpr PanelVariable fdrmode{"fdrmode", Group::Controls, "0..2",
    "recorder entry mode selector; registered by its panel",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
// Much shorter than the lamp test that the same button starts, so a reader that samples less often
// than every 3 ticks can miss it.
inline constexpr PanelVariable evnt{"evnt", Group::Controls, "0/1",
    "recorder EVENT mark, 3 ticks after the EVENT button; registered by its panel",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
// The entry is stored as seven single digits, not one number: 1234567 is a = 1 through g = 7.
// Constants with names this short, like clock and all, collide easily, so refer to them as pv::a
// and avoid a using-directive for pv.
inline constexpr PanelVariable a{"a", Group::Controls, "0..9",
    "first digit of the seven-digit recorder entry; registered by its panel",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
inline constexpr PanelVariable b{"b", Group::Controls, "0..9",
    "second digit (as a)",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
inline constexpr PanelVariable c{"c", Group::Controls, "0..9",
    "third digit",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
inline constexpr PanelVariable d{"d", Group::Controls, "0..9",
    "fourth digit",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
inline constexpr PanelVariable e{"e", Group::Controls, "0..9",
    "fifth digit",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
inline constexpr PanelVariable f{"f", Group::Controls, "0..9",
    "sixth digit",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
// Last of the digits; a reader of the whole entry has to collect all seven and may see a mix if a
// digit changes in between.
inline constexpr PanelVariable g{"g", Group::Controls, "0..9",
    "seventh digit",
    panels(Panel::RecorderEntry), panels(Panel::RecorderEntry), "qa_vran_fdrentry", 0};
inline constexpr PanelVariable toflap{"toflap", Group::Controls, "0..25",
    "take-off flap setting wheel",
    panels(Panel::LeftThrottle), panels(Panel::LeftThrottle), nullptr, 0};
inline constexpr PanelVariable trimwarn{"trimwarn", Group::Controls, "0/1",
    "stabilizer trim outside the take-off band",
    panels(Panel::LeftThrottle), kNoPanels, nullptr, 0};
// Silences a sound only. The entry does not say that the trim itself stops.
inline constexpr PanelVariable trimcb{"trimcb", Group::Controls, "0/1",
    "trim breaker pulled: silences the trim clicker",
    kNoPanels, panels(Panel::LeftThrottle), nullptr, 0};
inline constexpr PanelVariable gearcb{"gearcb", Group::Controls, "0/1",
    "gear horn breaker pulled: no gear horn",
    kNoPanels, panels(Panel::Throttles), nullptr, 0};
// Position lights are on at 1 and 2, strobes at 2 alone, so the two need different tests.
inline constexpr PanelVariable strobesw{"strobesw", Group::Controls, "0..2",
    "POS/STROBE selector: 0 OFF, 1 POS, 2 BOTH",
    panels(Panel::ExteriorLights), panels(Panel::ExteriorLights), nullptr, 0};
// clang-format on

inline constexpr const PanelVariable* kPanelVariables[] = {
    &centerlights,
    &ohlights,
    &leftlights,
    &pedlights,
    &ohpanel,
    &lhlights,
    &dim,
    &test,
    &lbus,
    &rbus,
    &ldcbus,
    &rdcbus,
    &emergac,
    &emergdc,
    &dcbusoff,
    &lbusoff,
    &rbusoff,
    &bothacoff,
    &emerpwr,
    &extpwr,
    &lgenb,
    &rgenb,
    &lgenreset,
    &rgenreset,
    &lcsdoil,
    &rcsdoil,
    &lcsdpress,
    &rcsdpress,
    &bothcsdpress,
    &simcsdl,
    &simcsdr,
    &apuair,
    &apufire,
    &apugenoff,
    &apuoil,
    &apuagent1,
    &apuagent2,
    &eprnew,
    &tcpepr,
    &trimode,
    &tcpmode,
    &flex,
    &asstemp,
    &art,
    &artactive,
    &artinop,
    &bleedair,
    &usedreset,
    &loillow,
    &roillow,
    &bothoillow,
    &lpresslow,
    &rpresslow,
    &bothpresslow,
    &engsync,
    &lboost,
    &rboost,
    &ctrlow,
    &ctrpump,
    &startair,
    &lfuelheat,
    &rfuelheat,
    &lstart,
    &rstart,
    &lignition,
    &rignition,
    &ignselect,
    &fuelxfeed,
    &lcutoff,
    &rcutoff,
    &lfueltemp,
    &rfueltemp,
    &ohshow,
    &laftfuelpumpsw,
    &caftfuelpumpsw,
    &raftfuelpumpsw,
    &lfwdfuelpumpsw,
    &cfwdfuelpumpsw,
    &rfwdfuelpumpsw,
    &lhydpress,
    &rhydpress,
    &lsimhydfail,
    &rsimhydfail,
    &rudderman,
    &lfire,
    &rfire,
    &lsimfire,
    &rsimfire,
    &fireloop,
    &bottleagent,
    &lxfeedair,
    &rxfeedair,
    &cargotest,
    &airfoil,
    &tailice,
    &lengice,
    &rengice,
    &pitot,
    &emerlights,
    &wingicelow,
    &cabinalt,
    &cabinrate,
    &cabwarnr,
    &diffprss,
    &simdump,
    &airshutdown,
    &takeoff,
    &toload,
    &autoland,
    &autolndtest,
    &goaroundp,
    &goaroundb,
    &gapload,
    &gabload,
    &altarm,
    &altwindow,
    &machselb,
    &turb,
    &vnavap,
    &vnavseton,
    &vnavscale,
    &eprlim,
    &apwarn,
    &irs,
    &attmode,
    &attmode2,
    &boxes,
    &fmcavail,
    &fmcload,
    &dh,
    &dhlight,
    &clock,
    &warn,
    &caution,
    &stickcancel,
    &stalltest,
    &windshear,
    &gpwsfail,
    &gpwstest,
    &gpwscb,
    &flapovrdb,
    &cadcswitch,
    &fdswitch,
    &machtrim,
    &yawdamp,
    &yawoff,
    &askidoff,
    &askidtest,
    &speedcb,
    &printer,
    &radiofan,
    &fltrecordoff,
    &door,
    &elec,
    &ice,
    &ctrl,
    &misc,
    &hyd,
    &eng,
    &all,
    &doorflash,
    &elecflash,
    &iceflash,
    &ctrlflash,
    &miscflash,
    &hydflash,
    &engflash,
    &fdrmode,
    &evnt,
    &a,
    &b,
    &c,
    &d,
    &e,
    &f,
    &g,
    &toflap,
    &trimwarn,
    &trimcb,
    &gearcb,
    &strobesw
};
// Follows the list of pointers above, not the definitions, so it grows only when an address is
// added there.
inline constexpr size_t kPanelVariableCount = sizeof kPanelVariables / sizeof kPanelVariables[0];
// A reminder to update the number on purpose when the list changes. A variable that is defined but
// left out of the list keeps the count at 181 and still compiles, yet find will not return it.
static_assert(kPanelVariableCount == 181);

// Walks the list from the start and compares whole strings, so case matters and a prefix does not
// match: "lfuel" does not find lfuelheat. The result points to a constant with static storage that
// stays valid and must not be freed. The scan is linear, so look a name up once and keep the
// pointer.
constexpr const PanelVariable* find(std::string_view name) {
  for (const PanelVariable* v : kPanelVariables)
    if (name == v->name) return v;
  // The answer for an unknown name, and for an empty one, as no variable has an empty name.
  // Callers must test for it before using the pointer.
  return nullptr;
}

// The panel a module belongs to, or kCount when the module is not part of the flight deck.
constexpr Panel panel_of(std::string_view module) {
  // Tries every slot of every row. "tarqhydtop" matches the third slot of the hydraulics row and
  // gives Panel::Hydraulics. Null slots are skipped before the comparison, because building a
  // string_view from a null pointer is undefined.
  for (const PanelInfo& p : kPanels)
    for (const char* m : p.modules)
      if (m != nullptr && module == m) return p.panel;
  // This value is one past the last row of kPanels, so a caller must compare with it before
  // indexing the table.
  return Panel::kCount;
}

}  // namespace pv
