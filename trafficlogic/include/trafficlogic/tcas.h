/*
 * trafficlogic: TCAS II version 7.0 collision avoidance logic behind a C interface.
 * One instance per own aircraft; the host feeds it one own state, the intruder reports
 * and one run per one-second cycle, and reads back the advisory and the displays.
 */
#ifndef TRAFFICLOGIC_TCAS_H
#define TRAFFICLOGIC_TCAS_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define TCAS_CALL __cdecl
#else
#define TCAS_CALL
#endif

/* The library exports through its module definition file. Users of the DLL import;
 * code that links the logic statically defines TRAFFICLOGIC_STATIC. */
#if defined(TRAFFICLOGIC_BUILDING) || defined(TRAFFICLOGIC_STATIC) || !defined(_WIN32)
#define TCAS_API
#else
#define TCAS_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque instance handle: made by TCAS_new, given to every other call. */
typedef struct TcasLogic TcasLogic;

/* Flags of TCAS_new. */
enum {
  TCAS_FLAG_PROCESS_MODE = 0x1,       /* read the configuration file; also sets the library-wide
                                         process mode, last creation wins */
  TCAS_FLAG_DESCEND_INHIBIT_SL2 = 0x2 /* hold sensitivity level 2 while descents are inhibited */
};

/* Own aircraft state of one cycle (64 bytes). Flags count as set when non-zero. */
typedef struct TCAS_own_input {
  float alt;                      /* 0: own altitude, ft (fine source) */
  float radio_alt;                /* 4: radio altitude, ft */
  int32_t radio_alt_valid;        /* 8: default 1 */
  float ground_elev;              /* 12: ground elevation, ft */
  int32_t ground_elev_valid;      /* 16: default 0 */
  int32_t alerter_valid;          /* 20: altitude alerter selection valid, default 0 */
  int32_t alerter_selected_alt;   /* 24: selected altitude, hundredths of a foot */
  float alerter_limit_alt;        /* 28: alerter limit altitude, ft */
  int32_t mode_selector;          /* 32: mode selector, default 0 */
  int32_t operational;            /* 36: the system is operational, default 1 */
  int32_t display_permitted;      /* 40: traffic display permitted, default 1 */
  int32_t climb_inhibit;          /* 44: climb advisories inhibited, default 0 */
  int32_t increase_climb_inhibit; /* 48: increase-climb advisories inhibited, default 0 */
  int32_t fine_alt_source;        /* 52: the fine altitude source is in use, default 1 */
  int32_t own_address;            /* 56: own aircraft address, default 920 */
  int32_t counter_reset;          /* 60: only logged, default 0 */
} TCAS_own_input;

/* Own aircraft state in geodetic form (76 bytes): the fields above, then position. */
typedef struct TCAS_LLA_own_input {
  float alt;
  float radio_alt;
  int32_t radio_alt_valid;
  float ground_elev;
  int32_t ground_elev_valid;
  int32_t alerter_valid;
  int32_t alerter_selected_alt;
  float alerter_limit_alt;
  int32_t mode_selector;
  int32_t operational;
  int32_t display_permitted;
  int32_t climb_inhibit;
  int32_t increase_climb_inhibit;
  int32_t fine_alt_source;
  int32_t own_address;
  int32_t counter_reset;
  float latitude;  /* 64: degrees north */
  float longitude; /* 68: degrees east */
  float heading;   /* 72: degrees */
} TCAS_LLA_own_input;

/* One intruder report in range and bearing form (52 bytes). */
typedef struct TCAS_intruder_input {
  int32_t address;         /* 0: intruder address (the track key), default 999 */
  float range;             /* 4: slant range, ft */
  float alt;               /* 8: intruder altitude, ft */
  float bearing;           /* 12: bearing relative to own heading, rad */
  int32_t range_valid;     /* 16: default 1 */
  int32_t alt_valid;       /* 20: default 1 */
  int32_t bearing_valid;   /* 24: default 1 */
  int32_t aircraft_number; /* 28: host's number (state report order), default 0 */
  int32_t suppress;        /* 32: never a threat or traffic advisory, default 0 */
  int32_t equipage;        /* 36: 1 = carries a coordinating system, default 3 */
  int32_t alt_reporting;   /* 40: the intruder reports altitude, default 1 */
  int32_t min_sl;          /* 44: lowest sensitivity level to use, default 0 */
  int32_t quantum_25ft;    /* 48: altitude in 25-ft steps (clear: 100 ft), default 1 */
} TCAS_intruder_input;

