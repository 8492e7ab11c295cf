// The cabin pressurization panels through the stand-in: the cabin model's published values
// update by update (automatic climb, schedule cap and snap, unpressurized climb, ground,
// manual control), power-up, knob bounds, selector and lockout, lamps, and the two panels
// loaded together. The model tests run on both panels.
#include <cstdint>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

constexpr size_t kNone = SIZE_MAX;

// Elements in chain order; the two panels differ only in their selector lights.
struct Panel {
  const char* name;
  size_t lockout, standby, auto_inop, flow, landing_alt, landing_baro;
};
constexpr Panel kSteam{"tarqpressure", 4, 5, kNone, 6, 7, 8};
constexpr Panel kGlass{"tarqpressureg", kNone, kNone, 4, 5, 6, 7};
enum Element : size_t { kBackground, kLighting, kRateLimit, kSelector };

// Mouse rectangles, in list order (both panels).
enum Rect : size_t {
  kRateDown,
  kRateUp,
  kSelectorRect,
  kReset,
  kAltUp,
  kAltDown,
  kBaroUp,
  kBaroDown
};

constexpr const char* kClick = "sound\\wovran\\click.wav";
constexpr int kMoveCallback = 1;  // the LDG windows' setting is their y callback

// The simulator values the cabin sees.
struct Flight {
  double altitude_ft = 10000;
  double radio_height_m = 3000;
  double on_ground = 0;
  double autopilot_alt_ft = 0;
  double baro_inhg = 29.92;
  double vertical_speed_fps = 0;
  int32_t bleedair = 1;
};

struct Published {
  int32_t rate, alt, diff;
};

class CabinModel : public ModuleTest, public ::testing::WithParamInterface<Panel> {
 protected:
  const char* name() const { return GetParam().name; }

  void fly(const Flight& f) {
    set_token(74, f.altitude_ft);
    set_token(614, f.radio_height_m);
    set_token(60, f.on_ground);
    set_token(109, f.autopilot_alt_ft);
    set_token(76, f.baro_inhg);
    set_token(556, f.vertical_speed_fps);
    set_var("bleedair", f.bleedair);
  }
  // Loads the panel, powers it up from these values (first update, then first draw).
  void power_up(const Flight& f) {
    fly(f);
    set_token(753, 28);
    start({name()});
    step();
  }
  Published published() { return {var("cabinrate"), var("cabinalt"), var("diffprss")}; }
  void press(size_t rect, int times = 1) {
    for (int i = 0; i < times; ++i) click(name(), rect);
  }
  double window(size_t element) {
    return sim.element_result(module(name()), element, kMoveCallback);
  }
};

