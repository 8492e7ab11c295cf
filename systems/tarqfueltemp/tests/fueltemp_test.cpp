// The fuel temperature indicator through the stand-in: each needle on its side's DC bus, the
// rest position before the first update, and the dimming overlay.
#include "module_test.h"

namespace host {
namespace {

// Sets named variables and the bus voltage, lets the simulated module take them in, and compares
// what the needles and the overlay then show. A row's inputs count only after step(), because the
// needles read the copies made at the last update. The needle and lighting tests spend one step()
// before their rows, since the first draw restores the power-up values.
constexpr const char* kPanel = "tarqfueltemp";

// Elements, in chain order.
enum Element : size_t { kBackground, kLighting, kLeftNeedle, kRightNeedle, kCover };

class FuelTemperature : public ModuleTest {
 protected:
  void SetUp() override {
    start({kPanel});
    set_token(753, 28);
  }
};

TEST_F(FuelTemperature, NeedlesOnTheirDcBuses) {
  struct Row {
    int32_t ldcbus, rdcbus, left_c, right_c;
    double left, right;
    const char* why;
  } rows[] = {
      {1, 1, 20, 35, 20, 35, "both buses powered"},
      {0, 1, 20, 35, -40, 35, "left bus off: left needle at rest, the right unaffected"},
      {1, 0, 20, 35, 20, -40, "right bus off"},
      {2, 1, 20, 35, -40, 35, "a bus variable of 2 is not powered"},
      {1, 1, -60, 120, -60, 120, "values outside -40..80 are passed on"},
  };
  step();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("ldcbus", r.ldcbus);
    set_var("rdcbus", r.rdcbus);
    set_var("lfueltemp", r.left_c);
    set_var("rfueltemp", r.right_c);
    step();
    // The readings pass through unscaled and unclamped, so exact comparison holds: -60 comes back
    // as -60, not as the dial's end at -40.
    EXPECT_EQ(value(kPanel, kLeftNeedle), r.left);
    EXPECT_EQ(value(kPanel, kRightNeedle), r.right);
  }
}

TEST_F(FuelTemperature, RestBeforeTheFirstUpdate) {
  set_var("ldcbus", 1);
  set_var("rdcbus", 1);
  set_var("lfueltemp", 20);
  set_var("rfueltemp", 30);
  // This draws without an update, so the values set above are not yet in copies; the zeroed bus
  // entries read as off and both needles rest.
  sim.frame(module(kPanel));
  EXPECT_EQ(value(kPanel, kLeftNeedle), -40);
  EXPECT_EQ(value(kPanel, kRightNeedle), -40);
  step();
  EXPECT_EQ(value(kPanel, kLeftNeedle), 20);
}

TEST_F(FuelTemperature, DimmingOverlayAndNeedleLighting) {
  struct Row {
    double volts;
    int32_t centerlights;
    bool lit;
  } rows[] = {{28, 1, true}, {28, 0, false}, {0, 1, false}, {28, 2, false}};
  step();  // the first draw sets the power-up values
  // Lighting needs the bus voltage and centerlights at exactly 1 together: 28 V with centerlights
  // 2 stays dark.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.volts << " V, centerlights " << r.centerlights);
    set_token(753, r.volts);
    set_var("centerlights", r.centerlights);
    step();
    EXPECT_TRUE(shown(kPanel, kLighting)) << "the dimming overlay is always drawn";
    EXPECT_EQ(lit(kPanel, kLighting), r.lit);
    EXPECT_EQ(lit(kPanel, kLeftNeedle), r.lit);
    EXPECT_EQ(lit(kPanel, kRightNeedle), r.lit);
    EXPECT_EQ(sim.element_flags(module(kPanel), kLighting) & gauge::DrawHighBit, 0u);
  }
}

}  // namespace
}  // namespace host
