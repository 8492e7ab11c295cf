// The skeleton and the stand-in together: real fixture modules loaded and driven as the
// simulator drives them, and the stand-in's checks catching fixtures that misuse the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "record_check.h"
#include "script.h"
#include "simulator.h"

namespace host {
namespace {

// A folder of the build tree as the Windows side sees it.
std::string windows_path(std::string unix_path) {
  // Every path given here is a Unix one, so the drive is added without a check: /b/f becomes
  // Z:\b\f. A path already in Windows form must not be passed.
  std::replace(unix_path.begin(), unix_path.end(), '/', '\\');
  return "Z:" + unix_path;
}

// Built before main runs, and shared by the fixture class and by the record checks, which use no
// simulator.
const std::string kFixtures = windows_path(FIXTURE_DIR);

// GoogleTest makes a new object for each test, so each starts with its own Simulator. Only the
// paths are set here; a test loads its modules itself, after choosing conditions such as absent
// sounds. Nothing checks for faults at the end, because some tests provoke them, so each test that
// expects none has to say so.
class StandIn : public ::testing::Test {
 protected:
  StandIn() {
    sim.set_module_dir(kFixtures);
    sim.set_sound_module_path(windows_path(GAUGESOUND_DLL));
  }

  // Runs a script against this test's simulator; fails the test with its message.
  void script(const std::string& text) {
    // Collects what the script prints, which is shown only if the script fails.
    std::ostringstream out;
    const ScriptResult r = run_script_text(sim, text, "test", out);
    EXPECT_TRUE(r.ok) << r.message << "\n" << out.str();
  }

  // Looks for part of a message, so a test can quote the telling words and leave out the rest.
  bool has_fault(const std::string& text) {
    for (const std::string& f : sim.faults())
      if (f.find(text) != std::string::npos) return true;
    return false;
  }

  // Counts requests to play, including those for a sound already playing, so a loop asked for at
  // each update gives more than one.
  int plays(const std::string& module, const std::string& file) {
    int n = 0;
    for (const SoundRecord& s : sim.sound_events())
      n += s.module == module && s.event.call == SoundCall::Play && file == s.event.file;
    return n;
  }