INSTANTIATE_TEST_SUITE_P(BothPanels, CabinModel, ::testing::Values(kSteam, kGlass),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CabinModel, PowerUpFromTheCurrentSimulatorValues) {
  // clang-format off
  struct Row {
    Flight flight;
    int32_t cabin_ft;  // C = T, published by the first update after the draw
    double landing_alt_ft;
    const char* why;
  } rows[] = {
      {{.altitude_ft = 1000, .radio_height_m = 0, .on_ground = 1}, 1000, 1000,
       "on the ground: the field is above the schedule, LDG ALT from the aircraft"},
      {{.altitude_ft = 10000, .radio_height_m = 3000}, 2162, 0,
       "in the air: trunc(10000 / 4.625), LDG ALT 0"},
      {{.altitude_ft = 10000, .radio_height_m = 100}, 9671, 0,
       "in the air with the field (trunc(10000 - 328.084)) above the schedule"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_up(r.flight);
    update();
    EXPECT_EQ(var("cabinalt"), r.cabin_ft);
    step();
    EXPECT_EQ(window(GetParam().landing_alt), r.landing_alt_ft);
    EXPECT_EQ(window(GetParam().landing_baro), static_cast<double>(29.92f)) << "single precision";
  }
}

TEST_P(CabinModel, NothingIsPublishedBeforeTheFirstUpdate) {
  fly({});
  start({name()});
  set_var("cabinalt", -7);
  sim.frame(module(name()));  // first draw before any update: every token reads 0
  EXPECT_EQ(var("cabinalt"), -7);
  update();
  EXPECT_EQ(var("cabinalt"), 100) << "a power-up cabin of 0 is published at its floor";
}

TEST_P(CabinModel, AutomaticClimbUsesThePreviousUpdatesStep) {
  // clang-format off
  struct Row {
    int rate_limit_clicks;  // RATE LIMIT right-half presses, 50 ft/min each
    std::vector<Published> first;  // updates 1.. after the power-up
    int32_t held_rate;      // K + 700, reached 5 ft/min per update
    const char* why;
  } rows[] = {
      {0, {{5, 2162, 2162}, {10, 2162, 2162}, {15, 2163, 2161}, {20, 2163, 2161}}, 700,
       "K 0: 0.64785 ft per update, none on the first update (UP is 0 at power-up)"},
      {10, {{5, 2162, 2162}, {10, 2163, 2161}, {15, 2164, 2161}, {20, 2165, 2161}}, 1200,
       "K 500: 1.1106 ft per update"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_up({.autopilot_alt_ft = 37000});  // schedule 8000 ft above a cabin of 2162
    press(kRateUp, r.rate_limit_clicks);
    for (const Published& p : r.first) {
      update();
      EXPECT_EQ(var("cabinrate"), p.rate);
      EXPECT_EQ(var("cabinalt"), p.alt);
      EXPECT_EQ(var("diffprss"), p.diff);
    }
    update(300);
    EXPECT_EQ(var("cabinrate"), r.held_rate);
  }
}

TEST_P(CabinModel, ScheduleCapAndSnap) {
  // clang-format off
  struct Row {
    double autopilot_alt_ft;
    int32_t final_ft;
    const char* why;
  } rows[] = {
      {41000, 8864, "trunc(41000 / 4.625): the power-up cabin is already on the schedule"},
      {45000, 9000, "trunc(45000 / 4.625) = 9729 is capped at 9000 in automatic control"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_up({.altitude_ft = 41000, .radio_height_m = 12000, .autopilot_alt_ft = 41000});
    set_token(109, r.autopilot_alt_ft);
    std::vector<int32_t> alts;
    for (int i = 0; i < 500; ++i) {
      update();
      alts.push_back(var("cabinalt"));
    }
    EXPECT_EQ(alts.back(), r.final_ft);
    EXPECT_EQ(var("cabinrate"), 0) << "the rate decays to 0 on the target";
    if (r.final_ft != 9000) continue;
    // Within 5 ft the cabin snaps onto the target after publishing: 8995, then 9000.
    size_t i = 0;
    while (alts[i] < 8995) ++i;
    EXPECT_EQ(alts[i], 8995);
    EXPECT_EQ(alts[i + 1], 9000);
  }
}

TEST_P(CabinModel, UnpressurizedCabinClimbsToTheAircraft) {
  power_up({.altitude_ft = 20000,
            .radio_height_m = 5000,
            .autopilot_alt_ft = 20000,
            .vertical_speed_fps = 12.345,
            .bleedair = 0});  // cabin 4324 on its schedule
  // clang-format off
  struct Row {
    int update;  // after the power-up
    int32_t rate, alt, high_cabin;
    const char* why;
  } rows[] = {
      {1, 0, 4324, 0, "the first update still runs pressurized (U of the power-up)"},
      {2, 66, 4334, 0, "10 ft and 66 ft/min per update"},
      {92, 6006, 5234, 0, "the rate stops at its first value at or above 6000"},
      {93, 6006, 5244, 0, "and holds"},
      {568, 6006, 9994, 0, "cabwarnr only above 10000"},
      {569, 6006, 10004, 1, ""},
      {1518, 6006, 19494, 1, "more than 500 ft below the aircraft"},
      {1519, 740, 19504, 1, "within 500 ft: trunc(60 x 12.345)"},
      {1569, 740, 20000, 1, "19994 + 10 is held at the aircraft's altitude"},
      {1600, 740, 20000, 1, "never above it"},
  };
  // clang-format on
  int done = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    while (done < r.update) {
      step();
      ++done;
    }
    EXPECT_EQ(var("cabinrate"), r.rate);
    EXPECT_EQ(var("cabinalt"), r.alt);
    EXPECT_EQ(var("cabwarnr"), r.high_cabin);
    EXPECT_TRUE(shown(name(), GetParam().flow)) << "FLOW: unpressurized in the air";
  }
  set_token(74, 15000);
  update();
  EXPECT_EQ(var("cabinalt"), 15000) << "a descending aircraft takes the cabin with it";
  set_token(60, 1);
  step();
  EXPECT_FALSE(shown(name(), GetParam().flow)) << "no FLOW light on the ground";
}

TEST_P(CabinModel, SmallRateEndsOnlyAfterItIsPublished) {
  power_up({.altitude_ft = 1000,
            .radio_height_m = 300,
            .vertical_speed_fps = 0.05,
            .bleedair = 0});  // cabin 216, climbing 10 ft per update
  update(40);
  EXPECT_EQ(var("cabinrate"), 3) << "trunc(60 x 0.05) within 500 ft of the aircraft";
  set_var("bleedair", 1);
  update();
  EXPECT_EQ(var("cabinrate"), 3) << "this update still ran unpressurized";
  update();
  EXPECT_EQ(var("cabinrate"), -5) << "the descent starts from 0, not from 3";
}

TEST_P(CabinModel, GroundStopsTheRateButNotTheClimb) {
  // Field elevation 1719 (above the schedule of 1081): the power-up cabin; LDG ALT 0.
  power_up({.altitude_ft = 5000, .radio_height_m = 1000});
  // clang-format off
  struct Phase {
    double on_ground, autopilot_alt_ft;
    int updates;
    int trend;  // the published cabin altitude: +1 rises, 0 holds, -1 falls
    int rate_sign;
    const char* why;
  } phases[] = {
      {0, 13875, 20, +1, +1, "in the air toward a schedule of 3000"},
      {1, 13875, 40, +1, 0, "on the ground: no rate, the cabin still climbs by UP"},
      {1, 0, 40, 0, 0, "on the ground toward LDG ALT 0: no descent without a negative rate"},
      {0, 0, 40, -1, -1, "the same target in the air: descent"},
  };
  // clang-format on
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.why);
    set_token(60, p.on_ground);
    set_token(109, p.autopilot_alt_ft);
    update();
    const int32_t before = var("cabinalt");
    for (int i = 1; i < p.updates; ++i) {
      update();
      const int32_t rate = var("cabinrate");
      EXPECT_EQ((rate > 0) - (rate < 0), p.rate_sign) << "update " << i;
    }
    const int32_t after = var("cabinalt");
    EXPECT_EQ((after > before) - (after < before), p.trend);
  }
}

