// Electrical power panel: battery and emergency power, external power, the two engine generators
// with their constant-speed drives (CSD), the APU, the AC and DC bus switching and the meter.
// Every update it publishes the powered state of the six buses that most other panels hang on.
#pragma once

#include <cstdint>

#include "battery_charge.h"
#include "gauge_module.h"

namespace electric {

// Left and right halves of the panel; every two-sided array is indexed by Side.
enum Side : int { kLeft = 0, kRight = 1 };

// ApuMasterSwitch, top to bottom; START springs back to RUN.
enum ApuMasterSwitch : int32_t { kApuOff = 0, kApuRun = 1, kApuStart = 2 };
// GeneratorSwitch; RESET springs back to ON.
enum GeneratorSwitch : int32_t { kGenReset = 0, kGenOn = 1, kGenOff = 2 };
// MeterSelector: what the meter's AC and DC needles show.
enum MeterSelector : int32_t {
  kMeterApuGen = 0,
  kMeterExternal = 1,
  kMeterLeftGen = 2,
  kMeterRightGen = 3,
  kMeterBatteryVolts = 4,
  kMeterBatteryCurrent = 5,
};
inline constexpr int32_t kApuLoadTop = 2;  // ApuLoadSelector runs 0..2

// The switch positions, as the crew set them.
struct Controls {
  int32_t battery_third;      // battery switch's third-position flag (picture only)
  int32_t apu_master;         // ApuMasterSwitch
  int32_t apu_load;           // ApuLoadSelector 0..2
  int32_t apu_fire;           // APU fire switch: 0 in, 1 pulled
  int32_t agent[2];           // agent 1 and agent 2 push pictures, 1 while pressed
  int32_t apu_gen;            // APU GEN switch: 1 on, 0 during its reset
  int32_t generator[2];       // GeneratorSwitch per side
  int32_t apu_bus[2];         // APU generator to the left / right bus
  int32_t ext_bus[2];         // external power to the left / right bus
  int32_t ac_tie;             // 1 ties the AC buses
  int32_t dc_tie;             // 1 keeps the DC buses apart
  int32_t csd_guard[2];       // disconnect guards: 0 closed, 1 open
  int32_t csd_disconnect[2];  // disconnect switch pictures, 1 while pressed
  int32_t csd_test;           // CSD test button, 1 while held and 14 ticks after
  int32_t meter;              // MeterSelector
  int32_t spare;              // spare switch (picture only)
};
extern Controls controls;

// The APU: its two running values and its start, run and ready states.
struct Apu {
  float speed;        // A, percent: rises 0.125 per update while starting, runs above 103
  float temperature;  // B, degrees C: rises 0.75 per update while starting, load ramps later
  int32_t starting;
  int32_t running;
  int32_t ready;             // 59 s after it began running
  int32_t shutdown_fired;    // the run-on after OFF has ended
  int32_t shut_sound_armed;  // a start was heard, so its end plays the shut-down sound
  int32_t trip_latch;        // generator tripped by the fire switch, cleared by APU GEN
  int32_t gen_on_line;
};
extern Apu apu;

// What the update computes for the buses, needles and meter, and the copies it takes.
struct Electrics {
  int32_t engine_gen[2];  // G1, G2: the simulator's engine generator flags
  float n2_left;          // N2L, percent (kept as a float)
  int32_t n2_right;       // N2R, percent (truncated)
  int32_t battery_volts;  // truncated battery voltage
  int32_t emerpwr;        // copy of emerpwr
  int32_t ext_available;  // external power plugged in and permitted on the ground
  int32_t ac_bus[2];      // lbus, rbus as computed
  int32_t csd_disconnected[2];
  int32_t csd_needle[2];       // CSD oil needles, psi
  int32_t csd_test_target[2];  // where the needle climbs during the CSD test, psi
  int32_t apu_gen_volts;       // 115 while the APU generator is on line
  int32_t ext_volts;           // 125 while external power is available
  int32_t bus_volts[2];        // 115 while the AC bus is powered
  int32_t gen_load[2];         // generator load needles' targets, 0, 13 or 26
  int32_t apu_load;            // APU load needle's target, 0, 13 or 26
  int32_t dc_value[2];         // DC needles' targets, 20 while the DC bus is powered
  int32_t meter_flag[2];       // generator reading on the AC meter
  int32_t apu_feed_lit[2];     // APU-to-bus lights as last drawn (the load and apugenoff read them)
};
extern Electrics electrics;

extern BatteryCharge battery_charge;

// The named variables the panel binds, in binding order.
struct Bindings {
  gauge::NamedVar extpwr{pv::extpwr};
  gauge::NamedVar apufire{pv::apufire};
  gauge::NamedVar dim{pv::dim};
  gauge::NamedVar test{pv::test};
  gauge::NamedVar ohlights{pv::ohlights};
  gauge::NamedVar lgenreset{pv::lgenreset};
  gauge::NamedVar rgenreset{pv::rgenreset};
  gauge::NamedVar simcsdl{pv::simcsdl};
  gauge::NamedVar simcsdr{pv::simcsdr};
  gauge::NamedVar emerpwr{pv::emerpwr};
  gauge::NamedVar lbus{pv::lbus};
  gauge::NamedVar rbus{pv::rbus};
  gauge::NamedVar ldcbus{pv::ldcbus};
  gauge::NamedVar rdcbus{pv::rdcbus};
  gauge::NamedVar emergac{pv::emergac};
  gauge::NamedVar emergdc{pv::emergdc};
  gauge::NamedVar dcbusoff{pv::dcbusoff};
  gauge::NamedVar lcsdoil{pv::lcsdoil};
  gauge::NamedVar rcsdoil{pv::rcsdoil};
  gauge::NamedVar lgenb{pv::lgenb};
  gauge::NamedVar rgenb{pv::rgenb};
  gauge::NamedVar apuair{pv::apuair};
  gauge::NamedVar apugenoff{pv::apugenoff};
  gauge::NamedVar lbusoff{pv::lbusoff};
  gauge::NamedVar rbusoff{pv::rbusoff};
  gauge::NamedVar bothacoff{pv::bothacoff};
  gauge::NamedVar lcsdpress{pv::lcsdpress};
  gauge::NamedVar rcsdpress{pv::rcsdpress};
  gauge::NamedVar bothcsdpress{pv::bothcsdpress};
  gauge::NamedVar apuoil{pv::apuoil};
  gauge::NamedVar apuagent1{pv::apuagent1};
  gauge::NamedVar apuagent2{pv::apuagent2};
};
extern Bindings named;

void update();
void power_up();

// Mouse actions, one per rectangle.
void apu_load_upper();
void apu_load_lower();
void apu_master_upper();
void apu_master_lower();
void apu_fire_switch();
void battery_lower();
void battery_upper();
void toggle_and_click(int32_t& position);
void emer_pwr_switch();
void apu_gen_switch();
void generator_lower(Side side);
void generator_upper(Side side);
void csd_test_button();
void meter_right();
void meter_left();
void agent_push(int agent);
void csd_guard(Side side);
void csd_disconnect(Side side);

// Element ramps: each takes the needle's previous value and returns its next one.
double ac_meter_step(double value, int needle);  // needle 0: points 25..100, 1: 25..115
double dc_meter_step(double value);
double battery_current_step(double value);

}  // namespace electric
