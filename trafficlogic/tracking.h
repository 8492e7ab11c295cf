// Intruder surveillance: the track file kept current from the reports of each cycle, with
// the vertical tracker, two range trackers and a range/bearing tracker per intruder.
#pragma once

#include "global.h"

struct TcasLogic;

namespace tcas {

struct SurveillanceReport;

// Takes one report that the intruder export passed on, with the caller's display record
// (or none). A report that finds no track, and cannot create one, is dropped.
void update_intruder(TcasLogic& owner, const SurveillanceReport& report,
                     TCAS_intruder_display* display);

// Removes every track, pending ones too, that got no report this cycle; a track whose
// threat still holds an RA code is kept as dropped (outside process mode), until its
// next report makes it current again.
void purge_stale_tracks(TcasLogic& owner);

}  // namespace tcas
