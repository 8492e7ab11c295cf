// The fuel pump switch panel through the stand-in: its six registered switches, the engine 1
// selector events in every switch state (blind to the selector token), the lighting picture,
// its first draw and kill, and the recorder entry panel in the same registry.
#include <string>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

// The tests drive the loaded gauge from outside: they set named variables and simulator tokens,
// run an update or a draw, and compare the key events, pictures and variables that result. The
// fixture loads the panel and steps it once, so the clearing done at the first draw is over before
// a test sets a switch. One index serves for a switch's name, its state bit, its mouse rectangle
// and its offset from kFirstSwitch, so these orders must stay in step with the Pump enum.
constexpr const char* kPanel = "qa_vran_fuelpumps";

const std::vector<std::string> kNames = {"laftfuelpumpsw", "caftfuelpumpsw", "raftfuelpumpsw",
                                         "lfwdfuelpumpsw", "cfwdfuelpumpsw", "rfwdfuelpumpsw"};

// Elements, in chain order; the mouse rectangles follow the switches' order.
enum Element : size_t { kBackground, kLighting, kFirstSwitch };

// Bit p stands for kNames[p]: CA | LA is 3, which sets laftfuelpumpsw and caftfuelpumpsw to 1 and
// the other four to 0.
enum PumpBit : unsigned {
  LA = 1 << 0, CA = 1 << 1, RA = 1 << 2, LF = 1 << 3, CF = 1 << 4, RF = 1 << 5,
};

constexpr uint32_t kAll = 0x101a4, kLeft = 0x101a5, kRight = 0x101a6, kCentre = 0x101a9;
constexpr int kCentreGal = 305, kSelector = 635;

class FuelPumps : public ModuleTest {
 protected:
  void SetUp() override {
    start({kPanel});
    step();
  }
  // The simulator's event list keeps growing, so the size taken before the update marks where this
  // update's events begin. The ids come back in sending order, which matters because the last
  // selector event decides.
  std::vector<uint32_t> next_update_keys() {
    const size_t from = sim.key_events().size();
    update();
    std::vector<uint32_t> ids;
    for (size_t i = from; i < sim.key_events().size(); ++i) {
      EXPECT_EQ(sim.key_events()[i].value, 0);
      ids.push_back(sim.key_events()[i].id);
    }
    return ids;
  }
};

TEST_F(FuelPumps, RegistersItsSixSwitchesInOrder) {
  EXPECT_EQ(module(kPanel).registered, kNames);
  EXPECT_EQ(module(kPanel).bound, std::vector<std::string>{"ohpanel"});
  for (const std::string& name : kNames) {
    EXPECT_EQ(sim.registry().owner(name), kPanel);
    EXPECT_TRUE(module(kPanel).contains(sim.registry().address(name)));
  }
}

