/*
 * Runs a test script against a Simulator, one command per line, and writes a timeline of what
 * changes. run() wraps a Runner, whose run_text splits lines into words and passes them to
 * command(); that acts on the simulator, sets up a watch or tests an expectation. Commands that
 * advance rounds go through steps(), which after each round runs the traffic encounter when one is
 * due, reports watched changes and looks for faults. Failures are thrown as exceptions, and run()
 * turns them into a ScriptResult with file and line.
 */
#include "script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "runner.h"
#include "simulator.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Cuts a line into words at white space. A # at the start of a word drops the rest of the line,
// but inside a word it is kept: a#b is one word. Quotes keep spaces together, so say "a b" # note
// gives two words, and an empty pair of quotes gives an empty word.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        // A backslash before a quote mark makes the mark part of the text; any other backslash is
        // kept as written, so Windows paths need no doubling.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') ++i;
        w += line[i++];
      }
      if (i >= line.size()) throw ScriptError("unterminated quoted text");
      ++i;
    } else {
      while (i < line.size() && !isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

double number(const std::string& text) {
  char* end = nullptr;
  double v = 0;
  // Hexadecimal is read apart from decimal, past the sign and prefix: -0x10 parses 10 in base 16
  // and gives -16.
  if (text.size() > 2 && (text[0] == '0' || text[0] == '-') &&
      (text.find("0x") == 0 || text.find("-0x") == 0)) {
    const bool negative = text[0] == '-';
    v = static_cast<double>(strtoull(text.c_str() + (negative ? 3 : 2), &end, 16));
    if (negative) v = -v;
  } else {
    v = strtod(text.c_str(), &end);
  }
  // Text left over after the number is refused, as in 12a. Empty text needs its own test, since
  // strtod then stops at once on the terminator.
  if (end == nullptr || *end != '\0' || text.empty()) throw ScriptError("not a number: " + text);
  return v;
}

size_t index_of(const std::string& text) {
  const double v = number(text);
  // A fraction differs from its floor; so does NaN, which equals nothing.
  if (v < 0 || v != std::floor(v)) throw ScriptError("not an index: " + text);
  return static_cast<size_t>(v);
}

bool compare(double actual, const std::string& op, double expected) {
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == "<") return actual < expected;
  if (op == "<=") return actual <= expected;
  if (op == ">") return actual > expected;
  if (op == ">=") return actual >= expected;
  // The tolerance is relative, but does not shrink below 1e-4: against 20000 it allows about 2,
  // against 0.5 it allows 0.0001. The other operators compare exactly.
  if (op == "~") return std::fabs(actual - expected) <= 1e-4 * std::max(1.0, std::fabs(expected));
  throw ScriptError("unknown comparison " + op + " (== != < <= > >= ~)");
}

std::string show(double v) {
  char b[48];
  // Whole numbers are written out in full, others with four significant digits: 250000 stays
  // 250000, 3.14159 becomes 3.142. The timeline and failure texts are rounded this way, the
  // comparisons are not.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    snprintf(b, sizeof b, "%.0f", v);
  } else {
    snprintf(b, sizeof b, "%.4g", v);
  }
  return b;
}

const char* effect_text(SoundEffect e) {
  switch (e) {
    case SoundEffect::Started: return "starts looping";
    case SoundEffect::OneShot: return "plays";
    case SoundEffect::Stopped: return "stops";
    case SoundEffect::Terminated: return "stops all sounds";
    default: return nullptr;  // repeats of a playing or silent alias change nothing
  }
}

// The state of one script run. Included files run through the same object, so watches, event
// positions and the traffic encounter carry over between them and the including script.
class Runner {
 public:
  Runner(Simulator& sim, std::ostream& out) : sim_(sim), out_(out) {}

