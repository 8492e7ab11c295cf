// The logic patterns of panel.h that are not inline.
#include "panel.h"

#include "gauge_module.h"

namespace gauge {

float drum_position(float total, int k) {
  const float units = std::fmod(total, 10.0f);
  if (k <= 0) return units;
  const float scale = std::pow(10.0f, static_cast<float>(k));
  const float below = std::fmod(total, scale);  // the part the lower drums show
  float shown = std::fmod((total - below) / scale, 10.0f);
  float f = std::fmod(total, 1.0f);
  if (f > 0.99f) f = 0.99f;
  // Every lower digit reads 9: this drum turns together with the lowest one.
  if (total > total - below + scale - 1.0f) shown += f;
  return shown;
}

void click() { play_sound(kClickSound, "", 0); }

void loop_sound(bool condition, const char* file, const char* alias) {
  if (condition) {
    play_sound(file, alias, 1);
  } else {
    stop_sound(alias);
  }
}

void event_sound(const char* file) { play_sound(file, "", 0); }

void run_edge_latches(std::span<EdgeLatch> latches, const NamedVar& flag) {
  for (EdgeLatch& l : latches) {
    if (l.latch == 0 && l.set != nullptr && l.set()) {
      l.latch = 1;
      flag.set(1);
    }
    if (l.latch == 1 && l.clear != nullptr && l.clear()) {
      l.latch = 0;
      flag.set(0);
    }
  }
}

void reset_edge_latches(std::span<EdgeLatch> latches) {
  for (EdgeLatch& l : latches) l.latch = 0;
}

}  // namespace gauge
