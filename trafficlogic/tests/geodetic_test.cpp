// Geodetic intruder reports through the exports: the conversion to great-circle range and
// bearing, the close-range check, smoothing as the export uses it, the low-and-slow filter,
// the own position the reports are measured from, non-finite input, the "o" and "i" log
// lines, and encounters that match their range and bearing form. Runs in a directory of
// its own (the ini file and the logs live there); process mode follows the last creation.
#include "geodetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tcas_hook.h"

namespace tcas {
namespace {

using hook::Instance;
using hook::read_file;

constexpr double kPiD = 3.14159265358979323846;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class GeodeticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hook::remove_instance_files();
    process_mode_flag = false;
    instance_counter = 0;
  }
  void TearDown() override {
    process_mode_flag = false;
    hook::remove_instance_files();
  }
};

// An instance made after writing the ini file ("" for none).
Instance make(int flags, const std::string& ini = "") {
  hook::write_ini(ini);
  return Instance(TCAS_new(flags));
}

// The own aircraft at 5000 ft with the radio altimeter at 4000 ft: level 4, surveillance on
// from the first update; in process mode the ground estimate is 1000 ft.
TCAS_LLA_own_input own_at(float lat, float lon, float heading_deg, float alt = 5000) {
  TCAS_LLA_own_input in{};
  TCAS_LLA_set_defaults_own(&in);
  in.alt = alt;
  in.radio_alt = alt - 1000;
  in.latitude = lat;
  in.longitude = lon;
  in.heading = heading_deg;
  return in;
}

TCAS_LLA_intruder_input intruder_at(int address, float lat, float lon, float alt) {
  TCAS_LLA_intruder_input in{};
  TCAS_LLA_set_defaults_intruder(&in);
  in.address = address;
  in.latitude = lat;
  in.longitude = lon;
  in.alt = alt;
  return in;
}

void own_update(TcasLogic& logic, const TCAS_LLA_own_input& own) {
  TCAS_LLA_update_own(&logic, &own);
}

void report(TcasLogic& logic, const TCAS_LLA_intruder_input& in,
            TCAS_intruder_display* disp = nullptr) {
  TCAS_LLA_update_intruder(&logic, &in, disp);
}

// A display record the library has not touched.
TCAS_intruder_display untouched_display() {
  TCAS_intruder_display disp{};
  disp.filled = 9;
  disp.range_nm = 77;
  disp.bearing = 7;
  return disp;
}

std::string log_name(const TcasLogic& logic) {
  return "trafficlogic." + std::to_string(logic.instance_number) + ".log";
}

// The lines of a log that start with one of these letters, ticks masked.
std::string log_lines(const TcasLogic& logic, const std::string& letters) {
  std::string kept;
  const std::string text = hook::mask_ticks(read_file(log_name(logic).c_str()));
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (letters.find(text[at]) != std::string::npos) kept += text.substr(at, end - at + 1);
    at = end + 1;
  }
  return kept;
}

// The last line of a log (without its tick).
std::string last_line(const TcasLogic& logic) {
  std::string text = hook::mask_ticks(read_file(log_name(logic).c_str()));
  if (!text.empty()) text.pop_back();
  const std::size_t at = text.rfind('\n');
  return (at == std::string::npos ? text : text.substr(at + 1)) + "\n";
}

// The tail of the last "i" line: what follows the twelve fields of its head.
std::string last_tail(const TcasLogic& logic) {
  const std::string line = last_line(logic);
  std::size_t at = 0;
  for (int field = 0; field < 12 && at != std::string::npos; ++field) {
    at = line.find_first_not_of(' ', at);
    at = line.find_first_of(" \n", at);
  }
  return at == std::string::npos ? "" : line.substr(at);
}

