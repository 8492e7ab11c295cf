// The recorder entry panel's TEST button across every panel that reads `test`, in one registry
// with the buses from the electrical panel: each panel's annunciator lights and readout test
// values for exactly the updates the test lasts in the fixed round order, and nothing else of
// any panel changing; cold and dark, nothing at all.
#include <map>

#include "flight_deck.h"

namespace host::integration {
namespace {

// What the lamp test does to one element while `test` is 1.
struct Effect {
  enum Kind {
    kLamp,         // shown
    kHidden,       // hidden (a window that gives way to the test pattern)
    kText,         // shown with this text
    kPicture,      // this picture (the value slot), shown as before
    kLampPicture,  // shown with this picture
    kBlink,        // shown in the lit half of its period
  };
  size_t element;
  Kind kind;
  std::string text;
  double picture;
  int32_t period;
};
Effect lamp(size_t e) {
  return {e, Effect::kLamp, "", 0, 0};
}
Effect hidden(size_t e) {
  return {e, Effect::kHidden, "", 0, 0};
}
Effect text_of(size_t e, const char* t) {
  return {e, Effect::kText, t, 0, 0};
}
Effect picture(size_t e, double p) {
  return {e, Effect::kPicture, "", p, 0};
}
Effect lamp_picture(size_t e, double p) {
  return {e, Effect::kLampPicture, "", p, 0};
}
Effect blink(size_t e, int32_t period) {
  return {e, Effect::kBlink, "", 0, period};
}
std::vector<Effect> lamps(size_t first, size_t last) {
  std::vector<Effect> out;
  for (size_t e = first; e <= last; ++e) out.push_back(lamp(e));
  return out;
}
std::vector<Effect> operator+(std::vector<Effect> a, const std::vector<Effect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Reader {
  const char* module;
  std::vector<Effect> effects;
};

// Every reader of `test` with the elements the test reaches, in a powered flight deck where no
// light shows by its own condition (the engine generators on, in flight at 250 kt, probe heat
// on, bleed air, the radio rack fan running, the inertial position loaded, the autopilot and
// autothrottle engaged).
const std::vector<Reader>& readers() {
  static const std::vector<Reader> kReaders = {
      {kElectric, lamps(2, 8)},  // bus-feed, APU GEN, EXT PWR AVAIL and EMER PWR lights
      {kStatus,
       {blink(3, 18), blink(4, 16), lamp(5), picture(42, 1), lamp(43), lamp_picture(44, 0)}},
      {kGuidance,
       {text_of(3, "888"), text_of(4, "888"), text_of(5, "+8888"), text_of(6, "88888"),
        hidden(17)}},
      {"tarqengine2",
       std::vector<Effect>{text_of(2, "-88"), text_of(3, "-88"), text_of(4, "-88"),
                           text_of(5, "88"), text_of(6, "88"), text_of(7, "188"), text_of(8, "188"),
                           text_of(9, "88"), text_of(10, "88"), text_of(11, "88"),
                           text_of(12, "88"), text_of(13, "88"), text_of(14, "88")} +
           lamps(15, 28)},    // the limit, HYD QTY and the four SLATS lamps
      {kTcp, lamps(10, 15)},  // NO MODE (9) shows already
      {"tarqannunbuttons", lamps(1, 8)},
      {kPressure, lamps(4, 6)},
      {"tarqpressureg", lamps(4, 5)},
      {kIrs, lamps(2, 9)},
      {kFire, lamps(2, 3)},
      {"tarqfueltest",
       {picture(8, 1), picture(9, 1), picture(10, 1), picture(11, 1), picture(12, 1),
        picture(13, 1), picture(14, 1), picture(15, 1)}},
      {kWarnPanel, lamps(1, 21)},
      {"tarqannice", lamps(2, 14)},
      {kMiscOh, lamps(2, 3)},
      {kAnnEng, lamps(2, 13)},
      {"tarqfuelorange",
       {text_of(2, "8888"), text_of(3, "8888"), text_of(4, "88888"), text_of(5, "88888"),
        text_of(6, "88888")}},
      {"tarqfuelorangeS",
       {text_of(2, "8888"), text_of(3, "8888"), text_of(4, "88888"), text_of(5, "88888"),
        text_of(6, "88888")}},
      {"tarqcomm1g", {text_of(4, "888.88"), text_of(5, "888.88"), lamp(7)}},
      {"tarqcomm1", {text_of(4, "888.88"), text_of(5, "888.88"), lamp(7)}},
      {"tarqcomm2", {text_of(5, "888.88"), text_of(6, "888.88"), lamp(8)}},
      {"tarqcomm2g", {text_of(5, "888.88"), text_of(6, "888.88"), lamp(8)}},
      {kMisc1, lamps(1, 13)},
      {kMisc2, lamps(1, 12)},
      {kMisc2Gps, lamps(1, 13)},
      {kRadioAlt, {lamp(6)}},
      {"tarqgearlights", lamps(1, 7)},
      {"tarqgearlightsb", std::vector<Effect>{lamp(1)} + lamps(5, 10)},  // not the reds
      {kGlareLeft, {text_of(2, "888.88"), text_of(3, "888")}},
      {"tarqxpnderg", {text_of(2, "8888")}},
      {"tarqxpnder", {text_of(2, "8888")}},
      {"tarqadfg", {text_of(3, "8888.8")}},
      {"tarqadf", {text_of(3, "8888.8")}},
      {kMaster, {blink(1, 18), blink(2, 16), blink(3, 18), lamp(4)}},
      {"tarqcargo", {lamp_picture(2, 0)}},
  };
  return kReaders;
}

class LampTest : public FlightDeck {
 protected:
  // The readers in list order, then the recorder entry panel, its registration re-pointing
  // nothing: every reader binds the one `test` it registered.
  void start_flight_deck(bool powered) {
    sim.registry().set_repoint_on_register(false);
    for (const Reader& r : readers()) sim.load(r.module);
    sim.load(kRecorder);
    sim.start();
    if (powered) {
      battery_on();
      engine_generators(true, true);
    }
    token(SimOnGround, 0);
    token(SimAirspeed, 250);
    token(SimPitotHeat, 1);
    token(SimAltitude, 5000);
    token(SimAutopilotAltitude, 5000);
    token(SimRadioHeight, 1008.5 / 3.28084);  // 1000 ft
    token(SimFuelQuantityLeft, 1000);
    token(SimFuelQuantityRight, 1000);
    token(SimAutopilotEngaged, 1);
    token(SimAutothrottleArmed, 1);
    token(SimEngine1OilPressure, 4500);
    token(SimEngine2OilPressure, 4560);
    token(SimEngine1OilTemperature, 600);
    token(SimEngine2OilTemperature, 600);
    token(SimHydraulicQuantityLeft, 1);
    token(SimHydraulicQuantityRight, 1);
    token(SimTotalAirTemperature, 15);
    set_var("radiofan", 1);
    set_var("bleedair", 1);
    step();
    if (powered) click(kIrs, kPositionLoad);
    step(40);
    set_var("warn", 0);
    set_var("caution", 0);
    step(2);
  }

  struct Snapshot {
    std::map<std::string, std::vector<Look>> looks;
    std::map<std::string, std::vector<double>> values;
  };
  Snapshot snapshot() {
    Snapshot s;
    for (const Reader& r : readers()) {
      for (size_t e = 0; e < module(r.module).elements.size(); ++e) {
        s.looks[r.module].push_back(look(r.module, e));
        s.values[r.module].push_back(value(r.module, e));
      }
    }
    return s;
  }

  // Every element of every reader as the test shows it (test_on) or as before the test.
  void expect_frame(const Snapshot& before, bool test_on, const std::string& when) {
    for (const Reader& r : readers()) {
      std::map<size_t, const Effect*> effects;
      if (test_on)
        for (const Effect& e : r.effects) effects[e.element] = &e;
      for (size_t e = 0; e < before.looks.at(r.module).size(); ++e) {
        SCOPED_TRACE(std::string(r.module) + " element " + std::to_string(e) + ", " + when);
        const Look was = before.looks.at(r.module)[e];
        const auto it = effects.find(e);
        if (it == effects.end()) {
          EXPECT_EQ(look(r.module, e), was);
          continue;
        }
        const Effect& x = *it->second;
        switch (x.kind) {
          case Effect::kLamp:
            EXPECT_TRUE(shown(r.module, e));
            break;
          case Effect::kHidden:
            EXPECT_FALSE(shown(r.module, e));
            break;
          case Effect::kText:
            EXPECT_TRUE(shown(r.module, e));
            EXPECT_EQ(text(r.module, e), x.text);
            break;
          case Effect::kPicture:
            EXPECT_EQ(shown(r.module, e), was.shown);
            EXPECT_EQ(value(r.module, e), x.picture);
            break;
          case Effect::kLampPicture:
            EXPECT_TRUE(shown(r.module, e));
            EXPECT_EQ(value(r.module, e), x.picture);
            break;
          case Effect::kBlink:
            EXPECT_EQ(shown(r.module, e), tick() % x.period < x.period / 2) << "tick " << tick();
            break;
        }
      }
    }
  }
};

// A TEST press at tick t holds test until the recorder panel's update at t + 3, an EVENT press
// until t + 90. Updated first in the round, the recorder panel ends the test before the readers
// copy it: a TEST shows in the frames of t + 1 and t + 2. Updated last, the readers copy it at
// t + 3 too.
TEST_F(LampTest, RecorderTestReachesEveryReaderForTheUpdatesItLasts) {
  struct Row {
    size_t button;
    bool powered, recorder_first;
    int frames;  // test frames after the press
    const char* why;
  } rows[] = {
      {kTestButton, true, true, 2, "TEST, recorder panel first in the round"},
      {kTestButton, true, false, 3, "TEST, recorder panel last in the round"},
      {kEventButton, true, true, 89, "EVENT, recorder panel first in the round"},
      {kTestButton, false, false, 0, "cold and dark: the test reaches no lamp and no readout"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start_flight_deck(r.powered);
    EXPECT_EQ(sim.registry().owner("test"), kRecorder);
    EXPECT_TRUE(module(kRecorder).contains(sim.registry().address("test")));
    if (r.recorder_first) sim.set_update_order({kRecorder});
    const Snapshot before = snapshot();
    const int32_t t = tick();
    click(kRecorder, r.button);
    ASSERT_EQ(var("test"), 1);
    for (int k = 1; k <= r.frames + 3; ++k) {
      step();
      ASSERT_EQ(tick(), t + k);
      expect_frame(before, k <= r.frames, "frame t + " + std::to_string(k));
      if (HasFailure()) break;
    }
    EXPECT_EQ(var("test"), 0);
    EXPECT_EQ(var("warn"), 0) << "the test writes no flag";
    EXPECT_EQ(var("caution"), 0);
  }
}

}  // namespace
}  // namespace host::integration
