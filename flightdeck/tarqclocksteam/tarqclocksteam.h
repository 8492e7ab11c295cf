// Electromechanical clock: a 12-hour face with hour and minute hands, the chronograph minute
// and sweep second hands and the CHR button; the whole face shows only while clock is 1.
#pragma once

#include <cstdint>

#include "chronograph.h"
#include "gauge_module.h"

namespace steamclock {

extern clocks::Chronograph chrono;
extern int32_t clock_copy;  // the clock enable, taken at each update

extern gauge::NamedVar clock_enable, leftlights, emergac;

void update();
void power_up();
void chr_press();

bool face_shown();
bool lit_face_shown();

}  // namespace steamclock