// Great-circle range and initial course on the sphere, in double precision, with the
// course in (0, 2 pi] as the library gives it.
struct OnSphere {
  double range_nm;
  double course;
};
OnSphere on_sphere(double lat1, double lon1, double lat2, double lon2) {
  const double k = kPiD / 180;
  const double p1 = lat1 * k, p2 = lat2 * k, dl = (lon2 - lon1) * k;
  const double a = std::sin((p2 - p1) / 2), b = std::sin(dl / 2);
  const double h = std::min(1.0, a * a + std::cos(p1) * std::cos(p2) * b * b);
  double course =
      std::atan2(std::sin(dl) * std::cos(p2),
                 std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
  if (course <= 0) course += 2 * kPiD;
  return {2 * std::asin(std::sqrt(h)) * 3437.7468, course};
}

// The difference of two angles, ignoring whole turns.
double angle_off(double a, double b) {
  return std::fabs(std::remainder(a - b, 2 * kPiD));
}

// Conversion

TEST_F(GeodeticTest, ConversionToRangeAndBearing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* why;
    float own_lat, own_lon, heading_deg;
    float lat, lon;
    double bearing;      // expected as given (not wrapped); NaN: the sphere's course, any turn
    double range_nm;     // NaN: the sphere's
    double bearing_tol;  // rad
    double range_tol;    // NM
  };
  const Row rows[] = {
      {"due east on the equator heading 90: course pi/2, bearing 0", 0, 0, 90, 0, 0.05f, 0, nan,
       1e-6, 1e-4},
      {"due west: course 3 pi/2", 0, 0, 90, 0, -0.05f, kPiD, nan, 1e-5, 1e-4},
      {"due north: course 2 pi, not 0", 0, 0, 90, 0.05f, 0, 1.5 * kPiD, nan, 1e-3, 1e-4},
      {"due south: course pi", 0, 0, 90, -0.05f, 0, 0.5 * kPiD, nan, 1e-3, 1e-4},
      {"mid latitude, north-east", 47.3f, 8.5f, 30, 47.38f, 8.62f, nan, nan, 2e-3, 2e-3},
      {"mid latitude, south-west", -33.9f, 151.2f, 350, -34.0f, 151.05f, nan, nan, 2e-3, 2e-3},
      {"mid latitude, 40 NM west", 60, -20, 270, 60.1f, -21.3f, nan, nan, 2e-3, 5e-3},
      {"own at the north pole: every way is course pi", 90, 0, 10, 89.9f, 45,
       kPiD - 10 * kPiD / 180, 6.0, 1e-5, 1e-2},
      {"own at the south pole: course 2 pi", -90, 0, 10, -89.9f, 120, 2 * kPiD - 10 * kPiD / 180,
       6.0, 1e-5, 1e-2},
      {"across the antimeridian: east, about 6 NM", 0, 179.95f, 0, 0, -179.95f, 0.5 * kPiD, 6.0,
       1e-3, 1e-3},
      {"zero horizontal range: straight ahead", 10, 20, 135, 10, 20, 0, 0, 0, 0},
      {"near the antipode", -54, -170, 0, 54, 10, nan, kPiD * 3437.7468, 1e9, 0.5},
      {"at the antipode of the equator", 0, 0, 45, 0, 180, nan, kPiD * 3437.7468, 1e9, 0.5},
  };
  // No smoothing unit: every report is converted as it comes.
  Instance logic = make(0);
  int address = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    own_update(*logic, own_at(row.own_lat, row.own_lon, row.heading_deg));
    TCAS_intruder_display disp = untouched_display();
    report(*logic, intruder_at(address++, row.lat, row.lon, 6000), &disp);
    EXPECT_EQ(disp.filled, 0);
    ASSERT_TRUE(std::isfinite(disp.range_nm));
    ASSERT_TRUE(std::isfinite(disp.bearing));
    const OnSphere sphere = on_sphere(row.own_lat, row.own_lon, row.lat, row.lon);
    EXPECT_NEAR(disp.range_nm, std::isnan(row.range_nm) ? sphere.range_nm : row.range_nm,
                row.range_tol);
    if (std::isnan(row.bearing))
      EXPECT_LT(angle_off(disp.bearing, sphere.course - row.heading_deg * kPiD / 180),
                row.bearing_tol);
    else
      EXPECT_NEAR(disp.bearing, row.bearing, row.bearing_tol) << "the course convention";
    EXPECT_NE(logic->track_file.find(address - 1), nullptr) << "the report made a track";
    TCAS_run(logic.get(), nullptr, nullptr);
  }
}

TEST_F(GeodeticTest, ConversionHelpersAreFiniteWhereTheFormulaHasNoValue) {
  // Own on the equator heading 90: a position on top of it has no course, so the bearing is
  // 0; the exact antipode has a course formula divided by rounding noise, clamped.
  const GeodeticOwn own{0, 0, 90 * kRadPerDeg, 5000};
  const RelativePosition here = relative_position(own, 0, 0);
  EXPECT_EQ(here.range_nm, 0.0f);
  EXPECT_EQ(here.bearing, 0.0f);
  for (float lon : {180.0f, -180.0f, 179.9999f}) {
    SCOPED_TRACE(lon);
    const RelativePosition opposite = relative_position(own, 0, lon);
    EXPECT_TRUE(std::isfinite(opposite.bearing));
    EXPECT_NEAR(opposite.range_nm, kPiD * 3437.7468, 0.5);
  }
  // The log's degrees: any number of whole turns comes off.
  EXPECT_NEAR(log_bearing_deg(3 * kPiD / 2), -90.0, 1e-4);
  EXPECT_NEAR(log_bearing_deg(-7 * kPiD / 4), 45.0, 1e-4);
  EXPECT_NEAR(log_bearing_deg(1e6f), std::remainder(1e6 * 57.29577951308232, 360.0), 1e-6)
      << "a heading far beyond a turn still ends";
}

