// Encounter files of the library's stand-in host: one own state and the intruder reports
// per one-second cycle, as keyword lines with key=value fields in the records' own terms.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "trafficlogic/tcas.h"

namespace tcashost {

enum class RecordKind { Own, GeodeticOwn, Intruder, GeodeticIntruder };

// One key=value field, checked against its record when the file is read.
struct Field {
  std::string key;
  double value;
};

// An own state or intruder report: applied over the record's defaults when it runs.
struct Report {
  RecordKind kind;
  std::vector<Field> fields;
  int line;
};

struct Cycle {
  double t = 0;                   // host time of the cycle, s (the state report's T)
  bool reset = false;             // TCAS_reset before the cycle
  std::vector<Report> own;        // at most one
  std::vector<Report> intruders;  // in file order
  int line = 0;
};

struct Encounter {
  int flags = 0;  // TCAS_new flags
  std::vector<Cycle> cycles;
};

// Reads an encounter; on a fault returns false with "line N: what" in error.
bool parse_encounter(const std::string& text, Encounter& encounter, std::string& error);

// Writes a report's fields over a record (the record's defaults already stored).
void apply(const Report& report, TCAS_own_input& own);
void apply(const Report& report, TCAS_LLA_own_input& own);
void apply(const Report& report, TCAS_intruder_input& intruder);
void apply(const Report& report, TCAS_LLA_intruder_input& intruder);

}  // namespace tcashost
