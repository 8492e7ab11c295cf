// tcashost: the collision avoidance library's stand-in host. Loads trafficlogic.dll by
// name, runs an encounter file through it one cycle at a time and prints what it returns;
// also writes straight-line encounter files.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "encounter.h"
#include "generate.h"
#include "runner.h"
#include "trafficlogic/tcas.h"

namespace tcashost {
namespace {

// Exit codes.
constexpr int kExitUsage = 1;      // bad command line
constexpr int kExitEncounter = 2;  // the encounter file cannot be read or is malformed
constexpr int kExitLibrary = 3;    // the library cannot be loaded or made an instance

const char kUsage[] =
    "usage:\n"
    "  tcashost run FILE|- [--report] [--report-file PATH] [--detail] [--timeline] [--dll PATH]\n"
    "  tcashost generate [--output FILE] [--cycles N] [--flags N]\n"
    "                    [--own-alt FT] [--own-rate FPM] [--ground FT] [--selected-alt FT]\n"
    "                    [--range NM] [--bearing DEG] [--closure KT] [--miss NM]\n"
    "                    [--alt-diff FT] [--intruder-rate FPM] [--address N] [--number N]\n"
    "                    [--geodetic 1 [--latitude DEG] [--longitude DEG] [--heading DEG]\n"
    "                     [--ground-speed KT]]\n";

// Takes "-" as standard input. Returns false only when the file cannot be opened; an empty file
// gives empty text, which parse_encounter then refuses for having no cycles.
bool read_all(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return false;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return true;
}

// Puts both result records on one line. A null text is printed as an empty string, because passing
// null to %s is undefined.
void print_cycle(double t, const TCAS_advisory& adv, const TCAS_display_state& state) {
  std::printf(
      "t=%.0f code=%d text=\"%s\" vs_min=%+.0f vs_max=%+.0f vs_target=%+.0f mode=%d | "
      "combined=%d vertical=%d up=%d down=%d crossing=%d target_fpm=%+.0f\n",
      t, adv.code, adv.text != nullptr ? adv.text : "", adv.vs_min, adv.vs_max, adv.vs_target,
      adv.mode, state.combined_control, state.vertical_control, state.up_sense, state.down_sense,
      state.crossing, state.target_rate_fpm);
}

void print_display(int aircraft_number, int address, const TCAS_intruder_display& d) {
  char filled[16];
  // The runner stores this marker before each update, so finding it here means that the library
  // left the member alone.
  if (d.filled == kUntouched)
    std::snprintf(filled, sizeof filled, "untouched");
  else
    std::snprintf(filled, sizeof filled, "%d", d.filled);
  // The address is cut to 24 bits, so -1 prints as ffffff.
  std::printf(
      "  aircraft %d address=%06x filled=%s rel_alt=%+.0f display_word=%08x range_nm=%.2f "
      "bearing=%+.3f\n",
      aircraft_number, static_cast<unsigned>(address) & 0xFFFFFFu, filled, d.rel_alt,
      static_cast<unsigned>(d.display_word), d.range_nm, d.bearing);
}

// The pilot's timeline: each aural with the limits that come with it, and each intruder's
// class on the display as it changes.
class Timeline {
 public:
  // A nonzero advisory code is printed in each cycle that returns one, while an intruder gets a
  // line only when its class differs from the one last printed.
  void cycle(const CycleOutcome& c) {
    if (c.reset) {
      std::printf("t=%.0f  reset\n", c.t);
      // Forgetting the classes makes each aircraft be announced again after a reset, even if its
      // class is the same as before.
      classes_.clear();
    }
    const TCAS_advisory& a = c.advisory;
    if (a.code != 0) {
      std::printf("t=%.0f  hear \"%s\" (code %d)", c.t, a.text != nullptr ? a.text : "", a.code);
      if (a.mode == 0 && c.state.combined_control >= 2)
        std::printf(": vertical speed %+.0f to %+.0f fpm, target %+.0f fpm", a.vs_min, a.vs_max,
                    c.state.target_rate_fpm);
      std::printf("\n");
    }
    for (const IntruderOutcome& i : c.intruders) {
      // Skipping leaves the remembered class in place, so an aircraft that drops out and returns
      // with the same class gets no new line.
      if (i.display.filled != 1) continue;
      // The class is in bits 20 to 23: a word of 0x00300000 gives 3. The cast to unsigned keeps a
      // set top bit from being treated as a sign in the shift.
      const int shown = (static_cast<unsigned>(i.display.display_word) >> 20) & 0xF;
      auto at = classes_.find(i.aircraft_number);
      if (at != classes_.end() && at->second == shown) continue;
      classes_[i.aircraft_number] = shown;
      static const char* const kClasses[] = {"other traffic", "proximate traffic",
                                             "a traffic advisory", "a resolution advisory"};
      // Range and bearing reports give their range in ft, geodetic ones in the record.
      const double range_nm = i.range_ft > 0 ? i.range_ft / 6076.1157 : i.display.range_nm;
      // Four bits can hold up to 15 but the table has four names, so the index is checked before
      // use.
      std::printf("t=%.0f  see aircraft %d as %s, %.1f NM, %+.0f ft\n", c.t, i.aircraft_number,
                  shown <= 3 ? kClasses[shown] : "an unknown class", range_nm, i.display.rel_alt);
    }
  }