  Simulator sim;
};

TEST_F(StandIn, ServiceCodesOtherThanTheFiveDoNothing) {
  LoadedModule& m = sim.load("fixture_plain");
  sim.start();
  sim.set_token(753, 28);
  // Sent before any round or draw, so an effect of one of these codes would show in the untouched
  // counters below.
  for (int32_t code : {0, 1, 3, 5, 7, 8, 9, 11, 13, 14, 100, -1}) sim.service(m, code);
  EXPECT_EQ(m.updates, 0u);
  EXPECT_EQ(m.refresh_count, -1) << "no code but ServiceUpdate refreshes";
  EXPECT_EQ(sim.registry().get("fixseen"), 0);
  // The first draw still finds its flag clear and takes its power-up values.
  sim.round();
  // If one of the codes had counted as a draw, the picture would have been taken before the token
  // was refreshed and would have stayed at 0.
  sim.frame(m);
  EXPECT_EQ(sim.element_value(m, 2), 1.0) << "powered at the first draw";
  EXPECT_TRUE(sim.faults().empty());
}

// The picture is chosen at the first draw and then kept. The rows differ in whether a round has
// refreshed the module's values by that time.
TEST_F(StandIn, OnlyTheFirstDrawActs) {
  struct Row {
    bool update_first;
    double picture;
    const char* why;
  } rows[] = {
      {false, 0.0, "first draw before any update: ModuleVar values read 0"},
      {true, 1.0, "first draw after an update: the refreshed values"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    LoadedModule& m = sim.load("fixture_plain");
    sim.start();
    sim.set_token(753, 28);
    if (r.update_first) sim.round();
    sim.frame(m);
    EXPECT_EQ(sim.element_value(m, 2), r.picture);
    // Gives the second draw the opposite of what the first one saw. In the first row the 28 volts
    // now reach the module through the round; in the second they drop to 0. A picture worked out
    // again would change in both.
    sim.set_token(753, r.update_first ? 0 : 28);
    sim.round();
    sim.frame(m);  // a second draw changes nothing
    EXPECT_EQ(sim.element_value(m, 2), r.picture);
    sim.kill_all();
  }
}

TEST_F(StandIn, TokenZeroElementSeesItsOwnPreviousResult) {
  LoadedModule& m = sim.load("fixture_plain");
  sim.start();
  // Only frames run here, with no update in between. The results 1, 2, 3 show that each call is
  // given its own last result and adds one to it.
  for (double expected : {1.0, 2.0, 3.0}) {
    sim.frame(m);
    EXPECT_EQ(sim.element_value(m, 1), expected);
  }
}

TEST_F(StandIn, RefreshWritesEachTokensType) {
  sim.load("fixture_plain");
  sim.start();
  // 0xc1 is 193. Written as an 8-byte double, its first 4 bytes would be 0 and the variable would
  // read 0, so the type of the write decides this test.
  sim.set_token(46, 0xc1);  // a flag word, written into the first 4 bytes
  sim.round();
  EXPECT_EQ(sim.registry().get("fixword"), 0xc1);
}

TEST_F(StandIn, TwoModulesSeeOneClockPerRound) {
  LoadedModule& a = sim.load("fixture_plain");
  LoadedModule& b = sim.load("fixture_twin");
  sim.start();
  sim.round();
  sim.mouse(a, 0, gauge::MouseClick);
  sim.mouse(b, 0, gauge::MouseClick);
  // Both modules were clicked after the same round and get the same three rounds. Each must fire
  // exactly once, which holds only if calling one module does not move the clock on for the other.
  for (int i = 0; i < 3; ++i) sim.round();
  EXPECT_EQ(sim.registry().get("fixfired"), 1);
  EXPECT_EQ(sim.registry().get("fixfired2"), 1) << "a per-call clock would skip the deadline";
}

TEST_F(StandIn, ClocksWrapAtSixty) {
  sim.set_second(59);
  sim.set_minute(59);
  // Eighteen rounds make one second: after 17 the clock still shows 59, and the next round carries
  // into the minute as well. Token 1 counts the rounds, 17 + 1 = 18.
  for (int i = 0; i < 17; ++i) sim.round();
  EXPECT_EQ(sim.token(5), 59);
  sim.round();
  EXPECT_EQ(sim.token(5), 0);
  EXPECT_EQ(sim.token(7), 0);
  EXPECT_EQ(sim.token(1), 18);
}

// Only the order of binding and registration matters here, so the service codes are sent one by
// one instead of through start().
TEST_F(StandIn, RegistrationRepointsEarlierBindersOnlyWithThePolicyOn) {
  for (bool repoint : {true, false}) {
    SCOPED_TRACE(repoint ? "policy on" : "policy off");
    Simulator::Scoped scoped(sim);
    sim.registry().set_repoint_on_register(repoint);
    LoadedModule& plain = sim.load("fixture_plain");
    LoadedModule& reg = sim.load("qa_vran_fixture");
    sim.service(plain, gauge::ServiceInitialize);  // binds fixswitch before it is registered
    sim.registry().set("fixswitch", 5);            // the stand-in's cell
    sim.service(reg, gauge::ServiceInstall);
    sim.service(reg, gauge::ServiceInitialize);
    sim.registry().set("fixswitch", 1);  // the registrar's own variable from now on
    sim.step();
    EXPECT_EQ(sim.sound_playing(plain, "fixloop"), repoint)
        << "the plain module sees the registrar's variable only when re-pointed";
    EXPECT_TRUE(sim.sound_playing(reg, "regloop"));
  }
}

TEST_F(StandIn, RegistrarOwnsItsNamesUntilKilled) {
  LoadedModule& reg = sim.load("qa_vran_fixture");
  LoadedModule& plain = sim.load("fixture_plain");
  sim.start();
  // The names are compared in the order in which the module registered them.
  EXPECT_EQ(reg.registered, (std::vector<std::string>{"fixswitch", "fixreg2"}));
  EXPECT_EQ(sim.registry().owner("fixswitch"), "qa_vran_fixture");
  sim.frame(reg);
  EXPECT_EQ(sim.registry().get("fixreg2"), 7) << "power-up value of the registrar's own int32";
  sim.kill(reg);
  EXPECT_EQ(sim.registry().owner("fixreg2"), "");
  EXPECT_EQ(sim.registry().get("fixreg2"), 7) << "the stand-in cell keeps the last value";
  sim.step();
  (void)plain;
  EXPECT_TRUE(sim.faults().empty());
}

TEST_F(StandIn, RefusedBindingReadsZeroAndIgnoresWrites) {
  // Must come before start(), since the modules bind their names during ServiceInitialize.
  sim.registry().set_unknown_names(Registry::UnknownNames::Refuse);
  LoadedModule& m = sim.load("fixture_plain");
  sim.start();
  for (int i = 0; i < 3; ++i) sim.step();
  sim.mouse(m, 0, gauge::MouseClick);  // writes fixswitch through an empty binding
  sim.step();
  // Neither the refused binding nor the module's later writes may create the variable.
  EXPECT_FALSE(sim.registry().exists("fixseen"));
  EXPECT_TRUE(sim.faults().empty());
}

TEST_F(StandIn, SoundsPresentAbsentOrMissingAnEntry) {
  struct Row {
    bool available;
    const char* missing;
    bool click_heard;
    bool loop_heard;
    const char* why;
  } rows[] = {
      {true, nullptr, true, true, "present"},
      {false, nullptr, false, false, "absent: silent, nothing else changes"},
      {true, "GaugePlaySound", false, false, "no play entry"},
      {true, "GaugeStopSound", true, true, "no stop entry: plays still work"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    // The sound state is set before the module is loaded and started, so its first attempt to find
    // the entries already meets it.
    sim.set_sound_available(r.available);
    if (r.missing != nullptr) sim.set_sound_entry_missing(r.missing, true);
    LoadedModule& m = sim.load("fixture_plain");
    sim.start();
    sim.step();
    sim.mouse(m, 0, gauge::MouseClick);
    sim.step();
    // The click is played once, so the count must be exactly 1. The loop is requested again at
    // later updates, so any count from 1 up will do.
    EXPECT_EQ(plays("fixture_plain", "sound\\wovran\\click.wav") == 1, r.click_heard);
    EXPECT_EQ(plays("fixture_plain", "sound\\wovran\\fixloop.wav") >= 1, r.loop_heard);
    EXPECT_EQ(sim.sound_playing(m, "fixloop"), r.loop_heard);
    sim.kill_all();
    // Read after kill_all, so that faults made while unloading count as well.
    EXPECT_TRUE(sim.take_faults().empty()) << "no GetProcAddress on a 0 handle, no foreign free";
  }
}

TEST_F(StandIn, ResolvingSkeletonRetriesTheLoadOnEveryUpdate) {
  sim.set_sound_available(false);
  LoadedModule& reg = sim.load("qa_vran_fixture");
  sim.start();
  sim.step();
  EXPECT_EQ(reg.sound_references, 0);
  // Sets the switch before the library appears, so a single step has to load it, find its entries
  // and start the loop, in that order.
  sim.registry().set("fixswitch", 1);
  sim.set_sound_available(true);
  sim.step();
  EXPECT_EQ(reg.sound_references, 1) << "its own load, at the update";
  EXPECT_TRUE(sim.sound_playing(reg, "regloop"));
  sim.kill(reg);
  // One load was made, so the count goes from 1 to 0. A second free would show as a fault.
  EXPECT_EQ(reg.sound_references, 0) << "freed its own reference once";
  EXPECT_TRUE(sim.faults().empty());
}

TEST_F(StandIn, ResolvingKillFreesOnlyAReferenceItTook) {
  LoadedModule& reg = sim.load("qa_vran_fixture");
  LoadedModule& plain = sim.load("fixture_plain");
  sim.set_sound_available(false);
  sim.service(reg, gauge::ServiceInstall);
  sim.service(reg, gauge::ServiceInitialize);  // its own load fails
  sim.set_sound_available(true);
  sim.service(plain, gauge::ServiceInitialize);  // another module loads GaugeSound
  sim.round();  // the registrar finds it by name: no reference of its own
  // The single reference to GaugeSound belongs to the plain module. If the registrar freed it
  // here, the library would unload and the click below would call entries that are gone.
  sim.kill(reg);
  EXPECT_TRUE(sim.faults().empty());
  sim.step();  // the plain module reloads its binding, re-pointed away from the registrar
  sim.mouse(plain, 0, gauge::MouseClick);  // its GaugeSound entries are still good
  EXPECT_EQ(plays("fixture_plain", "sound\\wovran\\click.wav"), 1);
}

TEST_F(StandIn, TerminateSoundsStopsOnlyTheCallersSounds) {
  LoadedModule& reg = sim.load("qa_vran_fixture");
  LoadedModule& plain = sim.load("fixture_plain");
  sim.start();
  sim.registry().set("fixswitch", 1);  // both loop: the plain module binds the registrar's name
  sim.step();
  EXPECT_TRUE(sim.sound_playing(reg, "regloop"));
  EXPECT_TRUE(sim.sound_playing(plain, "fixloop"));
  sim.kill(reg);
  EXPECT_TRUE(sim.sound_playing(plain, "fixloop"));
  sim.step();
  EXPECT_TRUE(sim.sound_playing(plain, "fixloop"));
}

TEST_F(StandIn, AliasesArePerModuleAndRepeatsAreHarmless) {
  LoadedModule& plain = sim.load("fixture_plain");
  sim.start();
  sim.step();
  sim.mouse(plain, 0, gauge::MouseClick);
  // The click turns the switch on. Of the five steps, the first starts the loop and the other four
  // find it playing, which gives 1 and 4. The click's own sound counts as neither.
  for (int i = 0; i < 5; ++i) sim.step();
  int started = 0, repeated = 0;
  for (const SoundRecord& s : sim.sound_events()) {
    started += s.event.effect == SoundEffect::Started;
    repeated += s.event.effect == SoundEffect::AlreadyPlaying;
  }
  EXPECT_EQ(started, 1);
  EXPECT_EQ(repeated, 4);
}

TEST_F(StandIn, MouseEventsMustBeAskedForAndArePassedRelative) {
  // The drag's 5 and 7 come back as the element's x and y, so positions are measured from the
  // rectangle. Rectangle 3 does not take a click, nor rectangle 0 a repeat, and both are reported
  // as faults. Rectangle 1 takes the repeat and sends a key event that carries the mouse event as
  // its value.
  script(R"(
load fixture_plain
start
drag fixture_plain 2 5 7
step
expect element fixture_plain 6 x == 5
expect element fixture_plain 6 y == 7
move fixture_plain @3,45
step
expect element fixture_plain 6 angle == 1
click fixture_plain 3
expect fault "does not take event 0x20000000"
repeat fixture_plain 0
expect fault "does not take event 0x20200000"
repeat fixture_plain 1
expect key 0x102c1 0x20200000
expect token SimBatteryMaster == 1
)");
}

TEST_F(StandIn, WatchesOfCallbackResultsAndTextsPrintTheirChanges) {
  std::ostringstream out;
  // A watch prints its first value as "name = value" and afterwards only changes, as "old -> new".
  // The watches are set before the first step, so the text starts empty and fills at the first
  // draw, while the count of moves changes only after the move.
  const ScriptResult r = run_script_text(sim, R"(
load fixture_plain
start
watch result fixture_plain 6 angle moves
watch text fixture_plain 3 long
step
move fixture_plain 3 0 0
step
)", "test", out);
  ASSERT_TRUE(r.ok) << r.message;
  const std::string timeline = out.str();
  EXPECT_NE(timeline.find("moves = 0\n"), std::string::npos) << timeline;
  EXPECT_NE(timeline.find("moves 0 -> 1\n"), std::string::npos) << timeline;
  EXPECT_NE(timeline.find("long = \"\"\n"), std::string::npos) << timeline;
  EXPECT_NE(timeline.find("long \"\" -> \"1000000000000000052504760255204\"\n"), std::string::npos)
      << timeline;
}

TEST_F(StandIn, LongTextIsCutAtThirtyOneCharacters) {
  LoadedModule& m = sim.load("fixture_plain");
  sim.start();
  sim.frame(m);
  // 31 characters and the ending zero fill the 32 bytes a text may use; one more would run past
  // them.
  EXPECT_EQ(sim.element_text(m, 3), "1000000000000000052504760255204");
  EXPECT_TRUE(sim.faults().empty());
}

TEST_F(StandIn, ModulesDoNotCacheTheServicesTable) {
  LoadedModule& m = sim.load("fixture_plain");
  sim.start();
  sim.step();
  // The step after the swap covers the calls made in an update and the click covers the key event,
  // so a table pointer kept from before would show in either.
  sim.swap_services();
  sim.step();
  sim.mouse(m, 1, gauge::MouseClick);
  EXPECT_TRUE(sim.faults().empty());
  EXPECT_EQ(sim.key_events().size(), 1u);
}

TEST_F(StandIn, ChecksCatchAModuleThatMisusesTheInterface) {
  struct Row {
    int mode;
    const char* fault;
    const char* why;
  } rows[] = {
      {1, "where the record at +0xc8 comes next", "refresh out of order"},
      {2, "after another panel service", "a service between the refreshes"},
      {3, "slot at +0x98", "a slot the modules do not use"},
      {4, "event id 0x100", "key event id below 0x10000"},
      {5, "outside ServiceInstall", "registration during an update"},
      {6, "outside the first 32 bytes", "text past its 32 bytes"},
      {7, "refreshed 1 records, 2 in the updates before", "a changing table size"},
  };
  // Each row first runs the fixture in mode 0 and sees no fault, so the fault found after the
  // switch comes from that row's mode.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    LoadedModule& m = sim.load("fixture_rogue");
    // The cast passes through void* because GetProcAddress returns a general function pointer
    // type; going straight to the real signature can draw a compiler warning.
    auto mode = reinterpret_cast<void(__cdecl*)(int32_t)>(
        reinterpret_cast<void*>(GetProcAddress(m.handle, "RogueMode")));
    ASSERT_NE(mode, nullptr);
    mode(0);
    sim.start();
    sim.step();
    EXPECT_TRUE(sim.faults().empty());
    mode(r.mode);
    sim.step();
    EXPECT_TRUE(has_fault(r.fault)) << (sim.faults().empty() ? "no fault" : sim.faults()[0]);
    // Mode 0 is put back before unloading so the misuse does not run on into the kill. The faults
    // are then cleared, because the next row expects none after its first step.
    mode(0);
    sim.kill_all();
    sim.take_faults();
  }
}

TEST_F(StandIn, CallCheckCatchesTheWrongCallingConvention) {
  LoadedModule& m = sim.load("fixture_cdecl");
  // One ServiceInstall call, code 2, is enough and start() is not needed. A __stdcall function
  // removes its own arguments from the stack; a __cdecl one leaves them, here 12 bytes.
  sim.service(m, gauge::ServiceInstall);
  EXPECT_TRUE(has_fault("fixture_cdecl GaugeCallback(2): stack pointer off by -12 bytes"))
      << (sim.faults().empty() ? "no fault" : sim.faults()[0]);
}

// The shared element patterns, on a fixture built from them.
class Patterns : public StandIn {
 protected:
  // Steps once so that the first draw is already over. A test then sets its values and needs
  // another step before it looks at the elements.
  void SetUp() override {
    sim.load("fixture_patterns");
    sim.start();
    sim.step();
  }
  LoadedModule& m() { return sim.module("fixture_patterns"); }
  // The numbers are positions in the fixture's element table, 1 to 5, and must follow its order.
  enum Element : size_t { kHiding = 1, kDimming, kLamp, kDrum, kReader };
};

TEST_F(Patterns, LightingOverlayForms) {
  struct Row {
    double volts;
    int32_t lights;
    bool on;
    const char* why;
  } rows[] = {
      {28, 1, true, "powered with the light switch at 1"},
      {28, 2, false, "a light variable of 2 does not light"},
      {0, 1, false, "no bus voltage"},
  };
  // Both overlays light only when there is voltage and the switch is exactly 1, but show it
  // differently: the hiding one stays lit and is hidden or shown, while the dimming one stays
  // visible and gains or loses its lit flag.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    sim.set_token(753, r.volts);
    sim.registry().set("fixlights", r.lights);
    sim.step();
    const uint32_t hiding = sim.element_flags(m(), kHiding);
    const uint32_t dimming = sim.element_flags(m(), kDimming);
    EXPECT_TRUE(hiding & gauge::DrawLit);
    EXPECT_EQ((hiding & gauge::DrawHidden) == 0, r.on);
    EXPECT_EQ((dimming & gauge::DrawLit) != 0, r.on);
    EXPECT_EQ(dimming & gauge::DrawHidden, 0u) << "the dimming overlay is always drawn";
    EXPECT_EQ(sim.element_value(m(), kHiding), 0.0) << "the overlay never moves";
  }
}

TEST_F(Patterns, AnnunciatorLight) {
  struct Row {
    double volts;
    int32_t condition, test, dim;
    bool shown;
    double picture;
    const char* why;
  } rows[] = {
      {28, 1, 0, 0, true, 0, "condition holds"},
      {28, 0, 0, 1, false, 1, "condition off"},
      {28, 0, 1, 1, true, 1, "lamp test"},
      {0, 0, 1, 1, false, 1, "the lamp test without power stays dark"},
      {0, 1, 0, 0, false, 0, "condition without power"},
      {28, 1, 0, -1, true, 0, "dim below 0 shows the first picture"},
      {28, 1, 0, 2, true, 1, "dim 2 shows the last picture"},
      {28, 1, 0, 300, true, 1, "dim 300 shows the last picture"},
  };
  // The lamp is shown when there is voltage and either the condition or the test holds. The dim
  // value picks the picture apart from that, held within 0 and 1: -1 gives 0 and 300 gives 1.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    sim.set_token(753, r.volts);
    sim.registry().set("fixcondition", r.condition);
    sim.registry().set("test", r.test);
    sim.registry().set("dim", r.dim);
    sim.step();
    const uint32_t flags = sim.element_flags(m(), kLamp);
    EXPECT_TRUE(flags & gauge::DrawLit) << "always drawn lit";
    EXPECT_EQ((flags & gauge::DrawHidden) == 0, r.shown);
    // Checked for dark rows too: with the condition off and dim at 1, the lamp is hidden but its
    // picture is still 1.
    EXPECT_EQ(sim.element_value(m(), kLamp), r.picture);
  }
}

TEST_F(Patterns, RollingDrumAndCommReader) {
  // The last drum shows the final whole digit with its fraction: 1299.5 modulo 10 is 9.5, halfway
  // between 9 and 0.
  sim.registry().set("fixtotal", 12995);  // 1299.5
  // Each hexadecimal digit is one decimal digit and the leading 1 is left out: 0x2345 stands for
  // 12345, printed as 123.45.
  sim.set_token(23, 0x2345);
  sim.step();
  sim.step();  // the update publishes what the previous frame read
  EXPECT_FLOAT_EQ(sim.element_result(m(), kDrum, 1), 9.5f);
  EXPECT_EQ(sim.registry().get("fixfreq"), 12345);
  EXPECT_EQ(sim.element_text(m(), kReader), "123.45");
  // The reader is hidden here, yet its text was still produced, so the text checks do not depend
  // on the element being visible.
  EXPECT_TRUE(sim.element_flags(m(), kReader) & gauge::DrawHidden);
  sim.registry().set("test", 1);
  sim.step();
  sim.step();
  EXPECT_EQ(sim.registry().get("fixfreq"), 88888) << "the test value is stored";
  EXPECT_EQ(sim.element_text(m(), kReader), "123.45") << "the decoded value is printed";
}

TEST_F(Patterns, LoopingSoundIsRequestedAndStoppedOnEveryUpdate) {
  // The step in SetUp may already have made sound calls, so only those after this point are
  // compared.
  const size_t before = sim.sound_events().size();
  sim.registry().set("fixcondition", 1);
  for (int i = 0; i < 3; ++i) sim.step();
  sim.registry().set("fixcondition", 0);
  for (int i = 0; i < 3; ++i) sim.step();
  std::vector<SoundCall> calls;
  for (size_t i = before; i < sim.sound_events().size(); ++i)
    calls.push_back(sim.sound_events()[i].event.call);
  const std::vector<SoundCall> expected = {SoundCall::Play, SoundCall::Play, SoundCall::Play,
                                           SoundCall::Stop, SoundCall::Stop, SoundCall::Stop};
  // Three updates with the condition on and three with it off give three plays and three stops.
  // The module repeats its request each time instead of acting only when the condition changes.
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(sim.sound_playing(m(), "fixture"));
}

TEST_F(StandIn, MultimediaClickIsObserved) {
  LoadedModule& m = sim.load("fixture_multimedia");
  sim.start();
  sim.step();
  sim.mouse(m, 0, gauge::MouseClick);
  // This click does not go through GaugeSound, so it is recorded in a list of its own and plays()
  // would not see it.
  ASSERT_EQ(sim.multimedia_sounds().size(), 1u);
  EXPECT_EQ(sim.multimedia_sounds()[0].file, "sound\\kaltimoclick.wav");
  EXPECT_EQ(sim.multimedia_sounds()[0].flags, 0x20001u);
  EXPECT_TRUE(sim.multimedia_sounds()[0].null_module);
  EXPECT_TRUE(sim.faults().empty());
}

TEST(RecordCheck, AcceptsAGoodModuleAndRejectsABrokenOne) {
  // The fixtures' names are not panel variables; nothing else may be wrong.
  const RecordCheck good = check_module(kFixtures + "\\qa_vran_fixture.dll");
  for (const std::string& p : good.problems)
    EXPECT_TRUE(p.find("not its own variable") != std::string::npos ||
                p.find("not a panel variable") != std::string::npos)
        << p;

  const RecordCheck bad = check_module(kFixtures + "\\fixture_broken.dll");
  const char* expected[] = {
      "link version 0x700",
      "header name is not the file name",
      "header size must be 100 x 0",
      "element 1: draw flags 0x4083 at load",
      "element 1: no bitmap resource 0x200",
      "element 1: icon has 4 pictures",
      "mouse rectangle 0: empty box",
      "ModuleVar 0 holds more than its token at load",
  };
  // Each listed text must occur in at least one problem. Further problems in the broken module do
  // not fail the test.
  for (const char* e : expected) {
    const bool found = std::any_of(bad.problems.begin(), bad.problems.end(),
                                   [&](const std::string& p) { return p.find(e) != std::string::npos; });
    EXPECT_TRUE(found) << "missing: " << e;
  }
}

TEST(RecordCheck, ModulesImportOnlySystemDlls) {
  // The whole list is compared, order included, so one more import, such as a compiler's own
  // runtime library, fails the test.
  EXPECT_EQ(imported_dlls(kFixtures + "\\fixture_plain.dll"),
            (std::vector<std::string>{"kernel32.dll", "msvcrt.dll"}));
}

}  // namespace
}  // namespace host
