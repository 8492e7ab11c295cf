// The simulator variables the stand-in provides, by token number, with the way each is written
// into a ModuleVar. A token that is not in the table is an error, never a silent 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "gauge_abi.h"
#include "sim_types.h"

namespace host {

class TokenTable {
 public:
  TokenTable();  // every token the flight deck reads, at 0

  bool known(int32_t token) const { return values_.count(token) != 0; }
  std::optional<int32_t> find(const std::string& name_or_number) const;
  std::string name(int32_t token) const;
  gauge::SimValueType type(int32_t token) const;

  // Sets or reads a value; a packed-decimal or flag-word token holds a 32-bit word.
  bool set(int32_t token, double value);
  double get(int32_t token) const;
  uint32_t word(int32_t token) const;

  // Writes the token's current value into a record the way the simulator does.
  bool refresh(gauge::ModuleVar& record) const;

  // Adds a token the catalogue does not list (tests only).
  void define(int32_t token, const std::string& name, gauge::SimValueType type);

 private:
  struct Value {
    std::string name;
    gauge::SimValueType type = gauge::SimValueType::Double;
    double number = 0.0;
    uint32_t word = 0;
  };
  std::map<int32_t, Value> values_;
};

}  // namespace host
