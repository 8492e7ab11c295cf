// Simulator variable tokens and key event ids as the modules name them.
#pragma once

#include <cstdint>

namespace gauge {

// How the simulator writes a token's value into a ModuleVar: a double for most tokens, a
// 32-bit integer in the first 4 bytes for packed-decimal radio values and flag words.
enum class SimValueType { Double, Int32 };

struct SimToken {
  int32_t number;
};

struct KeyEventId {
  uint32_t id;
};

constexpr bool operator==(SimToken a, SimToken b) { return a.number == b.number; }
constexpr bool operator==(KeyEventId a, KeyEventId b) { return a.id == b.id; }

}  // namespace gauge
