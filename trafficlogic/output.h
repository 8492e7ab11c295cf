// What the instance writes for the host besides the logic: the aural texts of the
// advisory record, the per-instance log lines and the state report.
#pragma once

#include "global.h"
#include "trafficlogic/tcas.h"

namespace tcas {

inline constexpr int kAdvisoryCodes = 16;

// Aural text of each advisory code; the advisory record points into this table.
extern const char* const kAuralText[kAdvisoryCodes];

// The advisory record as reset leaves it: no advisory, no limits, neither RA nor TA mode.
TCAS_advisory reset_advisory();

}  // namespace tcas
