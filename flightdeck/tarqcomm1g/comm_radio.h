// VHF COMM radio of the pedestal: active and standby windows, the transfer switch with a lamp
// over each window, a concentric tuning knob under each window, and the COMM TEST switch. The
// simulator holds the frequencies; the radio reads them and tunes by key events only.
// One source serves COMM 1 and COMM 2 (COMM_RADIO), each with a readout colour (COMM_COLOUR).
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace comm {

struct State {
  int32_t transfer;  // FrequencyTransferSwitch: 0 left window active, 1 right window active
  int32_t test_switch;
  float active, standby;  // decoded frequencies, MHz
  int32_t powered;        // COMM 1: emergac or emergdc; COMM 2: rbus
};
extern State state;

void update();
void power_up();

void transfer_click();
void test_switch_click();
// The knob areas: side 0 left, 1 right; each sends only while its window shows standby.
void knob(int side, gauge::KeyEventId key);

}  // namespace comm