  void run_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError("cannot open script " + path);
    std::stringstream text;
    text << in.rdbuf();
    run_text(text.str(), path);
  }

  // Runs the lines in order; include recurses through run_file. Pending faults are raised before
  // each command other than expect fault, which gets to consume them. A fault left by a plain
  // command therefore surfaces at the next command, under that line's number.
  void run_text(const std::string& text, const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
    // Empty when name has no separator; included paths then resolve against the working directory.
    const std::string dir = name.substr(0, name.find_last_of("\\/") + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
      where_ = name + ":" + std::to_string(i + 1);
      std::vector<std::string> words = split(lines[i]);
      if (words.empty()) continue;
      if (words[0] == "include") {
        need(words, 2);
        // The included run leaves where_ at its own last line. If the include is the final line
        // here, the closing check_faults would otherwise name the included file.
        const std::string saved = where_;
        run_file(words[1].find_first_of(":\\/") == 0 || words[1].find(':') == 1 ? words[1] : dir + words[1]);
        where_ = saved;
        continue;
      }
      const bool expecting_fault = words.size() >= 2 && words[0] == "expect" && words[1] == "fault";
      if (!expecting_fault) check_faults();
      command(words);
    }
    // Faults of the last command have no following command to raise them.
    check_faults();
  }

  const std::string& where() const { return where_; }

 private:
  // ---- helpers --------------------------------------------------------------------------------
  static void need(const std::vector<std::string>& w, size_t n) {
    // n counts the command word itself: need(w, 3) asks for two arguments.
    if (w.size() < n) throw ScriptError("'" + w[0] + "' needs more arguments");
  }

  void check_faults() {
    if (sim_.faults().empty()) return;
    std::string text = "stand-in check failed: " + sim_.faults().front();
    if (sim_.faults().size() > 1) text += " (and " + std::to_string(sim_.faults().size() - 1) + " more)";
    throw ScriptError(text);
  }

  std::string stamp() const {
    char b[32];
    // Time is counted as 18 rounds a second: round 45 is stamped 2.50 s.
    snprintf(b, sizeof b, "[%8.2f s]", static_cast<double>(sim_.rounds()) / 18.0);
    return b;
  }

  void line(const std::string& text) { out_ << stamp() << " " << text << "\n"; }

  int32_t token(const std::string& text) {
    auto t = sim_.tokens().find(text);
    if (!t) throw ScriptError("unknown simulator variable " + text);
    return *t;
  }

  LoadedModule& module(const std::string& name) {
    LoadedModule* m = sim_.find(name);
    if (m == nullptr) throw ScriptError("module " + name + " is not loaded");
    return *m;
  }

  // Accepts an index into the module's children, such as 2, or a point, such as @120,45, which is
  // given to the simulator's hit test.
  size_t rectangle(LoadedModule& m, const std::string& text) {
    if (!text.empty() && text[0] == '@') {
      const size_t comma = text.find(',');
      if (comma == std::string::npos) throw ScriptError("expected @x,y");
      const int hit = sim_.hit(m, static_cast<int32_t>(number(text.substr(1, comma - 1))),
                               static_cast<int32_t>(number(text.substr(comma + 1))));
      if (hit < 0) throw ScriptError("no mouse rectangle of " + m.name + " holds " + text);
      return static_cast<size_t>(hit);
    }
    const size_t i = index_of(text);
    if (i >= m.children.size())
      throw ScriptError(m.name + " has " + std::to_string(m.children.size()) + " mouse rectangles");
    return i;
  }

  size_t element(LoadedModule& m, const std::string& text) {
    const size_t i = index_of(text);
    if (i >= m.elements.size())
      throw ScriptError(m.name + " has " + std::to_string(m.elements.size()) + " elements");
    return i;
  }

  // ---- watches --------------------------------------------------------------------------------
  struct Watch {
    std::string label;
    std::function<double()> read;
    double last = 0.0;
    uint64_t every = 0;  // rounds between looks; 0: every change as it happens
    uint64_t since = 0;
    uint64_t looked = UINT64_MAX;  // the round of the last look at an interval
  };

  void add_watch(const std::string& label, std::function<double()> read, uint64_t every) {
    Watch w{label, std::move(read)};
    // The first reading is the baseline: it is printed now, and later lines tell differences from
    // it.
    w.last = w.read();
    w.every = every;
    w.since = sim_.rounds();
    line(label + " = " + show(w.last));
    watches_.push_back(std::move(w));
  }

  // A text window: its text while shown, "(hidden)" while hidden.
  struct TextWatch {
    std::string label;
    std::string module;
    size_t index;
    std::string last;
  };

  // The result is compared as plain text by report_changes, so hiding, showing or unloading a
  // window is reported like a change of wording. The module is looked up by name each time,
  // because it may have been killed since.
  std::string window_text(const std::string& name, size_t index) {
    LoadedModule* m = sim_.find(name);
    if (m == nullptr) return "(unloaded)";
    if (sim_.element_flags(*m, index) & gauge::DrawHidden) return "(hidden)";
    return "\"" + sim_.element_text(*m, index) + "\"";
  }

  // Prints what has changed since the last call and remembers it. Key and sound events are read
  // from key_report_ and sound_report_ onwards, so an event is looked at once. It runs after each
  // round and also after clicks, draws and kills, which can change things between rounds.
  void report_changes() {
    for (TextWatch& w : text_watches_) {
      const std::string t = window_text(w.module, w.index);
      if (t != w.last) {
        line(w.label + " " + w.last + " -> " + t);
        w.last = t;
      }
    }
    for (Watch& w : watches_) {
      if (w.every != 0) {
        // With every at 18 and a watch added in round 100, looks fall on rounds 100, 118, 136 and
        // so on. looked stops a second look in the same round, when a click or draw calls this
        // again.
        if ((sim_.rounds() - w.since) % w.every != 0 || w.looked == sim_.rounds()) continue;
        w.looked = sim_.rounds();
      }
      const double v = w.read();
      // NaN differs even from itself, so without the second test it would be reported on each
      // look.
      if (v != w.last && !(std::isnan(v) && std::isnan(w.last))) {
        line(w.label + " " + show(w.last) + " -> " + show(v));
        w.last = v;
      }
    }
    if (watch_keys_ && keys_by_sender_) {
      report_keys_by_sender();
    } else if (watch_keys_) {
      const auto& keys = sim_.key_events();
      for (; key_report_ < keys.size(); ++key_report_) {
        const KeyEventRecord& k = keys[key_report_];
        // A key sent again on the next update continues a run, told once when it ends.
        if (key_run_.count > 0 && k.id == key_run_.id && k.value == key_run_.value &&
            k.module == key_run_.module && k.round == key_run_.last_round + 1) {
          key_run_.last_round = k.round;
          ++key_run_.count;
          continue;
        }
        // Closes the previous run first, so its summary stands above the new event.
        end_key_run();
        char b[96];
        snprintf(b, sizeof b, "key event 0x%x (%d) from ", k.id, k.value);
        line(b + k.module);
        key_run_ = {k.id, k.value, k.module, k.round, 1};
      }
      // The event may still come again in the round after last_round: a run last seen in round 40
      // stays open in 41 and is closed in 42.
      if (key_run_.count > 0 && sim_.rounds() > key_run_.last_round + 1) end_key_run();
    }
    if (watch_sounds_) {
      const auto& sounds = sim_.sound_events();
      for (; sound_report_ < sounds.size(); ++sound_report_) {
        const SoundRecord& s = sounds[sound_report_];
        const char* what = effect_text(s.event.effect);
        if (what == nullptr) continue;
        std::string text = "sound: " + s.module + " " + what;
        if (s.event.file[0] != '\0') text += std::string(" \"") + s.event.file + "\"";
        if (s.event.alias[0] != '\0') text += std::string(" as \"") + s.event.alias + "\"";
        line(text);
      }
    }
  }

  // A key event repeated over consecutive rounds. count is the number of rounds in the run; 0 in
  // key_run_ means no run is open.
  struct KeyRun {
    uint32_t id = 0;
    int32_t value = 0;
    std::string module;
    uint64_t last_round = 0;
    int count = 0;
  };

  // `watch keys by-sender`: a run per sender, key event and value, so that a module sending
  // the same event on every update is told once when it starts and once when it ends, whatever
  // other modules send in between.
  void report_keys_by_sender() {
    const auto& keys = sim_.key_events();
    for (; key_report_ < keys.size(); ++key_report_) {
      const KeyEventRecord& k = keys[key_report_];
      auto run = std::find_if(sender_runs_.begin(), sender_runs_.end(), [&](const KeyRun& r) {
        return r.id == k.id && r.value == k.value && r.module == k.module;
      });
      // One step further in the same run: sent in rounds 10, 11 and 12, an event is told at 10 and
      // summed up later as 3 updates in a row, the last at 0.67 s.
      if (run != sender_runs_.end() && k.round == run->last_round + 1) {
        run->last_round = k.round;
        ++run->count;
        continue;
      }
      char b[128];
      snprintf(b, sizeof b, "key event 0x%x %s(%d) from ", k.id, key_name(k.id).c_str(), k.value);
      // Sent again within the same update: told, and the run goes on.
      if (run != sender_runs_.end() && k.round == run->last_round) {
        line(b + k.module);
        continue;
      }
      // A run is found but rounds without the event lie in between, so it is closed and the event
      // starts a new one.
      if (run != sender_runs_.end()) {
        end_sender_run(*run);
        sender_runs_.erase(run);
      }
      line(b + k.module);
      sender_runs_.push_back({k.id, k.value, k.module, k.round, 1});
    }
    // Closes runs whose next round has passed without the event. erase returns the following
    // position, so the loop moves on by hand in the other case alone.
    for (auto r = sender_runs_.begin(); r != sender_runs_.end();) {
      if (sim_.rounds() > r->last_round + 1) {
        end_sender_run(*r);
        r = sender_runs_.erase(r);
      } else {
        ++r;
      }
    }
  }

  void end_sender_run(const KeyRun& r) {
    // A single sending was told in full when it came.
    if (r.count < 2) return;
    char b[192];
    snprintf(b, sizeof b, "key event 0x%x %s(%d) from %s sent on %d updates in a row, the last at %.2f s",
             r.id, key_name(r.id).c_str(), r.value, r.module.c_str(), r.count,
             static_cast<double>(r.last_round) / 18.0);
    line(b);
  }

  // The catalogue name of a key event and a space, or nothing for an event it does not list.
  static std::string key_name(uint32_t id) {
    for (const gauge::KeyEventInfo& k : gauge::kKeyEvents)
      if (k.id == id) return std::string(k.name) + " ";
    return {};
  }

  void end_key_run() {
    if (key_run_.count > 1) {
      char b[128];
      snprintf(b, sizeof b, "key event 0x%x (%d) sent on %d updates in a row, the last at %.2f s",
               key_run_.id, key_run_.value, key_run_.count,
               static_cast<double>(key_run_.last_round) / 18.0);
      line(b);
    }
    key_run_ = KeyRun{};
  }

 public:
  // Tells the runs still open at the end of a script. run() calls it after the body has returned,
  // so a failed script ends without these lines.
  void finish() {
    end_key_run();
    for (const KeyRun& r : sender_runs_) end_sender_run(r);
    sender_runs_.clear();
  }

 private:
  // ---- the traffic encounter ------------------------------------------------------------
  // An encounter flown through the collision avoidance library alongside the flight: one
  // cycle per second of rounds, its advisory and each intruder's class on the timeline.
  struct Traffic {
    tcashost::Library lib;
    tcashost::EncounterRunner runner;
    uint64_t started = 0;
    std::string advisory;  // the last aural heard
    double vs_min = NAN, vs_max = NAN;  // the limits of the last cycle (none before the first)
    std::map<int, int> classes;  // aircraft number -> class shown
    tcashost::CycleOutcome last;
  };

  static const char* class_name(int c) {
    static const char* const names[] = {"other traffic", "proximate traffic", "a traffic advisory",
                                        "a resolution advisory"};
    return c >= 0 && c <= 3 ? names[c] : "an unknown class";
  }

  // Reads and parses the encounter, opens the library and starts the runner, throwing at the first
  // step that fails. A new encounter replaces one still running; the one that finished last stays
  // in finished_traffic_.
  void start_traffic(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError("cannot open encounter " + path);
    std::stringstream text;
    text << in.rdbuf();
    tcashost::Encounter encounter;
    std::string error;
    if (!tcashost::parse_encounter(text.str(), encounter, error))
      throw ScriptError(path + ": " + error);
    traffic_ = std::make_unique<Traffic>();
    if (!tcashost::open_library("", traffic_->lib, error) ||
        !traffic_->runner.start(traffic_->lib, std::move(encounter), error)) {
      // Cleared so that steps() does not run cycles on an encounter that did not start.
      traffic_.reset();
      throw ScriptError("traffic: " + error);
    }
    // Cycles count from here: the first comes 18 rounds later, whatever the round number is now.
    traffic_->started = sim_.rounds();
    line("TCAS: traffic encounter " + path.substr(path.find_last_of("\\/") + 1) + " begins");
  }

  void traffic_cycle() {
    Traffic& t = *traffic_;
    t.last = t.runner.run_cycle();
    const TCAS_advisory& a = t.last.advisory;
    // The aural comes with the cycle the advisory changes; the limits stay while it holds.
    const std::string aural = a.text != nullptr ? a.text : "";
    char b[160];
    if (!aural.empty()) {
      snprintf(b, sizeof b, "TCAS: \"%s\" (code %d), vertical speed %+.0f..%+.0f fpm",
               aural.c_str(), a.code, a.vs_min, a.vs_max);
      line(b);
      // Kept through later silent cycles for expect advisory to compare.
      t.advisory = aural;
    } else if (!std::isnan(t.vs_min) && (a.vs_min != t.vs_min || a.vs_max != t.vs_max)) {
      // No new aural, yet the limits moved. The NaN test keeps the first cycle quiet, when there
      // are no earlier limits to differ from.
      snprintf(b, sizeof b, "TCAS: vertical speed limits now %+.0f..%+.0f fpm", a.vs_min,
               a.vs_max);
      line(b);
    }
    t.vs_min = a.vs_min;
    t.vs_max = a.vs_max;
    for (const tcashost::IntruderOutcome& i : t.last.intruders) {
      if (i.display.filled != 1) continue;
      // The class is in bits 20 to 23 of the display word: 0x00300000 gives 3, a resolution
      // advisory. The cast to unsigned keeps the sign bit from spreading in the shift.
      const int c = (static_cast<uint32_t>(i.display.display_word) >> 20) & 15;
      auto it = t.classes.find(i.aircraft_number);
      // Tells an aircraft when it first appears and when its class changes, not on each cycle.
      if (it != t.classes.end() && it->second == c) continue;
      t.classes[i.aircraft_number] = c;
      char b[160];
      snprintf(b, sizeof b, "TCAS: aircraft %d is %s, %.1f NM, %+.0f ft", i.aircraft_number,
               class_name(c), i.range_ft / 6076.12, i.display.rel_alt);
      line(b);
    }
    if (t.runner.finished()) {
      line("TCAS: traffic encounter ends");
      // Empties traffic_, which ends the cycles in steps(), while the last advisory remains
      // available to expect.
      finished_traffic_ = std::move(traffic_);
    }
  }

  // Advances n rounds, by step() when frames are wanted and by round() otherwise. Changes are
  // printed before faults are checked, so the timeline includes the round that failed. A fault
  // here throws inside the command itself, so a following expect fault does not get to see it.
  void steps(uint64_t n, bool frames) {
    for (uint64_t i = 0; i < n; ++i) {
      if (frames) {
        sim_.step();
      } else {
        sim_.round();
      }
      if (traffic_ && (sim_.rounds() - traffic_->started) % 18 == 0) traffic_cycle();
      report_changes();
      check_faults();
    }
  }

  // ---- expectations ---------------------------------------------------------------------------
  void fail(const std::string& text) { throw ScriptError("expectation failed: " + text); }

  void expect_value(const std::string& what, double actual, const std::string& op, double expected) {
    if (!compare(actual, op, expected))
      fail(what + " is " + show(actual) + ", expected " + op + " " + show(expected));
  }

  // Returns quietly when the expectation holds and throws when it does not. Keys and sounds are
  // searched from key_expect_ and sound_expect_, so those expectations depend on their order in
  // the script; the others look at the present state or at all that was recorded.
  void expect(const std::vector<std::string>& w) {
    need(w, 2);
    const std::string& kind = w[1];
    if (kind == "var") {
      need(w, 5);
      expect_value("named variable " + w[2], sim_.registry().get(w[2]), w[3], number(w[4]));
    } else if (kind == "token") {
      need(w, 5);
      expect_value("simulator variable " + w[2], sim_.token(token(w[2])), w[3], number(w[4]));
    } else if (kind == "element") {
      need(w, 5);
      LoadedModule& m = module(w[2]);
      const size_t i = element(m, w[3]);
      const std::string what = m.name + " element " + w[3];
      const uint32_t flags = sim_.element_flags(m, i);
      const std::string& p = w[4];
      if (p == "lit") {
        if (!(flags & gauge::DrawLit)) fail(what + " is not lit");
      } else if (p == "unlit") {
        if (flags & gauge::DrawLit) fail(what + " is lit");
      } else if (p == "hidden") {
        if (!(flags & gauge::DrawHidden)) fail(what + " is shown");
      } else if (p == "shown") {
        if (flags & gauge::DrawHidden) fail(what + " is hidden");
      } else if (p == "text") {
        need(w, 6);
        const std::string t = sim_.element_text(m, i);
        if (t != w[5]) fail(what + " reads \"" + t + "\", expected \"" + w[5] + "\"");
      } else {
        need(w, 7);
        // x, y and angle choose callback 0, 1 or 2; value leaves -1 and reads the element's value
        // instead.
        int callback = -1;
        if (p == "x") callback = 0;
        if (p == "y") callback = 1;
        if (p == "angle") callback = 2;
        if (p != "value" && callback < 0) throw ScriptError("expect element: unknown property " + p);
        const double v = callback < 0 ? sim_.element_value(m, i) : sim_.element_result(m, i, callback);
        expect_value(what + " " + p, v, w[5], number(w[6]));
      }
    } else if (kind == "key") {
      need(w, 3);
      const uint32_t id = static_cast<uint32_t>(number(w[2]));
      const auto& keys = sim_.key_events();
      // Events that do not match are passed over for good: after A, B, C were sent, expecting B
      // succeeds, and expecting A afterwards fails.
      for (; key_expect_ < keys.size(); ++key_expect_) {
        const KeyEventRecord& k = keys[key_expect_];
        if (k.id == id && (w.size() < 4 || k.value == static_cast<int32_t>(number(w[3])))) {
          ++key_expect_;
          return;
        }
      }
      fail("no key event " + w[2] + (w.size() >= 4 ? " with value " + w[3] : std::string()) +
           " since the last key expectation");
    } else if (kind == "no-key") {
      const auto& keys = sim_.key_events();
      // Looks at events after the last key expectation and leaves the position alone, so a second
      // no-key sees the same events.
      if (key_expect_ < keys.size()) {
        char b[64];
        snprintf(b, sizeof b, "0x%x", keys[key_expect_].id);
        fail(std::string("key event ") + b + " was sent");
      }
    } else if (kind == "playing" || kind == "silent") {
      need(w, 4);
      const bool playing = sim_.sound_playing(module(w[2]), w[3]);
      if (playing != (kind == "playing")) fail(w[2] + " \"" + w[3] + "\" is " + (playing ? "playing" : "silent"));
    } else if (kind == "sound" || kind == "no-sound") {
      need(w, 4);
      const auto& sounds = sim_.sound_events();
      size_t found = sounds.size();
      // The search runs on its own index; sound_expect_ moves past the match for sound and stays
      // put for no-sound. The position is shared by all modules, so a match also leaves behind
      // earlier sounds of other modules.
      for (size_t i = sound_expect_; i < sounds.size(); ++i) {
        const SoundRecord& s = sounds[i];
        if (s.module == w[2] && s.event.call == SoundCall::Play && w[3] == s.event.file &&
            (w.size() < 5 || w[4] == s.event.alias)) {
          found = i;
          break;
        }
      }
      if (kind == "sound") {
        if (found == sounds.size()) fail(w[2] + " did not play \"" + w[3] + "\" since the last sound expectation");
        sound_expect_ = found + 1;
      } else if (found != sounds.size()) {
        fail(w[2] + " played \"" + w[3] + "\"");
      }
    } else if (kind == "multimedia") {
      need(w, 4);
      for (const MultimediaRecord& r : sim_.multimedia_sounds())
        if (r.module == w[2] && r.file == w[3]) return;
      fail(w[2] + " did not play \"" + w[3] + "\" through PlaySoundA");
    } else if (kind == "advisory") {
      need(w, 3);
      const Traffic* t = traffic_ ? traffic_.get() : finished_traffic_.get();
      if (t == nullptr) fail("no traffic encounter has run");
      if (t->advisory != w[2])
        fail("the last advisory heard is \"" + t->advisory + "\", expected \"" + w[2] + "\"");
    } else if (kind == "fault") {
      need(w, 3);
      // Takes all pending faults at once: when one mentions the text, the others are gone as well.
      const std::vector<std::string> faults = sim_.take_faults();
      for (const std::string& f : faults)
        if (f.find(w[2]) != std::string::npos) return;
      fail("no stand-in fault mentions \"" + w[2] + "\"" + (faults.empty() ? "" : " (got: " + faults[0] + ")"));
    } else {
      throw ScriptError("unknown expectation " + kind);
    }
  }

  // ---- commands -------------------------------------------------------------------------------
  void command(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "modules") {
      need(w, 2);
      sim_.set_module_dir(w[1]);
    } else if (c == "load") {
      need(w, 2);
      for (size_t i = 1; i < w.size(); ++i) sim_.load(w[i]);
    } else if (c == "order") {
      sim_.set_update_order(std::vector<std::string>(w.begin() + 1, w.end()));
    } else if (c == "registry") {
      need(w, 2);
      if (w[1] == "refuse") {
        sim_.registry().set_unknown_names(Registry::UnknownNames::Refuse);
      } else if (w[1] == "share") {
        sim_.registry().set_unknown_names(Registry::UnknownNames::SharedCell);
      } else {
        throw ScriptError("registry refuse|share");
      }
    } else if (c == "repoint") {
      need(w, 2);
      sim_.registry().set_repoint_on_register(w[1] == "on");
    } else if (c == "sound") {
      need(w, 2);
      if (w[1] == "present") {
        sim_.set_sound_available(true);
      } else if (w[1] == "absent") {
        sim_.set_sound_available(false);
      } else if (w[1] == "missing") {
        need(w, 3);
        sim_.set_sound_entry_missing(w[2], true);
      } else if (w[1] == "complete") {
        for (const char* e : {"GaugePlaySound", "GaugeStopSound", "TerminateSounds"})
          sim_.set_sound_entry_missing(e, false);
      } else {
        throw ScriptError("sound present|absent|missing <entry>|complete");
      }
    } else if (c == "start") {
      sim_.start();
    } else if (c == "service") {
      need(w, 3);
      sim_.service(module(w[1]), static_cast<int32_t>(number(w[2])));
    } else if (c == "update") {
      steps(w.size() > 1 ? index_of(w[1]) : 1, false);
    } else if (c == "step") {
      steps(w.size() > 1 ? index_of(w[1]) : 1, true);
    } else if (c == "run") {
      need(w, 2);
      // run 2.5 makes 45 rounds; rounding to the nearest turns 0.1 s, which is 1.8 rounds, into 2.
      steps(static_cast<uint64_t>(std::llround(number(w[1]) * 18.0)), true);
    } else if (c == "draw") {
      if (w.size() > 1) {
        sim_.frame(module(w[1]));
      } else {
        sim_.frame_all();
      }
      report_changes();
    } else if (c == "token") {
      need(w, 3);
      sim_.set_token(token(w[1]), number(w[2]));
    } else if (c == "tick") {
      need(w, 2);
      sim_.set_tick(number(w[1]));
    } else if (c == "second") {
      need(w, 2);
      sim_.set_second(static_cast<int32_t>(number(w[1])));
    } else if (c == "minute") {
      need(w, 2);
      sim_.set_minute(static_cast<int32_t>(number(w[1])));
    } else if (c == "var") {
      need(w, 3);
      sim_.registry().set(w[1], static_cast<int32_t>(number(w[2])));
    } else if (c == "click" || c == "repeat" || c == "drag" || c == "move") {
      need(w, 3);
      LoadedModule& m = module(w[1]);
      const size_t r = rectangle(m, w[2]);
      uint32_t flags = gauge::MouseClick;
      if (c == "repeat") flags = gauge::MouseRepeat;
      if (c == "drag") flags = gauge::MouseDrag;
      if (c == "move") flags = gauge::MouseMove;
      int32_t x = 0, y = 0;
      // Explicit coordinates are passed as given. Those from an @ word are made relative to the
      // rectangle: @120,45 on a rectangle at 100,40 gives 20,5. With a plain index both stay 0.
      if (w.size() >= 5) {
        x = static_cast<int32_t>(number(w[3]));
        y = static_cast<int32_t>(number(w[4]));
      } else if (w[2][0] == '@') {
        const size_t comma = w[2].find(',');
        x = static_cast<int32_t>(number(w[2].substr(1, comma - 1))) - m.children[r]->x;
        y = static_cast<int32_t>(number(w[2].substr(comma + 1))) - m.children[r]->y;
      }
      sim_.mouse(m, r, flags, x, y);
      report_changes();
    } else if (c == "hold") {
      need(w, 4);
      LoadedModule& m = module(w[1]);
      const size_t r = rectangle(m, w[2]);
      sim_.mouse(m, r, gauge::MouseClick);
      report_changes();
      // A count of 3 sends three repeats after the click, with one step before each repeat.
      for (size_t i = index_of(w[3]); i > 0; --i) {
        steps(1, true);
        sim_.mouse(m, r, gauge::MouseRepeat);
        report_changes();
      }
    } else if (c == "traffic") {
      need(w, 2);
      // where_ reads path:line, so cutting after its last separator leaves the script's directory.
      const std::string dir = where_.substr(0, where_.find_last_of("\\/") + 1);
      const bool absolute = w[1].find_first_of(":\\/") == 0 || w[1].find(':') == 1;
      start_traffic(absolute ? w[1] : dir + w[1]);
    } else if (c == "swap-services") {
      sim_.swap_services();
    } else if (c == "kill") {
      if (w.size() > 1) {
        for (size_t i = 1; i < w.size(); ++i) sim_.kill(module(w[i]));
      } else {
        sim_.kill_all();
      }
      // Shows watched texts as (unloaded) and watched elements as 0 right away, without waiting
      // for a round.
      report_changes();
    } else if (c == "say") {
      std::string text;
      for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
      line(text);
    } else if (c == "watch") {
      need(w, 2);
      watch(w);
    } else if (c == "expect") {
      expect(w);
    } else {
      throw ScriptError("unknown command " + c);
    }
  }

  // Takes its words by value because the trailing every part is cut off before the kinds look at
  // them; otherwise it would be taken for more names or a label.
  void watch(std::vector<std::string> w) {
    // A trailing "every SECONDS" samples the watched values at that interval.
    uint64_t every = 0;
    if (w.size() >= 4 && w[w.size() - 2] == "every") {
      // every 0.5 becomes 9 rounds; a result of 0 means reporting each change as it happens.
      every = static_cast<uint64_t>(std::llround(number(w.back()) * 18.0));
      w.resize(w.size() - 2);
    }
    const std::string& kind = w[1];
    if (kind == "var") {
      for (size_t i = 2; i < w.size(); ++i) {
        const std::string name = w[i];
        add_watch(name, [this, name] { return static_cast<double>(sim_.registry().get(name)); },
                  every);
      }
    } else if (kind == "token") {
      for (size_t i = 2; i < w.size(); ++i) {
        const int32_t t = token(w[i]);
        add_watch(sim_.tokens().name(t), [this, t] { return sim_.token(t); }, every);
      }
    } else if (kind == "element") {
      need(w, 4);
      LoadedModule& m = module(w[2]);
      const size_t i = element(m, w[3]);
      const std::string label = w.size() > 4 ? w[4] : m.name + " element " + w[3];
      // The name is captured instead of the reference m, which need not outlive the module. While
      // the module is gone the watch reads 0, and a later load under the same name is picked up
      // again.
      const std::string name = m.name;
      add_watch(label, [this, name, i] {
        LoadedModule* lm = sim_.find(name);
        return lm != nullptr ? sim_.element_value(*lm, i) : 0.0;
      }, every);
    } else if (kind == "result") {
      // One callback's last result: a slider's or moving image's y, a sprite's angle.
      need(w, 5);
      LoadedModule& m = module(w[2]);
      const size_t i = element(m, w[3]);
      int callback = -1;
      if (w[4] == "x") callback = 0;
      if (w[4] == "y") callback = 1;
      if (w[4] == "angle") callback = 2;
      if (callback < 0) throw ScriptError("watch result: x, y or angle");
      const std::string label = w.size() > 5 ? w[5] : m.name + " element " + w[3] + " " + w[4];
      const std::string name = m.name;
      add_watch(label, [this, name, i, callback] {
        LoadedModule* lm = sim_.find(name);
        return lm != nullptr ? sim_.element_result(*lm, i, callback) : 0.0;
      }, every);
    } else if (kind == "text") {
      need(w, 4);
      LoadedModule& m = module(w[2]);
      const size_t i = element(m, w[3]);
      TextWatch t{w.size() > 4 ? w[4] : m.name + " text " + w[3], m.name, i, window_text(m.name, i)};
      line(t.label + " = " + t.last);
      text_watches_.push_back(std::move(t));
    } else if (kind == "lamp") {
      need(w, 4);
      LoadedModule& m = module(w[2]);
      const size_t i = element(m, w[3]);
      const std::string label = w.size() > 4 ? w[4] : m.name + " lamp " + w[3];
      const std::string name = m.name;
      add_watch(label + " shown", [this, name, i] {
        LoadedModule* lm = sim_.find(name);
        return lm != nullptr && !(sim_.element_flags(*lm, i) & gauge::DrawHidden) ? 1.0 : 0.0;
      }, every);
    } else if (kind == "keys") {
      watch_keys_ = w.size() < 3 || w[2] != "off";
      keys_by_sender_ = w.size() >= 3 && w[2] == "by-sender";
      // Events up to now are skipped; reporting starts with the next one.
      key_report_ = sim_.key_events().size();
      sender_runs_.clear();  // runs that went on while the keys were not watched are not told
    } else if (kind == "sounds") {
      watch_sounds_ = w.size() < 3 || w[2] != "off";
      sound_report_ = sim_.sound_events().size();
    } else {
      throw ScriptError("watch var|token|element|result|text|lamp|keys [off|by-sender]|sounds [off]");
    }
  }

  Simulator& sim_;
  std::ostream& out_;
  std::string where_;
  std::vector<Watch> watches_;
  std::vector<TextWatch> text_watches_;
  bool watch_keys_ = false, watch_sounds_ = false, keys_by_sender_ = false;
  std::vector<KeyRun> sender_runs_;
  size_t key_report_ = 0, sound_report_ = 0;
  // Separate from the reporting positions, so watching events does not use them up for
  // expectations.
  size_t key_expect_ = 0, sound_expect_ = 0;
  KeyRun key_run_;
  // The running encounter and the one that ended last; finishing moves the object from the first
  // to the second.
  std::unique_ptr<Traffic> traffic_, finished_traffic_;
};

// Runs body on a new Runner and turns an exception into a failed result, with the position where_
// had at that moment. The catch takes std::exception, so errors of other standard types are
// reported in the same way as a ScriptError.
ScriptResult run(Simulator& sim, std::ostream& out, const std::function<void(Runner&)>& body) {
  Runner runner(sim, out);
  ScriptResult result;
  try {
    body(runner);
    runner.finish();
  } catch (const std::exception& e) {
    result.ok = false;
    result.message = runner.where() + ": " + e.what();
  }
  return result;
}

}  // namespace

ScriptResult run_script_file(Simulator& sim, const std::string& path, std::ostream& out) {
  return run(sim, out, [&](Runner& r) { r.run_file(path); });
}

// name is not opened: it labels messages, and its directory part is the base for include and
// traffic paths.
ScriptResult run_script_text(Simulator& sim, const std::string& text, const std::string& name,
                             std::ostream& out) {
  return run(sim, out, [&](Runner& r) { r.run_text(text, name); });
}

}  // namespace host
