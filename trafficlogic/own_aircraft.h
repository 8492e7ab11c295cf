// The own-aircraft update of each cycle: own altitude tracking (the fine tracker or a
// 100-ft vertical tracker node, with the switch between them), air/ground status, ground
// level, altitude alerter, inhibits, sensitivity level, altitude layer and the modes.
#pragma once

#include "global.h"

struct TcasLogic;

namespace tcas {

// Derives the own state of the cycle from the own input copy. Called by both own updates.
void update_own_aircraft(TcasLogic& logic);

// One step of the fine altitude tracker. With init, *tracker is pointed at the owner's
// record and started from the altitude, time and initial rate; otherwise the tracker
// predicts to the time and, with a report, takes it when it passes the gate.
void update_fine_tracker(TcasLogic& owner, bool init, bool has_report, float altitude_ft,
                         float time_s, float initial_rate_fps, FineAltitudeTracker** tracker);

}  // namespace tcas
