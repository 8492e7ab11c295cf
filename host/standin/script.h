// Scenario scripts for the stand-in: load modules, set the simulator's variables and clocks,
// step the simulation, press the panels' controls, expect results and print a timeline.
// The language is documented in the README ("Scenario scripts").
#pragma once

#include <iosfwd>
#include <string>

namespace host {

class Simulator;

struct ScriptResult {
  bool ok = true;
  std::string message;  // the first failure, with its file and line
};

// Runs the script file against the simulator; timeline lines go to out.
ScriptResult run_script_file(Simulator& sim, const std::string& path, std::ostream& out);
ScriptResult run_script_text(Simulator& sim, const std::string& text, const std::string& name,
                             std::ostream& out);

}  // namespace host
