// Radio magnetic indicator logic, shared by its three styles: tarqrmiglass (glass, with two
// DME windows), tarqrmi (a turning card picture) and tarqrmisteam (electromechanical). Each
// shows a heading-turned card, pointer 1 and pointer 2 with a VOR/ADF selector knob each, and
// a HDG warning flag; the glass and card styles also flag each pointer. Each style has its own
// element chain (its panel_table.cpp); the logic differs by the build parameter RMI_VARIANT.
#pragma once

#include <cstdint>

#include "gauge_module.h"

// The build parameter: Glass, Card or Steam. The card style is the default.
#ifndef RMI_VARIANT
#define RMI_VARIANT Card
#endif

namespace rmi {

enum class Variant { Glass, Card, Steam };
inline constexpr Variant kVariant = Variant::RMI_VARIANT;

// The glass and card styles flag their pointers; the steam style takes no decision on the
// emergency buses and the TO/FROM indications.
inline constexpr bool kFlagsPointers = kVariant != Variant::Steam;

enum PointerSource : int32_t { Vor = 0, Adf = 1 };
enum Pointer : int { kPointer1 = 0, kPointer2 = 1 };

struct State {
  int32_t source[2];        // each pointer's selector knob, VOR or ADF
  int32_t localizer[2];     // a localizer tuned on NAV 1 / NAV 2 (read by the readers at draw)
  int32_t dme[2];           // DME 1 / DME 2 available (glass style's readers)
  int32_t pointer_flag[2];  // 1 shows the pointer's warning flag (glass and card styles)
  int32_t rbus, lbus;       // copies
  int32_t emergency;        // copy: emergac or emergdc powered (the glass DME 1 window)
};
extern State state;

extern gauge::NamedVar rbus, lbus, emergac, emergdc, leftlights;

void update();
void power_up();
void toggle_source(Pointer p);  // a knob click

// Element values, from the previous value (v) and the last update.
inline constexpr double kPointerParkedDeg = 90.0;  // pointing right
inline constexpr double kFlagTravel = 18.0;        // flag needles move 0..18, 1 per draw
double pointer_value(Pointer p, double previous);
double hdg_flag_ramp(double previous);                 // glass: 0 in view; steam: 18 in view
double pointer_flag_ramp(Pointer p, double previous);  // glass: 0 in view

// The glass style's DME windows and their dash shutters.
bool dme_window_shown(Pointer p);
bool dme_shutter_shown(Pointer p);

}  // namespace rmi
