// The exterior light switches through the stand-in: the POS/STROBE bounds and clicks, the key
// events of ANTI COLLISION and WING/NACL with icons that follow the simulator, the FLOOD LTS
// switches, and the lighting.
#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqrightlights";
constexpr const char* kClick = "sound\\wovran\\click.wav";

// The values index the panel's chain, so they must keep the order of kElements. POS/STROBE is one
// element but two mouse areas, so these numbers and those of Rect do not run in parallel.
enum Element : size_t {
  kBackground,
  kLighting,
  kAntiCollision,
  kFloodLeft,
  kFloodRight,
  kWing,
  kPosStrobe
};
enum Rect : size_t {
  kAntiCollisionRect,
  kFloodLeftRect,
  kFloodRightRect,
  kWingRect,
  kStrobeUp,
  kStrobeDown
};

class ExteriorLights : public ModuleTest {
 protected:
  void SetUp() override {
    set_token(753, 28);
    start({kPanel});
    step();
  }
  // The count covers the whole test, so each check compares it with a value taken just before the
  // click.
  int clicks() { return plays(kPanel, kClick); }
};

TEST_F(ExteriorLights, PosStrobeStepsWithinItsBoundsAndClicksOnlyOnAChange) {
  // clang-format off
  struct Row {
    int32_t start;
    size_t rect;
    int32_t after;
    bool clicks;
    double picture;  // after the next update
    const char* why;
  } rows[] = {
      {0, kStrobeDown, 1, true, 1, "OFF -> POS"},
      {1, kStrobeDown, 2, true, 2, "POS -> BOTH"},
      {2, kStrobeDown, 2, false, 2, "BOTH: the lower area does nothing"},
      {2, kStrobeUp, 1, true, 1, "and the upper area steps to POS"},
      {0, kStrobeUp, 0, false, 0, "OFF stays, silently"},
      {-1, kStrobeDown, 0, true, 0, "an outside value: at most 1 steps up"},
      {5, kStrobeUp, 4, true, 2, "not 0 steps down; the picture stays within three"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("strobesw", r.start);
    step();
    const int before = clicks();
    click(kPanel, r.rect);
    // strobe_up and strobe_down write strobesw themselves, so the new value is there before any
    // update. The picture comes from the copy in switches and needs the step below.
    EXPECT_EQ(var("strobesw"), r.after) << "written at the click";
    EXPECT_EQ(clicks() - before, r.clicks ? 1 : 0);
    step();
    EXPECT_EQ(value(kPanel, kPosStrobe), r.picture);
  }
}

TEST_F(ExteriorLights, LightSwitchesSendKeyEventsAndShowTheSimulator) {
  // clang-format off
  struct Row {
    size_t rect;
    uint32_t event;
    int32_t token;
    size_t element;
  } rows[] = {
      {kAntiCollisionRect, 0x102bf, 368, kAntiCollision},
      {kWingRect, 0x1034a, 621, kWing},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.element);
    // With the key's effect replaced by nothing, the light's token stays put after the click. This
    // tells an icon that follows the simulator from one that flips by itself.
    sim.set_key_effect(r.event, [](Simulator&, int32_t) {});  // a simulator that does not react
    const int before = clicks();
    click(kPanel, r.rect);
    // The test must stop here if no event was sent, because back() on an empty list is undefined.
    ASSERT_EQ(keys(r.event), 1);
    EXPECT_EQ(sim.key_events().back().value, 0);
    EXPECT_EQ(clicks() - before, 1);
    step();
    EXPECT_EQ(value(kPanel, r.element), 0) << "no change until the simulator's light changes";
    set_token(r.token, 1);
    sim.frame(module(kPanel));
    EXPECT_EQ(value(kPanel, r.element), 1) << "read from its own source token at the draw";
    set_token(r.token, 4);
    sim.frame(module(kPanel));
    EXPECT_EQ(value(kPanel, r.element), 1) << "kept within two pictures";
  }
}

TEST_F(ExteriorLights, FloodLightsToggleTheirOwnPicture) {
  // The rows build on each other, as nothing resets the switches between them: left on, right on,
  // left off, right off. Each switch is seen moving both ways while the other holds its state.
  struct Row {
    size_t rect;
    double left, right;
  } rows[] = {{kFloodLeftRect, 1, 0},
              {kFloodRightRect, 1, 1},
              {kFloodLeftRect, 0, 1},
              {kFloodRightRect, 0, 0}};
  EXPECT_EQ(value(kPanel, kFloodLeft), 0) << "both start at 0";
  for (const Row& r : rows) {
    const int before = clicks();
    click(kPanel, r.rect);
    EXPECT_EQ(clicks() - before, 1);
    // The click has already changed the field that the picture reads, so a frame shows it without
    // an update.
    sim.frame(module(kPanel));
    EXPECT_EQ(value(kPanel, kFloodLeft), r.left);
    EXPECT_EQ(value(kPanel, kFloodRight), r.right);
  }
  EXPECT_TRUE(sim.key_events().empty()) << "they act on nothing else";
}

TEST_F(ExteriorLights, OnlyTheOverlayFollowsTheCentrePanelLighting) {
  // The overlay needs both a live bus and centerlights at exactly 1; a value of 2 counts as off.
  struct Row {
    double volts;
    int32_t centerlights;
    bool overlay;
  } rows[] = {{28, 1, true}, {0, 1, false}, {28, 2, false}, {28, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.centerlights);
    set_token(753, r.volts);
    set_var("centerlights", r.centerlights);
    // ohlights is 1 in every row, so the rows with a hidden overlay also show that it has no say.
    set_var("ohlights", 1);
    step();
    EXPECT_EQ(shown(kPanel, kLighting), r.overlay);
    for (size_t e : {kAntiCollision, kFloodLeft, kFloodRight, kWing, kPosStrobe})
      EXPECT_FALSE(lit(kPanel, e)) << "switch " << e << " keeps its load flags";
  }
}

}  // namespace
}  // namespace host