/* One intruder report in geodetic form (44 bytes); range and bearing are implied valid. */
typedef struct TCAS_LLA_intruder_input {
  int32_t address;         /* 0: default 999 */
  float latitude;          /* 4: degrees north */
  float longitude;         /* 8: degrees east */
  float alt;               /* 12: ft */
  int32_t alt_valid;       /* 16: default 1 */
  int32_t aircraft_number; /* 20: default 0 */
  int32_t suppress;        /* 24: default 0 */
  int32_t equipage;        /* 28: default 3 */
  int32_t alt_reporting;   /* 32: default 1 */
  int32_t min_sl;          /* 36: default 0 */
  int32_t quantum_25ft;    /* 40: default 1; ignored in process mode */
} TCAS_LLA_intruder_input;

/* Per-intruder output (20 bytes). The report call clears `filled`; the next TCAS_run
 * fills the record and sets it. Three padding bytes follow `filled`. */
typedef struct TCAS_intruder_display {
  float rel_alt;        /* 0: intruder minus own altitude, ft */
  int32_t display_word; /* 4: score, arrow and threat class bits */
  uint8_t filled;       /* 8: the record holds this cycle's output */
  float range_nm;       /* 12: great-circle range, NM (geodetic reports only) */
  float bearing;        /* 16: relative bearing, rad (geodetic reports only) */
} TCAS_intruder_display;

/* The advisory of one run (24 bytes). */
typedef struct TCAS_advisory {
  int32_t code;     /* 0: advisory code 0..15 */
  const char* text; /* 4: aural text of the code, constant text of the library */
  float vs_min;     /* 8: lowest permitted vertical speed, fpm */
  float vs_max;     /* 12: highest permitted vertical speed, fpm */
  float vs_target;  /* 16: target vertical speed, fpm */
  int32_t mode;     /* 20: 0 RA mode, 2 TA only, 1 neither */
} TCAS_advisory;

/* The display state of one run (24 bytes). */
typedef struct TCAS_display_state {
  int32_t combined_control; /* 0: 0 none, 1 clear of conflict, 2 climb, 3 descend,
                               4 preventive */
  int32_t vertical_control; /* 4: 0 other, 1 crossing, 2 reversal, 3 increase,
                               4 maintain */
  int32_t up_sense;         /* 8: climb-side strength 0..5 */
  int32_t down_sense;       /* 12: descend-side strength 0..5 */
  int32_t crossing;         /* 16: 1 when the advisory crosses an intruder */
  float target_rate_fpm;    /* 20: target vertical rate, fpm */
} TCAS_display_state;

/*
 * Calling order per instance: TCAS_new; each cycle one own update (either form), the
 * intruder reports of the cycle (either form), then TCAS_run. State reports go to the
 * target set by TCAS_report_open until TCAS_report_close. TCAS_reset at any time between
 * calls. Every call accepts a NULL handle and a NULL input record and then does nothing.
 */

/* Creates an instance; NULL when it cannot be allocated. */
TCAS_API TcasLogic* TCAS_CALL TCAS_new(int32_t flags);
/* Destroys the instance and closes its log and any report file still open. */
TCAS_API void TCAS_CALL TCAS_delete(TcasLogic* h);
/* Forgets every track and threat and returns to the start state; fills the reset
 * advisory and display state when given (each may be NULL). */
TCAS_API void TCAS_CALL TCAS_reset(TcasLogic* h, TCAS_advisory* adv, TCAS_display_state* disp);

/* Store the defaults of the record; fields without a default are left alone. */
TCAS_API void TCAS_CALL TCAS_set_defaults_own(TCAS_own_input* in);
TCAS_API void TCAS_CALL TCAS_LLA_set_defaults_own(TCAS_LLA_own_input* in);
TCAS_API void TCAS_CALL TCAS_set_defaults_intruder(TCAS_intruder_input* in);
TCAS_API void TCAS_CALL TCAS_LLA_set_defaults_intruder(TCAS_LLA_intruder_input* in);

/* Start a cycle with the own aircraft's state. */
TCAS_API void TCAS_CALL TCAS_update_own(TcasLogic* h, const TCAS_own_input* in);
TCAS_API void TCAS_CALL TCAS_LLA_update_own(TcasLogic* h, const TCAS_LLA_own_input* in);

/* One intruder report of the current cycle. disp (may be NULL) must stay valid until the
 * next TCAS_run, which fills it. */
TCAS_API void TCAS_CALL TCAS_update_intruder(TcasLogic* h, const TCAS_intruder_input* in,
                                             TCAS_intruder_display* disp);
