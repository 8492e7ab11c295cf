// The vertical tracker of one altitude source (the own 100-ft altitude or one intruder):
// a 100-ft bin tracker that follows bin transitions and estimates the time per bin, a
// 25-ft alpha-beta tracker, and the switch between them after three reports of the other
// quantum. Each step leaves a tracked altitude, a rate, two rate bounds and a firmness.
#pragma once

#include "global.h"

struct TcasLogic;

namespace tcas {

// One report for a tracker node, built by the caller on the stack for each step.
struct AltitudeReport {
  TcasLogic* owner;           // its node and switch-list pools
  VerticalTrackerNode* nptr;  // in and out; none for a source without a node
  bool new_track;             // start a new node from this report
  bool alt_reporting;         // clear: nothing happens
  bool quantum_25ft;          // clear: 100-ft steps
  float time;                 // s, cycle time base
  bool alt_valid;             // clear: coast to the time
  float initial_rate;         // ft/s, used only when a node starts
  float altitude;             // ft
};

// Steps the report's node or starts one, and writes the node back into `nptr`.
// A node starts only from a valid altitude; without a free node `nptr` stays none.
// A report not later than the node's last step (a second report of the source in one
// cycle) leaves the node unchanged.
void track_altitude(AltitudeReport& report);

// Whether an altitude change dz at time t fits the node's track.
bool report_is_plausible(const VerticalTrackerNode& node, float t, float dz);

}  // namespace tcas