 private:
  // Intruders that share an aircraft number share an entry. Entries stay through cycles in which
  // the aircraft is not reported.
  std::map<int, int> classes_;  // aircraft number -> class shown
};

// An empty dll selects the default search in load_library, and an empty report_file means that
// none was asked for.
struct RunOptions {
  std::string file;
  std::string dll;
  std::string report_file;
  bool report = false;
  bool detail = false;
  bool timeline = false;
};

// The file is read and checked before the library is loaded, so a malformed encounter gives exit
// code 2 even where the library is not installed.
int run_encounter(const RunOptions& options) {
  std::string text;
  if (!read_all(options.file, text)) {
    std::fprintf(stderr, "tcashost: cannot read %s\n", options.file.c_str());
    return kExitEncounter;
  }
  Encounter encounter;
  std::string error;
  if (!parse_encounter(text, encounter, error)) {
    std::fprintf(stderr, "tcashost: %s: %s\n", options.file.c_str(), error.c_str());
    return kExitEncounter;
  }
  Library lib;
  if (!open_library(options.dll, lib, error)) {
    std::fprintf(stderr, "tcashost: %s\n", error.c_str());
    return kExitLibrary;
  }
  // Must be declared after lib: the runner keeps a pointer to it and calls through it in its
  // destructor, and locals are destroyed in reverse order.
  EncounterRunner runner;
  if (!runner.start(lib, std::move(encounter), error)) {
    std::fprintf(stderr, "tcashost: %s\n", error.c_str());
    return kExitLibrary;
  }
  TcasLogic* h = runner.handle();
  // Opened only now because it needs the instance that start made. A report file takes precedence
  // when --report is given as well. The destructor of the runner closes the report.
  if (!options.report_file.empty())
    lib.report_open(h, options.report_file.c_str());
  else if (options.report)
    lib.report_open(h, nullptr);
  const bool reporting = options.report || !options.report_file.empty();

  Timeline timeline;
  while (!runner.finished()) {
    const CycleOutcome c = runner.run_cycle();
    // The timeline replaces the line per cycle and the display lines; reports are written either
    // way.
    if (options.timeline) {
      timeline.cycle(c);
    } else {
      if (c.reset) std::printf("reset\n");
      print_cycle(c.t, c.advisory, c.state);
      for (const IntruderOutcome& i : c.intruders)
        print_display(i.aircraft_number, i.address, i.display);
    }
    if (reporting) {
      // Sends out the lines buffered here first, so that report text the library writes to the
      // same console or pipe comes after the cycle it belongs to.
      std::fflush(stdout);
      lib.report_write(h, static_cast<float>(c.t), options.detail ? 1 : 0);
    }
  }
  std::fflush(stdout);
  return 0;
}

bool number_arg(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  // The three tests refuse text with no number, trailing characters such as "12x", and nan or inf.
  return end != text && *end == '\0' && std::isfinite(value);
}

// The generator's numeric options: a real or an integer field, and the values accepted.
struct GeneratorOption {
  const char* name;
  // Exactly one of the two member pointers is set in each row; the null one tells generate which
  // type to store.
  double StraightLine::*real;
  int StraightLine::*integer;
  // Both limits are inclusive. For integer fields they also keep the conversion to int within
  // range.
  double min, max;
};
// A bound so wide that it serves as no limit for the options that use it.
constexpr double kAny = 1e12;
// An option missing from this table is refused. --output is handled apart in generate because its
// value is not a number.
const GeneratorOption kGeneratorOptions[] = {
    {"--cycles", nullptr, &StraightLine::cycles, 1, 100000},
    {"--flags", nullptr, &StraightLine::flags, INT32_MIN, INT32_MAX},
    {"--own-alt", &StraightLine::own_alt_ft, nullptr, -kAny, kAny},
    {"--own-rate", &StraightLine::own_rate_fpm, nullptr, -kAny, kAny},
    {"--ground", &StraightLine::ground_ft, nullptr, -kAny, kAny},
    {"--selected-alt", &StraightLine::selected_alt_ft, nullptr, -kAny, kAny},
    {"--range", &StraightLine::range_nm, nullptr, 0, kAny},
    {"--bearing", &StraightLine::bearing_deg, nullptr, -kAny, kAny},
    {"--closure", &StraightLine::closure_kt, nullptr, -kAny, kAny},
    {"--miss", &StraightLine::miss_nm, nullptr, -kAny, kAny},
    {"--alt-diff", &StraightLine::alt_diff_ft, nullptr, -kAny, kAny},
    {"--intruder-rate", &StraightLine::intruder_rate_fpm, nullptr, -kAny, kAny},
    {"--address", nullptr, &StraightLine::address, 0, 0xFFFFFF},
    {"--number", nullptr, &StraightLine::aircraft_number, INT32_MIN, INT32_MAX},
    {"--geodetic", nullptr, &StraightLine::geodetic, 0, 1},
    {"--latitude", &StraightLine::latitude_deg, nullptr, -90, 90},
    {"--longitude", &StraightLine::longitude_deg, nullptr, -180, 180},
    {"--heading", &StraightLine::heading_deg, nullptr, -360, 360},
    {"--ground-speed", &StraightLine::ground_speed_kt, nullptr, 0, 2000},
};

// Each option takes a value, --geodetic included, so the arguments are read in pairs. They start
// at 2, after the program name and the command.
int generate(int argc, char** argv) {
  StraightLine line;
  std::string output;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "tcashost: %s needs a value\n%s", option.c_str(), kUsage);
      return kExitUsage;
    }
    const char* value = argv[++i];
    if (option == "--output") {
      output = value;
      continue;
    }
    double v = 0;
    if (!number_arg(value, v)) {
      std::fprintf(stderr, "tcashost: bad number '%s' for %s\n", value, option.c_str());
      return kExitUsage;
    }
    const GeneratorOption* match = nullptr;
    for (const GeneratorOption& candidate : kGeneratorOptions)
      if (option == candidate.name) match = &candidate;
    // number_arg has already refused NaN, which would slip past both comparisons.
    if (match == nullptr || v < match->min || v > match->max) {
      std::fprintf(stderr, "tcashost: bad option %s %s\n%s", option.c_str(), value, kUsage);
      return kExitUsage;
    }
    // Integer fields drop any fraction: "--cycles 2.7" passes the limits and is stored as 2. A
    // repeated option overwrites the earlier value.
    if (match->real != nullptr)
      line.*match->real = v;
    else
      line.*match->integer = static_cast<int>(v);
  }
  // The text is complete before the output is opened, since opening with "w" empties the file. A
  // bad option thus leaves an existing file as it was.
  const std::string text = generate_encounter(line);
  if (output.empty()) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::FILE* f = std::fopen(output.c_str(), "w");
  // The order of the tests matters: fputs must not be called with a null stream.
  if (f == nullptr || std::fputs(text.c_str(), f) < 0) {
    std::fprintf(stderr, "tcashost: cannot write %s\n", output.c_str());
    if (f != nullptr) std::fclose(f);
    return kExitUsage;
  }
  std::fclose(f);
  return 0;
}