TEST_P(CabinModel, ManualControlPublishesBeforeItMoves) {
  power_up({.altitude_ft = 20000, .radio_height_m = 5000, .autopilot_alt_ft = 20000});
  press(kRateUp, 10);    // K 500: 0.46275 ft per update
  press(kSelectorRect);  // STDBY (AUTO 2): manual from the end of the next update
  update();
  EXPECT_EQ(var("cabinalt"), 4324);
  const Published expected[] = {
      {0, 4324, 4324},  // published at 0, then R 5 and C 4324.46
      {5, 4324, 4324},
      {10, 4324, 4324},
      {15, 4325, 4323},  // diffprss after this update's movement: C 4325.85
  };
  for (const Published& p : expected) {
    update();
    EXPECT_EQ(var("cabinrate"), p.rate);
    EXPECT_EQ(var("cabinalt"), p.alt);
    EXPECT_EQ(var("diffprss"), p.diff);
  }
}

TEST_P(CabinModel, SelectorLockoutAndReset) {
  power_up({});
  const Panel& panel = GetParam();
  // clang-format off
  struct Row {
    size_t rect;
    int32_t selector;  // the selector's picture after the next update
    bool lockout, standby;
    const char* why;
  } rows[] = {
      {kReset, 0, false, false, "reset with nothing latched"},
      {kSelectorRect, 1, true, true, "to STDBY latches the lockout"},
      {kReset, 1, true, true, "reset at STDBY does nothing"},
      {kSelectorRect, 0, true, false, "back to PRIMARY: still locked out"},
      {kReset, 0, false, false, "reset at PRIMARY clears it"},
  };
  // clang-format on
  int clicks = plays(name(), kClick);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    press(r.rect);
    EXPECT_EQ(plays(name(), kClick), ++clicks) << "one click on every press";
    step();
    EXPECT_EQ(value(name(), kSelector), r.selector);
    if (panel.lockout != kNone) {
      EXPECT_EQ(shown(name(), panel.lockout), r.lockout);
      EXPECT_EQ(shown(name(), panel.standby), r.standby);
    } else {
      EXPECT_FALSE(shown(name(), panel.auto_inop)) << "AUTO INOP has no condition";
    }
  }
}

