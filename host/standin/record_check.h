// Validates a gauge module DLL against the simulator's interface: its exported records as they
// are at load, its element chain and mouse list, its bitmap resources, its imports, and the
// named variables it registers and binds against the table of panel variables.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace host {

struct RecordCheck {
  std::string module;
  std::vector<std::string> problems;  // empty when the module passes
  std::vector<std::string> registered;
  std::vector<std::string> bound;
};

// Loads the DLL at path (in a fresh stand-in), checks it and unloads it.
RecordCheck check_module(const std::string& path);

// The imports of a DLL file, by DLL name (lower case).
std::vector<std::string> imported_dlls(const std::string& path);

}  // namespace host