// Options and the file name may come in any order; only the rules for single arguments are checked
// here, and the file itself is read in run_encounter.
int run(int argc, char** argv) {
  RunOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--report") {
      options.report = true;
    } else if (arg == "--detail") {
      options.detail = true;
    } else if (arg == "--timeline") {
      options.timeline = true;
    } else if ((arg == "--report-file" || arg == "--dll") && i + 1 < argc) {
      (arg == "--dll" ? options.dll : options.report_file) = argv[++i];
    } else if (options.file.empty() && (arg == "-" || arg[0] != '-')) {
      options.file = arg;
    } else {
      // Also reached by a second file name, and by --dll or --report-file as the last word,
      // because the test above requires a value after them.
      std::fprintf(stderr, "tcashost: bad argument %s\n%s", arg.c_str(), kUsage);
      return kExitUsage;
    }
  }
  if (options.file.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return kExitUsage;
  }
  return run_encounter(options);
}

}  // namespace
}  // namespace tcashost

int main(int argc, char** argv) {
  // With no arguments the command is empty, matches neither name and ends in the usage text.
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "run") return tcashost::run(argc, argv);
  if (command == "generate") return tcashost::generate(argc, argv);
  std::fprintf(stderr, "%s", tcashost::kUsage);
  return tcashost::kExitUsage;
}
