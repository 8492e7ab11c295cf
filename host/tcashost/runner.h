// Running an encounter through trafficlogic.dll one cycle at a time: the library's fifteen
// entries found by name, and a runner that feeds each cycle's own state and intruder reports
// and runs the logic. Used by tcashost and by the gauge stand-in's scenario scripts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "encounter.h"
#include "trafficlogic/tcas.h"

namespace tcashost {

struct Library {
  HMODULE module = nullptr;
  TCAS_new_fn tcas_new = nullptr;
  TCAS_delete_fn tcas_delete = nullptr;
  TCAS_reset_fn reset = nullptr;
  TCAS_set_defaults_own_fn set_defaults_own = nullptr;
  TCAS_LLA_set_defaults_own_fn lla_set_defaults_own = nullptr;
  TCAS_set_defaults_intruder_fn set_defaults_intruder = nullptr;
  TCAS_LLA_set_defaults_intruder_fn lla_set_defaults_intruder = nullptr;
  TCAS_update_own_fn update_own = nullptr;
  TCAS_LLA_update_own_fn lla_update_own = nullptr;
  TCAS_update_intruder_fn update_intruder = nullptr;
  TCAS_LLA_update_intruder_fn lla_update_intruder = nullptr;
  TCAS_run_fn run = nullptr;
  TCAS_report_open_fn report_open = nullptr;
  TCAS_report_write_fn report_write = nullptr;
  TCAS_report_close_fn report_close = nullptr;
};

// Loads the library (by explicit path, else by name, else beside the program's parent folder,
// where the build puts it) and finds its entries; on failure says why in error.
bool open_library(const std::string& explicit_path, Library& lib, std::string& error);

// A display record the library has not written keeps this filled value.
inline constexpr std::uint8_t kUntouched = 0xFF;

struct IntruderOutcome {
  int aircraft_number = 0;
  int address = 0;
  // As reported (range and bearing form), or the great-circle range the library wrote into
  // the display record (geodetic form; 0 when it dropped the report before converting it).
  double range_ft = 0;
  TCAS_intruder_display display{};
};

struct CycleOutcome {
  double t = 0;
  bool reset = false;
  TCAS_advisory advisory{};
  TCAS_display_state state{};
  std::vector<IntruderOutcome> intruders;
};

class EncounterRunner {
 public:
  EncounterRunner() = default;
  EncounterRunner(const EncounterRunner&) = delete;
  EncounterRunner& operator=(const EncounterRunner&) = delete;
  ~EncounterRunner();

  // Makes the instance (the encounter's creation flags) and resets the output records.
  bool start(const Library& lib, Encounter encounter, std::string& error);
  bool finished() const { return next_ >= encounter_.cycles.size(); }
  // Feeds the next cycle's own state and reports, runs the logic and says what it returned.
  CycleOutcome run_cycle();
  TcasLogic* handle() const { return handle_; }

 private:
  const Library* lib_ = nullptr;
  Encounter encounter_;
  size_t next_ = 0;
  TcasLogic* handle_ = nullptr;
  TCAS_advisory advisory_{};
  TCAS_display_state state_{};
  std::vector<TCAS_intruder_display> displays_;
};

}  // namespace tcashost
