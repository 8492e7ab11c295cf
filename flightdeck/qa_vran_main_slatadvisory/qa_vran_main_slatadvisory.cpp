// Slat advisory sequence: reset when both slats read exactly 0, start on the ground with the
// handle in the take-off range, advance at most one stage per update on the tick deadlines,
// and jump to stage 6 whenever the handle is in the landing range.
#include "qa_vran_main_slatadvisory.h"

#include "simulator_catalogue.h"

namespace slats {

using namespace gauge;

int32_t stage = kIdle;
TickDeadline stage_end[4] = {TickDeadline{Clock::Tick, 0}, TickDeadline{Clock::Tick, 0},
                             TickDeadline{Clock::Tick, 0}, TickDeadline{Clock::Tick, 0}};

void update() {
  const double a = sim(SimSlatPosition1);
  const double b = sim(SimSlatPosition2);
  const double handle = sim(SimFlapHandlePosition);
  const double t = sim(SimTickCount);

  if (a == 0 && b == 0) stage = kIdle;
  if (stage == kIdle && a < kStartBelow && b < kStartBelow && handle > kHandleAbove &&
      handle < kHandleBelow && sim(SimOnGround) == 1.0) {
    stage_end[0].start(t, kStageTicks[0]);
    stage = kTakeoffRun;
  }
  // Stages 1 to 4 in turn: each stage's end starts the next one's timer. The checks run one
  // after the other in one update, but a deadline lies at least 9 ticks ahead, so the
  // sequence moves at most one stage per update.
  for (int32_t s = kTakeoffRun; s <= kSettle; ++s) {
    if (!stage_end[s - 1].due(t) || stage != s) continue;
    if (s < kSettle) stage_end[s].start(t, kStageTicks[s]);
    stage = s + 1;
  }
  if (handle > kLandHandleAbove) {
    stage = kLand;
    for (TickDeadline& d : stage_end) d.reset();
  }
}

void power_up() {
  stage = kIdle;
  for (TickDeadline& d : stage_end) d.reset();
}

}  // namespace slats
