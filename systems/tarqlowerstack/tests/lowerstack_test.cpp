// The lower engine stack through the stand-in: which bus powers which needle, the flap dial, the
// N2 needles, the fuel-used drums in their left-to-right order and the dimming overlay. The
// totalizer's timing is tested with the centre stack, which runs the same code.
#include <cmath>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqlowerstack";

// Elements, in chain order.
enum Element : size_t {
  kOverlay = 1,
  kN2Needle = 2,
  kN2Digit = 4,
  kFuelUsed = 6,  // engine e: 6 + 5e, ten-thousands first
  kFuelFlowNeedle = 16,
  kLeftFlap = 18,
  kRightFlap = 19,
};

constexpr int32_t kFuelFlow[] = {638, 657}, kFlap[] = {907, 908}, kN2[] = {625, 644};
constexpr int32_t kBusVolts = 753, kRate = 336;

class LowerStack : public ModuleTest {
 protected:
  void SetUp() override {
    start({kPanel});
    sim.frame_all();
    set_token(kFuelFlow[0], 12000);
    set_token(kFuelFlow[1], 20000);
    set_token(kFlap[0], 15);
    set_token(kFlap[1], 25);
    set_token(kN2[0], 60);
    set_token(kN2[1], 95);
  }
  double y(size_t element) { return sim.element_result(module(kPanel), element, 1); }
};

TEST_F(LowerStack, FuelFlowOnTheDcBusesAndFlapsOnTheAcBuses) {
  struct Row {
    int32_t ldcbus, rdcbus, emergdc, lbus, rbus;
    double flow[2], flap[2];
    const char* why;
  } rows[] = {
      {0, 0, 0, 0, 0, {0, 0}, {0, 0}, "every bus off"},
      {0, 0, 0, 1, 1, {0, 0}, {15, 25}, "the AC buses move the flaps, not the fuel flow"},
      {1, 1, 0, 0, 0, {12000, 16000}, {0, 0}, "the DC buses move the fuel flow, capped at 16000"},
      {0, 0, 1, 0, 0, {12000, 16000}, {0, 0}, "emergency DC alone powers both fuel flows"},
      {0, 1, 0, 0, 1, {0, 16000}, {0, 25}, "right side only"},
      {1, 0, 0, 1, 0, {12000, 0}, {15, 0}, "left side only"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("ldcbus", r.ldcbus);
    set_var("rdcbus", r.rdcbus);
    set_var("emergdc", r.emergdc);
    set_var("lbus", r.lbus);
    set_var("rbus", r.rbus);
    step();
    for (int e = 0; e < 2; ++e) {
      EXPECT_EQ(value(kPanel, kFuelFlowNeedle + e), r.flow[e]) << "engine " << e + 1;
      // N2 is not power-gated.
      const double n2 = 0.97 * (e == 0 ? 60 : 95);
      EXPECT_NEAR(value(kPanel, kN2Needle + e), n2, 1e-4);
      EXPECT_NEAR(value(kPanel, kN2Digit + e), std::fmod(n2, 10), 1e-4);
    }
    EXPECT_EQ(value(kPanel, kLeftFlap), r.flap[0]);
    EXPECT_EQ(value(kPanel, kRightFlap), r.flap[1]);
  }
}

TEST_F(LowerStack, FuelUsedDrumsReadTenThousandsToUnitsWithEveryBusOff) {
  set_token(kRate, 1);
  set_token(kFuelFlow[0], 64800 * 1.5);  // 1.5 lb per update
  step(8);                               // 12 lb
  const double engine1[] = {0, 0, 0, 1, 2};  // ten-thousands, thousands, hundreds, tens, units
  for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(y(kFuelUsed + k), engine1[k], 1e-5) << k;
  set_token(kFuelFlow[0], 64800 * 0.25);
  step(30);  // 19.5 lb: the tens drum turns half way with the units
  EXPECT_NEAR(y(kFuelUsed + 4), 9.5, 1e-4);
  EXPECT_NEAR(y(kFuelUsed + 3), 1.5, 1e-4);
  EXPECT_NEAR(y(kFuelUsed + 2), 0, 1e-4);
  EXPECT_GT(y(kFuelUsed + 5 + 4), 0) << "engine 2 counts its own 20000 pph";
}

TEST_F(LowerStack, DimmingOverlayAndLitNeedles) {
  struct Row {
    double volts;
    int32_t centerlights;
    bool lit;
  } rows[] = {{28, 1, true}, {28, 0, false}, {0, 1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.volts << " V, centerlights " << r.centerlights);
    set_token(kBusVolts, r.volts);
    set_var("centerlights", r.centerlights);
    step();
    EXPECT_TRUE(shown(kPanel, kOverlay)) << "the dimming overlay is always drawn";
    for (size_t i = kOverlay; i <= kRightFlap; ++i) EXPECT_EQ(lit(kPanel, i), r.lit) << i;
  }
}

}  // namespace
}  // namespace host
