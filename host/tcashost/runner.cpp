/*
 * Loads the library at run time, binds its functions by name and steps a parsed encounter through
 * it, one cycle per call. open_library has to succeed first, since the runner makes its calls
 * through the table it fills; start then makes and resets the instance. run_cycle sends the own
 * state, then the intruders, runs the logic and copies the results out. The runner keeps a pointer
 * to the Library, so that object must outlive it. The advisory and state records last from cycle
 * to cycle, while the intruder display records are made anew.
 */
#include "runner.h"

#include <cstdio>

namespace tcashost {
namespace {

constexpr double kFeetPerNm = 6076.1157;

// Fn is deduced from the member being filled, so the pointer takes the type declared there. Only
// the first missing name is kept in error, which must be empty on entry for the message to be set.
template <class Fn>
bool bind(HMODULE module, const char* name, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (fn == nullptr && error.empty()) error = std::string("trafficlogic.dll has no ") + name;
  return fn != nullptr;
}

HMODULE load_library(const std::string& explicit_path) {
  // A path given by the user is the only one tried; falling back could run a different library
  // than the one asked for.
  if (!explicit_path.empty()) return LoadLibraryA(explicit_path.c_str());
  if (HMODULE module = LoadLibraryA("trafficlogic.dll")) return module;
  char exe[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
  // A result of 0 is a failure and one of MAX_PATH means that the path was cut short.
  if (n == 0 || n >= MAX_PATH) return nullptr;
  std::string dir(exe, n);
  // Keeps the trailing separator, so C:\host\tcashost.exe leads to C:\host\..\trafficlogic.dll,
  // one folder above the program.
  dir = dir.substr(0, dir.find_last_of("\\/") + 1);
  return LoadLibraryA((dir + "..\\trafficlogic.dll").c_str());
}

}  // namespace

bool open_library(const std::string& explicit_path, Library& lib, std::string& error) {
  lib.module = load_library(explicit_path);
  if (lib.module == nullptr) {
    error =
        "cannot load " + (explicit_path.empty() ? std::string("trafficlogic.dll") : explicit_path);
    return false;
  }
  HMODULE m = lib.module;
  // The single & is deliberate in effect: unlike &&, it evaluates each bind, so all members are
  // set, to null where a name is missing.
  return bind(m, "TCAS_new", lib.tcas_new, error) & bind(m, "TCAS_delete", lib.tcas_delete, error) &
         bind(m, "TCAS_reset", lib.reset, error) &
         bind(m, "TCAS_set_defaults_own", lib.set_defaults_own, error) &
         bind(m, "TCAS_LLA_set_defaults_own", lib.lla_set_defaults_own, error) &
         bind(m, "TCAS_set_defaults_intruder", lib.set_defaults_intruder, error) &
         bind(m, "TCAS_LLA_set_defaults_intruder", lib.lla_set_defaults_intruder, error) &
         bind(m, "TCAS_update_own", lib.update_own, error) &
         bind(m, "TCAS_LLA_update_own", lib.lla_update_own, error) &
         bind(m, "TCAS_update_intruder", lib.update_intruder, error) &
         bind(m, "TCAS_LLA_update_intruder", lib.lla_update_intruder, error) &
         bind(m, "TCAS_run", lib.run, error) & bind(m, "TCAS_report_open", lib.report_open, error) &
         bind(m, "TCAS_report_write", lib.report_write, error) &
         bind(m, "TCAS_report_close", lib.report_close, error);
}

// The handle is null if start was not called or failed. The report is closed first because the
// call needs the live instance.
EncounterRunner::~EncounterRunner() {
  if (handle_ != nullptr) {
    lib_->report_close(handle_);
    lib_->tcas_delete(handle_);
  }
}

bool EncounterRunner::start(const Library& lib, Encounter encounter, std::string& error) {
  lib_ = &lib;
  encounter_ = std::move(encounter);
  handle_ = lib.tcas_new(encounter_.flags);
  if (handle_ == nullptr) {
    error = "the library made no instance";
    return false;
  }
  lib.reset(handle_, &advisory_, &state_);  // the records start as a reset leaves them
  return true;
}

CycleOutcome EncounterRunner::run_cycle() {
  CycleOutcome out;
  // Past the last cycle this returns an empty outcome without calling the library.
  if (finished()) return out;
  const Library& lib = *lib_;
  const Cycle& cycle = encounter_.cycles[next_++];
  out.t = cycle.t;
  if (cycle.reset) {
    lib.reset(handle_, &advisory_, &state_);
    out.reset = true;
  }
  for (const Report& report : cycle.own) {
    if (report.kind == RecordKind::Own) {
      // The order matters: defaults first, then the fields of the file over them, since apply
      // writes only the members that the report names.
      TCAS_own_input own{};
      lib.set_defaults_own(&own);
      apply(report, own);
      lib.update_own(handle_, &own);
    } else {
      TCAS_LLA_own_input own{};
      lib.lla_set_defaults_own(&own);
      apply(report, own);
      lib.lla_update_own(handle_, &own);
    }
  }
  // The display records stay in place until the run that fills them.
  displays_.assign(cycle.intruders.size(), TCAS_intruder_display{});
  out.intruders.resize(cycle.intruders.size());
  // displays_ must not grow in this loop: that could move records whose addresses the library has
  // already been given.
  for (size_t i = 0; i < cycle.intruders.size(); ++i) {
    const Report& report = cycle.intruders[i];
    // Set before the update so that a record the library does not fill can be told apart in the
    // output.
    displays_[i].filled = kUntouched;
    if (report.kind == RecordKind::Intruder) {
      TCAS_intruder_input in{};
      lib.set_defaults_intruder(&in);
      apply(report, in);
      out.intruders[i].aircraft_number = in.aircraft_number;
      out.intruders[i].address = in.address;
      out.intruders[i].range_ft = in.range;
      lib.update_intruder(handle_, &in, &displays_[i]);
    } else {
      TCAS_LLA_intruder_input in{};
      lib.lla_set_defaults_intruder(&in);
      apply(report, in);
      out.intruders[i].aircraft_number = in.aircraft_number;
      out.intruders[i].address = in.address;
      lib.lla_update_intruder(handle_, &in, &displays_[i]);
      out.intruders[i].range_ft = displays_[i].range_nm * kFeetPerNm;
    }
  }
  lib.run(handle_, &advisory_, &state_);
  // Copied, so an outcome keeps its values when the next cycle overwrites the records.
  out.advisory = advisory_;
  out.state = state_;
  for (size_t i = 0; i < displays_.size(); ++i) out.intruders[i].display = displays_[i];
  return out;
}

}  // namespace tcashost
