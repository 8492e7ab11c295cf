// The instance: creation and its library-wide state, the configuration file, the log,
// reset, the own update, the screening of intruder reports, the run, the time rebase and
// the state report. The program runs in a directory of its own: the ini file and the logs
// live in the current directory.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tcas_hook.h"

namespace tcas {
namespace {

using hook::add_threat;
using hook::add_track;
using hook::read_file;

// NaN compares unequal to everything, itself included, so the tables below that hold it are tested
// with std::isnan or turned into a separate valid flag, not compared with ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// An instance comes from TCAS_new and has to go back through TCAS_delete, so the smart pointer
// calls that in place of delete. In the tests logic.reset() therefore ends the instance and closes
// its files, while TCAS_reset keeps the instance and clears its state. The two are easy to
// confuse.
struct Deleter {
  void operator()(TcasLogic* logic) const { TCAS_delete(logic); }
};
using Instance = std::unique_ptr<TcasLogic, Deleter>;

Instance make(int flags) {
  return Instance(TCAS_new(flags));
}

class InstanceTest : public ::testing::Test {
 protected:
  // The process mode and the instance counter are globals that outlive the instances, so without
  // this the log numbers would depend on which tests ran before. The files are removed here as
  // well as in TearDown because an interrupted earlier run may have left some, and a leftover ini
  // file would change what a new instance reads.
  void SetUp() override {
    hook::remove_instance_files();
    process_mode_flag = false;
    instance_counter = 0;
  }
  void TearDown() override { hook::remove_instance_files(); }
};

// Starts from the library's defaults and marks the radio altitude as not valid, so a test that
// needs a radio altitude must set both the value and its flag after this call.
TCAS_own_input own_input(float alt_ft) {
  TCAS_own_input in{};
  TCAS_set_defaults_own(&in);
  in.alt = alt_ft;
  in.radio_alt = 0;
  in.radio_alt_valid = 0;
  return in;
}

TCAS_intruder_input intruder_input(float range_ft, float alt_ft) {
  TCAS_intruder_input in{};
  TCAS_set_defaults_intruder(&in);
  in.range = range_ft;
  in.alt = alt_ft;
  in.bearing = 0.5f;
  return in;
}

// Surveillance on, as the own update will make it.
void enable_surveillance(TcasLogic& logic) {
  // Both flags are needed, since a report is ignored when either one is off. Tests that call this
  // can then put any drop down to the pre-filter.
  logic.surveillance_enabled = true;
  logic.tcas_operational = true;
}

// Creation and the library-wide state

TEST_F(InstanceTest, ProcessModeFollowsTheLatestCreation) {
  struct Row {
    const char* why;
    int first, second;
    bool expected;
  };
  const Row rows[] = {
      {"a later creation without bit 0 clears it for both", 1, 0, false},
      {"a later creation with bit 0 sets it for both", 0, 1, true},
      {"other bits do not count", 2, 0xFE, false},
  };
  // Both instances are alive when the flag is checked, so it shows that the last call of TCAS_new
  // decides for the two of them. In the last row 0xFE has bit 0 clear and bit 1 set: process mode
  // stays off while descend_inhibit_sl2 is set.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance first = make(row.first);
    Instance second = make(row.second);
    EXPECT_EQ(process_mode_flag, row.expected);
    EXPECT_EQ(first->descend_inhibit_sl2, (row.first & 2) != 0) << "bit 1 is per instance";
    EXPECT_EQ(second->descend_inhibit_sl2, (row.second & 2) != 0);
  }
}

TEST_F(InstanceTest, OnlyInstancesThatLogTakeANumber) {
  // The ini file has to exist before the first creation, because the configuration is read there.
  // An instance made without bit 0 does not take it up, so the second one stays without a log
  // although logging is enabled in the file.
  hook::write_ini("[Logging]\nEnabled=1\n");
  Instance a = make(1);
  Instance quiet = make(0);  // no configuration, so no log
  Instance b = make(3);
  // A directory with the log's name makes opening the file fail. The numbers then run a = 0, b =
  // 1, c = 2 without a file, d = 3, and the counter ends at 4. A failed log must not hand its
  // number to the next instance.
  CreateDirectoryA("trafficlogic.2.log", nullptr);  // the third log cannot be created
  Instance c = make(1);
  Instance d = make(1);
  EXPECT_EQ(a->instance_number, 0);
  EXPECT_EQ(b->instance_number, 1);
  EXPECT_EQ(quiet->log_file, nullptr);
  EXPECT_FALSE(quiet->config_present);
  EXPECT_EQ(c->instance_number, 2) << "taken even though the file then cannot be created";
  EXPECT_EQ(c->log_file, nullptr);
  EXPECT_EQ(d->instance_number, 3);
  EXPECT_EQ(instance_counter, 4);
  // Creation logs an "n" line ending in the flags and then the "r" line of the reset it performs
  // itself. The tick values differ from run to run, so they are masked before the comparison. The
  // file is read while b still exists, so the lines must reach it without waiting for deletion.
  EXPECT_EQ(hook::mask_ticks(read_file("trafficlogic.1.log")), "n 1 <t> 3\nr 1 <t>\n");
  c.reset();
  RemoveDirectoryA("trafficlogic.2.log");
}

TEST_F(InstanceTest, LogHoldsCreationResetsAndAdvisoriesOfRunsGivenOne) {
  hook::write_ini("[Logging]\nEnabled=1\n");
  Instance logic = make(0x11);
  // The run writes the advisory before the line: no advisory, neither RA nor TA mode (no
  // own update yet), whatever the record held.
  TCAS_advisory adv{5, "", -1500.4f, 250, 10000, 2};
  TCAS_run(logic.get(), &adv, nullptr);
  TCAS_run(logic.get(), nullptr, nullptr);  // the whole cycle, no "O" line
  // A display record on its own adds no "O" line either, so of the three runs just the first one
  // shows in the log.
  TCAS_display_state disp{};
  TCAS_run(logic.get(), nullptr, &disp);
  TCAS_reset(logic.get(), nullptr, nullptr);
  // The flags 0x11 are logged in decimal as 17. There are two "r" lines for one call of TCAS_reset
  // because creation resets too.
  EXPECT_EQ(hook::mask_ticks(read_file("trafficlogic.0.log")),
            "n 0 <t> 17\n"
            "r 0 <t>\n"
            "O 0 <t> 0 -10000 +10000 +10000 1\n"
            "r 0 <t>\n");
}

// The configuration file

struct IniRow {
  const char* why;
  const char* ini;  // file text, "" for no file
  float range, altitude, speed, alpha;
  int max_coast;
  bool smoothing, logging;
  const char* written_range;  // what the file holds afterwards
  const char* written_max_coast;
  const char* written_alpha;
};

TEST_F(InstanceTest, ConfigurationIsReadCompletedAndWrittenBack) {
  // Alpha is limited by the stability of the filter, whose second gain is beta = Alpha^2 / (2 -
  // Alpha) and which needs 4 - 2 * Alpha - beta > 0. For 1.17 beta is about 1.649 and the sum
  // about +0.01, so it is kept. For 1.18 beta is about 1.698 and the sum about -0.06, so the
  // default 0.4 is used and written back.
  const IniRow rows[] = {
      {"no file: every default", "", 100, 100, 30, 0.4f, 20, true, false, "100", "20", "0.4"},
      {"empty values take the defaults",
       "[Filtering]\nRange=\nAltitude=\nSpeed=\n[Smoothing]\nEnabled=\nMaxCoast=\nAlpha=\n"
       "[Logging]\nEnabled=\n",
       100, 100, 30, 0.4f, 20, true, false, "100", "20", "0.4"},
      {"garbage reads as 0 and is kept", "[Filtering]\nRange=abc\n", 0, 100, 30, 0.4f, 20, true,
       false, "0", "20", "0.4"},
      {"the leading number counts", "[Filtering]\nRange=12.5ft\nSpeed=0x10\n", 12.5f, 100, 16, 0.4f,
       20, true, false, "12.5", "20", "0.4"},
      {"a sign is not a digit", "[Smoothing]\nMaxCoast=-5\n", 100, 100, 30, 0.4f, 0, true, false,
       "100", "0", "0.4"},
      {"counts saturate", "[Smoothing]\nMaxCoast=99999999999\n", 100, 100, 30, 0.4f, INT_MAX, true,
       false, "100", "2147483647", "0.4"},
      {"flags are non-zero counts", "[Smoothing]\nEnabled=0\n[Logging]\nEnabled=7\n", 100, 100, 30,
       0.4f, 20, false, true, "100", "20", "0.4"},
      {"Alpha just inside the stable bound is kept", "[Smoothing]\nAlpha=1.17\n", 100, 100, 30,
       1.17f, 20, true, false, "100", "20", "1.17"},
      {"Alpha past the bound diverges", "[Smoothing]\nAlpha=1.18\n", 100, 100, 30, 0.4f, 20, true,
       false, "100", "20", "0.4"},
      {"Alpha 2 divides by zero", "[Smoothing]\nAlpha=2\n", 100, 100, 30, 0.4f, 20, true, false,
       "100", "20", "0.4"},
      {"Alpha 0 never moves (also an unreadable Alpha)", "[Smoothing]\nAlpha=abc\n", 100, 100, 30,
       0.4f, 20, true, false, "100", "20", "0.4"},
      {"Alpha nan", "[Smoothing]\nAlpha=nan\n", 100, 100, 30, 0.4f, 20, true, false, "100", "20",
       "0.4"},
      {"non-finite reals take their defaults",
       "[Filtering]\nRange=nan\nAltitude=inf\nSpeed=1e999\n", 100, 100, 30, 0.4f, 20, true, false,
       "100", "20", "0.4"},
      {"finite in double but not in single precision", "[Filtering]\nRange=1e39\nAltitude=-inf\n",
       100, 100, 30, 0.4f, 20, true, false, "100", "20", "0.4"},
  };
  for (const IniRow& row : rows) {
    SCOPED_TRACE(row.why);
    hook::write_ini(row.ini);
    Instance logic = make(1);
    // Having a configuration depends on bit 0 of the flags, not on the file: the row without a
    // file must pass here too, with the defaults.
    ASSERT_TRUE(logic->config_present);
    const TcasConfig& c = logic->config;
    EXPECT_EQ(c.Range, row.range);
    EXPECT_EQ(c.Altitude, row.altitude);
    EXPECT_EQ(c.Speed, row.speed);
    EXPECT_EQ(c.Alpha, row.alpha);
    EXPECT_EQ(c.MaxCoast, row.max_coast);
    EXPECT_EQ(c.smoothing_enabled, row.smoothing);
    EXPECT_EQ(c.logging_enabled, row.logging);
    // The smoothing unit and the log exist exactly when their flags are set, so a null pointer is
    // how the rest of the code can tell that the feature is off.
    EXPECT_EQ(logic->smoothing_unit != nullptr, row.smoothing);
    EXPECT_EQ(logic->log_file != nullptr, row.logging);
    logic.reset();
    // With null for section, key and value this Windows call flushes the cached copy of the ini
    // file, so that the values read next come from what was really written.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kConfigPath);
    EXPECT_EQ(hook::ini_value("Filtering", "Range"), row.written_range);
    EXPECT_EQ(hook::ini_value("Smoothing", "MaxCoast"), row.written_max_coast);
    EXPECT_EQ(hook::ini_value("Smoothing", "Alpha"), row.written_alpha);
    EXPECT_EQ(hook::ini_value("Smoothing", "Enabled"), row.smoothing ? "1" : "0");
    EXPECT_EQ(hook::ini_value("Logging", "Enabled"), row.logging ? "1" : "0");
    // SetUp runs once per test and not once per row. Without this removal the next row could start
    // from the completed file of this one.
    hook::remove_instance_files();
  }
}

TEST_F(InstanceTest, MissingFileIsWrittenWithAllSevenKeysInOrder) {
  Instance logic = make(1);
  logic.reset();
  std::string text = read_file(kConfigPath);
  std::string lines;
  // A newline is kept only when it follows some other character, which removes empty lines between
  // sections and at the start. The comparison then checks the order of sections and keys, not the
  // spacing.
  for (char ch : text)
    if (!(ch == '\n' && (lines.empty() || lines.back() == '\n'))) lines += ch;  // no blank lines
  EXPECT_EQ(lines,
            "[Filtering]\nRange=100\nAltitude=100\nSpeed=30\n"
            "[Smoothing]\nEnabled=1\nMaxCoast=20\nAlpha=0.4\n"
            "[Logging]\nEnabled=0\n");
}

TEST_F(InstanceTest, SmoothingUnitTakesTheConfiguredCoastAndGains) {
  // Only MaxCoast is given, so Alpha falls back to 0.4 and the unit has to derive beta from it:
  // 0.16 / 1.6 = 0.1. The gains are compared with a tolerance because that result is rounded in
  // single precision.
  hook::write_ini("[Smoothing]\nMaxCoast=7\n");
  Instance logic = make(1);
  ASSERT_NE(logic->smoothing_unit, nullptr);
  EXPECT_EQ(logic->smoothing_unit->MaxCoast, 7.0f);
  EXPECT_FLOAT_EQ(logic->smoothing_unit->horizontal.alpha, 0.4f);
  EXPECT_FLOAT_EQ(logic->smoothing_unit->horizontal.beta, 0.1f) << "0.4^2 / (2 - 0.4)";
  EXPECT_EQ(logic->smoothing_unit->vertical.gamma, 0.0f);
  EXPECT_EQ(logic->smoothing_unit->count, 0);
  Instance without = make(0);
  EXPECT_EQ(without->smoothing_unit, nullptr);
}

// Uses no fixture, since the parsers need neither an instance nor a file. Text that starts with no
// number gives 0, and otherwise the longest valid start counts: "0x" is the number 0 followed by
// an x, and "4.2e" is 4.2 followed by an e.
TEST(ConfigParsing, RealsReadAsC99DoesWhateverTheRuntime) {
  struct Row {
    const char* why;
    const char* text;
    double value;  // NaN: expect NaN
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {"nan", "nan", nan},
      {"inf", "inf", inf},
      {"infinity", "-Infinity", -inf},
      {"overflow", "1e999", inf},
      {"underflow", "1e-999", 0},
      {"no number", "abc", 0},
      {"leading part", " 12.5abc", 12.5},
      {"plus sign", "+3", 3},
      {"two signs", "--3", 0},
      {"hex", "0x1p4", 16},
      {"hex without digits", "0x", 0},
      {"dangling exponent", "4.2e", 4.2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    double value = parse_real(row.text);
    if (std::isnan(row.value))
      EXPECT_TRUE(std::isnan(value));
    else
      EXPECT_EQ(value, row.value);
  }
  // Counts take digits only and stop at the first other character, so a sign in front already ends
  // the number: both "-5" and "+5" give 0, unlike parse_real, which accepts one sign.
  EXPECT_EQ(parse_count("-5"), 0);
  EXPECT_EQ(parse_count("12ab"), 12);
  EXPECT_EQ(parse_count("+5"), 0);
  EXPECT_EQ(parse_count(""), 0);
}

// Reset

TEST_F(InstanceTest, ResetLeavesNothingButTheKeptMembers) {
  hook::write_ini("[Logging]\nEnabled=1\n");
  Instance logic = make(3);
  // The reference for the byte comparison below: made with the same flags and never used, so its
  // state is what the reset of the other instance has to reproduce.
  Instance fresh = make(3);
  TcasLogic& l = *logic;

  // Every state member made non-zero (0x01 bytes are valid for every type), the own
  // tracker records real ones, and the containers filled.
  std::memset(static_cast<void*>(static_cast<TcasState*>(&l)), 1, sizeof(TcasState));
  // The fill left pointer members with a byte pattern that points nowhere. The ones of the own
  // trackers are replaced by records from the pools before the reset, which has to give them back:
  // the pools must report none in use afterwards.
  l.own_altitude_node = l.node_pool.acquire();
  l.own_altitude_node->switch_list = l.switch_pool.acquire(0, 0);
  l.own_switch_list = l.switch_pool.acquire(0, 0);
  l.fine_tracker = &l.fine_tracker_record;
  // Five tracks, the last one pending, each with a node, a threat entry and a post, so that no
  // container or pool is empty when the reset starts. An empty one would pass the checks below
  // without being cleared.
  for (int i = 0; i < 5; ++i) {
    ItfEntry* itf = add_track(l, 100 + i, i, i == 4);
    itf->nptr = l.node_pool.acquire();
    add_threat(l, itf);
    l.working_list.post(Terminated, itf);
  }
  // Takes one smoothing track into use by hand: off the head of the free list, into the sorted
  // array, and counted. After the reset the same track must be the head of the free list again,
  // with both counts at 0.
  SmoothingUnit& unit = *l.smoothing_unit;
  SmoothingTrack* track = unit.free_head;
  unit.free_head = track->free_next;
  unit.sorted[0] = track;
  unit.count = unit.used = 1;
  // Set after the fill, so that it does not depend on whether the fill reaches it. The input time
  // and the open report file are members that the reset must leave alone.
  l.input_time = 1.0f;
  TCAS_report_open(&l, "kept.txt");

  TCAS_reset(&l, nullptr, nullptr);

  EXPECT_EQ(l.selection_time, 1.0f) << "selection time starts at the kept input time";
  EXPECT_EQ(l.input_time, 1.0f);
  // The one member that rightly differs, as it starts at the kept input time. It is made equal
  // here so that the comparison below can demand equal bytes everywhere else.
  l.selection_time = fresh->selection_time;
  const auto* got = reinterpret_cast<const unsigned char*>(static_cast<TcasState*>(&l));
  const auto* want = reinterpret_cast<const unsigned char*>(static_cast<TcasState*>(fresh.get()));
  // Comparing raw bytes covers members added to TcasState later without a change here. It also
  // covers padding, so the reset has to leave the padding as creation does. The assertion stops at
  // the first difference instead of reporting thousands.
  for (std::size_t i = 0; i < sizeof(TcasState); ++i)
    ASSERT_EQ(got[i], want[i]) << "state byte " << i << " differs from a new instance";

  EXPECT_EQ(l.working_list.size(), 0);
  EXPECT_EQ(l.track_file.size(), 0);
  EXPECT_EQ(l.track_file.used(), 0);
  EXPECT_EQ(l.threat_file.size(), 0);
  EXPECT_EQ(l.threat_file.used(), 0);
  EXPECT_EQ(l.node_pool.used(), 0);
  EXPECT_EQ(l.switch_pool.used(), 0);
  EXPECT_EQ(unit.count, 0);
  EXPECT_EQ(unit.used, 0);
  EXPECT_EQ(unit.free_head, track);
  EXPECT_TRUE(l.config_present);
  EXPECT_TRUE(l.descend_inhibit_sl2);
  EXPECT_NE(l.log_file, nullptr);
  EXPECT_EQ(l.instance_number, 0);

  TCAS_report_write(&l, 5, 0);
  TCAS_report_close(&l);
  EXPECT_EQ(read_file("kept.txt").rfind("T = 5\n", 0), 0u) << "the report file is kept";
  EXPECT_EQ(hook::mask_ticks(read_file("trafficlogic.0.log")), "n 0 <t> 3\nr 0 <t>\nr 0 <t>\n");
  DeleteFileA("kept.txt");
}

TEST_F(InstanceTest, ResetWritesTheResetRecords) {
  Instance logic = make(0);
  // Each field differs from its reset value, so a field that the reset forgot would show up below.
  TCAS_advisory adv{9, "x", 1, 2, 3, 0};
  TCAS_display_state disp{1, 2, 3, 4, 1, 1500};
  TCAS_reset(logic.get(), &adv, &disp);
  EXPECT_EQ(adv.code, 0);
  EXPECT_STREQ(adv.text, "");
  EXPECT_EQ(adv.vs_min, -10000.0f);
  EXPECT_EQ(adv.vs_max, 10000.0f);
  EXPECT_EQ(adv.vs_target, 10000.0f);
  EXPECT_EQ(adv.mode, 1);
  EXPECT_EQ(disp.combined_control, 0);
  EXPECT_EQ(disp.up_sense, 0);
  EXPECT_EQ(disp.crossing, 0);
  EXPECT_EQ(disp.target_rate_fpm, 0.0f);
  // The start values that later steps rely on.
  EXPECT_TRUE(logic->first_own_report);
  EXPECT_EQ(logic->Alt_Layer, 1);
  EXPECT_EQ(logic->Effective_SL, 3);
  EXPECT_EQ(logic->Broadcast_Cycle, 8);
  EXPECT_EQ(logic->radio_invalid_cycles, 5);
  EXPECT_TRUE(logic->Descend_Inhibit);
  EXPECT_TRUE(logic->Increase_Descend_Inhibit);
  EXPECT_EQ(logic->selected_alt, -100000.0f);
  EXPECT_EQ(logic->last_advisory.vs_min, -10000.0f);
  EXPECT_EQ(logic->report_target, stdout);
}

// The own update

TEST_F(InstanceTest, OwnAltitudeIsHeldRoundedTo100Feet) {
  // The own altitude rounds exact halves toward zero, while intruder reports round them away from
  // zero: 150 ft becomes 100 here but 200 in make_surveillance_report. The two roundings must not
  // be merged into one helper.
  struct Row {
    const char* why;
    float alt;
    int rounded;
  };
  const Row rows[] = {
      {"an exact half rounds toward zero", 150, 100},
      {"just above the half rounds up", 150.01f, 200},
      {"1050 is an exact half too", 1050, 1000},
      {"50 is half of the first step", 50, 0},
      {"negative halves round toward zero", -150, -100},
      {"negative past the half", -150.01f, -200},
      {"zero", 0, 0},
      {"large altitudes", 41049.99f, 41000},
  };
  Instance logic = make(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TCAS_own_input in = own_input(row.alt);
    TCAS_update_own(logic.get(), &in);
    EXPECT_EQ(logic->own.alt, row.alt);
    EXPECT_EQ(logic->own.alt_100ft, row.rounded);
    EXPECT_EQ(round_own_alt_100ft(row.alt), row.rounded);
  }
}

TEST_F(InstanceTest, OwnUpdateEmptiesThePostsAndCopiesTheInput) {
  Instance logic = make(0);
  ItfEntry* itf = add_track(*logic, 5);
  // Posting links the track to its post through wptr. The update has to clear that link together
  // with the list, or the track would go on pointing at a post that no longer counts.
  logic->working_list.post(Terminated, itf);
  TCAS_own_input in = own_input(3000);
  in.alerter_selected_alt = 250000;  // 2500 ft in hundredths
  in.alerter_valid = 5;
  in.operational = -1;
  in.fine_alt_source = 0;
  in.own_address = 0x1234;
  TCAS_update_own(logic.get(), &in);
  EXPECT_EQ(logic->working_list.size(), 0);
  EXPECT_EQ(itf->wptr, nullptr);
  // The conversion multiplies by 0.01f in single precision. Both checks are exact, so 250000 must
  // give 2500 without an error, and dividing or computing in double must not change the result
  // unnoticed.
  EXPECT_EQ(logic->own.alerter_selected_alt, 2500.0f);
  EXPECT_EQ(logic->own.alerter_selected_alt, static_cast<float>(250000) * 0.01f);
  EXPECT_TRUE(logic->own.alerter_valid) << "any non-zero flag is set";
  EXPECT_TRUE(logic->own.operational);
  EXPECT_FALSE(logic->own.fine_alt_source);
  EXPECT_EQ(logic->own.own_address, 0x1234);
  // An own update sets the input time to 1, and the next run uses it as the amount by which stored
  // times move back.
  EXPECT_EQ(logic->input_time, 1.0f);
  EXPECT_EQ(logic->own.fine_alt_time, 1.0f);
  EXPECT_EQ(logic->own.alt_100ft_time, 1.0f);
}

TEST_F(InstanceTest, GroundEstimateInProcessMode) {
  struct Row {
    const char* why;
    bool process_mode, geodetic;
    float ground;
    int ground_valid;
    float radio;
    int radio_valid;
    float expected;
  };
  // A value that none of the formulas gives for these inputs, so finding it again proves that the
  // estimate was not written.
  const float untouched = 777;
  const Row rows[] = {
      {"the ground elevation when valid", true, false, 400, 1, 900, 1, 400},
      {"else altitude less radio altitude", true, false, 400, 0, 900, 1, 2100},
      {"no reference: nothing counts as low", true, false, 400, 0, 900, 0, -100000},
      {"the geodetic form takes the radio as valid", true, true, 400, 0, 900, 0, 2100},
      {"a non-finite radio altitude is never valid", true, true, 400, 0, kNaN, 1, -100000},
      {"a non-finite ground elevation is not valid", true, false, kInf, 1, 900, 1, 2100},
      {"not computed outside process mode", false, true, 400, 1, 900, 1, untouched},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic = make(0);
    // Must follow the creation, which overwrites the global flag from its own flags.
    process_mode_flag = row.process_mode;
    logic->ground_elev_estimate = untouched;
    TCAS_own_input in = own_input(3000);
    in.ground_elev = row.ground;
    in.ground_elev_valid = row.ground_valid;
    in.radio_alt = row.radio;
    in.radio_alt_valid = row.radio_valid;
    if (row.geodetic) {
      TCAS_LLA_own_input lla{};
      // Relies on the geodetic record starting with the same members in the same layout as the
      // plain one. Whatever follows them stays zero.
      std::memcpy(&lla, &in, sizeof in);
      TCAS_LLA_update_own(logic.get(), &lla);
    } else {
      TCAS_update_own(logic.get(), &in);
    }
    EXPECT_EQ(logic->ground_elev_estimate, row.expected);
  }
}

TEST_F(InstanceTest, UnusableOwnValuesKeepTheLastUsableOnes) {
  struct Row {
    const char* why;
    float alt, radio, ground;
  };
  const Row rows[] = {
      {"altitude nan", kNaN, 900, 100},
      {"altitude infinite", -kInf, 900, 100},
      {"altitude beyond 1e9 ft", 2e9f, 900, 100},
      {"radio and ground non-finite", 3000, kInf, kNaN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic = make(0);
    process_mode_flag = true;
    // Gives the instance usable values to fall back on: altitude 2500, radio altitude 600 and
    // ground elevation 50. Without this first update "the last usable value" would be the start
    // state.
    TCAS_own_input good = own_input(2500);
    good.radio_alt = 600;
    good.radio_alt_valid = 1;
    good.ground_elev = 50;
    TCAS_update_own(logic.get(), &good);
    TCAS_own_input bad = own_input(row.alt);
    bad.radio_alt = row.radio;
    bad.radio_alt_valid = 1;
    bad.ground_elev = row.ground;
    TCAS_update_own(logic.get(), &bad);
    // The altitude is judged apart from the other inputs: in the last row 3000 is taken over
    // although the radio altitude and the ground elevation of the same input are rejected.
    const bool alt_ok = std::isfinite(row.alt) && std::fabs(row.alt) <= 1e9f;
    EXPECT_EQ(logic->own.alt_usable, alt_ok);
    EXPECT_EQ(logic->own.alt, alt_ok ? row.alt : 2500.0f);
    EXPECT_EQ(logic->own.alt_100ft, alt_ok ? round_own_alt_100ft(row.alt) : 2500);
    // A rejected radio altitude loses its valid flag, yet the stored number stays finite, so
    // arithmetic on it cannot spread a NaN or an infinity even where the flag is not looked at.
    EXPECT_EQ(logic->own.radio_alt_valid, std::isfinite(row.radio));
    EXPECT_TRUE(std::isfinite(logic->own.radio_alt));
    EXPECT_TRUE(std::isfinite(logic->own.ground_elev));
    EXPECT_TRUE(std::isfinite(logic->ground_elev_estimate));
  }
}

// Intruder reports

TEST_F(InstanceTest, ReportsAreTakenOnlyWhileSurveillanceIsOnAndOperational) {
  struct Row {
    const char* why;
    bool surveillance, operational;
  };
  const Row rows[] = {
      {"both", true, true},
      {"surveillance off", false, true},
      {"not operational", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic = make(0);
    logic->surveillance_enabled = row.surveillance;
    logic->tcas_operational = row.operational;
    const bool taken = row.surveillance && row.operational;
    TCAS_intruder_input in = intruder_input(20000, 3000);
    TCAS_intruder_display disp{};
    // The marker 7 tells the cases apart: an accepted report clears the field to 0, an ignored one
    // must not touch it.
    disp.filled = 7;
    EXPECT_EQ(logic->screen_report(in, &disp).has_value(), taken);
    EXPECT_EQ(disp.filled, taken ? 0 : 7) << "an ignored report leaves its display alone";
    EXPECT_TRUE(logic->screen_report(in, nullptr).has_value() == taken) << "no display";

    TCAS_LLA_intruder_input lla{};
    TCAS_LLA_set_defaults_intruder(&lla);
    disp.filled = 7;
    TCAS_LLA_update_intruder(logic.get(), &lla, &disp);
    EXPECT_EQ(disp.filled, taken ? 0 : 7);
  }
}

TEST_F(InstanceTest, SurveillanceReportCopiesTheInputAndRoundsTheAltitude) {
  struct Row {
    const char* why;
    float alt;
    int quantum_25ft;
    int altitude;
  };
  // The altitude is rounded to a whole number of steps and scaled back: 37.5 / 25 = 1.5 gives 2
  // steps or 50 ft, 12.49 / 25 is just below 0.5 and gives 0, and -12.5 / 25 = -0.5 gives -1 step
  // or -25 ft. The limit of 1e9 ft still fits a 32-bit int, so the conversion cannot overflow.
  const Row rows[] = {
      {"below the half of 100 ft", -149.9f, 0, -100},
      {"a negative half rounds away from zero", -150, 0, -200},
      {"a positive half rounds away from zero", 150, 0, 200},
      {"a 25-ft half", 37.5f, 1, 50},
      {"just under a 25-ft half", 12.49f, 1, 0},
      {"a negative 25-ft half", -12.5f, 1, -25},
      {"the largest usable altitude", 1e9f, 0, 1000000000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TCAS_intruder_input in = intruder_input(20000, row.alt);
    in.quantum_25ft = row.quantum_25ft;
    SurveillanceReport report = make_surveillance_report(in);
    EXPECT_EQ(report.altitude, row.altitude);
    EXPECT_TRUE(report.alt_valid);
  }
  TCAS_intruder_input in = intruder_input(12345, 0);
  in.address = 0xABCDEF;
  in.aircraft_number = 12;
  in.equipage = 1;
  in.min_sl = 5;
  in.suppress = 2;
  // Flagged as not valid by the sender while the number itself is usable: the report carries the
  // flag, but the bearing of 0.5 is still copied. A bearing that is not finite is replaced by 0
  // instead.
  in.bearing_valid = 0;
  SurveillanceReport report = make_surveillance_report(in);
  EXPECT_EQ(report.address, 0xABCDEF);
  EXPECT_EQ(report.aircraft_number, 12);
  EXPECT_EQ(report.equipage, 1);
  EXPECT_EQ(report.min_sl, 5);
  EXPECT_TRUE(report.suppress);
  EXPECT_FALSE(report.bearing_valid);
  EXPECT_TRUE(report.range_valid);
  EXPECT_EQ(report.range, 12345.0f);
  EXPECT_EQ(report.bearing, 0.5f);
  EXPECT_EQ(report.time, 1.0f);
}

TEST_F(InstanceTest, UnusableIntruderValuesAreNotValid) {
  struct Row {
    const char* why;
    float range, alt, bearing;
    bool range_valid, alt_valid, bearing_valid;
  };
  const Row rows[] = {
      {"altitude nan", 9000, kNaN, 0.5f, true, false, true},
      {"altitude infinite", 9000, kInf, 0.5f, true, false, true},
      {"altitude beyond 1e9 ft", 9000, -1.5e9f, 0.5f, true, false, true},
      {"range nan", kNaN, 3000, 0.5f, false, true, true},
      {"bearing infinite", 9000, 3000, -kInf, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TCAS_intruder_input in = intruder_input(row.range, row.alt);
    in.bearing = row.bearing;
    SurveillanceReport report = make_surveillance_report(in);
    EXPECT_EQ(report.range_valid, row.range_valid);
    EXPECT_EQ(report.alt_valid, row.alt_valid);
    EXPECT_EQ(report.bearing_valid, row.bearing_valid);
    // An unusable value is stored as 0 besides losing its flag, so no NaN or infinity enters the
    // report. The other two values of the same report keep theirs.
    if (!row.range_valid) {
      EXPECT_EQ(report.range, 0.0f);
    }
    if (!row.alt_valid) {
      EXPECT_EQ(report.altitude, 0);
    }
    if (!row.bearing_valid) {
      EXPECT_EQ(report.bearing, 0.0f);
    }
  }
}

TEST_F(InstanceTest, PreFilterDropsCloseAndLowReportsInProcessMode) {
  struct Row {
    const char* why;
    int flags;  // of the instance; process mode is set for all rows but the last
    const char* ini;
    float ground;  // valid ground elevation, or NaN for none
    float range, alt;
    bool kept;
  };
  // Both limits are inclusive. With the ground at 400 and the default 100, 500 ft is dropped and
  // 500.5 is kept, which shows that the unrounded altitude is compared, as 500.5 would round to
  // 500. Without a reference the ground counts as -100000, so the limit is -99900: -99000 stays
  // and -99900 goes.
  const Row rows[] = {
      {"range equal to Range", 1, "", 0, 100, 5000, false},
      {"range just above Range", 1, "", 0, 100.01f, 5000, true},
      {"altitude at ground plus Altitude", 1, "", 400, 9000, 500, false},
      {"altitude above it", 1, "", 400, 9000, 500.5f, true},
      {"configured limits", 1, "[Filtering]\nRange=500\nAltitude=1000\n", 0, 499, 5000, false},
      {"configured altitude", 1, "[Filtering]\nRange=500\nAltitude=1000\n", 0, 9000, 1000, false},
      {"no configuration: the defaults", 0, "", 0, 100, 5000, false},
      {"no configuration: default altitude", 0, "", 0, 9000, 100, false},
      {"no ground reference keeps low traffic", 1, "", kNaN, 9000, -99000, true},
      {"but not below the -100000 ft estimate", 1, "", kNaN, 9000, -99900, false},
      {"a non-finite range is not compared", 1, "", 0, -kInf, 5000, true},
      {"a non-finite altitude is not compared", 1, "", 0, 9000, -kInf, true},
      {"an altitude beyond 1e9 ft is not compared", 1, "", 0, 9000, -2e9f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    hook::write_ini(row.ini);
    Instance logic = make(row.flags);
    process_mode_flag = true;  // also for an instance made without bit 0
    TCAS_own_input own = own_input(3000);
    own.ground_elev = std::isnan(row.ground) ? 0 : row.ground;
    own.ground_elev_valid = std::isnan(row.ground) ? 0 : 1;
    // The ground estimate is computed only in process mode, so this update has to come after the
    // flag is set and before the report is screened.
    TCAS_update_own(logic.get(), &own);
    enable_surveillance(*logic);
    TCAS_intruder_input in = intruder_input(row.range, row.alt);
    TCAS_intruder_display disp{};
    disp.filled = 1;
    EXPECT_EQ(logic->screen_report(in, &disp).has_value(), row.kept);
    EXPECT_EQ(disp.filled, 0) << "cleared before the pre-filter";
    // The same report and instance again with just the global flag cleared, so any row that was
    // dropped above must now pass.
    process_mode_flag = false;
    EXPECT_TRUE(logic->screen_report(in, &disp).has_value())
        << "no pre-filter outside process mode";
    hook::remove_instance_files();
  }
}

// The run and the time rebase

TEST_F(InstanceTest, RunRebasesEveryStoredTimeAndEmptiesThePosts) {
  Instance logic = make(0);
  TCAS_own_input own = own_input(3000);
  // Sets the input time to 1, which is the shift the run applies. The stored times are filled in
  // after it, so the update cannot overwrite them.
  TCAS_update_own(logic.get(), &own);
  TcasLogic& l = *logic;
  float* times[] = {&l.now,
                    &l.selection_time,
                    &l.ra_mode_start,
                    &l.last_new_ra_time,
                    &l.corrective_start_time,
                    &l.own_100ft_report_time};
  float value = 10;
  // Distinct values from 10 to 15 are expected back as 9 to 14, so a time that is missed, shifted
  // twice or mixed up with another one is noticed.
  for (float* t : times) *t = value++;
  ItfEntry* live = add_track(l, 1);
  ItfEntry* pending = add_track(l, 2, 0, true);
  for (ItfEntry* itf : {live, pending}) {
    itf->report_time = 4;
    itf->last_ra_change = -3;
    itf->update_time = 1;
  }
  TfEntry* tf = add_threat(l, live);
  tf->level_off_end = 6;
  tf->ra_code = 1;                           // holding a code, the entry outlives the run's purge
  l.working_list.post(Terminated, pending);  // a post without a threat entry: flags only
  l.surveillance_enabled = false;  // the hook's tracks have no reports: keep them unpurged

  TCAS_run(&l, nullptr, nullptr);

  value = 9;
  for (float* t : times) EXPECT_EQ(*t, value++);
  // The shift is used up: the input time itself becomes 0, and a further run without an own update
  // moves nothing.
  EXPECT_EQ(l.input_time, 0.0f);
  EXPECT_EQ(l.own.fine_alt_time, 0.0f);
  EXPECT_EQ(l.own.alt_100ft_time, 0.0f);
  for (ItfEntry* itf : {live, pending}) {
    SCOPED_TRACE(itf->pending ? "pending tracks too" : "live track");
    EXPECT_EQ(itf->report_time, 3.0f);
    EXPECT_EQ(itf->last_ra_change, -4.0f);
    EXPECT_EQ(itf->update_time, 0.0f);
  }
  EXPECT_EQ(tf->level_off_end, 5.0f);
  EXPECT_EQ(l.working_list.size(), 0);
  EXPECT_EQ(pending->wptr, nullptr);

  TCAS_run(&l, nullptr, nullptr);  // no own update in between: nothing more to shift
  EXPECT_EQ(l.now, 9.0f);
}

// The state report and its target

// The report's frame: the time, the lines of the own input, the intruder headings and the
// geometry lines, without the lines of the tracked state.
std::string frame_lines(const std::string& report) {
  // Lines are kept by how they begin, so lines with other beginnings may change without breaking
  // the test that uses this filter.
  static const char* const kFrame[] = {"T = ",
                                       "Mode_Selector = ",
                                       "Own_Alt_Radio = ",
                                       "Radio_Altimeter_Status = ",
                                       "TCAS_Operational_Status = ",
                                       "Other Aircraft "};
  std::string kept;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    // A last line without a newline ends at the last character. For a rest of "ab" from 0 that
    // gives end = 1, so the substring takes both characters and the next start equals the size,
    // which ends the loop.
    if (end == std::string::npos) end = report.size() - 1;
    const std::string line = report.substr(start, end + 1 - start);
    bool frame = line.find(" t=") == 4;  // "%04x t=..." geometry
    for (const char* prefix : kFrame) frame = frame || line.rfind(prefix, 0) == 0;
    if (frame) kept += line;
    start = end + 1;
  }
  return kept;
}

TEST_F(InstanceTest, StateReportListsTheOwnStateAndLiveIntrudersByNumber) {
  Instance logic = make(0);
  TCAS_own_input own = own_input(3000);
  own.mode_selector = 3;
  own.radio_alt = 1234.4f;
  own.radio_alt_valid = 1;
  TCAS_update_own(logic.get(), &own);
  // Created first but numbered highest, so it must come last in the report: the order follows
  // aircraft_number, and creation order decides only between the two tracks numbered 3.
  ItfEntry* seven = add_track(*logic, 0x1A2B3C, 7);
  add_track(*logic, 0x10, 3);
  add_track(*logic, 0x11, 5, true);  // pending: not listed
  add_track(*logic, 0x12, 3);        // equal numbers keep their creation order
  seven->r = 12000;
  seven->rd = -250;
  seven->rz = -300;
  seven->rzd = 1.5f;
  seven->zint = 3300;
  seven->zdint = -2.5f;
  seven->zrint = 3300;

  TCAS_report_open(logic.get(), "report.txt");
  TCAS_report_write(logic.get(), 12.4f, 0);
  // An own radio altitude that is not valid drops the Own_Alt_Radio line altogether, and the
  // status line then says Not_Valid.
  own.radio_alt_valid = 0;
  own.operational = 0;
  TCAS_update_own(logic.get(), &own);
  TCAS_report_write(logic.get(), 13, 1);
  TCAS_report_close(logic.get());

  // The frame's lines; the own-aircraft and per-track lines are the surveillance tests'.
  EXPECT_EQ(frame_lines(read_file("report.txt")),
            "T = 12\n"
            "Mode_Selector = 3\n"
            "Own_Alt_Radio = 1234\n"
            "Radio_Altimeter_Status = Valid\n"
            "TCAS_Operational_Status = T\n"
            "Other Aircraft 3\n"
            "Other Aircraft 3\n"
            "Other Aircraft 7\n"
            "T = 13\n"
            "Mode_Selector = 3\n"
            "Radio_Altimeter_Status = Not_Valid\n"
            "TCAS_Operational_Status = F\n"
            "Other Aircraft 3\n"
            "0010 t=  13 r=     0 rd=   +0 rz=   +0 rzd= +0.0 zint=   0 zdint= +0.0 zrint=    0\n"
            "Other Aircraft 3\n"
            "0012 t=  13 r=     0 rd=   +0 rz=   +0 rzd= +0.0 zint=   0 zdint= +0.0 zrint=    0\n"
            "Other Aircraft 7\n"
            "2b3c t=  13 r= 12000 rd= -250 rz= -300 rzd= +1.5 zint=3300 zdint= -2.5 zrint= 3300\n");
  DeleteFileA("report.txt");
}

TEST_F(InstanceTest, ReportTargetBinding) {
  Instance logic = make(0);
  EXPECT_EQ(logic->report_target, stdout);
  TCAS_report_close(logic.get());
  EXPECT_EQ(logic->report_target, stdout) << "closing standard output changes nothing";

  TCAS_report_open(logic.get(), "first.txt");
  TCAS_report_write(logic.get(), 1, 0);
  // Opening a new target has to close the old one first. The first file is read back right away,
  // so its text must have left the stream's buffer by then.
  TCAS_report_open(logic.get(), "second.txt");  // without closing the first
  EXPECT_EQ(read_file("first.txt").rfind("T = 1\n", 0), 0u) << "closed and complete";
  TCAS_report_write(logic.get(), 2, 0);

  // A directory of that name makes the open fail. The target must then be standard output and not
  // null or the closed second file, because later reports are written to it without a new open.
  CreateDirectoryA("taken", nullptr);
  TCAS_report_open(logic.get(), "taken");  // cannot be created
  EXPECT_EQ(logic->report_target, stdout);
  EXPECT_EQ(read_file("second.txt").rfind("T = 2\n", 0), 0u) << "closed before the attempt";

  TCAS_report_open(logic.get(), "");
  EXPECT_EQ(logic->report_target, stdout);
  TCAS_report_open(logic.get(), "third.txt");
  TCAS_report_write(logic.get(), 3, 0);
  logic.reset();  // deleted with the file still open
  EXPECT_EQ(read_file("third.txt").rfind("T = 3\n", 0), 0u) << "closed and flushed by delete";

  for (const char* name : {"first.txt", "second.txt", "third.txt"}) DeleteFileA(name);
  RemoveDirectoryA("taken");
}

}  // namespace
}  // namespace tcas