TEST_P(CabinModel, KnobsStopAtTheirBounds) {
  const Panel& panel = GetParam();
  // clang-format off
  struct Row {
    double altitude_ft, baro_inhg;  // on the ground: LDG ALT powers up at trunc(A)
    size_t rect;
    int presses;
    size_t element;
    double expected;
    const char* why;
  } rows[] = {
      {0, 29.92, kRateDown, 20, kRateLimit, -700, "RATE LIMIT stops at -700"},
      {0, 29.92, kRateUp, 50, kRateLimit, 1300, "and at +1300"},
      {8499.5, 29.92, kAltUp, 2, panel.landing_alt, 8500, "8499 + 10 is held at 8500"},
      {-995, 29.92, kAltDown, 2, panel.landing_alt, -1000, "-995 - 10 is held at -1000"},
      {9000.2, 29.92, kAltUp, 1, panel.landing_alt, 9000, "a power-up value above the range stays"},
      {9000.2, 29.92, kAltDown, 1, panel.landing_alt, 8500, "until a step is taken"},
      {0, 30.95, kBaroUp, 10, panel.landing_baro, 31.0, "single-precision steps end on 31.0"},
      {0, 28.05, kBaroDown, 10, panel.landing_baro, 28.0, "and on 28.0"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_up({.altitude_ft = r.altitude_ft,
              .radio_height_m = 0,
              .on_ground = 1,
              .baro_inhg = r.baro_inhg});
    click(name(), r.rect);
    for (int i = 1; i < r.presses; ++i) repeat(name(), r.rect);
    step();
    const double shown_value =
        r.element == kRateLimit ? value(name(), r.element) : window(r.element);
    EXPECT_EQ(shown_value, r.expected);
    EXPECT_EQ(plays(name(), kClick), 0) << "the knobs are silent";
  }
}

TEST_P(CabinModel, LampsAndLighting) {
  const Panel& panel = GetParam();
  std::vector<size_t> lamps = {panel.flow};
  for (size_t l : {panel.lockout, panel.standby, panel.auto_inop})
    if (l != kNone) lamps.push_back(l);
  sim.load("qa_vran_fdrentry");
  power_up({});  // pressurized, in the air: no light has its condition
  // clang-format off
  struct Row {
    double volts;
    int32_t ohlights, dim;
    bool lamp_test;
    bool lamps_shown, lit;
    double picture;
    const char* why;
  } rows[] = {
      {28, 1, 1, false, false, true, 1, "no condition, no lamp"},
      {28, 1, 1, true, true, true, 1, "the lamp test lights every lamp, AUTO INOP too"},
      {0, 1, 0, true, false, false, 0, "but only with power"},
      {28, 2, 7, true, true, false, 1, "ohlights 2 is not on; dim kept within two pictures"},
      {28, 0, -2, false, false, false, 0, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(753, r.volts);
    set_var("ohlights", r.ohlights);
    set_var("dim", r.dim);
    if (r.lamp_test) click("qa_vran_fdrentry", 2);  // TEST: 3 ticks
    step();
    for (size_t l : lamps) {
      EXPECT_EQ(shown(name(), l), r.lamps_shown) << "lamp " << l;
      EXPECT_TRUE(lit(name(), l));
      EXPECT_EQ(value(name(), l), r.picture);
    }
    EXPECT_EQ(lit(name(), kLighting), r.lit) << "the dimming overlay";
    EXPECT_TRUE(shown(name(), kLighting)) << "is always drawn";
    EXPECT_EQ(lit(name(), panel.landing_alt), r.lit);
    EXPECT_EQ(lit(name(), panel.landing_baro), r.lit);
    EXPECT_FALSE(lit(name(), kRateLimit)) << "the knob pointer keeps its load flags";
    EXPECT_FALSE(lit(name(), kSelector)) << "and so does the selector";
    step(4);  // the lamp test ends
  }
}

// Loaded together, both panels publish their own cabin; the last one updated wins.
class PressurizationTwins : public ModuleTest {};

TEST_F(PressurizationTwins, TheLastUpdatedPanelWins) {
  // clang-format off
  struct Row {
    std::vector<std::string> order;
    int32_t rate;
    const char* why;
  } rows[] = {
      {{"tarqpressure", "tarqpressureg"}, 0, "the glass panel, in manual control at K 0"},
      {{"tarqpressureg", "tarqpressure"}, 100, "the steam panel, climbing automatically"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    set_token(74, 10000);
    set_token(614, 3000);
    set_token(109, 37000);
    set_var("bleedair", 1);
    start({"tarqpressure", "tarqpressureg"});
    sim.set_update_order(r.order);
    step();
    click("tarqpressureg", kSelectorRect);
    update(20);
    EXPECT_EQ(var("cabinrate"), r.rate);
  }
}

}  // namespace
}  // namespace host
