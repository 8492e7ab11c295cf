// The flight deck as the cross-panel tests name it: the modules, the mouse rectangles and
// elements these tests touch (list and chain indexes), and a fixture with the moves that many
// tests make on the electrical panel (battery, engine generators, an APU start).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "module_test.h"
#include "simulator_catalogue.h"

namespace host::integration {

using namespace gauge;

// Modules.
inline constexpr const char* kElectric = "tarqelectric";
inline constexpr const char* kRecorder = "qa_vran_fdrentry";
inline constexpr const char* kFuelPumps = "qa_vran_fuelpumps";
inline constexpr const char* kTcp = "tarqtcp";
inline constexpr const char* kCentreGlass = "tarqcenterstack";
inline constexpr const char* kCentreSteam = "tarqcentersteam";
inline constexpr const char* kFuelPanel = "tarqfuelpanelstm";
inline constexpr const char* kFuelTemp = "tarqfueltemp";
inline constexpr const char* kFire = "tarqfire";
inline constexpr const char* kHydLow = "tarqhydlow";
inline constexpr const char* kHydTop = "tarqhydtop";
inline constexpr const char* kIce = "tarqice";
inline constexpr const char* kPressure = "tarqpressure";
inline constexpr const char* kAnnEng = "tarqanneng";
inline constexpr const char* kMiscOh = "tarqmiscoh";
inline constexpr const char* kGuidance = "tarqglarerightg";
inline constexpr const char* kStatus = "tarqapstatus";
inline constexpr const char* kGlareLeft = "tarqglareleft";
inline constexpr const char* kHsi = "tarqhsisteam";
inline constexpr const char* kRmiGlass = "tarqrmiglass";
inline constexpr const char* kRmiCard = "tarqrmi";
inline constexpr const char* kRmiSteam = "tarqrmisteam";
inline constexpr const char* kRadioAlt = "tarqradioalt";
inline constexpr const char* kVsi = "tarqvsi";
inline constexpr const char* kClock = "tarqclock";
inline constexpr const char* kIrs = "tarqlaserref";
inline constexpr const char* kGpws = "tarqgpwsswitch";
inline constexpr const char* kWarnPanel = "tarqwarnpanel";
inline constexpr const char* kMisc1 = "tarqannmisc1c";
inline constexpr const char* kMisc2 = "tarqannmisc2c";
inline constexpr const char* kMisc2Gps = "tarqannmisc2cgps";
inline constexpr const char* kMaster = "tarqmasterwarn";
inline constexpr const char* kThrottleLeft = "tarqthrottleleft";
inline constexpr const char* kThrottleUp = "tarqthrottleup";
inline constexpr const char* kTrim = "tarqtrim";

// clang-format off
// tarqelectric mouse rectangles, in list order.
enum ElectricRect : size_t {
  kLoadUpper, kLoadLower, kMasterUpper, kMasterLower, kApuFireSwitch, kBatteryLower,
  kBatteryUpper, kApuBusL, kApuBusR, kExtBusL, kExtBusR, kAcTie, kDcTie, kSpare, kEmerPwr,
  kApuGen, kGenLLower, kGenRLower, kGenLUpper, kGenRUpper, kCsdTest, kMeterRight, kMeterLeft,
  kApuAgent1, kApuAgent2,
};

// An APU start takes this many updates from the second click on the lower part of the APU
// master (OFF, RUN, START) to the update whose APU generator first feeds the buses: one update
// to begin, then the speed value climbs 0.125 an update until it passes 103.
inline constexpr int kApuStartUpdates = 826;

// tarqfire rectangles and elements.
enum FireRect : size_t { kLeftHandle, kLeftDisch1, kLeftDisch2, kRightHandle, kRearm = 6,
                         kLoopA, kLoopB, kBellOff };
enum FireElement : size_t { kAgent1Low = 2, kAgent2Low, kLeftStowedLit = 8 };

// tarqhydlow rectangles.
enum HydLowRect : size_t { kHydLeftUp, kHydLeftDown, kHydRightUp, kHydRightDown, kHydGuard,
                           kHydTransUp, kHydTransDown, kHydAuxUp, kHydAuxDown };
// tarqhydtop elements.
enum HydTopElement : size_t { kTopLeftPressure = 4, kTopRightPressure };

// tarqfuelpanelstm rectangles and elements.
enum FuelPanelRect : size_t { kLeftAft = 5, kCtrAft, kRightAft, kLeftFwd, kCtrFwd, kRightFwd,
                              kLeftFuelHeat, kRightFuelHeat };
enum FuelPanelElement : size_t { kPneuNeedle = 5 };

// tarqfueltemp elements.
enum FuelTempElement : size_t { kLeftTempNeedle = 2, kRightTempNeedle };

// tarqtcp rectangles and elements: mode lamp of mode m (1..6) is kModeLamp + m - 1.
enum TcpRect : size_t { kTcpTest, kTcpTakeOff, kTcpFlex, kTcpGoAround, kTcpMct, kTcpClimb,
                        kTcpCruise };
enum TcpElement : size_t { kNoModeLamp = 9, kModeLamp = 10 };

// Centre stacks: the engine 1 reference marker.
inline constexpr size_t kMarker1 = 18;

// tarqglarerightg rectangles and elements.
inline constexpr size_t kGuidanceHeadingUp = 6, kGuidanceAutoland = 19, kGuidanceGoAround = 20;
inline constexpr size_t kGuidanceHeadingWindow = 4;
// tarqapstatus elements.
enum StatusElement : size_t { kEprModeWindow = 22, kNoAutoland = 43, kTestWindshearWindow = 44 };

// tarqlaserref rectangles.
enum IrsRect : size_t { kKnob1Up, kKnob1Down, kKnob2Up, kKnob2Down, kPositionLoad };

// tarqgpwsswitch rectangles.
enum GpwsRect : size_t { kGpwsGuard, kGpwsLower, kGpwsUpper, kWndshrTest, kEngSyncRight,
                         kEngSyncLeft };

// tarqmiscoh rectangles.
enum MiscRect : size_t { kMachTrimRect = 3, kStallTestLower = 6 };

// tarqice rectangles.
enum IceRect : size_t { kTailButton = 8, kAirFoil = 9 };

// tarqmasterwarn elements and rectangles.
enum MasterElement : size_t { kMasterCaution = 1, kMasterWarning, kStall, kPusher };
enum MasterRect : size_t { kCautionRect, kWarningRect };

// tarqthrottleleft, tarqthrottleup and tarqtrim.
inline constexpr size_t kSpoilerArm = 2;      // throttleleft rectangle
inline constexpr size_t kSpeedBrakeHandle = 5;  // throttleleft element
inline constexpr size_t kFuelCrossfeedLever = 5;  // throttleup rectangle
inline constexpr size_t kLeftPneuLever = 4, kRightPneuLever = 5;  // trim rectangles and elements

// The recorder entry panel's buttons.
inline constexpr size_t kTestButton = 2, kEventButton = 3;
// clang-format on

class FlightDeck : public ModuleTest {
 protected:
  void token(SimToken t, double value) { set_token(t.number, value); }
  double token(SimToken t) { return sim.token(t.number); }
  int32_t tick() { return static_cast<int32_t>(sim.token(SimTickCount.number)); }
  using ModuleTest::keys;
  int keys(KeyEventId k) { return ModuleTest::keys(k.id); }

  // The battery on, as the simulator shows it: master switch, battery voltage, bus volts.
  void battery_on(double bus_volts = 28) {
    token(SimBatteryMaster, 1);
    token(SimBatteryVoltage, 24);
    token(SimBusVolts, bus_volts);
  }
  // Both engine generators on line (each feeds its own AC bus).
  void engine_generators(bool left, bool right) {
    token(SimEngine1Generator, left ? 1 : 0);
    token(SimEngine2Generator, right ? 1 : 0);
  }
  // Two clicks on the lower part of the APU master: OFF to RUN to START.
  void start_apu() {
    click(kElectric, kMasterLower);
    click(kElectric, kMasterLower);
  }

  // What an element shows: whether it is drawn and, if so, its text (a hidden text reads blank).
  struct Look {
    bool shown;
    std::string text;
    bool operator==(const Look& o) const { return shown == o.shown && (!shown || text == o.text); }
    friend void PrintTo(const Look& l, std::ostream* os) {
      *os << (l.shown ? "shown \"" + l.text + "\"" : std::string("hidden"));
    }
  };
  Look look(const char* m, size_t element) { return {shown(m, element), text(m, element)}; }
};

}  // namespace host::integration
