// The log lines, the state report and the shift of every stored time after a run.
#include "output.h"

#include <windows.h>

#include <cstdio>

#include "instance.h"

namespace tcas {

const char* const kAuralText[kAdvisoryCodes] = {
    "",                       // 0 none
    "CLIMB",                  // 1
    "DESCEND",                // 2
    "CROSSING CLIMB",         // 3
    "CROSSING DESCEND",       // 4
    "ADJUST V/S",             // 5
    "CLIMB NOW",              // 6
    "DESCEND NOW",            // 7
    "INCREASE CLIMB",         // 8
    "INCREASE DESCENT",       // 9
    "MAINTAIN V/S",           // 10
    "MAINTAIN V/S CROSSING",  // 11
    "MONITOR V/S",            // 12
    "CLEAR OF CONFLICT",      // 13
    "TRAFFIC",                // 14: the previous cycle counted no traffic advisory
    "TRAFFIC",                // 15: it counted at least one
};

TCAS_advisory reset_advisory() {
  return TCAS_advisory{0, kAuralText[0], -10000.0f, 10000.0f, 10000.0f, 1};
}

namespace {

// The millisecond stamp of a log line, as a signed 32-bit count.
int tick_ms() {
  return static_cast<int>(GetTickCount());
}

// Two-word report values: the first when the member is set.
const char* word(bool set, const char* when_set, const char* when_clear) {
  return set ? when_set : when_clear;
}

}  // namespace

}  // namespace tcas

using namespace tcas;

void TcasLogic::log_creation(int flags) {
  if (log_file == nullptr) return;
  std::fprintf(log_file, "n %d %d %d\n", instance_number, tick_ms(), flags);
  std::fflush(log_file);
}

void TcasLogic::log_reset() {
  if (log_file == nullptr) return;
  std::fprintf(log_file, "r %d %d\n", instance_number, tick_ms());
  std::fflush(log_file);
}

void TcasLogic::log_advisory(const TCAS_advisory& adv) {
  if (log_file == nullptr) return;
  std::fprintf(log_file, "O %d %d %d %+6.0f %+6.0f %+6.0f %d\n", instance_number, tick_ms(),
               adv.code, static_cast<double>(adv.vs_min), static_cast<double>(adv.vs_max),
               static_cast<double>(adv.vs_target), adv.mode);
  std::fflush(log_file);
}

void TcasLogic::write_state_report(float T, int detail) {
  std::FILE* out = report_target != nullptr ? report_target : stdout;
  std::fprintf(out, "T = %.0f\n", static_cast<double>(T));

  // Own aircraft.
  std::fprintf(out, "Mode_Selector = %d\n", own.mode_selector);
  if (own.radio_alt_valid)
    std::fprintf(out, "Own_Alt_Radio = %.0f\n", static_cast<double>(own.radio_alt));
  std::fprintf(out, "Radio_Altimeter_Status = %s\n",
               word(own.radio_alt_valid, "Valid", "Not_Valid"));
  std::fprintf(out, "TCAS_Operational_Status = %s\n", word(own.operational, "T", "F"));

  // Intruders: live tracks by ascending aircraft number, creation order among equals.
  ItfEntry* order[kMaxTracks];
  int count = 0;
  track_file.for_each_live([&order, &count](ItfEntry& itf) {
    if (count == kMaxTracks) return;
    int at = count++;
    for (; at > 0 && order[at - 1]->aircraft_number > itf.aircraft_number; --at)
      order[at] = order[at - 1];
    order[at] = &itf;
  });
  for (int k = 0; k < count; ++k) {
    const ItfEntry& itf = *order[k];
    std::fprintf(out, "Other Aircraft %d\n", itf.aircraft_number);
    if (detail != 0)
      std::fprintf(out,
                   "%04x t=%4.0f r=%6.0f rd=%+5.0f rz=%+5.0f rzd=%+5.1f zint=%4.0f zdint=%+5.1f "
                   "zrint=%5.0f\n",
                   static_cast<unsigned>(itf.address) & 0xFFFFu, static_cast<double>(T),
                   static_cast<double>(itf.r), static_cast<double>(itf.rd),
                   static_cast<double>(itf.rz), static_cast<double>(itf.rzd),
                   static_cast<double>(itf.zint), static_cast<double>(itf.zdint),
                   static_cast<double>(itf.zrint));
  }
  std::fflush(out);
}

void TcasLogic::rebase_times(float dt) {
  now -= dt;
  own.fine_alt_time -= dt;
  own.alt_100ft_time -= dt;
  input_time -= dt;
  selection_time -= dt;
  ra_mode_start -= dt;
  last_new_ra_time -= dt;
  corrective_start_time -= dt;
  own_100ft_report_time -= dt;
  track_file.for_each([dt](ItfEntry& itf) {
    itf.report_time -= dt;
    itf.last_ra_change -= dt;
    itf.update_time -= dt;
  });
  threat_file.for_each([dt](TfEntry& tf) { tf.level_off_end -= dt; });
}
