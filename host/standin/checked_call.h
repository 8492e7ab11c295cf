// Every call from the stand-in into a gauge module goes through here: the callee's stack
// pointer and callee-saved registers are checked after the call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace host {

struct CallOutcome {
  uint32_t eax = 0;
  double result = 0.0;      // st(0) for callees that return a double
  int32_t esp_error = 0;    // bytes the callee left on (or took off) the stack; 0 is right
  bool registers_kept = true;
  bool ok() const { return esp_error == 0 && registers_kept; }
  std::string problem() const;  // empty when ok()
};

CallOutcome checked_call(const void* function, std::initializer_list<uint32_t> args,
                         bool returns_double);

}  // namespace host
