// Construction and emptying of the smoothing unit.
#include "smoothing.h"

namespace tcas {

SmoothingGains smoothing_gains(float alpha) {
  return SmoothingGains{alpha, alpha * alpha / (2.0f - alpha), 0.0f};
}

SmoothingUnit::SmoothingUnit(float max_coast_s, SmoothingGains horizontal_gains,
                             SmoothingGains vertical_gains)
    : MaxCoast(max_coast_s), horizontal(horizontal_gains), vertical(vertical_gains) {
  for (int i = 0; i < kTracks; ++i)
    tracks[i].free_next = i + 1 < kTracks ? &tracks[i + 1] : nullptr;
  free_head = &tracks[0];
}

void SmoothingUnit::clear() {
  for (int i = 0; i < count && i < kTracks; ++i) {
    SmoothingTrack* track = sorted[i];
    sorted[i] = nullptr;
    if (track == nullptr) continue;
    track->free_next = free_head;
    free_head = track;
    --used;
  }
  count = 0;
}

}  // namespace tcas