TEST_F(FuelPumps, SelectorEventsInEverySwitchStateWhateverTheSelectorReads) {
  // LA | RF with 10 in the centre tank: each side has a pump on and the other side has one off, so
  // LEFT and RIGHT both go out, and ALL follows because both sides are on. With CA and -1, the
  // quantity is neither above 0 nor equal to 0, so neither the CENTRE condition nor ok holds.
  struct Row {
    unsigned on;
    double q;
    std::vector<uint32_t> keys;
    const char* why;
  } rows[] = {
      {0, 10, {kAll, kCentre}, "all off with centre fuel: ALL, then CENTRE"},
      {0, 0, {kAll}, "all off, centre empty: ALL"},
      {CA, 10, {kCentre}, "a centre switch with centre fuel: CENTRE only"},
      {CF, 0, {kAll}, "a centre switch, centre empty, no side: ALL, no CENTRE"},
      {CA | LA, 10, {kCentre}, "centre fuel holds off the side events"},
      {CA | LA, 0, {kLeft}, "centre empty and a left switch: LEFT"},
      {LA | RF, 10, {kLeft, kRight, kAll}, "one switch on each side: LEFT, RIGHT and ALL"},
      {RA | RF, 10, {kRight}, "both right switches, no left: RIGHT only"},
      {LA | LF, 10, {kLeft}, "both left switches, no right: LEFT only"},
      {LA | LF | RA, 10, {kLeft, kAll}, "the right tank has a switch off: LEFT and ALL"},
      {LA | LF | RA | RF, 10, {kAll}, "all four side switches: ALL"},
      {CA | CF | LA | LF | RA | RF, 0, {kAll}, "everything on, centre empty: ALL"},
      {CA, -1, {}, "a centre switch with a negative quantity: nothing at all"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // All six switches are written for each row, so nothing carries over from the row before.
    for (size_t p = 0; p < 6; ++p) set_var(kNames[p].c_str(), (r.on >> p) & 1);
    set_token(kCentreGal, r.q);
    for (double selector : {0.0, 1.0, 2.0, 3.0, 6.0}) {
      SCOPED_TRACE(testing::Message() << "selector " << selector);
      set_token(kSelector, selector);
      EXPECT_EQ(next_update_keys(), r.keys);
      // The logic keeps no memory of what it sent, so an unchanged state must send the same list
      // again.
      EXPECT_EQ(next_update_keys(), r.keys) << "and again on the next update";
    }
  }
}

TEST_F(FuelPumps, SwitchesToggleWithoutSoundOrKeyEvent) {
  for (size_t p = 0; p < 6; ++p) {
    SCOPED_TRACE(kNames[p]);
    const size_t keys = sim.key_events().size();
    click(kPanel, p);
    EXPECT_EQ(var(kNames[p].c_str()), 1);
    step();
    EXPECT_EQ(value(kPanel, kFirstSwitch + p), 1);
    click(kPanel, p);
    EXPECT_EQ(var(kNames[p].c_str()), 0);
    // One switch alone gives exactly one event: a side switch its own side, a centre switch CENTRE
    // with fuel or ALL when empty. Any further event would have come from a click.
    EXPECT_EQ(sim.key_events().size(), keys + 1) << "only the update's own events";
  }
  set_var("rfwdfuelpumpsw", 2);
  step();
  EXPECT_EQ(value(kPanel, kFirstSwitch + 5), 1) << "an outside value stays within the pictures";
  click(kPanel, 5);
  EXPECT_EQ(var("rfwdfuelpumpsw"), 0) << "anything but 0 clicks to 0";
  for (const SoundRecord& s : sim.sound_events()) EXPECT_NE(s.event.call, SoundCall::Play);
}

TEST_F(FuelPumps, LightingPictureFollowsOhpanelAlwaysLit) {
  struct Row {
    int32_t ohpanel;
    double picture;
  } rows[] = {{1, 1}, {0, 0}, {7, 1}, {-1, 0}};
  set_token(753, 0);  // no bus voltage condition
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ohpanel);
    set_var("ohpanel", r.ohpanel);
    step();
    EXPECT_EQ(value(kPanel, kLighting), r.picture);
    EXPECT_TRUE(lit(kPanel, kLighting));
  }
}

TEST_F(FuelPumps, FirstDrawClearsTheSwitchesAndTurnsTheLightingOff) {
  // The fixture has already drawn the panel once, so a new load is needed to see a first draw
  // again.
  sim.reset();
  start({kPanel});
  for (const std::string& n : kNames) set_var(n.c_str(), 1);
  set_var("ohpanel", 1);
  // No update runs here, so the dark lighting picture comes from power_up clearing lights_copy
  // itself, not from a fresh copy of ohpanel.
  sim.frame(module(kPanel));
  for (const std::string& n : kNames) EXPECT_EQ(var(n.c_str()), 0) << n;
  EXPECT_EQ(var("ohpanel"), 0);
  EXPECT_EQ(value(kPanel, kLighting), 0);
  set_var("laftfuelpumpsw", 1);
  sim.frame(module(kPanel));
  EXPECT_EQ(var("laftfuelpumpsw"), 1) << "a second draw changes nothing";
}

TEST_F(FuelPumps, KillStopsSoundsFreesAndUnregistersInOrder) {
  LoadedModule& m = module(kPanel);
  sim.kill(m);
  // ohpanel is bound but not registered by this panel, so it must not appear in this list.
  EXPECT_EQ(m.unregistered, kNames);
  ASSERT_FALSE(sim.sound_events().empty());
  EXPECT_EQ(sim.sound_events().back().event.call, SoundCall::Terminate);
  EXPECT_EQ(m.sound_references, 0);
}

TEST_F(FuelPumps, SharesTheRegistryAndOhpanelWithTheRecorderPanel) {
  sim.reset();
  start({"qa_vran_fdrentry", kPanel});
  step();
  // Six of the sixteen are the pump switches, which leaves ten for the recorder panel.
  EXPECT_EQ(module("qa_vran_fdrentry").registered.size() + module(kPanel).registered.size(), 16u);
  EXPECT_EQ(sim.registry().owner("test"), "qa_vran_fdrentry");
  EXPECT_EQ(sim.registry().owner("cfwdfuelpumpsw"), kPanel);
  // Set only after the first step, because this panel's power_up writes 0 to the shared ohpanel.
  set_var("ohpanel", 1);
  step();
  EXPECT_EQ(value(kPanel, kLighting), 1);
  EXPECT_EQ(value("qa_vran_fdrentry", 1), 1) << "the recorder panel's lighting picture";
}

}  // namespace
}  // namespace host
