// The simulator variables (tokens) that the flight deck's gauge modules read and the key events
// they send. For each token: the value type the simulator stand-in writes into the 8-byte value
// of a ModuleVar (a double, or a 32-bit integer in its first 4 bytes), its meaning and readers;
// for each key event: the values sent, the effect on the tokens the stand-in applies, the senders.
#pragma once

#include <cstdint>

// SimValueType, SimToken and KeyEventId live in sim_types.h when the skeleton provides it.
#if __has_include("sim_types.h")
#include "sim_types.h"
#else
namespace gauge {

// How the simulator writes a token's value: a double for most tokens, a 32-bit integer in the
// first 4 bytes for packed-decimal radio values and NAV flag words.
enum class SimValueType { Double, Int32 };

// Wrapping the number in its own struct keeps tokens and key event ids apart at compile time, so
// an event id cannot be passed where a token is expected. This definition takes effect when
// sim_types.h is not found, and it must stay identical to the one there, because modules compile
// against either.
struct SimToken {
  int32_t number;
};

// The id is unsigned, unlike a token's number. It has no implicit conversion to SimToken or to an
// integer, so code that needs the raw value has to name the id member.
struct KeyEventId {
  uint32_t id;
};

// Two tokens are equal when their numbers match; the constant's name plays no part. Being
// constexpr, the comparison can also be used in static_assert and in constant tables.
constexpr bool operator==(SimToken a, SimToken b) {
  return a.number == b.number;
}
// There is an overload per type and none that mixes them, so comparing a token with an event id
// does not compile even when the two integers happen to agree.
constexpr bool operator==(KeyEventId a, KeyEventId b) {
  return a.id == b.id;
}

}  // namespace gauge
#endif

