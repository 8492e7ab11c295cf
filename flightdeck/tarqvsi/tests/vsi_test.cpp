// The VSI through the stand-in: the needle's scale and clamp, power and failure, the first draw.
#include "module_test.h"

namespace host {
namespace {

constexpr const char* kVsi = "tarqvsi";
// These are positions in the module's element chain, so a record inserted into kElements shifts
// every index after it.
enum Element : size_t { kBackground, kScale, kNeedle, kFail };
enum Token : int32_t { kFailureA = 283, kFailureB = 286, kVerticalSpeed = 556 };

class Vsi : public ModuleTest {
 protected:
  void SetUp() override {
    start({kVsi});
    set_var("emergac", 1);
    // The first draw runs power_up, which zeroes the power copy that the update before it took.
    // The second step copies emergac again, and only then is the instrument powered.
    step();
    step();
  }
};

TEST_F(Vsi, NeedleInFeetPerMinuteClampedToTheScale) {
  struct Row {
    double fps, fpm;
    const char* why;
  } rows[] = {
      {120, 6000, "7200 ft/min clamps to 6000"},
      {-30, -1800, "descent"},
      {100, 6000, "exactly the top"},
      {-150, -6000, "clamped below"},
      {0, 0, "level"},
      {12.5, 750, "between calibration points"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kVerticalSpeed, r.fps);
    step();
    // The comparison needs no tolerance: 12.5 x 60 is exactly 750, and 120 x 60 = 7200 is replaced
    // by the limit itself.
    EXPECT_EQ(value(kVsi, kNeedle), r.fpm);
  }
}

TEST_F(Vsi, PowerAndFailure) {
  struct Row {
    int32_t emergac;
    double a, b;
    bool scale, needle, fail;
    const char* why;
  } rows[] = {
      {1, 0, 0, true, true, false, "powered and working"},
      {1, 1, 0, true, false, true, "failure A: V/S FAIL instead of the needle"},
      {1, 0, -2, true, false, true, "failure B, any non-zero value"},
      {0, 1, 0, false, false, false, "unpowered: only the background"},
      {2, 0, 0, false, false, false, "only 1 powers it"},
  };
  // Each row writes all three inputs, so no failure token or power value carries over from the row
  // before.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("emergac", r.emergac);
    set_token(kFailureA, r.a);
    set_token(kFailureB, r.b);
    step();
    EXPECT_EQ(shown(kVsi, kScale), r.scale);
    EXPECT_EQ(shown(kVsi, kNeedle), r.needle);
    EXPECT_EQ(shown(kVsi, kFail), r.fail);
    // The callbacks set lit before they decide on hiding, so this holds for hidden elements too.
    for (size_t e : {kScale, kNeedle, kFail}) EXPECT_TRUE(lit(kVsi, e)) << "drawn lit every draw";
  }
}

TEST_F(Vsi, FirstDrawClearsThePowerCopyAndNoMouse) {
  // SetUp has already gone past the first draw, so the module is started afresh to observe it.
  sim.reset();
  start({kVsi});
  set_var("emergac", 1);
  update();
  sim.frame(module(kVsi));  // the first draw, after an update that saw power
  EXPECT_FALSE(shown(kVsi, kScale)) << "the copy is 0 until the next update";
  EXPECT_EQ(var("emergac"), 1) << "the named variable itself is not written";
  step();
  EXPECT_TRUE(shown(kVsi, kScale));
  EXPECT_TRUE(module(kVsi).children.empty());
  EXPECT_EQ(module(kVsi).bound, std::vector<std::string>{"emergac"});
}

}  // namespace
}  // namespace host