TCAS_API void TCAS_CALL TCAS_LLA_update_intruder(TcasLogic* h, const TCAS_LLA_intruder_input* in,
                                                 TCAS_intruder_display* disp);

/* Runs the logic of the cycle and fills whichever records are given (each may be NULL). */
TCAS_API void TCAS_CALL TCAS_run(TcasLogic* h, TCAS_advisory* adv, TCAS_display_state* disp);

/* State report target: a file created with that name, or standard output for NULL or "",
 * or when the file cannot be created. A file opened before is closed first. */
TCAS_API void TCAS_CALL TCAS_report_open(TcasLogic* h, const char* path);
/* Writes the state report for host time T (s); detail adds per-intruder geometry. */
TCAS_API void TCAS_CALL TCAS_report_write(TcasLogic* h, float T, int32_t detail);
/* Closes a report file; the target becomes standard output. */
TCAS_API void TCAS_CALL TCAS_report_close(TcasLogic* h);

/* Function types, for hosts that look the exports up at run time. */
typedef TcasLogic*(TCAS_CALL* TCAS_new_fn)(int32_t);
typedef void(TCAS_CALL* TCAS_delete_fn)(TcasLogic*);
typedef void(TCAS_CALL* TCAS_reset_fn)(TcasLogic*, TCAS_advisory*, TCAS_display_state*);
typedef void(TCAS_CALL* TCAS_set_defaults_own_fn)(TCAS_own_input*);
typedef void(TCAS_CALL* TCAS_LLA_set_defaults_own_fn)(TCAS_LLA_own_input*);
typedef void(TCAS_CALL* TCAS_set_defaults_intruder_fn)(TCAS_intruder_input*);
typedef void(TCAS_CALL* TCAS_LLA_set_defaults_intruder_fn)(TCAS_LLA_intruder_input*);
typedef void(TCAS_CALL* TCAS_update_own_fn)(TcasLogic*, const TCAS_own_input*);
typedef void(TCAS_CALL* TCAS_LLA_update_own_fn)(TcasLogic*, const TCAS_LLA_own_input*);
typedef void(TCAS_CALL* TCAS_update_intruder_fn)(TcasLogic*, const TCAS_intruder_input*,
                                                 TCAS_intruder_display*);
typedef void(TCAS_CALL* TCAS_LLA_update_intruder_fn)(TcasLogic*, const TCAS_LLA_intruder_input*,
                                                     TCAS_intruder_display*);
typedef void(TCAS_CALL* TCAS_run_fn)(TcasLogic*, TCAS_advisory*, TCAS_display_state*);
typedef void(TCAS_CALL* TCAS_report_open_fn)(TcasLogic*, const char*);
typedef void(TCAS_CALL* TCAS_report_write_fn)(TcasLogic*, float, int32_t);
typedef void(TCAS_CALL* TCAS_report_close_fn)(TcasLogic*);

#ifdef __cplusplus
}
#endif

/* The records are a binary interface of 32-bit Windows: every size and offset is fixed. */
#if defined(__cplusplus)
#define TCAS_STATIC_ASSERT(cond, name) static_assert(cond, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define TCAS_STATIC_ASSERT(cond, name) _Static_assert(cond, #name)
#else
#define TCAS_STATIC_ASSERT(cond, name) typedef char tcas_static_assert_##name[(cond) ? 1 : -1]
#endif

#if defined(_WIN32) && !defined(_WIN64)
TCAS_STATIC_ASSERT(sizeof(TCAS_own_input) == 64, own_input_size);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, alt) == 0, own_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, radio_alt) == 4, own_radio_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, radio_alt_valid) == 8, own_radio_alt_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, ground_elev) == 12, own_ground_elev);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, ground_elev_valid) == 16, own_ground_elev_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, alerter_valid) == 20, own_alerter_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, alerter_selected_alt) == 24, own_selected_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, alerter_limit_alt) == 28, own_limit_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, mode_selector) == 32, own_mode_selector);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, operational) == 36, own_operational);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, display_permitted) == 40, own_display_permitted);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, climb_inhibit) == 44, own_climb_inhibit);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, increase_climb_inhibit) == 48, own_incr_climb);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, fine_alt_source) == 52, own_fine_alt_source);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, own_address) == 56, own_address);
TCAS_STATIC_ASSERT(offsetof(TCAS_own_input, counter_reset) == 60, own_counter_reset);