namespace gauge {

// ---------------------------------------------------------------------------------------------
// Simulator tokens, by number.

inline constexpr SimToken SimTickCount{1};
inline constexpr SimToken SimClockUnused3{3};
inline constexpr SimToken SimClockUnused4{4};
// A TickDeadline on Clock::Second wraps at 60: started at 50 with 15 seconds it computes 65 and
// stores 5, then fires when this token shows 5. The comparison is for equality, so the clock has
// to be written in whole seconds; 5.4 would not match a deadline of 5.
inline constexpr SimToken SimClockSecond{5};
// The hour sits between second (5) and minute (7), so the token numbers do not run in clock order.
// The Clock enum of panel.h has no hour entry, which means a TickDeadline cannot run on this
// token.
inline constexpr SimToken SimClockHour{6};
// Minute deadlines wrap like second deadlines: started at 58 with 5 minutes, 63 becomes 3. The
// clock shows 3 for a whole minute, but fires() returns the deadline to idle on the first match,
// so the event happens once and not on every update of that minute.
inline constexpr SimToken SimClockMinute{7};
// Separate from panel.lights_on, which panel_lights_on derives from the bus voltage and a panel's
// own light switch variable. Changing this token does not turn on the shared overlays.
inline constexpr SimToken SimPanelLights{10};
inline constexpr SimToken SimPitotHeat{13};
// Works as a pair with SimGlareshieldSelectorA (869). Selector position 0 gives A=0 B=0, position
// 1 gives A=1 B=0, and position 2 gives A=1 B=1, so B at 1 with A at 0 matches no position and
// makes the panel send its toggle events until the pair agrees.
inline constexpr SimToken SimGlareshieldSelectorB{14};
// Supplies the three middle digits; SimAdfFrequencyExtension supplies the outer two. With 0x0412
// here and 0x0103 there, the digits passed to decode_adf_frequency are 1, 4, 1, 2, 3, highest
// first, and the result is 1412.3. Reading this token alone would give 412 and lose the thousands
// and the tenths.
inline constexpr SimToken SimAdfFrequency{16};
// Holds both ends of the frequency: the thousands digit in bits 8-11 and the tenths digit in bits
// 0-3. A step of either digit must leave the other nibble as it is, so 0x0103 with its tenths
// raised becomes 0x0104.
inline constexpr SimToken SimAdfFrequencyExtension{18};
// decode_comm_frequency looks at the low 16 bits and adds the leading 1 itself: 0x2150 prints as
// "121.50" and reads 121.5. The leading 1 must therefore not be stored in the word, and with two
// digits after the point a step finer than 0.01 MHz cannot be represented.
inline constexpr SimToken SimCom1ActiveFrequency{23};
// The packing is that of the COMM words, so the same decoder serves both. There is no standby
// token for this radio in the catalogue: the four NAV 1 knob events (0x10068 to 0x1006b) step this
// frequency directly, while the COMM knobs step a standby value that has to be swapped in.
inline constexpr SimToken SimNav1Frequency{24};
// The format pads with zeros to five characters including the point: 7.5 appears as "007.5" and 42
// as "042.0". From 1000 miles on the text grows to six characters, since the width is a minimum.
inline constexpr SimToken SimDme1Distance{31};
inline constexpr SimToken SimDme2Distance{35};
// Has neither the leading 1 nor the decimal point of the radio frequencies.
// decode_transponder_code returns a number, so leading zeros are lost in it: 0x0021 prints as
// "0021" but reads 21.
inline constexpr SimToken SimTransponderCode{38};
// Given in the same frame as SimVor2Bearing, on the card that turns with the heading.
// SimVor1Bearing is already relative to the heading, so its value cannot be exchanged with this
// one without converting.
inline constexpr SimToken SimAdfBearing{39};
// The limits apply to what is shown and not to the token: a value of 150 is displayed as 127.
// Logic that reads the token directly has to cope with values outside that range.
inline constexpr SimToken SimNav1CourseDeviation{40};
// The parked position of -160 lies well outside the capture band of -20 to 20, so a parked value
// cannot be mistaken for a captured glide slope, whereas 0 counts as centred.
inline constexpr SimToken SimGlideSlopeDeviation{41};
// Not the same as bit 6 of SimNav1Flags: that bit tells that a glide slope is available, this
// token that it is valid. The two also differ in type, a Double here and an integer word there, so
// nav_flag must not be applied to this one.
inline constexpr SimToken SimGlideSlopeValid{44};
inline constexpr SimToken SimNav1ToFromReference{45};
// The flags are independent bits, so they add up: 0xC1 is 0x80 + 0x40 + 0x01 and decode_nav_flags
// returns 1, 1, 1. A word of 0x180 still gives 1, 0, 0, because bit 8 is outside the three masks.
// Testing the whole word for equality would fail as soon as two flags are set together.
inline constexpr SimToken SimNav1Flags{46};
inline constexpr SimToken SimNav1ToFrom{49};
// Shares the bit layout of SimNav1Flags, so one decoder handles both receivers. For example 0x41
// gives localizer 0, glide slope 1 and DME 1.
inline constexpr SimToken SimNav2Flags{55};
// Zero is not enough by itself to show the VOR flag of pointer 2: the localizer bit of
// SimNav2Flags must also be clear. The two tokens have to be refreshed together for the indication
// to be consistent.
inline constexpr SimToken SimNav2ToFrom{58};
// Measured like the ADF bearing and unlike SimVor1Bearing, so code copied from one VOR pointer to
// the other needs its angle handling checked.
inline constexpr SimToken SimVor2Bearing{59};
inline constexpr SimToken SimOnGround{60};
inline constexpr SimToken SimAirspeed{61};
inline constexpr SimToken SimStallWarning{67};
// In feet, whereas SimRadioHeight is in metres. A comparison between the two needs the factor
// 3.28084 on the radio height first.
inline constexpr SimToken SimAltitude{74};
// In inches of mercury and not hectopascals: the standard setting of 1013.25 hPa corresponds to
// about 29.92 here.
inline constexpr SimToken SimAltimeterSetting{76};
// The range includes both ends, so 0 and 360 are the same direction. A difference of headings has
// to be brought back into range: from 350 to 10 is 20 degrees and not -340.
inline constexpr SimToken SimHeading{81};
// Changed by a toggle event (0x1002c), so sending that event twice leaves the autopilot as it was.
// KeyGuidance100FF is sent only while this reads 1.
inline constexpr SimToken SimAutopilotEngaged{103};
// Both values have side effects in the panels: 1 clears autoland and the approach selection, and 0
// ends turbulence mode. Holding the token at a fixed value would therefore block one of those
// modes.
inline constexpr SimToken SimAutopilotMode104{104};
inline constexpr SimToken SimAutopilotMode105{105};
// KeyGuidance1010F sets this to 1 and is sent only while it is 0. That event is a set and not a
// toggle, so a repeat before the token is refreshed does no harm.
inline constexpr SimToken SimAutopilotMode106{106};
// North is stored as 0 but displayed as 360, so the replacement belongs to the display and the
// token should keep its own value.
inline constexpr SimToken SimAutopilotHeading{107};
inline constexpr SimToken SimAltitudeHold{108};
// Receives what KeyAltitudeSet sends, in feet. When the present altitude is used it is cut toward
// zero to whole hundreds: 12345 becomes 12300, and -250 becomes -200 and not -300.
inline constexpr SimToken SimAutopilotAltitude{109};
inline constexpr SimToken SimAutopilotMode111{111};
// Autoland needs this at 1, and the autoland button sends KeyGuidance1010E only while it reads 0.
// If the event did not raise the token, the button would keep sending and autoland would not be
// reached.
inline constexpr SimToken SimAutopilotMode112{112};
// Speed modes and their targets alternate by number: 115 is the airspeed mode and 116 its target
// in knots, 117 is the Mach mode and 118 its target. A wrong neighbour would read a 0/1 flag as a
// speed.
inline constexpr SimToken SimSpeedModeA{115};
inline constexpr SimToken SimAutopilotAirspeed{116};
inline constexpr SimToken SimSpeedModeB{117};
// A fraction of the speed of sound and not a percentage: 0.78 is displayed as .780, so 78 would be
// out of scale by a factor of 100.
inline constexpr SimToken SimAutopilotMach{118};
// The target is in feet per minute while SimVerticalSpeed is in feet per second. An aircraft
// climbing at 25 ft/s has reached a target of 1500, the value sent for a go-around on the ground.
inline constexpr SimToken SimAutopilotVerticalSpeed{120};
// The button and turbulence mode both change this through the toggle KeyGuidance10144. Turbulence
// mode sends it on each update while this reads 1, so the token has to fall to 0 promptly; a
// second toggle applied late would arm it again.
inline constexpr SimToken SimAutothrottleArmed{123};
// The thresholds are raw lever units out of 16384: idle ends at about 12 percent (2000) and
// advanced begins at about 61 percent (10000). Positions between them are neither, so idle and
// advanced must not be treated as opposites. The go-around setting of 12000 counts as advanced.
inline constexpr SimToken SimThrottle1Position{128};
// Uses the scale of lever 1. The number is 35 above that of throttle 1, which is not the distance
// between the other engine pairs, so engine 2's token cannot be computed from engine 1's with one
// common offset.
inline constexpr SimToken SimThrottle2Position{163};
// The sense is opposite to flags such as SimGlideSlopeValid: here 0 is the working state. Any
// non-zero value, negative ones included, means failed, so test against 0 and not for equality
// with 1.
inline constexpr SimToken SimHsiFailed{282};
// Zero means working, as for the HSI. A second failure token, 286, accompanies it, so an indicator
// that is to work needs both at 0.
inline constexpr SimToken SimVsiFailureA{283};
inline constexpr SimToken SimVsiFailureB{286};
// The three tanks are numbered right, left, centre, so a loop over 303 to 305 does not run from
// left to right. Quantities are in gallons: 1000 gallons at 6.7 lb is 6700 lb.
inline constexpr SimToken SimFuelQuantityRight{303};
inline constexpr SimToken SimFuelQuantityLeft{304};
inline constexpr SimToken SimFuelQuantityCenter{305};
// One value serves two thresholds. At 1 the extinguishers may be re-armed but external power is
// still refused; at 16001 both are allowed. The limit is exclusive, so exactly 16000 does not
// permit external power.
inline constexpr SimToken SimGroundPermissive{323};
// The panel cancels simulator arming by sending the toggle 0x10213 on each update while this is 1.
// It relies on the token dropping to 0 after the first toggle; two toggles applied before the next
// refresh would cancel each other out.
inline constexpr SimToken SimSpoilersArmed{324};
// Full extension is tested as above 16000 and not as equal to 16383, so a value slightly short of
// the end still counts. The half position, 8192, is well below that limit.
inline constexpr SimToken SimSpeedBrakePosition{325};
// Detents are recognised by bands with gaps between them. The value 13107 sent for the 28 detent
// falls in 13001..13999, while 5000 belongs to no detent, so a handle that moves gradually passes
// through values where no position matches. Moving a detent's value outside its band would make
// the panels lose that position.
inline constexpr SimToken SimFlapHandlePosition{328};
// Used at two very different levels of precision: any value above 0 turns on the seat belt sign in
// AUTO, while the slat advisory compares with 4505.6 and 11468.7. A small residue after
// retraction, such as 0.5, would keep the sign on, so a retracted slat has to return to exactly 0.
inline constexpr SimToken SimSlatPosition1{329};
// Shares the thresholds of surface 1, but the seat belt sign in AUTO depends on surface 1 and not
// on this one.
inline constexpr SimToken SimSlatPosition2{330};
// Two tests apply to the gear tokens: down is a threshold (above 16000), agreement is equality
// with this handle. A leg at 16382.9 with the handle at 16383 counts as down and still disagrees,
// so a leg's travel must end on exactly the handle's value.
inline constexpr SimToken SimGearHandle{331};
inline constexpr SimToken SimGearNosePosition{332};
// The legs are numbered nose, left, right, from 332 to 334, right after the handle at 331.
// Swapping two of them would light the wrong gear light although the down and agreement tests
// still worked.
inline constexpr SimToken SimGearLeftPosition{333};
inline constexpr SimToken SimGearRightPosition{334};
inline constexpr SimToken SimRate{336};
// Already in degrees C, unlike SimAmbientTemperature, which has to be multiplied by 256 first.
inline constexpr SimToken SimTotalAirTemperature{341};
// The stored value is small: 15 degrees C is held as 0.05859375, which times 256 gives 15. A
// temperature written here in plain degrees would be read 256 times too high.
inline constexpr SimToken SimAmbientTemperature{350};
inline constexpr SimToken SimAntiCollisionLight{368};
inline constexpr SimToken SimGlareshieldLamp{369};
// Already relative to the heading, so subtracting SimHeading again would turn the pointer twice.
inline constexpr SimToken SimVor1Bearing{550};
// In feet per second: 10 here is 600 ft/min. Multiply by 60 before comparing it with the autopilot
// target in token 120.
inline constexpr SimToken SimVerticalSpeed{556};
// Rankine is Fahrenheit counted from absolute zero, so 671.67 here is 212 degrees F, or 100
// degrees C. Subtract 459.67 to get Fahrenheit.
inline constexpr SimToken SimEngine1OilTemperature{561};
// The divisor is particular to the engine: 4125 / 75 shows 55 here, while engine 2 needs 4180 / 76
// for the same 55. Sharing one divisor would make equal readouts differ.
inline constexpr SimToken SimEngine1OilPressure{562};
inline constexpr SimToken SimEngine1Starter{563};
inline constexpr SimToken SimEngine1Generator{566};
// Also in Rankine: 1459.67 is 1000 degrees F, about 538 degrees C.
inline constexpr SimToken SimEngine1Egt{567};
// Tokens 571 to 577 of engine 2 lie 10 above their engine 1 counterparts (561 to 567). The later
// group from N1 to the reverser is spaced by 19 instead, as with 624 and 643.
inline constexpr SimToken SimEngine2OilTemperature{571};
inline constexpr SimToken SimEngine2OilPressure{572};
inline constexpr SimToken SimEngine2Starter{573};
inline constexpr SimToken SimEngine2Generator{576};
inline constexpr SimToken SimEngine2Egt{577};
// Runs on without wrapping at 60, unlike SimClockSecond, so an elapsed time is a plain
// subtraction. The fraction is dropped: 125.9 counts as 125.
inline constexpr SimToken SimTimeSeconds{604};
// In metres, while the autoland logic is stated in feet: 300 ft is about 91.44 m here and 51 ft
// about 15.5 m. Writing feet into this token would make the panels see more than three times the
// real height.
inline constexpr SimToken SimRadioHeight{614};
// The COMM 1 knobs step this word, and the active frequency changes when KeyCom1Swap exchanges the
// two. Steps have to work on decimal digits: raising 0x1895 by one MHz gives 0x1995, and a plain
// binary addition can produce a nibble above 9, which prints as two digits.
inline constexpr SimToken SimCom1StandbyFrequency{617};
inline constexpr SimToken SimLogoLight{620};
inline constexpr SimToken SimWingLight{621};
inline constexpr SimToken SimEngine1N1{624};
// Above 10 percent counts as turning, and exactly 10 does not. Several panels share this limit, so
// a windmilling engine near 10 can change the state of more than one of them.
inline constexpr SimToken SimEngine1N2{625};
// This is the ratio before the altitude factor, so it is not necessarily the number on the dial.
// The EPR hold watches it after each throttle step and would keep stepping the levers if it did
// not follow them.
inline constexpr SimToken SimEngine1PressureRatio{630};
// The codes skip 4 and 5: 1 is all tanks, 2 left, 3 right and 6 centre. They cannot be used
// directly as an index into a four-entry table.
inline constexpr SimToken SimEngine1FuelSelector{635};
inline constexpr SimToken SimEngine1FuelFlow{638};
// Deployed begins above 0.01 and not above 0, so a tiny residue in the position does not count as
// a deployed reverser.
inline constexpr SimToken SimEngine1Reverser{641};
inline constexpr SimToken SimEngine2N1{643};
inline constexpr SimToken SimEngine2N2{644};
inline constexpr SimToken SimEngine2PressureRatio{649};
// Takes codes 2, 3 and 6. The all-tanks code 1 is listed for engine 1 only, and the catalogue has
// no all-tanks event for this engine.
inline constexpr SimToken SimEngine2FuelSelector{654};
inline constexpr SimToken SimEngine2FuelFlow{657};
inline constexpr SimToken SimEngine2Reverser{660};
// A fraction and not a percentage: 0.25 is a quarter full. The right side is token 735 and not
// 734.
inline constexpr SimToken SimHydraulicQuantityLeft{733};
inline constexpr SimToken SimHydraulicQuantityRight{735};
inline constexpr SimToken SimClockUnused745{745};
inline constexpr SimToken SimClockUnused746{746};
inline constexpr SimToken SimClockUnused747{747};
// The battery's own voltage, not the voltage that powers the panels; powered_by and
// panel_lights_on take the bus voltage, SimBusVolts.
inline constexpr SimToken SimBatteryVoltage{752};
// powered_by compares strictly: 8 volts power a panel with the default threshold of 0 but not one
// that uses kPoweredAboveHigh, and exactly 10 still leaves the latter dark. Since nearly every
// panel reads this token, setting it to 0 darkens the deck.
inline constexpr SimToken SimBusVolts{753};
inline constexpr SimToken SimBatteryMaster{759};
inline constexpr SimToken SimGearLightsUnused773{773};
// Worked example of the scale: a trim of 0 gives (0 + 0.34) x 23.529411 - 3, about 5 units, and
// -0.34 gives -3. One scale unit is thus about 0.0425 in simulator units.
inline constexpr SimToken SimElevatorTrim{783};
inline constexpr SimToken SimLowerScaleTrim{785};
inline constexpr SimToken SimRudderTrim{787};
// Gates both take-off mode and autoland, so clearing it affects more than the lamp of its button.
// KeyGuidance102F0 toggles it.
inline constexpr SimToken SimAutopilotMode792{792};
// The fault needs both conditions, a value above 2.0 and the aircraft on the ground; 2.0 itself
// does not set it, nor does a high value in flight.
inline constexpr SimToken SimIrsFaultValue{832};
inline constexpr SimToken SimIrsUnused835{835};
// Kept equal to the approach selection on the panel by repeated toggles. When they differ, one
// applied toggle makes them equal and the sending stops.
inline constexpr SimToken SimApproachMode{848};
// Like the heading bug, north is 0 in the token and 360 on the display.
inline constexpr SimToken SimNav1Course{854};
// The two door tokens are tested differently: this one counts any value above 0 as open, while
// SimDoorOpenB counts 1. A partly open door at 0.5 shows here but would not on the other.
inline constexpr SimToken SimDoorOpenA{867};
inline constexpr SimToken SimDoorOpenB{868};
// Follows positions 1 and 2 together, so moving the selector from 1 to 2 changes flag B alone,
// while moving from 0 to 2 needs a toggle of both flags.
inline constexpr SimToken SimGlareshieldSelectorA{869};
// Packed like COMM 1, so 0x1895 also reads 118.95. Active and standby are neighbours here (870 and
// 871), whereas COMM 1 has them at 23 and 617.
inline constexpr SimToken SimCom2ActiveFrequency{870};
inline constexpr SimToken SimCom2StandbyFrequency{871};
inline constexpr SimToken SimCom1AudioSelected{874};
inline constexpr SimToken SimCom2AudioSelected{875};
// A token of its own and not computed from 874 and 875 in this catalogue, so selecting both radios
// individually does not by itself raise it.
inline constexpr SimToken SimComBothAudioSelected{876};
inline constexpr SimToken SimEngine1AntiIce{883};
inline constexpr SimToken SimEngine2AntiIce{884};
inline constexpr SimToken SimEngine1Fire{887};
inline constexpr SimToken SimEngine2Fire{888};
// In degrees, while SimFlapHandlePosition is in raw handle units. An 11-degree flap position
// corresponds to a handle value between 6001 and 6999, so the two must not be compared directly.
inline constexpr SimToken SimFlapPositionLeft{907};
inline constexpr SimToken SimFlapPositionRight{908};

// One row describes one token. Rows are tied to the constants above by number and name alone, so
// adding or renumbering a token means editing both places; the order check further down sees the
// table's numbers and would not notice a constant that differs from its row.
struct SimTokenInfo {
  int32_t number;
  // Spelled exactly like the constant, so a search for one finds the other.
  const char* name;
  // Decides how the 8 bytes have to be read. On Windows, which is little-endian, the first 4 bytes
  // of the double 1.0 are all zero, so reading a Double token as an integer word would give 0. The
  // COMM and NAV flag callbacks use value_word for Int32 tokens, and value serves the others.
  SimValueType type;
  const char* meaning;  // unit or meaning and value range
  // A comma-separated text for people to read. When a module starts or stops using a token, this
  // list has to be changed by hand.
  const char* readers;  // modules that refresh the token or use it as an element source
};

// Tokens whose name ends in "Unused" are refreshed by their readers but never used: any value
// will do.
inline constexpr SimTokenInfo kSimTokens[] = {
    {1, "SimTickCount", SimValueType::Double,
     "tick counter, advancing 18 per second (whole values); base of the tick deadlines and blink "
     "phases; a reading of 0 also ends some tick timers",
     "tarqelectric, tarqengine2, tarqtcp, tarqfuelpanelstm, tarqfire, tarqcargo, tarqfueltest, "
     "tarqhydlow, tarqice, tarqice2wing, tarqmiscoh, tarqfuelorange, tarqfuelorangeS, "
     "tarqglarerightg, tarqapstatus, tarqclock, tarqclocksteam, tarqlaserref, tarqgpwsswitch, "
     "tarqannunbuttons, tarqmasterwarn, tarqgearlights, tarqgearlightsb, "
     "qa_vran_main_slatadvisory, qa_vran_fdrentry, tarqthrottleleft"},
    {3, "SimClockUnused3", SimValueType::Double,
     "refreshed by the clocks with the clock tokens; its value is never used",
     "tarqclock, tarqclocksteam"},
    {4, "SimClockUnused4", SimValueType::Double,
     "refreshed by the clocks with the clock tokens; its value is never used",
     "tarqclock, tarqclocksteam"},
    {5, "SimClockSecond", SimValueType::Double,
     "second of the simulator clock, 0..59; base of the second deadlines",
     "tarqelectric, tarqcenterstack, tarqfuelpanelstm, tarqlowerstack, tarqannice, "
     "tarqglarerightg, tarqclock, tarqclocksteam, tarqlaserref, tarqannmisc1c"},
    {6, "SimClockHour", SimValueType::Double,
     "hour of the simulator clock, whole hours (GMT window, hour hand)",
     "tarqclock, tarqclocksteam"},
    {7, "SimClockMinute", SimValueType::Double,
     "minute of the simulator clock, 0..59; base of the minute deadlines",
     "tarqengine2, tarqice, tarqice2wing, tarqclock, tarqclocksteam, tarqlaserref"},
    {10, "SimPanelLights", SimValueType::Double,
     "panel lights 0/1: 1 draws the fuel crossfeed knob lit", "tarqfueltest"},
    {13, "SimPitotHeat", SimValueType::Double, "probe heat 0/1 (1 on)",
     "tarqannice, tarqice, tarqice2wing"},
    {14, "SimGlareshieldSelectorB", SimValueType::Double,
     "glareshield selector flag B, 0/1: kept at 1 in selector position 2, else 0", "tarqglareleft"},
    {16, "SimAdfFrequency", SimValueType::Int32,
     "ADF frequency, packed decimal kHz: bits 8-11 hundreds, 4-7 tens, 0-3 units (bits 12-15 "
     "unused); 0x0350 with extension 0x0005 reads 0350.5",
     "tarqadfg, tarqadf"},
    {18, "SimAdfFrequencyExtension", SimValueType::Int32,
     "ADF frequency extension, packed decimal: bits 8-11 thousands digit, bits 0-3 tenths digit",
     "tarqadfg, tarqadf, tarqadf2"},
    {23, "SimCom1ActiveFrequency", SimValueType::Int32,
     "COMM 1 active frequency, packed decimal MHz: four digits after a leading 1, 0x1895 reads "
     "118.95",
     "tarqcomm1g, tarqcomm1"},
    {24, "SimNav1Frequency", SimValueType::Int32,
     "NAV 1 frequency, packed decimal MHz: four digits after a leading 1, 0x1090 reads 110.90",
     "tarqglareleft"},
    {31, "SimDme1Distance", SimValueType::Double,
     "DME 1 distance, nautical miles (shown \"%05.1f\")", "tarqhsisteam, tarqrmiglass"},
    {35, "SimDme2Distance", SimValueType::Double,
     "DME 2 distance, nautical miles (shown \"%05.1f\")", "tarqhsisteam, tarqrmiglass"},
    {38, "SimTransponderCode", SimValueType::Int32,
     "transponder code, packed decimal: four digits, 0x1200 reads 1200", "tarqxpnderg, tarqxpnder"},
    {39, "SimAdfBearing", SimValueType::Double,
     "ADF bearing, degrees 0..359 on the heading-turned card",
     "tarqrmiglass, tarqrmi, tarqrmisteam"},
    {40, "SimNav1CourseDeviation", SimValueType::Double,
     "NAV 1 course deviation, shown clamped to -127..127", "tarqhsisteam"},
    {41, "SimGlideSlopeDeviation", SimValueType::Double,
     "glide-slope deviation in pointer units (pointer parks at -160); capture within -20..20",
     "tarqapstatus, tarqhsisteam"},
    {44, "SimGlideSlopeValid", SimValueType::Double, "glide slope valid 0/1",
     "tarqapstatus, tarqhsisteam"},
    {45, "SimNav1ToFromReference", SimValueType::Double,
     "reference direction of the TO/FROM decision, degrees 0..359", "tarqhsisteam"},
    {46, "SimNav1Flags", SimValueType::Int32,
     "NAV 1 flag word: bit 7 localizer tuned, bit 6 glide slope available, bit 0 DME available",
     "tarqglarerightg, tarqapstatus, tarqhsisteam, tarqrmiglass, tarqrmi, tarqrmisteam"},
    {49, "SimNav1ToFrom", SimValueType::Double,
     "NAV 1 TO/FROM indication: 0 none (NAV flag in view), above 0 TO/FROM arrow shown",
     "tarqhsisteam, tarqrmiglass, tarqrmi, tarqrmisteam"},
    {55, "SimNav2Flags", SimValueType::Int32,
     "NAV 2 flag word: bit 7 localizer tuned, bit 6 glide slope available, bit 0 DME available",
     "tarqhsisteam, tarqrmiglass, tarqrmi, tarqrmisteam"},
    {58, "SimNav2ToFrom", SimValueType::Double,
     "NAV 2 TO/FROM indication: 0 none (with no localizer, pointer 2 on VOR shows its flag), above "
     "0 valid",
     "tarqrmiglass, tarqrmi, tarqrmisteam"},
    {59, "SimVor2Bearing", SimValueType::Double,
     "VOR 2 bearing, degrees 0..359 on the heading-turned card",
     "tarqrmiglass, tarqrmi, tarqrmisteam"},
    {60, "SimOnGround", SimValueType::Double, "on ground 0/1 (1 on the ground)",
     "tarqelectric, tarqengine2, tarqtcp, tarqpressure, tarqpressureg, tarqfire, tarqannice, "
     "tarqice, tarqice2wing, tarqglarerightg, tarqapstatus, tarqhsisteam, tarqclock, "
     "tarqclocksteam, tarqlaserref, tarqxpnderg, tarqxpnder, tarqgearlights, tarqgearlightsb, "
     "qa_vran_main_slatadvisory, tarqthrottleleft, tarqthrottleright"},
    {61, "SimAirspeed", SimValueType::Double, "indicated airspeed, knots",
     "tarqengine2, tarqapstatus, tarqwarnpanel, tarqannmisc2c, tarqannmisc2cgps, tarqthrottlelow"},
    {67, "SimStallWarning", SimValueType::Double, "stall warning 0/1",
     "tarqengine2, tarqwarnpanel, tarqmasterwarn"},
    {74, "SimAltitude", SimValueType::Double, "aircraft altitude, feet",
     "tarqcenterstack, tarqcentersteam, tarqtcp, tarqpressure, tarqpressureg, tarqglarerightg, "
     "tarqapstatus"},
    {76, "SimAltimeterSetting", SimValueType::Double,
     "altimeter setting, inches Hg (28.0..31.0 on the landing baro knob)",
     "tarqpressure, tarqpressureg"},
    {81, "SimHeading", SimValueType::Double, "aircraft heading, degrees 0..360",
     "tarqhsisteam, tarqrmiglass, tarqrmi, tarqrmisteam"},
    {103, "SimAutopilotEngaged", SimValueType::Double, "autopilot engaged 0/1",
     "tarqglarerightg, tarqapstatus"},
    {104, "SimAutopilotMode104", SimValueType::Double,
     "autopilot mode flag 0/1: heading hold (1 clears autoland and the approach selection, 0 ends "
     "turbulence mode)",
     "tarqglarerightg, tarqapstatus"},
    {105, "SimAutopilotMode105", SimValueType::Double,
     "autopilot mode flag 0/1: VOR, NAV and localizer tracking", "tarqapstatus"},
    {106, "SimAutopilotMode106", SimValueType::Double, "autopilot mode flag 0/1: heading select",
     "tarqglarerightg, tarqapstatus"},
    {107, "SimAutopilotHeading", SimValueType::Double,
     "autopilot heading bug, degrees (0 shows as 360)", "tarqglarerightg, tarqhsisteam"},
    {108, "SimAltitudeHold", SimValueType::Double, "autopilot altitude hold 0/1",
     "tarqglarerightg, tarqapstatus"},
    {109, "SimAutopilotAltitude", SimValueType::Double, "autopilot altitude target, feet",
     "tarqpressure, tarqpressureg, tarqglarerightg, tarqapstatus"},
    {111, "SimAutopilotMode111", SimValueType::Double,
     "autopilot mode flag 0/1: glide-slope capture and track", "tarqapstatus"},
    {112, "SimAutopilotMode112", SimValueType::Double,
     "autopilot mode flag 0/1: approach (ILS, localizer and glide-slope track); needed for "
     "autoland",
     "tarqglarerightg, tarqapstatus"},
    {115, "SimSpeedModeA", SimValueType::Double, "autopilot airspeed (SPD) hold 0/1",
     "tarqglarerightg, tarqapstatus"},
    {116, "SimAutopilotAirspeed", SimValueType::Double, "autopilot airspeed target, knots",
     "tarqglarerightg, tarqapstatus"},
    {117, "SimSpeedModeB", SimValueType::Double, "autopilot Mach hold 0/1", "tarqapstatus"},
    {118, "SimAutopilotMach", SimValueType::Double, "autopilot Mach target (0.78 shows as .780)",
     "tarqglarerightg, tarqapstatus"},
    {120, "SimAutopilotVerticalSpeed", SimValueType::Double,
     "autopilot vertical speed target, ft/min", "tarqglarerightg, tarqapstatus"},
    {123, "SimAutothrottleArmed", SimValueType::Double, "autothrottle armed 0/1",
     "tarqglarerightg, tarqapstatus"},
    {128, "SimThrottle1Position", SimValueType::Double,
     "throttle 1 lever, 0..16384 (full range 16384); below 2000 counts as idle, above 10000 as "
     "advanced",
     "tarqthrottleleft, tarqthrottleup, tarqthrottlelow"},
    {163, "SimThrottle2Position", SimValueType::Double,
     "throttle 2 lever, 0..16384 (full range 16384); below 2000 counts as idle",
     "tarqthrottleup, tarqthrottlelow"},
    {282, "SimHsiFailed", SimValueType::Double, "HSI failure: 0 working, any other value failed",
     "tarqhsisteam"},
    {283, "SimVsiFailureA", SimValueType::Double,
     "vertical speed indicator failure A: 0 working, other values failed", "tarqvsi"},
    {286, "SimVsiFailureB", SimValueType::Double,
     "vertical speed indicator failure B: 0 working, other values failed", "tarqvsi"},
    {303, "SimFuelQuantityRight", SimValueType::Double,
     "right tank fuel, gallons (6.7 lb per gallon)",
     "tarqfueltest, tarqfuelorange, tarqfuelorangeS"},
    {304, "SimFuelQuantityLeft", SimValueType::Double,
     "left tank fuel, gallons (6.7 lb per gallon)",
     "tarqfueltest, tarqfuelorange, tarqfuelorangeS"},
    {305, "SimFuelQuantityCenter", SimValueType::Double,
     "centre tank fuel, gallons (6.7 lb per gallon)",
     "tarqfuelpanelstm, tarqfueltest, tarqfuelorange, tarqfuelorangeS, qa_vran_fuelpumps"},
    {323, "SimGroundPermissive", SimValueType::Double,
     "ground service permission: above 16000 external power and CSD reconnect allowed, above 0 "
     "extinguisher re-arm allowed",
     "tarqelectric, tarqfire"},
    {324, "SimSpoilersArmed", SimValueType::Double,
     "simulator spoiler arming 0/1 (the panel keeps it at 0)", "tarqthrottleleft"},
    {325, "SimSpeedBrakePosition", SimValueType::Double,
     "speed brake position, 0 stowed .. 16383 extended (above 16000 full)",
     "tarqthrottleleft, tarqthrottleup"},
    {328, "SimFlapHandlePosition", SimValueType::Double,
     "flap/slat handle: 0 slats retracted, detents in 3001..3999, 6001..6999, 9001..9999, "
     "13001..13999, above 16000 last detent",
     "tarqengine2, qa_vran_main_slatadvisory, tarqthrottleright"},
    {329, "SimSlatPosition1", SimValueType::Double,
     "slat surface 1 position: 0 retracted, below 4505.6 before the take-off run-out, above "
     "11468.7 landing extension; above 0 turns the seat belt sign on in AUTO",
     "tarqice, qa_vran_main_slatadvisory"},
    {330, "SimSlatPosition2", SimValueType::Double,
     "slat surface 2 position: 0 retracted, below 4505.6 before the take-off run-out, above "
     "11468.7 landing extension",
     "qa_vran_main_slatadvisory"},
    {331, "SimGearHandle", SimValueType::Double,
     "0..16383 gear handle, above 16000 down; above 0 turns the no-smoking sign on in AUTO",
     "tarqice, tarqgpwsswitch, tarqgearlights, tarqgearlightsb"},
    {332, "SimGearNosePosition", SimValueType::Double,
     "nose gear position, 0..16383, above 16000 down; equal to SimGearHandle when in agreement",
     "tarqgearlights, tarqgearlightsb, tarqthrottlelow"},
    {333, "SimGearLeftPosition", SimValueType::Double,
     "left gear position, 0..16383, above 16000 down; equal to SimGearHandle when in agreement",
     "tarqmiscoh, tarqgearlights, tarqgearlightsb, tarqthrottlelow"},
    {334, "SimGearRightPosition", SimValueType::Double,
     "right gear position, 0..16383, above 16000 down; equal to SimGearHandle when in agreement",
     "tarqgearlights, tarqgearlightsb, tarqthrottlelow"},
    {336, "SimRate", SimValueType::Double, "simulation rate: 1 normal",
     "tarqcenterstack, tarqlowerstack"},
    {341, "SimTotalAirTemperature", SimValueType::Double, "total air temperature, degrees C",
     "tarqengine2"},
    {350, "SimAmbientTemperature", SimValueType::Double,
     "outside air temperature, degrees C / 256 (x 256 gives degrees C)", "tarqtcp"},
    {368, "SimAntiCollisionLight", SimValueType::Double,
     "anti-collision light 0/1 (switch picture)", "tarqrightlights"},
    {369, "SimGlareshieldLamp", SimValueType::Double,
     "lamp of the glareshield toggle button 0/1 (picture index)", "tarqglareleft"},
    {550, "SimVor1Bearing", SimValueType::Double,
     "VOR 1 bearing relative to the heading, degrees 0..359",
     "tarqhsisteam, tarqrmiglass, tarqrmi, tarqrmisteam"},
    {556, "SimVerticalSpeed", SimValueType::Double,
     "aircraft vertical speed, ft/s (x 60 gives ft/min)", "tarqpressure, tarqpressureg, tarqvsi"},
    {561, "SimEngine1OilTemperature", SimValueType::Double,
     "engine 1 oil temperature, degrees Rankine", "tarqengine2, tarqhydtop"},
    {562, "SimEngine1OilPressure", SimValueType::Double,
     "engine 1 oil pressure, raw value (/ 75 gives the readout)", "tarqengine2"},
    {563, "SimEngine1Starter", SimValueType::Double, "engine 1 starter engaged 0/1",
     "tarqfuelpanelstm, tarqfueltest, tarqanneng"},
    {566, "SimEngine1Generator", SimValueType::Double, "engine 1 generator on line 0/1",
     "tarqelectric, tarqfueltest"},
    {567, "SimEngine1Egt", SimValueType::Double,
     "engine 1 exhaust gas temperature, degrees Rankine", "tarqcenterstack, tarqcentersteam"},
    {571, "SimEngine2OilTemperature", SimValueType::Double,
     "engine 2 oil temperature, degrees Rankine", "tarqengine2, tarqhydtop"},
    {572, "SimEngine2OilPressure", SimValueType::Double,
     "engine 2 oil pressure, raw value (/ 76 gives the readout)", "tarqengine2"},
    {573, "SimEngine2Starter", SimValueType::Double, "engine 2 starter engaged 0/1",
     "tarqfuelpanelstm, tarqfueltest, tarqanneng"},
    {576, "SimEngine2Generator", SimValueType::Double, "engine 2 generator on line 0/1",
     "tarqelectric, tarqfueltest"},
    {577, "SimEngine2Egt", SimValueType::Double,
     "engine 2 exhaust gas temperature, degrees Rankine", "tarqcenterstack, tarqcentersteam"},
    {604, "SimTimeSeconds", SimValueType::Double,
     "running count of simulator seconds (integer part used)",
     "tarqengine2, tarqclock, tarqclocksteam"},
    {614, "SimRadioHeight", SimValueType::Double, "radio height, metres (x 3.28084 gives feet)",
     "tarqpressure, tarqpressureg, tarqapstatus, tarqradioalt"},
    {617, "SimCom1StandbyFrequency", SimValueType::Int32,
     "COMM 1 standby frequency, packed decimal MHz: four digits after a leading 1",
     "tarqcomm1g, tarqcomm1"},
    {620, "SimLogoLight", SimValueType::Double, "logo light 0/1 (switch picture)", "tarqmiscoh"},
    {621, "SimWingLight", SimValueType::Double, "wing/nacelle light 0/1 (switch picture)",
     "tarqrightlights"},
    {624, "SimEngine1N1", SimValueType::Double, "engine 1 N1, percent",
     "tarqcenterstack, tarqcentersteam"},
    {625, "SimEngine1N2", SimValueType::Double, "engine 1 N2, percent (above 10 counts as turning)",
     "tarqelectric, tarqfuelpanelstm, tarqlowerstack, tarqfire, tarqhydlow, tarqhyd"},
    {630, "SimEngine1PressureRatio", SimValueType::Double,
     "engine 1 pressure ratio (EPR before the altitude factor)",
     "tarqcenterstack, tarqcentersteam"},
    {635, "SimEngine1FuelSelector", SimValueType::Double,
     "engine 1 fuel tank selector: 1 all, 2 left, 3 right, 6 centre",
     "tarqfuelpanelstm, tarqfueltest"},
    {638, "SimEngine1FuelFlow", SimValueType::Double, "engine 1 fuel flow, pounds per hour",
     "tarqcenterstack, tarqlowerstack"},
    {641, "SimEngine1Reverser", SimValueType::Double,
     "engine 1 thrust reverser position (above 0.01 deployed)", "tarqthrottleup"},
    {643, "SimEngine2N1", SimValueType::Double, "engine 2 N1, percent",
     "tarqcenterstack, tarqcentersteam"},
    {644, "SimEngine2N2", SimValueType::Double, "engine 2 N2, percent (above 10 counts as turning)",
     "tarqelectric, tarqfuelpanelstm, tarqlowerstack, tarqfire, tarqhydlow, tarqhyd, tarqmiscoh"},
    {649, "SimEngine2PressureRatio", SimValueType::Double,
     "engine 2 pressure ratio (EPR before the altitude factor)",
     "tarqcenterstack, tarqcentersteam"},
    {654, "SimEngine2FuelSelector", SimValueType::Double,
     "engine 2 fuel tank selector: 2 left, 3 right, 6 centre", "tarqfuelpanelstm"},
    {657, "SimEngine2FuelFlow", SimValueType::Double, "engine 2 fuel flow, pounds per hour",
     "tarqcenterstack, tarqlowerstack"},
    {660, "SimEngine2Reverser", SimValueType::Double,
     "engine 2 thrust reverser position (above 0.01 deployed)", "tarqthrottleup"},
    {733, "SimHydraulicQuantityLeft", SimValueType::Double,
     "left hydraulic fluid quantity, fraction 0..1", "tarqengine2, tarqhydlow"},
    {735, "SimHydraulicQuantityRight", SimValueType::Double,
     "right hydraulic fluid quantity, fraction 0..1", "tarqengine2, tarqhydlow"},
    {745, "SimClockUnused745", SimValueType::Double,
     "refreshed by the clocks; its value is never used", "tarqclock, tarqclocksteam"},
    {746, "SimClockUnused746", SimValueType::Double,
     "refreshed by the clocks; its value is never used", "tarqclock, tarqclocksteam"},
    {747, "SimClockUnused747", SimValueType::Double,
     "refreshed by the clocks; its value is never used", "tarqclock, tarqclocksteam"},
    {752, "SimBatteryVoltage", SimValueType::Double, "battery voltage, volts", "tarqelectric"},
    {753, "SimBusVolts", SimValueType::Double,
     "main bus voltage, volts: above 0 powers lamps and panel lighting (above 10 in tarqfueltest "
     "and tarqgearlights)",
     "tarqelectric, tarqcenterstack, tarqcentersteam, tarqengine2, tarqtcp, tarqfuelpanelstm, "
     "tarqlowerstack, tarqpressure, tarqpressureg, tarqfire, tarqcargo, tarqfueltest, tarqannice, "
     "tarqanneng, tarqhydlow, tarqhyd, tarqhydtop, tarqice, tarqice2wing, tarqmiscoh, "
     "tarqfuelorange, tarqfuelorangeS, tarqfueltemp, tarqrightlights, tarqglarerightg, "
     "tarqglareleft, tarqhsisteam, tarqrmiglass, tarqrmi, tarqrmisteam, tarqradioalt, tarqclock, "
     "tarqclocksteam, tarqlaserref, tarqcomm1g, tarqcomm1, tarqcomm2, tarqcomm2g, tarqxpnderg, "
     "tarqxpnder, tarqadfg, tarqadf, tarqadf2, tarqgpwsswitch, tarqannunbuttons, tarqwarnpanel, "
     "tarqannmisc1c, tarqannmisc2c, tarqannmisc2cgps, tarqmasterwarn, tarqgearlights, "
     "tarqgearlightsb, tarqthrottleleft, tarqthrottleup, tarqthrottlelow, tarqthrottleright, "
     "tarqtrim"},
    {759, "SimBatteryMaster", SimValueType::Double, "battery master switch 0/1", "tarqelectric"},
    {773, "SimGearLightsUnused773", SimValueType::Double,
     "refreshed by the gear lights; its value is never used", "tarqgearlights, tarqgearlightsb"},
    {783, "SimElevatorTrim", SimValueType::Double,
     "elevator (stabilizer) trim, simulator units: LONG TRIM scale units = (value + 0.34) x "
     "23.529411 - 3",
     "tarqthrottleleft"},
    {785, "SimLowerScaleTrim", SimValueType::Double,
     "trim shown on the lower scale of the trim panel, simulator trim units", "tarqtrim"},
    {787, "SimRudderTrim", SimValueType::Double,
     "rudder trim, -0.17 (left end) .. 0 .. 0.17 (right end)", "tarqtrim"},
    {792, "SimAutopilotMode792", SimValueType::Double,
     "autopilot mode flag 0/1: gates take-off mode and autoland; lamp of the mode button that "
     "sends KeyGuidance102F0",
     "tarqglarerightg, tarqapstatus"},
    {832, "SimIrsFaultValue", SimValueType::Double,
     "inertial reference fault value: above 2.0 on the ground sets the IRS fault", "tarqlaserref"},
    {835, "SimIrsUnused835", SimValueType::Double,
     "refreshed by the inertial reference panel; its value is never used", "tarqlaserref"},
    {848, "SimApproachMode", SimValueType::Double, "autopilot approach mode 0/1",
     "tarqglarerightg, tarqapstatus"},
    {854, "SimNav1Course", SimValueType::Double, "NAV 1 course, degrees (0 shows as 360)",
     "tarqglareleft, tarqhsisteam"},
    {867, "SimDoorOpenA", SimValueType::Double, "door open indication A: above 0 open",
     "tarqannunbuttons"},
    {868, "SimDoorOpenB", SimValueType::Double, "door open indication B: 1 open",
     "tarqannunbuttons"},
    {869, "SimGlareshieldSelectorA", SimValueType::Double,
     "glareshield selector flag A, 0/1: kept at 1 in selector positions 1 and 2, else 0",
     "tarqglareleft"},
    {870, "SimCom2ActiveFrequency", SimValueType::Int32,
     "COMM 2 active frequency, packed decimal MHz: four digits after a leading 1",
     "tarqcomm2, tarqcomm2g"},
    {871, "SimCom2StandbyFrequency", SimValueType::Int32,
     "COMM 2 standby frequency, packed decimal MHz: four digits after a leading 1",
     "tarqcomm2, tarqcomm2g"},
    {874, "SimCom1AudioSelected", SimValueType::Double, "COMM 1 audio selected 0/1",
     "tarqcomm1g, tarqcomm1"},
    {875, "SimCom2AudioSelected", SimValueType::Double, "COMM 2 audio selected 0/1",
     "tarqcomm2, tarqcomm2g"},
    {876, "SimComBothAudioSelected", SimValueType::Double, "both COMM audios selected 0/1",
     "tarqcomm1g, tarqcomm1, tarqcomm2, tarqcomm2g"},
    {883, "SimEngine1AntiIce", SimValueType::Double, "engine 1 anti-ice 0/1",
     "tarqtcp, tarqannice, tarqwarnpanel"},
    {884, "SimEngine2AntiIce", SimValueType::Double, "engine 2 anti-ice 0/1",
     "tarqtcp, tarqannice, tarqwarnpanel"},
    {887, "SimEngine1Fire", SimValueType::Double, "engine 1 fire 0/1", "tarqfire"},
    {888, "SimEngine2Fire", SimValueType::Double, "engine 2 fire 0/1", "tarqfire"},
    {907, "SimFlapPositionLeft", SimValueType::Double,
     "left flap position, degrees (0..40 on the dial)",
     "tarqengine2, tarqlowerstack, tarqapstatus, tarqthrottlelow"},
    {908, "SimFlapPositionRight", SimValueType::Double,
     "right flap position, degrees (0..40 on the dial)", "tarqengine2, tarqlowerstack"},
};

// ---------------------------------------------------------------------------------------------
// Key events, by id.

inline constexpr KeyEventId KeyGearToggle{0x10022};
// KeyGuidance names end in the hexadecimal id, here 0x1002c, so the name and the value must be
// changed together.
inline constexpr KeyEventId KeyGuidance1002C{0x1002c};
// The flap detents use every second id from 0x1003b to 0x10043, and two of the ids between them,
// 0x1003e and 0x10042, are throttle events. Stepping through detents by adding 1 to an id would
// move the throttles.
inline constexpr KeyEventId KeyFlapsRetract{0x1003b};
inline constexpr KeyEventId KeyFlapsDetent1{0x1003d};
// Moves both levers. The sender limits itself to one event per clock second and compares the EPR
// with the limit again before the next, which gives the engine time to respond.
inline constexpr KeyEventId KeyThrottlesIncrease{0x1003e};
inline constexpr KeyEventId KeyFlapsDetent2{0x1003f};
inline constexpr KeyEventId KeyFlapsDetent3{0x10041};
// Counterpart of KeyThrottlesIncrease. An EPR within 2 of the limit on either side triggers
// neither event, and that dead band keeps the hold from hunting up and down.
inline constexpr KeyEventId KeyThrottlesDecrease{0x10042};
// There is no separate detent id for the 28 position: between KeyFlapsDetent3 (15) and this event
// it is reached through KeyFlapsSet with a value.
inline constexpr KeyEventId KeyFlapsFull{0x10043};
inline constexpr KeyEventId KeyGuidance10044{0x10044};
// Repeats while the wheel is held, so the total movement depends on how many events arrive and not
// on a value sent with them.
inline constexpr KeyEventId KeyStabilizerTrimDown{0x10047};
inline constexpr KeyEventId KeyStabilizerTrimUp{0x1004f};
// Eight consecutive ids cover both radios: COMM 1 from 0x10064 to 0x10067 and NAV 1 from 0x10068
// to 0x1006b, each in the order outer down, outer up, inner down, inner up.
inline constexpr KeyEventId KeyCom1OuterDec{0x10064};
inline constexpr KeyEventId KeyCom1OuterInc{0x10065};
inline constexpr KeyEventId KeyCom1InnerDec{0x10066};
inline constexpr KeyEventId KeyCom1InnerInc{0x10067};
inline constexpr KeyEventId KeyNav1OuterDec{0x10068};
inline constexpr KeyEventId KeyNav1OuterInc{0x10069};
inline constexpr KeyEventId KeyNav1InnerDec{0x1006a};
inline constexpr KeyEventId KeyNav1InnerInc{0x1006b};
// ADF digits 1 to 3 have their up events at 0x10070 to 0x10072 and their down events at 0x10082 to
// 0x10084, so down is up plus 0x12. Digit 4 does not follow this rule; its events are 0x1039d and
// 0x1039e.
inline constexpr KeyEventId KeyAdfDigit1Inc{0x10070};
inline constexpr KeyEventId KeyAdfDigit2Inc{0x10071};
inline constexpr KeyEventId KeyAdfDigit3Inc{0x10072};
// Up events for rings 1 and 2 are here, the down events are at 0x10397 and 0x10398, and both
// events of ring 3 are at 0x1039b and 0x1039c. The pairs have no common offset.
inline constexpr KeyEventId KeyTransponderKnob1Inc{0x10073};
inline constexpr KeyEventId KeyTransponderKnob2Inc{0x10074};
// Down comes before up here, while the heading bug and vertical speed events have up first. Check
// the direction when adding a similar pair.
inline constexpr KeyEventId KeyCourseDec{0x1007e};
inline constexpr KeyEventId KeyCourseInc{0x1007f};
inline constexpr KeyEventId KeyAdfDigit1Dec{0x10082};
inline constexpr KeyEventId KeyAdfDigit2Dec{0x10083};
inline constexpr KeyEventId KeyAdfDigit3Dec{0x10084};
// Carries its position as the value: 13107 lies inside 13001..13999, so the panels recognise the
// 28 detent. Sending 0 with this event would set the handle to 0, the retracted position.
inline constexpr KeyEventId KeyFlapsSet{0x100a2};
inline constexpr KeyEventId KeyGlareshieldSelectorB{0x100d7};
// The value is the position itself. The half and three-quarter positions are 8192 and 12288, exact
// fractions of 16384, but the quarter position is sent as 6000 and not 4096, so the values cannot
// be computed from the fraction.
inline constexpr KeyEventId KeySpoilersSet{0x100fa};
inline constexpr KeyEventId KeyGuidance100FF{0x100ff};
inline constexpr KeyEventId KeyGuidance1010D{0x1010d};
// Sets its token and does not toggle it, so an extra copy of the event leaves approach mode on.
inline constexpr KeyEventId KeyGuidance1010E{0x1010e};
inline constexpr KeyEventId KeyGuidance1010F{0x1010f};
// Engages the hold at the current target, and the altitude itself travels separately in
// KeyAltitudeSet. After a push of the altitude knob this event follows one update later.
inline constexpr KeyEventId KeyAltitudeHold{0x10110};
inline constexpr KeyEventId KeyGuidance10111{0x10111};
inline constexpr KeyEventId KeyGuidance10113{0x10113};
inline constexpr KeyEventId KeyGuidance10115{0x10115};
inline constexpr KeyEventId KeyGuidance10116{0x10116};
inline constexpr KeyEventId KeyGuidance10118{0x10118};
// The drag formula (149 - y) x 110 gives 16390 at y = 0, 0 at y = 149 and -880 at y = 157. The
// ends lie outside 0..16384, and a negative result must be read as a signed 32-bit value: taken as
// unsigned, -880 would be 4294966416.
inline constexpr KeyEventId KeyThrottle1Set{0x1011c};
inline constexpr KeyEventId KeyThrottle2Set{0x1011d};
// A toggle that is used to disarm: it has the right effect only while SimAutothrottleArmed is 1,
// which is why turbulence mode tests that token before sending.
inline constexpr KeyEventId KeyGuidance10144{0x10144};
inline constexpr KeyEventId KeyGuidance10145{0x10145};
inline constexpr KeyEventId KeyHeadingBugInc{0x10157};
inline constexpr KeyEventId KeyHeadingBugDec{0x10158};
inline constexpr KeyEventId KeyGuidance10162{0x10162};
// The lower area of the wheel raises the target and the upper area lowers it, the reverse of what
// the screen position may suggest.
inline constexpr KeyEventId KeyVerticalSpeedInc{0x10166};
inline constexpr KeyEventId KeyVerticalSpeedDec{0x10167};
// The speed knob sends this pair in IAS mode and the Mach pair (0x1017c, 0x1017d) in Mach mode, so
// a click changes one of the two targets and leaves the other where it was.
inline constexpr KeyEventId KeyAirspeedSelectInc{0x10168};
inline constexpr KeyEventId KeyAirspeedSelectDec{0x10169};
inline constexpr KeyEventId KeyMachSelectInc{0x1017c};
inline constexpr KeyEventId KeyMachSelectDec{0x1017d};
// For engine 1 the id minus 0x101a3 equals the selector code: 0x101a4 gives 1, 0x101a5 gives 2,
// 0x101a6 gives 3 and 0x101a9 gives 6. The jump in the ids mirrors the skipped codes 4 and 5.
inline constexpr KeyEventId KeyFuelSelector1All{0x101a4};
inline constexpr KeyEventId KeyFuelSelector1Left{0x101a5};
inline constexpr KeyEventId KeyFuelSelector1Right{0x101a6};
inline constexpr KeyEventId KeyFuelSelector1Center{0x101a9};
// Sent with -1000 at touchdown, so the value is signed. Read as unsigned, -1000 would become
// 4294966296 ft/min.
inline constexpr KeyEventId KeyVerticalSpeedSet{0x101f4};
// Sent once at the first draw, which gives the airspeed target a starting value of 250 before the
// knob steps it. A later resend would overwrite the pilot's selection.
inline constexpr KeyEventId KeyAirspeedSet{0x101f5};
// Sets a fixed position, so the repeats sent while the ground spoilers are held out leave the
// result at 16383. Partial positions go through KeySpoilersSet instead.
inline constexpr KeyEventId KeySpoilersExtend{0x10210};
inline constexpr KeyEventId KeySpoilersRetract{0x10211};
inline constexpr KeyEventId KeySpoilersArmToggle{0x10213};
inline constexpr KeyEventId KeySpeedModeAirspeed{0x1022d};
// The EPR LIM button sends this first and KeyGuidance10232 second, and that order should be kept
// when the button's code is changed.
inline constexpr KeyEventId KeyGuidance1022E{0x1022e};
inline constexpr KeyEventId KeySpeedModeMach{0x10230};
inline constexpr KeyEventId KeyGuidance10232{0x10232};
inline constexpr KeyEventId KeyGuidance10237{0x10237};
// The value is in feet, not hundreds of feet: a window showing 12300 sends 12300.
inline constexpr KeyEventId KeyAltitudeSet{0x1024c};
inline constexpr KeyEventId KeyAntiCollisionLightToggle{0x102bf};
inline constexpr KeyEventId KeyGlareshieldToggle{0x102c0};
inline constexpr KeyEventId KeyBatteryMasterToggle{0x102c1};
inline constexpr KeyEventId KeyLowerTrimLeft{0x102e4};
inline constexpr KeyEventId KeyLowerTrimRight{0x102e5};
inline constexpr KeyEventId KeyRudderTrimLeft{0x102e6};
inline constexpr KeyEventId KeyRudderTrimRight{0x102e7};
inline constexpr KeyEventId KeyGuidance102F0{0x102f0};
// Both words must change in one step. Copying the standby into the active word first, without
// keeping the old one, would leave both windows with the same frequency and lose the other.
inline constexpr KeyEventId KeyCom1Swap{0x10344};
inline constexpr KeyEventId KeyApproachModeToggle{0x10347};
inline constexpr KeyEventId KeyLogoLightToggle{0x10348};
inline constexpr KeyEventId KeyWingLightToggle{0x1034a};
// Toggles flag A whatever the selector shows; the panel decides whether a toggle is needed by
// comparing the token with the selector, so the event carries no target state.
inline constexpr KeyEventId KeyGlareshieldSelectorA{0x10357};
inline constexpr KeyEventId KeyCom2OuterDec{0x10384};
inline constexpr KeyEventId KeyCom2OuterInc{0x10385};
inline constexpr KeyEventId KeyCom2InnerDec{0x10386};
inline constexpr KeyEventId KeyCom2InnerInc{0x10388};
inline constexpr KeyEventId KeyCom2Swap{0x1038c};
inline constexpr KeyEventId KeyTransponderKnob1Dec{0x10397};
inline constexpr KeyEventId KeyTransponderKnob2Dec{0x10398};
inline constexpr KeyEventId KeyTransponderKnob3Dec{0x1039b};
inline constexpr KeyEventId KeyTransponderKnob3Inc{0x1039c};
inline constexpr KeyEventId KeyAdfDigit4Dec{0x1039d};
inline constexpr KeyEventId KeyAdfDigit4Inc{0x1039e};
// For engine 2 the selector code is the id minus 0x103d4: 0x103d6 gives 2, 0x103d7 gives 3 and
// 0x103da gives 6. The base differs from engine 1, so the ids of the two engines need separate
// handling.
inline constexpr KeyEventId KeyFuelSelector2Left{0x103d6};
inline constexpr KeyEventId KeyFuelSelector2Right{0x103d7};
inline constexpr KeyEventId KeyFuelSelector2Center{0x103da};

// Mirrors SimTokenInfo for events: id and name repeat a constant above, and the effect text refers
// to tokens by name with the number in parentheses. Renumbering a token therefore also means
// correcting the texts of the events that change it.
struct KeyEventInfo {
  uint32_t id;
  const char* name;
  // Descriptive text and not data to parse: it may be a single number, a list such as "6000, 8192,
  // 12288", or a formula with its range.
  const char* values;   // the 32-bit values sent with the event
  // Tells sets from toggles, which matters for events sent on every update: a repeated set is
  // harmless, while a repeated toggle undoes itself.
  const char* effect;   // what the stand-in does to its tokens when the event arrives
  const char* senders;  // modules that send it
};

// Events that command a state are sent again on every update until the token reports it, so
// the stand-in accepts repeats. Comments say when each event is sent.
inline constexpr KeyEventInfo kKeyEvents[] = {
    // click on the gear lights, only while rhydpress is above 5
    {0x10022, "KeyGearToggle", "0",
     "toggles SimGearHandle (331) between up and down (above 16000); the legs SimGearLeftPosition "
     "(333), SimGearRightPosition (334) and SimGearNosePosition (332) then travel to the handle "
     "value",
     "tarqgearlights, tarqgearlightsb"},
    // autopilot button
    {0x1002c, "KeyGuidance1002C", "0",
     "toggles SimAutopilotEngaged (103), which the button lamp shows", "tarqglarerightg"},
    // SLATS RETRACT detent
    {0x1003b, "KeyFlapsRetract", "0",
     "sets SimFlapHandlePosition (328) to 0 (slats retracted); SimFlapPositionLeft (907), "
     "SimFlapPositionRight (908) and the slats follow",
     "tarqthrottleright"},
    // 0 / T.O. EXT detent
    {0x1003d, "KeyFlapsDetent1", "0",
     "moves SimFlapHandlePosition (328) to the 0 / T.O. EXT detent (3001..3999); the flaps and "
     "slats follow",
     "tarqthrottleright"},
    // EPR-limit hold, at most once per clock second while the EPR is 2 or more below the limit
    {0x1003e, "KeyThrottlesIncrease", "0",
     "raises SimThrottle1Position (128) and SimThrottle2Position (163) by one step; the EPR hold "
     "relies on SimEngine1PressureRatio (630) following",
     "tarqglarerightg"},
    // 11 detent
    {0x1003f, "KeyFlapsDetent2", "0",
     "moves SimFlapHandlePosition (328) to the 11 detent (6001..6999); the flaps and slats follow",
     "tarqthrottleright"},
    // 15 detent
    {0x10041, "KeyFlapsDetent3", "0",
     "moves SimFlapHandlePosition (328) to the 15 detent (9001..9999); the flaps and slats follow",
     "tarqthrottleright"},
    // EPR-limit hold, at most once per clock second while the EPR is 2 or more above the limit
    {0x10042, "KeyThrottlesDecrease", "0",
     "lowers SimThrottle1Position (128) and SimThrottle2Position (163) by one step; the EPR hold "
     "relies on SimEngine1PressureRatio (630) following",
     "tarqglarerightg"},
    // last flap detent
    {0x10043, "KeyFlapsFull", "0",
     "moves SimFlapHandlePosition (328) to the last detent (above 16000); the flaps and slats "
     "follow",
     "tarqthrottleright"},
    // autoland flare command below 51 ft, every update while it holds
    {0x10044, "KeyGuidance10044", "0", "no token effect stated", "tarqapstatus"},
    // trim wheel, upper part, repeats while held
    {0x10047, "KeyStabilizerTrimDown", "0", "steps SimElevatorTrim (783) one step nose down",
     "tarqthrottleleft"},
    // trim wheel, lower part, repeats while held
    {0x1004f, "KeyStabilizerTrimUp", "0", "steps SimElevatorTrim (783) one step nose up",
     "tarqthrottleleft"},
    // COMM 1 knob under the standby window
    {0x10064, "KeyCom1OuterDec", "0",
     "steps SimCom1StandbyFrequency (617) down by the outer knob (whole MHz)",
     "tarqcomm1g, tarqcomm1"},
    // COMM 1 knob under the standby window
    {0x10065, "KeyCom1OuterInc", "0",
     "steps SimCom1StandbyFrequency (617) up by the outer knob (whole MHz)",
     "tarqcomm1g, tarqcomm1"},
    // COMM 1 knob under the standby window
    {0x10066, "KeyCom1InnerDec", "0",
     "steps SimCom1StandbyFrequency (617) down by the inner knob (fraction of a MHz)",
     "tarqcomm1g, tarqcomm1"},
    // COMM 1 knob under the standby window
    {0x10067, "KeyCom1InnerInc", "0",
     "steps SimCom1StandbyFrequency (617) up by the inner knob (fraction of a MHz)",
     "tarqcomm1g, tarqcomm1"},
    // NAV 1 knob, repeats while held
    {0x10068, "KeyNav1OuterDec", "0",
     "steps SimNav1Frequency (24) down by the outer knob (whole MHz)", "tarqglareleft"},
    // NAV 1 knob, repeats while held
    {0x10069, "KeyNav1OuterInc", "0",
     "steps SimNav1Frequency (24) up by the outer knob (whole MHz)", "tarqglareleft"},
    // NAV 1 knob, repeats while held
    {0x1006a, "KeyNav1InnerDec", "0",
     "steps SimNav1Frequency (24) down by the inner knob (fraction of a MHz)", "tarqglareleft"},
    // NAV 1 knob, repeats while held
    {0x1006b, "KeyNav1InnerInc", "0",
     "steps SimNav1Frequency (24) up by the inner knob (fraction of a MHz)", "tarqglareleft"},
    // left knob, outer ring
    {0x10070, "KeyAdfDigit1Inc", "0",
     "steps ADF digit 1 up in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // left knob, inner ring
    {0x10071, "KeyAdfDigit2Inc", "0",
     "steps ADF digit 2 up in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // right knob, outer ring
    {0x10072, "KeyAdfDigit3Inc", "0",
     "steps ADF digit 3 up in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // code knob, outer ring
    {0x10073, "KeyTransponderKnob1Inc", "0",
     "steps the outer-ring digits of SimTransponderCode (38) up; digit assignment is the "
     "stand-in's choice",
     "tarqxpnderg, tarqxpnder"},
    // code knob, middle ring
    {0x10074, "KeyTransponderKnob2Inc", "0",
     "steps the middle-ring digits of SimTransponderCode (38) up; digit assignment is the "
     "stand-in's choice",
     "tarqxpnderg, tarqxpnder"},
    // course knob, repeats while held
    {0x1007e, "KeyCourseDec", "0", "steps SimNav1Course (854) down one degree step",
     "tarqglareleft"},
    // course knob, repeats while held
    {0x1007f, "KeyCourseInc", "0", "steps SimNav1Course (854) up one degree step", "tarqglareleft"},
    // left knob, outer ring
    {0x10082, "KeyAdfDigit1Dec", "0",
     "steps ADF digit 1 down in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // left knob, inner ring
    {0x10083, "KeyAdfDigit2Dec", "0",
     "steps ADF digit 2 down in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // right knob, outer ring
    {0x10084, "KeyAdfDigit3Dec", "0",
     "steps ADF digit 3 down in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // 28 detent
    {0x100a2, "KeyFlapsSet", "13107 (0x3333)",
     "sets SimFlapHandlePosition (328) to the value (the 28 detent, 13001..13999); the flaps and "
     "slats follow",
     "tarqthrottleright"},
    // every update while flag B disagrees with the selector
    {0x100d7, "KeyGlareshieldSelectorB", "0",
     "toggles SimGlareshieldSelectorB (14) between 0 and 1", "tarqglareleft"},
    // speed brake 1/4, 1/2 and 3/4 positions
    {0x100fa, "KeySpoilersSet", "6000, 8192, 12288",
     "sets SimSpeedBrakePosition (325) to the value", "tarqthrottleup"},
    // every update with the autopilot engaged on an autoland or coupled approach below 300 ft with
    // the flaps under 26
    {0x100ff, "KeyGuidance100FF", "0",
     "no token effect stated (sent only while SimAutopilotEngaged (103) is 1)", "tarqapstatus"},
    // autoland flare command below 51 ft, every update while it holds
    {0x1010d, "KeyGuidance1010D", "0", "no token effect stated", "tarqapstatus"},
    // approach button with localizer and glide slope; autoland button in flight
    {0x1010e, "KeyGuidance1010E", "0",
     "sets SimAutopilotMode112 (112) to 1 (approach mode: the autoland button sends it only while "
     "112 is 0, and autoland needs 112 at 1)",
     "tarqglarerightg"},
    // heading knob push, followed by KeyGuidance10115, KeyGuidance10116
    {0x1010f, "KeyGuidance1010F", "0",
     "sets SimAutopilotMode106 (106) to 1 (heading select; sent only while it is 0)",
     "tarqglarerightg"},
    // altitude-hold and mode buttons; one update after the altitude knob push
    {0x10110, "KeyAltitudeHold", "0",
     "engages altitude hold: SimAltitudeHold (108) to 1 (toggle or set when already 1 is the "
     "stand-in's choice)",
     "tarqglarerightg"},
    // turbulence button; go-around button in flight
    {0x10111, "KeyGuidance10111", "0", "no token effect stated", "tarqglarerightg"},
    // approach-on and approach-off buttons
    {0x10113, "KeyGuidance10113", "0", "no token effect stated", "tarqglarerightg"},
    // heading knob push; turbulence button
    {0x10115, "KeyGuidance10115", "0", "no token effect stated", "tarqglarerightg"},
    // heading knob push; turbulence button; autoland flare command
    {0x10116, "KeyGuidance10116", "0", "no token effect stated", "tarqglarerightg, tarqapstatus"},
    // altitude knob push; turbulence button; go-around button on the ground
    {0x10118, "KeyGuidance10118", "0", "no token effect stated", "tarqglarerightg"},
    // EPR LIM and go-around buttons; throttle 1 lever drag
    {0x1011c, "KeyThrottle1Set",
     "11500 (EPR LIM in take-off modes), 12000 (go-around); lever drag (149 - y) x 110, "
     "-880..16390 unclamped",
     "sets SimThrottle1Position (128) to the value", "tarqglarerightg, tarqthrottleup"},
    // EPR LIM and go-around buttons; throttle 2 lever drag
    {0x1011d, "KeyThrottle2Set",
     "11500 (EPR LIM in take-off modes), 12000 (go-around); lever drag (149 - y) x 110, "
     "-880..16390 unclamped",
     "sets SimThrottle2Position (163) to the value", "tarqglarerightg, tarqthrottleup"},
    // autothrottle button; turbulence mode
    {0x10144, "KeyGuidance10144", "0",
     "toggles SimAutothrottleArmed (123), which the button lamp shows (turbulence mode sends it "
     "every update while 123 is 1, to disarm)",
     "tarqglarerightg"},
    // go-around button in flight; status window 3 click
    {0x10145, "KeyGuidance10145", "0", "no token effect stated", "tarqglarerightg, tarqapstatus"},
    // heading knob, repeats while held
    {0x10157, "KeyHeadingBugInc", "0", "steps SimAutopilotHeading (107) up one step",
     "tarqglarerightg"},
    // heading knob, repeats while held
    {0x10158, "KeyHeadingBugDec", "0", "steps SimAutopilotHeading (107) down one step",
     "tarqglarerightg"},
    // its own button
    {0x10162, "KeyGuidance10162", "0", "no token effect stated", "tarqglarerightg"},
    // vertical speed wheel, lower area
    {0x10166, "KeyVerticalSpeedInc", "0", "steps SimAutopilotVerticalSpeed (120) up one step",
     "tarqglarerightg"},
    // vertical speed wheel, upper area
    {0x10167, "KeyVerticalSpeedDec", "0", "steps SimAutopilotVerticalSpeed (120) down one step",
     "tarqglarerightg"},
    // speed knob in IAS mode
    {0x10168, "KeyAirspeedSelectInc", "0", "steps SimAutopilotAirspeed (116) up one step",
     "tarqglarerightg"},
    // speed knob in IAS mode
    {0x10169, "KeyAirspeedSelectDec", "0", "steps SimAutopilotAirspeed (116) down one step",
     "tarqglarerightg"},
    // speed knob in Mach mode
    {0x1017c, "KeyMachSelectInc", "0", "steps SimAutopilotMach (118) up one step",
     "tarqglarerightg"},
    // speed knob in Mach mode
    {0x1017d, "KeyMachSelectDec", "0", "steps SimAutopilotMach (118) down one step",
     "tarqglarerightg"},
    // every update while its condition holds
    {0x101a4, "KeyFuelSelector1All", "0", "sets SimEngine1FuelSelector (635) to 1 (all tanks)",
     "tarqfueltest, qa_vran_fuelpumps"},
    // every update while its condition holds
    {0x101a5, "KeyFuelSelector1Left", "0", "sets SimEngine1FuelSelector (635) to 2 (left tank)",
     "tarqfuelpanelstm, tarqfueltest, qa_vran_fuelpumps"},
    // every update while its condition holds
    {0x101a6, "KeyFuelSelector1Right", "0", "sets SimEngine1FuelSelector (635) to 3 (right tank)",
     "tarqfuelpanelstm, tarqfueltest, qa_vran_fuelpumps"},
    // every update while its condition holds
    {0x101a9, "KeyFuelSelector1Center", "0", "sets SimEngine1FuelSelector (635) to 6 (centre tank)",
     "tarqfuelpanelstm, tarqfueltest, qa_vran_fuelpumps"},
    // 0 altitude hold and flare, 1500 go-around on the ground, 2000 in flight, -1000 at touchdown
    {0x101f4, "KeyVerticalSpeedSet", "0, 1500, 2000, -1000 (ft/min)",
     "sets SimAutopilotVerticalSpeed (120) to the value", "tarqglarerightg, tarqapstatus"},
    // once at the first draw
    {0x101f5, "KeyAirspeedSet", "250 (knots)", "sets SimAutopilotAirspeed (116) to the value",
     "tarqglarerightg"},
    // EXT position; armed ground spoilers, every update while they hold
    {0x10210, "KeySpoilersExtend", "0",
     "sets SimSpeedBrakePosition (325) to full extension, 16383 (above 16000)",
     "tarqthrottleleft, tarqthrottleup"},
    // SPD BRK RET position; ground spoiler disarm
    {0x10211, "KeySpoilersRetract", "0", "sets SimSpeedBrakePosition (325) to 0",
     "tarqthrottleleft, tarqthrottleup"},
    // every update while SimSpoilersArmed is 1
    {0x10213, "KeySpoilersArmToggle", "0", "toggles SimSpoilersArmed (324) between 0 and 1",
     "tarqthrottleleft"},
    // IAS button
    {0x1022d, "KeySpeedModeAirspeed", "0",
     "no token effect stated (IAS speed reference; the status panel reads SimSpeedModeA (115))",
     "tarqglarerightg"},
    // EPR LIM button; autoland flare command
    {0x1022e, "KeyGuidance1022E", "0", "no token effect stated", "tarqglarerightg, tarqapstatus"},
    // Mach button
    {0x10230, "KeySpeedModeMach", "0",
     "no token effect stated (Mach speed reference; the status panel reads SimSpeedModeB (117))",
     "tarqglarerightg"},
    // EPR LIM button, after KeyGuidance1022E
    {0x10232, "KeyGuidance10232", "0", "no token effect stated", "tarqglarerightg"},
    // autoland retard command below 51 ft, every update while it holds
    {0x10237, "KeyGuidance10237", "0", "no token effect stated", "tarqapstatus"},
    // altitude knob push; altitude-hold and mode buttons
    {0x1024c, "KeyAltitudeSet",
     "altitude in feet (altitude window, or present altitude cut toward zero to whole hundreds)",
     "sets SimAutopilotAltitude (109) to the value", "tarqglarerightg"},
    // ANTI COLLISION switch
    {0x102bf, "KeyAntiCollisionLightToggle", "0",
     "toggles SimAntiCollisionLight (368) between 0 and 1", "tarqrightlights"},
    // glareshield toggle button
    {0x102c0, "KeyGlareshieldToggle", "0",
     "toggles SimGlareshieldLamp (369), which the button lamp shows", "tarqglareleft"},
    // battery switch
    {0x102c1, "KeyBatteryMasterToggle", "0", "toggles SimBatteryMaster (759) between 0 and 1",
     "tarqelectric"},
    // lower trim scale, repeats while held
    {0x102e4, "KeyLowerTrimLeft", "0", "steps SimLowerScaleTrim (785) one step left", "tarqtrim"},
    // lower trim scale, repeats while held
    {0x102e5, "KeyLowerTrimRight", "0", "steps SimLowerScaleTrim (785) one step right", "tarqtrim"},
    // rudder trim arc, repeats while held
    {0x102e6, "KeyRudderTrimLeft", "0", "steps SimRudderTrim (787) one step left (toward -0.17)",
     "tarqtrim"},
    // rudder trim arc, repeats while held
    {0x102e7, "KeyRudderTrimRight", "0", "steps SimRudderTrim (787) one step right (toward 0.17)",
     "tarqtrim"},
    // mode button 792
    {0x102f0, "KeyGuidance102F0", "0",
     "toggles SimAutopilotMode792 (792), which the button lamp shows", "tarqglarerightg"},
    // COMM 1 transfer switch
    {0x10344, "KeyCom1Swap", "0",
     "swaps SimCom1ActiveFrequency (23) and SimCom1StandbyFrequency (617)",
     "tarqcomm1g, tarqcomm1"},
    // every update while SimApproachMode differs from the panel approach selection
    {0x10347, "KeyApproachModeToggle", "0", "toggles SimApproachMode (848) between 0 and 1",
     "tarqglarerightg"},
    // LOGO LT switch
    {0x10348, "KeyLogoLightToggle", "0", "toggles SimLogoLight (620) between 0 and 1",
     "tarqmiscoh"},
    // WING/NACL switch
    {0x1034a, "KeyWingLightToggle", "0", "toggles SimWingLight (621) between 0 and 1",
     "tarqrightlights"},
    // every update while flag A disagrees with the selector
    {0x10357, "KeyGlareshieldSelectorA", "0",
     "toggles SimGlareshieldSelectorA (869) between 0 and 1", "tarqglareleft"},
    // COMM 2 knob under the standby window
    {0x10384, "KeyCom2OuterDec", "0",
     "steps SimCom2StandbyFrequency (871) down by the outer knob (whole MHz)",
     "tarqcomm2, tarqcomm2g"},
    // COMM 2 knob under the standby window
    {0x10385, "KeyCom2OuterInc", "0",
     "steps SimCom2StandbyFrequency (871) up by the outer knob (whole MHz)",
     "tarqcomm2, tarqcomm2g"},
    // COMM 2 knob under the standby window
    {0x10386, "KeyCom2InnerDec", "0",
     "steps SimCom2StandbyFrequency (871) down by the inner knob (fraction of a MHz)",
     "tarqcomm2, tarqcomm2g"},
    // COMM 2 knob under the standby window (0x10388, not 0x10387)
    {0x10388, "KeyCom2InnerInc", "0",
     "steps SimCom2StandbyFrequency (871) up by the inner knob (fraction of a MHz)",
     "tarqcomm2, tarqcomm2g"},
    // COMM 2 transfer switch
    {0x1038c, "KeyCom2Swap", "0",
     "swaps SimCom2ActiveFrequency (870) and SimCom2StandbyFrequency (871)",
     "tarqcomm2, tarqcomm2g"},
    // code knob, outer ring
    {0x10397, "KeyTransponderKnob1Dec", "0",
     "steps the outer-ring digits of SimTransponderCode (38) down; digit assignment is the "
     "stand-in's choice",
     "tarqxpnderg, tarqxpnder"},
    // code knob, middle ring
    {0x10398, "KeyTransponderKnob2Dec", "0",
     "steps the middle-ring digits of SimTransponderCode (38) down; digit assignment is the "
     "stand-in's choice",
     "tarqxpnderg, tarqxpnder"},
    // code knob, inner ring
    {0x1039b, "KeyTransponderKnob3Dec", "0",
     "steps the inner-ring digits of SimTransponderCode (38) down; digit assignment is the "
     "stand-in's choice",
     "tarqxpnderg, tarqxpnder"},
    // code knob, inner ring
    {0x1039c, "KeyTransponderKnob3Inc", "0",
     "steps the inner-ring digits of SimTransponderCode (38) up; digit assignment is the "
     "stand-in's choice",
     "tarqxpnderg, tarqxpnder"},
    // right knob, inner ring
    {0x1039d, "KeyAdfDigit4Dec", "0",
     "steps ADF digit 4 down in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // right knob, inner ring
    {0x1039e, "KeyAdfDigit4Inc", "0",
     "steps ADF digit 4 up in SimAdfFrequency (16) / SimAdfFrequencyExtension (18); digit "
     "assignment is the stand-in's choice",
     "tarqadfg, tarqadf"},
    // every update while its condition holds
    {0x103d6, "KeyFuelSelector2Left", "0", "sets SimEngine2FuelSelector (654) to 2 (left tank)",
     "tarqfuelpanelstm"},
    // every update while its condition holds
    {0x103d7, "KeyFuelSelector2Right", "0", "sets SimEngine2FuelSelector (654) to 3 (right tank)",
     "tarqfuelpanelstm"},
    // every update while its condition holds
    {0x103da, "KeyFuelSelector2Center", "0", "sets SimEngine2FuelSelector (654) to 6 (centre tank)",
     "tarqfuelpanelstm"},
};

// ---------------------------------------------------------------------------------------------
// Both tables are sorted by number with no number twice.

constexpr bool SimTokensAscending() {
  int32_t previous = 0;  // token 0 means "none"; every real token is above it
  for (const SimTokenInfo& row : kSimTokens) {
    // Less-or-equal catches a duplicate as well as a wrong order: after 45, a second 45 fails just
    // as 44 would. With previous starting at 0, a first row numbered 0 or below is refused too.
    if (row.number <= previous) return false;
    // Comparing neighbours is enough: if each number is above the one before it, no two rows
    // anywhere in the table can be equal.
    previous = row.number;
  }
  // Reached when no row failed; gaps are allowed, as between 128 and 163.
  return true;
}

constexpr bool KeyEventsAscending() {
  // Starting one below the first permitted id, at 0xFFFF, lets 0x10000 itself pass the strict
  // comparison while any smaller id is refused.
  uint32_t previous = 0x10000 - 1;  // event ids start at 0x10000
  for (const KeyEventInfo& row : kKeyEvents) {
    // Example from the table: 0x10386 followed by 0x10388 passes because the ids need not be
    // consecutive, but inserting 0x10387 after 0x10388 would fail.
    if (row.id <= previous) return false;
    previous = row.id;
  }
  return true;
}

// Evaluated at compile time, so a misplaced row stops the build of every source file that includes
// this header and costs nothing at run time. New rows go in at their numeric place and not at the
// end.
static_assert(SimTokensAscending(), "kSimTokens must be sorted by number without duplicates");
// Checks the order of the ids and nothing else; a wrong name, value text or sender list in a row
// still compiles.
static_assert(KeyEventsAscending(), "kKeyEvents must be sorted by id without duplicates");

}  // namespace gauge
