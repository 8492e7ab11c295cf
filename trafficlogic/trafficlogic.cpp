// The fifteen exports: each checks its arguments and forwards to the instance.
#include "instance.h"
#include "tracking.h"
#include "trafficlogic/tcas.h"

namespace {

// The defaults shared by both own input records.
template <class OwnRecord>
void store_own_defaults(OwnRecord& in) {
  // Only the fields assigned here change; the rest of the record, the own altitude among them,
  // keeps what the caller left in it.
  in.radio_alt_valid = 1;
  in.ground_elev_valid = 0;
  in.alerter_valid = 0;
  in.mode_selector = 0;
  in.operational = 1;
  in.display_permitted = 1;
  in.climb_inhibit = 0;
  in.increase_climb_inhibit = 0;
  in.fine_alt_source = 1;
  in.own_address = 920;
  in.counter_reset = 0;
}

// The defaults shared by both intruder input records.
template <class IntruderRecord>
void store_intruder_defaults(IntruderRecord& in) {
  // The address is the key of the track file, so two intruders left at 999 share one track. If
  // their reports carry the same time, the second finds T0 = 0 and its range is not tracked.
  in.address = 999;
  // With alt_reporting also 1, a report may start a track; clearing alt_valid alone lets it update
  // an existing one only.
  in.alt_valid = 1;
  in.aircraft_number = 0;
  // A nonzero value closes the miss distance gate and restarts both range trackers at each valid
  // range.
  in.suppress = 0;
  in.equipage = 3;
  in.alt_reporting = 1;
  in.min_sl = 0;
  in.quantum_25ft = 1;
}

}  // namespace

extern "C" {

TcasLogic* TCAS_CALL TCAS_new(int32_t flags) {
  return TcasLogic::create(flags);
}

void TCAS_CALL TCAS_delete(TcasLogic* h) {
  TcasLogic::destroy(h);
}

void TCAS_CALL TCAS_reset(TcasLogic* h, TCAS_advisory* adv, TCAS_display_state* disp) {
  if (h != nullptr) h->reset(adv, disp);
}

void TCAS_CALL TCAS_set_defaults_own(TCAS_own_input* in) {
  if (in != nullptr) store_own_defaults(*in);
}

void TCAS_CALL TCAS_LLA_set_defaults_own(TCAS_LLA_own_input* in) {
  if (in != nullptr) store_own_defaults(*in);
}

void TCAS_CALL TCAS_set_defaults_intruder(TCAS_intruder_input* in) {
  if (in == nullptr) return;
  store_intruder_defaults(*in);
  // Clearing this makes the range trackers of an existing track coast on their predictions.
  in->range_valid = 1;
  in->bearing_valid = 1;
}

void TCAS_CALL TCAS_LLA_set_defaults_intruder(TCAS_LLA_intruder_input* in) {
  if (in != nullptr) store_intruder_defaults(*in);
}

void TCAS_CALL TCAS_update_own(TcasLogic* h, const TCAS_own_input* in) {
  if (h != nullptr && in != nullptr) h->update_own(*in);
}

void TCAS_CALL TCAS_LLA_update_own(TcasLogic* h, const TCAS_LLA_own_input* in) {
  if (h != nullptr && in != nullptr) h->update_own_geodetic(*in);
}

void TCAS_CALL TCAS_update_intruder(TcasLogic* h, const TCAS_intruder_input* in,
                                    TCAS_intruder_display* disp) {
  if (h == nullptr || in == nullptr) return;
  // An empty result from screening ends the call before any track is touched. Otherwise the
  // relative altitude uses Own_Tracked_Alt as it stands now: own at 10000 ft and a tracked
  // intruder at 9400 ft give rz = 600.
  if (auto report = h->screen_report(*in, disp)) tcas::update_intruder(*h, *report, disp);
}

void TCAS_CALL TCAS_LLA_update_intruder(TcasLogic* h, const TCAS_LLA_intruder_input* in,
                                        TCAS_intruder_display* disp) {
  if (h == nullptr || in == nullptr) return;
  if (auto report = h->screen_geodetic_report(*in, disp)) tcas::update_intruder(*h, *report, disp);
}

void TCAS_CALL TCAS_run(TcasLogic* h, TCAS_advisory* adv, TCAS_display_state* disp) {
  if (h != nullptr) h->run(adv, disp);
}

void TCAS_CALL TCAS_report_open(TcasLogic* h, const char* path) {
  if (h != nullptr) h->open_report(path);
}

void TCAS_CALL TCAS_report_write(TcasLogic* h, float T, int32_t detail) {
  if (h != nullptr) h->write_state_report(T, detail);
}

void TCAS_CALL TCAS_report_close(TcasLogic* h) {
  if (h != nullptr) h->close_report();
}

}  // extern "C"