TCAS_STATIC_ASSERT(sizeof(TCAS_LLA_own_input) == 76, lla_own_input_size);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, alt) == 0, lla_own_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, radio_alt) == 4, lla_own_radio_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, radio_alt_valid) == 8, lla_own_radio_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, ground_elev) == 12, lla_own_ground_elev);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, ground_elev_valid) == 16, lla_own_ground_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, alerter_valid) == 20, lla_own_alerter_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, alerter_selected_alt) == 24, lla_own_selected);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, alerter_limit_alt) == 28, lla_own_limit_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, mode_selector) == 32, lla_own_mode_selector);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, operational) == 36, lla_own_operational);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, display_permitted) == 40, lla_own_display);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, climb_inhibit) == 44, lla_own_climb_inhibit);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, increase_climb_inhibit) == 48, lla_own_incr);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, fine_alt_source) == 52, lla_own_fine_source);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, own_address) == 56, lla_own_address);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, counter_reset) == 60, lla_own_counter_reset);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, latitude) == 64, lla_own_latitude);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, longitude) == 68, lla_own_longitude);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_own_input, heading) == 72, lla_own_heading);

TCAS_STATIC_ASSERT(sizeof(TCAS_intruder_input) == 52, intruder_input_size);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, address) == 0, intruder_address);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, range) == 4, intruder_range);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, alt) == 8, intruder_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, bearing) == 12, intruder_bearing);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, range_valid) == 16, intruder_range_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, alt_valid) == 20, intruder_alt_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, bearing_valid) == 24, intruder_bearing_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, aircraft_number) == 28, intruder_number);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, suppress) == 32, intruder_suppress);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, equipage) == 36, intruder_equipage);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, alt_reporting) == 40, intruder_alt_reporting);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, min_sl) == 44, intruder_min_sl);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_input, quantum_25ft) == 48, intruder_quantum);

TCAS_STATIC_ASSERT(sizeof(TCAS_LLA_intruder_input) == 44, lla_intruder_input_size);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, address) == 0, lla_intruder_address);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, latitude) == 4, lla_intruder_latitude);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, longitude) == 8, lla_intruder_longitude);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, alt) == 12, lla_intruder_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, alt_valid) == 16, lla_intruder_alt_valid);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, aircraft_number) == 20, lla_intruder_number);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, suppress) == 24, lla_intruder_suppress);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, equipage) == 28, lla_intruder_equipage);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, alt_reporting) == 32, lla_intruder_reporting);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, min_sl) == 36, lla_intruder_min_sl);
TCAS_STATIC_ASSERT(offsetof(TCAS_LLA_intruder_input, quantum_25ft) == 40, lla_intruder_quantum);

TCAS_STATIC_ASSERT(sizeof(TCAS_intruder_display) == 20, intruder_display_size);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_display, rel_alt) == 0, display_rel_alt);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_display, display_word) == 4, display_word);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_display, filled) == 8, display_filled);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_display, range_nm) == 12, display_range_nm);
TCAS_STATIC_ASSERT(offsetof(TCAS_intruder_display, bearing) == 16, display_bearing);

TCAS_STATIC_ASSERT(sizeof(TCAS_advisory) == 24, advisory_size);
TCAS_STATIC_ASSERT(offsetof(TCAS_advisory, code) == 0, advisory_code);
TCAS_STATIC_ASSERT(offsetof(TCAS_advisory, text) == 4, advisory_text);
TCAS_STATIC_ASSERT(offsetof(TCAS_advisory, vs_min) == 8, advisory_vs_min);
TCAS_STATIC_ASSERT(offsetof(TCAS_advisory, vs_max) == 12, advisory_vs_max);
TCAS_STATIC_ASSERT(offsetof(TCAS_advisory, vs_target) == 16, advisory_vs_target);
TCAS_STATIC_ASSERT(offsetof(TCAS_advisory, mode) == 20, advisory_mode);

TCAS_STATIC_ASSERT(sizeof(TCAS_display_state) == 24, display_state_size);
TCAS_STATIC_ASSERT(offsetof(TCAS_display_state, combined_control) == 0, state_combined);
TCAS_STATIC_ASSERT(offsetof(TCAS_display_state, vertical_control) == 4, state_vertical);
TCAS_STATIC_ASSERT(offsetof(TCAS_display_state, up_sense) == 8, state_up_sense);
TCAS_STATIC_ASSERT(offsetof(TCAS_display_state, down_sense) == 12, state_down_sense);
TCAS_STATIC_ASSERT(offsetof(TCAS_display_state, crossing) == 16, state_crossing);
TCAS_STATIC_ASSERT(offsetof(TCAS_display_state, target_rate_fpm) == 20, state_target_rate);
#endif

#endif /* TRAFFICLOGIC_TCAS_H */