// The close-range check

TEST_F(GeodeticTest, SlantRangeCheckOnTheRawReport) {
  struct Row {
    const char* why;
    int flags;
    const char* filtering;  // [Filtering] lines
    float above_ft;         // the intruder right over the own aircraft, this much higher
    bool kept;
    const char* tail;  // of the "i" line, for the instances that log
  };
  const Row rows[] = {
      {"passes with Range below the slant", 1, "Range=999\n", 1000, true, nullptr},
      {"equality passes", 1, "Range=1000\n", 1000, true, nullptr},
      {"below Range is dropped", 1, "Range=1500\n", 1000, false, " r 1000\n"},
      {"Range 0 (unreadable) skips the check: slant 0 passes", 1, "Range=abc\n", 0, true,
       " o 0.0 +0 1 0\n"},
      {"the default Range 100", 1, "", 99.5f, false, " r 100\n"},
      {"no configuration: Range 100 applies", 0, "", 99, false, nullptr},
      {"no configuration: 100 ft passes", 0, "", 100, true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const std::string ini = std::string("[Filtering]\n") + row.filtering + "[Logging]\nEnabled=1\n";
    Instance logic = make(row.flags, ini);
    own_update(*logic, own_at(30, 40, 0));
    TCAS_intruder_display disp = untouched_display();
    report(*logic, intruder_at(0x77, 30, 40, 5000 + row.above_ft), &disp);
    EXPECT_EQ(disp.filled, 0);
    EXPECT_EQ(logic->track_file.find(0x77) != nullptr, row.kept);
    EXPECT_EQ(disp.range_nm == 77.0f, !row.kept) << "range and bearing only for kept reports";
    if (row.tail != nullptr) {
      EXPECT_EQ(last_tail(*logic), row.tail);
    }
    logic.reset();
    hook::remove_instance_files();
  }
}

// Smoothing as the export uses it

TEST_F(GeodeticTest, SmoothingCoastsPurgesAndClearsThroughTheExports) {
  Instance logic = make(1, "[Logging]\nEnabled=1\n");
  SmoothingUnit& unit = *logic->smoothing_unit;
  const TCAS_LLA_own_input own = own_at(30, 40, 0);
  auto cycle = [&](std::initializer_list<TCAS_LLA_intruder_input> reports) {
    own_update(*logic, own);
    for (const TCAS_LLA_intruder_input& in : reports) report(*logic, in);
    TCAS_run(logic.get(), nullptr, nullptr);
  };
  const TCAS_LLA_intruder_input still = intruder_at(0xA1, 30.05f, 40, 6000);
  // The first report and 18 repeats are kept; the 19th repeat has coasted 20 s.
  for (int k = 0; k < 19; ++k) {
    cycle({still});
    EXPECT_EQ(last_tail(*logic), " o\n") << "report " << k;
  }
  own_update(*logic, own);
  report(*logic, still);
  EXPECT_EQ(last_tail(*logic), " s 2\n");
  TCAS_run(logic.get(), nullptr, nullptr);
  // A new position restarts the track.
  cycle({intruder_at(0xA1, 30.06f, 40, 6000)});
  EXPECT_EQ(last_tail(*logic), " o\n");
  EXPECT_EQ(unit.find(0xA1)->T, 1.0f);

  // A cycle without a report of an address drops its track at that cycle's run.
  const TCAS_LLA_intruder_input other = intruder_at(0xB2, 30.1f, 40, 6000);
  cycle({still, other});
  own_update(*logic, own);
  report(*logic, still);
  EXPECT_NE(unit.find(0xB2), nullptr) << "kept until the run";
  TCAS_run(logic.get(), nullptr, nullptr);
  EXPECT_EQ(unit.find(0xB2), nullptr);
  EXPECT_NE(unit.find(0xA1), nullptr);
  cycle({intruder_at(0xB2, 30.2f, 40, 6000)});
  EXPECT_EQ(unit.find(0xB2)->latitude, 30.2f) << "a new track from the report";

  // A reset empties the unit but keeps its run counter.
  const int runs = unit.run_counter;
  TCAS_reset(logic.get(), nullptr, nullptr);
  EXPECT_EQ(unit.count, 0);
  EXPECT_EQ(unit.run_counter, runs);
}

TEST_F(GeodeticTest, SmoothingRefusalsDropTheReport) {
  {
    SCOPED_TRACE("MaxCoast 1: every report has coasted its limit");
    Instance logic = make(1, "[Smoothing]\nMaxCoast=1\n[Logging]\nEnabled=1\n");
    for (float lat : {30.05f, 30.06f}) {
      own_update(*logic, own_at(30, 40, 0));
      TCAS_intruder_display disp = untouched_display();
      report(*logic, intruder_at(0xA1, lat, 40, 6000), &disp);
      EXPECT_EQ(last_tail(*logic), " s 2\n");
      EXPECT_EQ(disp.filled, 0);
      EXPECT_EQ(disp.range_nm, 77.0f);
      EXPECT_EQ(logic->track_file.find(0xA1), nullptr);
      TCAS_run(logic.get(), nullptr, nullptr);
    }
  }
  hook::remove_instance_files();
  {
    SCOPED_TRACE("a 201st address finds no smoothing track");
    Instance logic = make(1, "[Logging]\nEnabled=1\n");
    own_update(*logic, own_at(30, 40, 0));
    for (int a = 1; a <= 200; ++a) report(*logic, intruder_at(a, 30 + a * 0.001f, 40, 6000));
    EXPECT_EQ(logic->smoothing_unit->count, 200);
    report(*logic, intruder_at(201, 29.5f, 40, 6000));
    EXPECT_EQ(last_tail(*logic), " s 1\n");
    EXPECT_EQ(logic->smoothing_unit->count, 200);
    EXPECT_EQ(logic->track_file.find(201), nullptr);
  }
}

// The low-and-slow filter of process mode

TEST_F(GeodeticTest, LowAndSlowReportsAreDroppedInProcessMode) {
  struct Row {
    const char* why;
    const char* ini;
    float alt_ft;      // the ground estimate is 1000 ft, the floor 1100 ft
    float step_deg;    // northward move between the two reports
    float range_nm;    // of the second report, smoothed: 3 NM + 60 x 0.4 x the step
    bool kept;         // the second report
    const char* tail;  // its log tail's flags
  };
  const Row rows[] = {
      {"at the floor and still: dropped", "", 1100, 0, 3, false, " 0 0\n"},
      {"above the floor: kept", "", 1100.5f, 0, 3, true, " 1 0\n"},
      {"at the floor but faster than Speed: kept", "", 1100, 0.002f, 3.048f, true, " 0 1\n"},
      {"below the floor, not faster than Speed 60: dropped", "[Filtering]\nSpeed=60\n", 900, 0.002f,
       3.048f, false, " 0 0\n"},
      {"without smoothing a low report has speed 0", "[Smoothing]\nEnabled=0\n", 1100, 0.002f,
       3.12f, false, " 0 0\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic = make(1, std::string(row.ini) + "[Logging]\nEnabled=1\n");
    ASSERT_TRUE(process_mode_flag);
    TCAS_intruder_display disp{};
    for (int k = 0; k < 2; ++k) {
      own_update(*logic, own_at(30, 40, 0));
      disp = untouched_display();
      report(*logic, intruder_at(0xC3, 30.05f + k * row.step_deg, 40, row.alt_ft), &disp);
      if (k == 0) TCAS_run(logic.get(), nullptr, nullptr);
    }
    EXPECT_EQ(logic->ground_elev_estimate, 1000.0f);
    const std::string tail = last_tail(*logic);
    EXPECT_EQ(tail.substr(tail.size() - 5), row.tail) << tail;
    EXPECT_EQ(disp.filled, 0);
    EXPECT_NEAR(disp.range_nm, row.range_nm, 0.002f) << "written even when dropped";
    EXPECT_NEAR(disp.bearing, 2 * kPiD, 1e-2) << "due north";
    const ItfEntry* track = logic->track_file.find(0xC3);
    EXPECT_EQ(track != nullptr && track->display == &disp, row.kept);
    logic.reset();
    hook::remove_instance_files();
  }
  {
    SCOPED_TRACE("outside process mode nothing is low");
    Instance logic = make(0);
    own_update(*logic, own_at(30, 40, 0));
    report(*logic, intruder_at(0xC3, 30.05f, 40, -500));
    EXPECT_NE(logic->track_file.find(0xC3), nullptr);
  }
}

TEST_F(GeodeticTest, ProcessModeForcesTheHundredFootQuantum) {
  struct Row {
    const char* why;
    int flags;
    int quantum_25ft;
    bool quantum_25ft_taken;
    int altitude;
  };
  const Row rows[] = {
      {"25-ft reports as they come", 0, 1, true, 6025},
      {"100-ft reports as they come", 0, 0, false, 6000},
      {"process mode: 100 ft whatever the report says", 1, 1, false, 6000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic = make(row.flags);
    own_update(*logic, own_at(30, 40, 0));
    TCAS_LLA_intruder_input in = intruder_at(0xD4, 30.05f, 40, 6030);
    in.quantum_25ft = row.quantum_25ft;
    in.alt_valid = 0;
    in.aircraft_number = 17;
    in.equipage = 1;
    in.min_sl = 5;
    in.suppress = 1;
    const std::optional<SurveillanceReport> r = logic->screen_geodetic_report(in, nullptr);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->quantum_25ft, row.quantum_25ft_taken);
    EXPECT_EQ(r->altitude, row.altitude);
    EXPECT_FALSE(r->alt_valid) << "from the input";
    EXPECT_TRUE(r->range_valid);
    EXPECT_TRUE(r->bearing_valid);
    EXPECT_EQ(r->aircraft_number, 17);
    EXPECT_EQ(r->equipage, 1);
    EXPECT_EQ(r->min_sl, 5);
    EXPECT_TRUE(r->suppress);
    EXPECT_EQ(r->time, 1.0f);
    // The report's range is the slant range from the smoothed altitude, not the
    // great-circle range.
    const float range_ft = 3.0f * 6076.1157f;
    EXPECT_NEAR(r->range, std::sqrt(1030.0f * 1030.0f + range_ft * range_ft), 2.0f);
    hook::remove_instance_files();
  }
}

// The own position the reports are measured from

TEST_F(GeodeticTest, ReportsAreMeasuredFromTheLastGeodeticOwnPosition) {
  Instance logic = make(1, "[Logging]\nEnabled=1\n");
  TCAS_own_input flat{};
  TCAS_set_defaults_own(&flat);
  flat.alt = 5000;
  flat.radio_alt = 4000;
  const TCAS_LLA_intruder_input in = intruder_at(0xE5, 30.05f, 40, 6000);

  // Surveillance is on, but no geodetic own position has been given yet.
  TCAS_update_own(logic.get(), &flat);
  ASSERT_TRUE(logic->surveillance_enabled);
  TCAS_intruder_display disp = untouched_display();
  report(*logic, in, &disp);
  EXPECT_EQ(last_tail(*logic), "\n");
  EXPECT_EQ(disp.filled, 0);
  EXPECT_EQ(disp.range_nm, 77.0f) << "not written";
  EXPECT_EQ(disp.bearing, 7.0f);
  EXPECT_EQ(logic->track_file.find(0xE5), nullptr);
  TCAS_run(logic.get(), nullptr, nullptr);

  // A geodetic own update stores the position; a later range and bearing own update keeps it.
  own_update(*logic, own_at(30, 40, 0));
  TCAS_run(logic.get(), nullptr, nullptr);
  TCAS_update_own(logic.get(), &flat);
  disp = untouched_display();
  report(*logic, in, &disp);
  EXPECT_NEAR(disp.range_nm, 3.0f, 1e-3f);
  EXPECT_NE(logic->track_file.find(0xE5), nullptr);
  TCAS_run(logic.get(), nullptr, nullptr);

  // A reset forgets it.
  TCAS_reset(logic.get(), nullptr, nullptr);
  EXPECT_FALSE(logic->own_geo_stored);
  TCAS_update_own(logic.get(), &flat);
  disp = untouched_display();
  report(*logic, in, &disp);
  EXPECT_EQ(last_tail(*logic), "\n");
  EXPECT_EQ(disp.range_nm, 77.0f);
  EXPECT_EQ(logic->track_file.find(0xE5), nullptr);
}

TEST_F(GeodeticTest, UnusableOwnPositionKeepsTheStoredOne) {
  struct Row {
    const char* why;
    float lat, lon, heading, alt;
  };
  const Row rows[] = {
      {"latitude nan", kNaN, 41, 20, 5100},         {"longitude infinite", 31, -kInf, 20, 5100},
      {"heading nan", 31, 41, kNaN, 5100},          {"altitude nan", 31, 41, 20, kNaN},
      {"altitude beyond 1e9 ft", 31, 41, 20, 2e9f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic = make(0);
    own_update(*logic, own_at(30, 40, 10, 5000));
    TCAS_LLA_own_input own = own_at(row.lat, row.lon, row.heading, row.alt);
    own.radio_alt = 4000;
    own_update(*logic, own);
    EXPECT_EQ(logic->own_lat, 30 * kRadPerDeg);
    EXPECT_EQ(logic->own_lon, 40 * kRadPerDeg);
    EXPECT_EQ(logic->own_heading, 10 * kRadPerDeg);
    EXPECT_EQ(logic->own_geo_alt, 5000.0f);
    EXPECT_EQ(logic->own.alt, std::isfinite(row.alt) && row.alt < 1e9f ? 5100.0f : 5000.0f)
        << "the rest of the own update runs";
    TCAS_intruder_display disp{};
    report(*logic, intruder_at(0xF6, 30.05f, 40, 6000), &disp);
    EXPECT_NEAR(disp.range_nm, 3.0f, 1e-3f) << "measured from the stored position";
  }
  Instance logic = make(0);
  own_update(*logic, own_at(kNaN, 40, 10));
  EXPECT_TRUE(logic->surveillance_enabled);
  EXPECT_FALSE(logic->own_geo_stored) << "nothing stored yet";
  TCAS_intruder_display disp = untouched_display();
  report(*logic, intruder_at(0xF6, 30.05f, 40, 6000), &disp);
  EXPECT_EQ(disp.range_nm, 77.0f);
  EXPECT_EQ(logic->track_file.find(0xF6), nullptr);
}

// A position that is not finite (or beyond 1e9 degrees or feet) is dropped before it reaches
// the smoothing: the track of its address goes on exactly like that of a twin address that
// never got it.
TEST_F(GeodeticTest, NonFinitePositionsAreDroppedAndLeaveTheSmoothingAlone) {
  struct Row {
    const char* why;
    float lat, lon, alt;
  };
  const Row rows[] = {
      {"latitude nan", kNaN, 40, 6000},
      {"longitude infinite", 30.05f, kInf, 6000},
      {"altitude nan", 30.05f, 40, kNaN},
      {"a latitude that would overflow the filter", 3e38f, 40, 6000},
      {"an altitude beyond 1e9 ft", 30.05f, 40, -2e9f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic = make(1, "[Logging]\nEnabled=1\n");
    SmoothingUnit& unit = *logic->smoothing_unit;
    std::vector<TCAS_intruder_display> twin(3), poisoned(3);
    for (int k = 0; k < 3; ++k) {
      own_update(*logic, own_at(30, 40, 0));
      if (k == 1) {
        TCAS_intruder_display bad = untouched_display();
        report(*logic, intruder_at(0xAA, row.lat, row.lon, row.alt), &bad);
        EXPECT_EQ(last_tail(*logic), "\n");
        EXPECT_EQ(bad.filled, 0);
        EXPECT_EQ(bad.range_nm, 77.0f);
      }
      // The same moving line for both addresses.
      const TCAS_LLA_intruder_input line = intruder_at(0, 30.05f + 0.002f * k, 40, 6000 + 30 * k);
      TCAS_LLA_intruder_input a = line, b = line;
      a.address = 0xAA;
      b.address = 0xBB;
      report(*logic, a, &poisoned[k]);
      report(*logic, b, &twin[k]);
      const SmoothingTrack& sa = *unit.find(0xAA);
      const SmoothingTrack& sb = *unit.find(0xBB);
      const float got[] = {
          sa.T,         sa.altitude,      sa.altitude_rate, sa.latitude, sa.latitude_rate,
          sa.longitude, sa.longitude_rate};
      const float want[] = {
          sb.T,         sb.altitude,      sb.altitude_rate, sb.latitude, sb.latitude_rate,
          sb.longitude, sb.longitude_rate};
      for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << "cycle " << k << " value " << i;
      EXPECT_EQ(poisoned[k].range_nm, twin[k].range_nm);
      EXPECT_TRUE(std::isfinite(poisoned[k].range_nm));
      TCAS_run(logic.get(), nullptr, nullptr);
    }
    EXPECT_GT(unit.find(0xAA)->latitude_rate, 0.0f) << "moving, as smoothed";
    logic.reset();
    hook::remove_instance_files();
  }
}

// The log lines

TEST_F(GeodeticTest, LogLinesOfTheGeodeticExports) {
  Instance logic = make(1, "[Logging]\nEnabled=1\n");
  // Surveillance is still off: the report is ignored and its record not touched.
  TCAS_intruder_display disp = untouched_display();
  report(*logic, intruder_at(5, 0, -0.421875f, 6000), &disp);
  EXPECT_EQ(disp.filled, 9);
  EXPECT_EQ(disp.range_nm, 77.0f);

  TCAS_LLA_own_input own = own_at(47.5f, -122.25f, 123, 3000);
  own.radio_alt = 2900;
  own.radio_alt_valid = 0;  // logged as given, though process mode takes it as valid
  own.ground_elev = 100;
  own.ground_elev_valid = 1;
  own.alerter_valid = 1;
  own.alerter_selected_alt = 300000;
  own.alerter_limit_alt = 3200;
  own.increase_climb_inhibit = 1;
  own.counter_reset = 7;
  own_update(*logic, own);
  EXPECT_TRUE(logic->own.radio_alt_valid);
  TCAS_run(logic.get(), nullptr, nullptr);

  // Due east and due west of an own aircraft on the equator heading east, 4.6875 NM out.
  own_update(*logic, own_at(0, -0.5f, 90));
  report(*logic, intruder_at(5, 0, -0.421875f, 6000), &disp);
  TCAS_LLA_intruder_input west = intruder_at(0x1234, 0, -0.578125f, 4000);
  west.suppress = 1;
  west.equipage = 1;
  west.alt_reporting = 0;
  west.min_sl = 6;
  report(*logic, west);
  TCAS_run(logic.get(), nullptr, nullptr);

  // Another creation clears process mode: the quantum is logged as given.
  Instance other = make(0);
  own_update(*logic, own_at(0, -0.5f, 90));
  report(*logic, intruder_at(5, 0, -0.421875f, 6000), &disp);

  EXPECT_EQ(
      log_lines(*logic, "oi"),
      "i 0 <t> @005   0.000000   -0.421875  6000 0 3 1 0 0\n"
      "o 0 <t>  47.500000 -122.250000  3000  2900 0   100 1 1 300000  3200 0 1 1 0 1 1 7 920\n"
      "o 0 <t>   0.000000   -0.500000  5000  4000 1     0 0 0     0     0 0 1 1 0 0 1 0 920\n"
      "i 0 <t> @005   0.000000   -0.421875  6000 0 3 1 0 0 o 4.7 +0 1 0\n"
      "i 0 <t> @4660   0.000000   -0.578125  4000 1 1 0 6 0 o\n"
      "o 0 <t>   0.000000   -0.500000  5000  4000 1     0 0 0     0     0 0 1 1 0 0 1 0 920\n"
      "i 0 <t> @005   0.000000   -0.421875  6000 0 3 1 0 1 o 4.7 +0 1 0\n");
}

// Encounters in both forms

// Positions on the sphere for an encounter drawn in a local flat frame.
struct Geo {
  float lat, lon;
};
Geo offset_from(double lat0, double lon0, double north_ft, double east_ft) {
  const double k = kPiD / 180, R = 20888146.0;
  return {static_cast<float>(lat0 + north_ft / R / k),
          static_cast<float>(lon0 + east_ft / (R * std::cos(lat0 * k)) / k)};
}

// Own at 5000 ft on a 060 track at 250 kt near 40 N 75 W; the intruder comes the other way
// at 150 kt, 200 ft above, starting 8 NM ahead and passing 0.05 NM to the right: a descend
// RA at level 4.
struct HeadOn {
  static constexpr double kFtPerSecPerKt = 6076.1157 / 3600;
  static constexpr double kHeadingDeg = 60;
  Geo own(int t) const { return along(250 * kFtPerSecPerKt * t, 0); }
  Geo intruder(int t) const {
    return along(8 * 6076.1157 - 150 * kFtPerSecPerKt * t, 0.05 * 6076.1157);
  }
  Geo along(double ahead_ft, double right_ft) const {
    const double h = kHeadingDeg * kPiD / 180;
    return offset_from(40, -75, ahead_ft * std::cos(h) - right_ft * std::sin(h),
                       ahead_ft * std::sin(h) + right_ft * std::cos(h));
  }
};

TCAS_own_input flat_own(const TCAS_LLA_own_input& in) {
  TCAS_own_input own{};
  TCAS_set_defaults_own(&own);
  own.alt = in.alt;
  own.radio_alt = in.radio_alt;
  own.radio_alt_valid = 1;
  return own;
}

struct ThreatSeen {
  int first_cycle = -1;  // first cycle with the intruder at status 4
  bool descend = false;  // its RA's sense then
};
void note_threat(const TcasLogic& logic, int address, int cycle, ThreatSeen& seen) {
  const ItfEntry* track = const_cast<TcasLogic&>(logic).track_file.find(address);
  if (seen.first_cycle >= 0 || track == nullptr || track->Intruder_Status != 4) return;
  seen.first_cycle = cycle;
  seen.descend = track->tf != nullptr && (track->tf->ra_word & kRaDescend) != 0;
}

// Without smoothing, a geodetic encounter and the same encounter given as the slant range
// and bearing the geodetic path computes run identically, state report for state report.
TEST_F(GeodeticTest, EncounterMatchesItsRangeAndBearingForm) {
  Instance geodetic = make(0);
  Instance flat = make(0);
  ASSERT_FALSE(process_mode_flag);
  TCAS_report_open(geodetic.get(), "geodetic.txt");
  TCAS_report_open(flat.get(), "flat.txt");
  const HeadOn line;
  ThreatSeen seen_geodetic, seen_flat;
  for (int t = 0; t < 80; ++t) {
    const Geo own_pos = line.own(t), intruder_pos = line.intruder(t);
    const TCAS_LLA_own_input own = own_at(own_pos.lat, own_pos.lon, HeadOn::kHeadingDeg);
    const TCAS_LLA_intruder_input in =
        intruder_at(0x4B1A2C, intruder_pos.lat, intruder_pos.lon, 5200);
    own_update(*geodetic, own);
    TCAS_intruder_display disp{};
    report(*geodetic, in, &disp);
    TCAS_run(geodetic.get(), nullptr, nullptr);

    const GeodeticOwn from{own.latitude * kRadPerDeg, own.longitude * kRadPerDeg,
                           own.heading * kRadPerDeg, own.alt};
    const RelativePosition p = relative_position(from, in.latitude, in.longitude);
    const float range_ft = p.range_nm * kFtPerNm;
    const float dz = in.alt - own.alt;
    TCAS_intruder_input rb{};
    TCAS_set_defaults_intruder(&rb);
    rb.address = in.address;
    rb.range = std::sqrt(dz * dz + range_ft * range_ft);
    rb.bearing = p.bearing;
    rb.alt = in.alt;
    const TCAS_own_input own_rb = flat_own(own);
    TCAS_update_own(flat.get(), &own_rb);
    TCAS_update_intruder(flat.get(), &rb, nullptr);
    TCAS_run(flat.get(), nullptr, nullptr);

    ASSERT_EQ(disp.range_nm, p.range_nm);
    TCAS_report_write(geodetic.get(), static_cast<float>(t), 1);
    TCAS_report_write(flat.get(), static_cast<float>(t), 1);
    note_threat(*geodetic, in.address, t, seen_geodetic);
    note_threat(*flat, in.address, t, seen_flat);
  }
  TCAS_report_close(geodetic.get());
  TCAS_report_close(flat.get());
  const std::string a = read_file("geodetic.txt"), b = read_file("flat.txt");
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the state reports differ";
  EXPECT_GE(seen_geodetic.first_cycle, 0) << "the intruder became a threat";
  EXPECT_EQ(seen_geodetic.first_cycle, seen_flat.first_cycle);
  EXPECT_TRUE(seen_geodetic.descend) << "the intruder is above";
  DeleteFileA("geodetic.txt");
  DeleteFileA("flat.txt");
}

// With smoothing (process mode), the smoothed track settles on a constant-velocity line and
// the threat comes within a cycle of the range and bearing form's, with the same sense.
TEST_F(GeodeticTest, SmoothedEncounterSettlesOnTheRangeAndBearingForm) {
  Instance flat = make(1);
  Instance geodetic = make(1);
  ASSERT_TRUE(process_mode_flag);
  ASSERT_NE(geodetic->smoothing_unit, nullptr);
  const HeadOn line;
  ThreatSeen seen_geodetic, seen_flat;
  float worst_late_range_error_ft = 0;
  for (int t = 0; t < 80; ++t) {
    const Geo own_pos = line.own(t), intruder_pos = line.intruder(t);
    const TCAS_LLA_own_input own = own_at(own_pos.lat, own_pos.lon, HeadOn::kHeadingDeg);
    TCAS_LLA_intruder_input in = intruder_at(0x4B1A2C, intruder_pos.lat, intruder_pos.lon, 5200);
    own_update(*geodetic, own);
    report(*geodetic, in);
    TCAS_run(geodetic.get(), nullptr, nullptr);

    // The true geometry, in double on the sphere.
    const OnSphere sphere = on_sphere(own_pos.lat, own_pos.lon, intruder_pos.lat, intruder_pos.lon);
    const double horizontal_ft = sphere.range_nm * 6076.1157;
    TCAS_intruder_input rb{};
    TCAS_set_defaults_intruder(&rb);
    rb.address = in.address;
    rb.range = static_cast<float>(std::hypot(horizontal_ft, 200.0));
    rb.bearing = static_cast<float>(sphere.course - HeadOn::kHeadingDeg * kPiD / 180);
    rb.alt = in.alt;
    rb.quantum_25ft = 0;  // as the geodetic form takes it in process mode
    const TCAS_own_input own_rb = flat_own(own);
    TCAS_update_own(flat.get(), &own_rb);
    TCAS_update_intruder(flat.get(), &rb, nullptr);
    TCAS_run(flat.get(), nullptr, nullptr);

    note_threat(*geodetic, in.address, t, seen_geodetic);
    note_threat(*flat, in.address, t, seen_flat);
    const ItfEntry* g = geodetic->track_file.find(in.address);
    const ItfEntry* f = flat->track_file.find(in.address);
    if (t >= 40 && g != nullptr && f != nullptr)
      worst_late_range_error_ft = std::max(worst_late_range_error_ft, std::fabs(g->r - f->r));
  }
  ASSERT_GE(seen_flat.first_cycle, 0);
  EXPECT_NEAR(seen_geodetic.first_cycle, seen_flat.first_cycle, 1);
  EXPECT_EQ(seen_geodetic.descend, seen_flat.descend);
  EXPECT_LT(worst_late_range_error_ft, 100.0f) << "no steady lag on a constant-velocity line";
}

}  // namespace
}  // namespace tcas
