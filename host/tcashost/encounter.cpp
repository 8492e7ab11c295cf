// Parsing encounter files and applying their fields to the interface records.
#include "encounter.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>

namespace tcashost {

namespace {

// Used only to turn the degrees of a Degrees field into radians.
constexpr double kPi = 3.14159265358979323846;

// The type of a field steers two steps: to_number reads Integer tokens as whole numbers and the
// other types as reals, and apply_fields then converts the unit and picks the width stored. Values
// in a Report therefore stay in the units of the file.
enum class FieldType {
  Real,          // float field
  Integer,       // int32 field (decimal or 0x hex)
  Degrees,       // float field in radians, given in degrees
  HundredthsFt,  // int32 field in hundredths of a foot, given in feet
};

// Ties a key in the file to the place of its member in a record. The type must match the member,
// because apply_fields copies raw bytes to the offset and nothing else checks the width.
struct FieldFormat {
  const char* key;
  std::size_t offset;
  FieldType type;
};

// The fields both own records share, and both intruder records.
template <class Record>
constexpr std::array<FieldFormat, 16> own_fields() {
  // The offsets are worked out per record, since the same member may sit at a different place in
  // each. The array size must follow the list: too large a size leaves entries with a null key,
  // which find_field would compare against.
  return {{
      {"alt", offsetof(Record, alt), FieldType::Real},
      {"radio_alt", offsetof(Record, radio_alt), FieldType::Real},
      {"radio_alt_valid", offsetof(Record, radio_alt_valid), FieldType::Integer},
      {"ground_elev", offsetof(Record, ground_elev), FieldType::Real},
      {"ground_elev_valid", offsetof(Record, ground_elev_valid), FieldType::Integer},
      {"alerter_valid", offsetof(Record, alerter_valid), FieldType::Integer},
      {"alerter_selected_alt", offsetof(Record, alerter_selected_alt), FieldType::HundredthsFt},
      {"alerter_limit_alt", offsetof(Record, alerter_limit_alt), FieldType::Real},
      {"mode_selector", offsetof(Record, mode_selector), FieldType::Integer},
      {"operational", offsetof(Record, operational), FieldType::Integer},
      {"display_permitted", offsetof(Record, display_permitted), FieldType::Integer},
      {"climb_inhibit", offsetof(Record, climb_inhibit), FieldType::Integer},
      {"increase_climb_inhibit", offsetof(Record, increase_climb_inhibit), FieldType::Integer},
      {"fine_alt_source", offsetof(Record, fine_alt_source), FieldType::Integer},
      {"own_address", offsetof(Record, own_address), FieldType::Integer},
      {"counter_reset", offsetof(Record, counter_reset), FieldType::Integer},
  }};
}

// As with own_fields, one list serves both records and the size has to match the number of rows.
template <class Record>
constexpr std::array<FieldFormat, 9> intruder_fields() {
  return {{
      {"address", offsetof(Record, address), FieldType::Integer},
      {"alt", offsetof(Record, alt), FieldType::Real},
      {"alt_valid", offsetof(Record, alt_valid), FieldType::Integer},
      {"aircraft_number", offsetof(Record, aircraft_number), FieldType::Integer},
      {"suppress", offsetof(Record, suppress), FieldType::Integer},
      {"equipage", offsetof(Record, equipage), FieldType::Integer},
      {"alt_reporting", offsetof(Record, alt_reporting), FieldType::Integer},
      {"min_sl", offsetof(Record, min_sl), FieldType::Integer},
      {"quantum_25ft", offsetof(Record, quantum_25ft), FieldType::Integer},
  }};
}

constexpr auto kOwnFields = own_fields<TCAS_own_input>();
constexpr auto kGeodeticOwnFields = own_fields<TCAS_LLA_own_input>();
// The heading is stored as the file gives it, while the bearing of the range form is converted to
// radians.
constexpr FieldFormat kGeodeticOwnExtra[] = {
    {"latitude", offsetof(TCAS_LLA_own_input, latitude), FieldType::Real},
    {"longitude", offsetof(TCAS_LLA_own_input, longitude), FieldType::Real},
    {"heading", offsetof(TCAS_LLA_own_input, heading), FieldType::Real},
};
constexpr auto kIntruderFields = intruder_fields<TCAS_intruder_input>();
constexpr FieldFormat kIntruderExtra[] = {
    {"range", offsetof(TCAS_intruder_input, range), FieldType::Real},
    {"bearing", offsetof(TCAS_intruder_input, bearing), FieldType::Degrees},
    {"range_valid", offsetof(TCAS_intruder_input, range_valid), FieldType::Integer},
    {"bearing_valid", offsetof(TCAS_intruder_input, bearing_valid), FieldType::Integer},
};
constexpr auto kGeodeticIntruderFields = intruder_fields<TCAS_LLA_intruder_input>();
constexpr FieldFormat kGeodeticIntruderExtra[] = {
    {"latitude", offsetof(TCAS_LLA_intruder_input, latitude), FieldType::Real},
    {"longitude", offsetof(TCAS_LLA_intruder_input, longitude), FieldType::Real},
};

// find_field searches common and extra as one list. The spans only refer to the constant tables
// above, so those must have static lifetime.
struct RecordFormat {
  const char* keyword;
  RecordKind kind;
  std::span<const FieldFormat> common;
  std::span<const FieldFormat> extra;
};

// One row for each RecordKind; parse_encounter finds a row by keyword and format_of by kind. A new
// kind needs a row here, or format_of would hand out the offsets of the first row.
const RecordFormat kRecords[] = {
    {"own", RecordKind::Own, kOwnFields, {}},
    {"lla_own", RecordKind::GeodeticOwn, kGeodeticOwnFields, kGeodeticOwnExtra},
    {"intruder", RecordKind::Intruder, kIntruderFields, kIntruderExtra},
    {"lla_intruder", RecordKind::GeodeticIntruder, kGeodeticIntruderFields, kGeodeticIntruderExtra},
};

const RecordFormat& format_of(RecordKind kind) {
  for (const RecordFormat& format : kRecords)
    if (format.kind == kind) return format;
  // Each kind has a row above, so this return only serves a value outside the enum.
  return kRecords[0];
}

// Returns null for a key the record lacks, which is how parse_encounter refuses misplaced fields,
// such as a latitude on an "own" line. The pointer leads into the constant tables and stays valid.
const FieldFormat* find_field(const RecordFormat& format, const std::string& key) {
  for (const auto& fields : {format.common, format.extra})
    for (const FieldFormat& field : fields)
      if (key == field.key) return &field;
  return nullptr;
}

// A whole token as a number: decimal or 0x hex integers, or a real.
bool to_number(const std::string& text, FieldType type, double& value) {
  // Without this check "alt=" would pass as 0: the conversion would stop at once on the
  // terminator, which looks like a fully read token.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  if (type == FieldType::Integer) {
    // Base 0 takes the base from the prefix: 0x1F is 31, and a leading zero means octal, so 010 is
    // 8.
    long long v = std::strtoll(text.c_str(), &end, 0);
    // Signed and unsigned 32-bit values both pass, so an address or a bit mask may be written as
    // 0xFFFFFFFF or as -1. Trailing characters, as in "12x", leave end short of the terminator.
    if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > UINT32_MAX) return false;
    // A double holds any 32-bit integer exactly, so nothing is lost on the way to apply_fields.
    value = static_cast<double>(v);
    return true;
  }
  value = std::strtod(text.c_str(), &end);
  return *end == '\0';  // nan and inf are allowed: the library must cope with them
}

// The offsets come from report.kind and the bytes from Record, so the two must name the same
// record; a mismatch would write to the wrong places. Fields go in file order, so the last of a
// repeated key wins, and members not named keep the value they had.
template <class Record>
void apply_fields(const Report& report, Record& record) {
  const RecordFormat& format = format_of(report.kind);
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  for (const Field& field : report.fields) {
    const FieldFormat* f = find_field(format, field.key);
    if (f == nullptr) continue;  // rejected when read
    switch (f->type) {
      case FieldType::Real: {
        float v = static_cast<float>(field.value);
        std::memcpy(bytes + f->offset, &v, sizeof v);
        break;
      }
      case FieldType::Degrees: {
        // 90 degrees is stored as about 1.5708.
        float v = static_cast<float>(field.value * kPi / 180.0);
        std::memcpy(bytes + f->offset, &v, sizeof v);
        break;
      }
      case FieldType::Integer: {
        // Going through uint32 folds both spellings into the same bits: 4294967295 and -1 each end
        // up as -1.
        auto v = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<long long>(field.value)));
        std::memcpy(bytes + f->offset, &v, sizeof v);
        break;
      }
      case FieldType::HundredthsFt: {
        // Rounding matters because decimal feet are seldom exact in binary: 0.29 * 100 comes out
        // just under 29 and a plain cast would store 28. 10000 ft is stored as 1000000.
        double hundredths = std::round(field.value * 100.0);
        // The test is written as a negation so that NaN, which fails both comparisons, also
        // becomes 0. So does a value beyond about 21.4 million feet, where the cast would be
        // undefined.
        if (!(hundredths >= INT32_MIN && hundredths <= INT32_MAX)) hundredths = 0;
        auto v = static_cast<std::int32_t>(hundredths);
        std::memcpy(bytes + f->offset, &v, sizeof v);
        break;
      }
    }
  }
}

// The mark counts anywhere in the line, even inside a value: "alt=5000#x" is read as "alt=5000". A
// line with only a comment becomes empty and is skipped by the caller.
std::string strip_comment(const std::string& line) {
  std::size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

}  // namespace

// Reads line by line and stops at the first fault. The result is built in place, so after a false
// return it may hold the cycles read so far and should not be run.
bool parse_encounter(const std::string& text, Encounter& encounter, std::string& error) {
  encounter = Encounter{};
  std::istringstream lines(text);
  std::string raw;
  int line_no = 0;
  bool pending_reset = false;
  // Holds line_no by reference, so the message names the line being read at the time of the call.
  // It returns false so that callers can report and leave in one statement.
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line_no) + ": " + what;
    return false;
  };
  while (std::getline(lines, raw)) {
    // Counted before blank lines are skipped, so that the numbers in messages match the file.
    ++line_no;
    std::istringstream words(strip_comment(raw));
    std::string keyword;
    if (!(words >> keyword)) continue;
    const RecordFormat* format = nullptr;
    for (const RecordFormat& candidate : kRecords)
      if (keyword == candidate.keyword) format = &candidate;
    // format stays null for these three keywords. Their blocks below each end in a return or
    // continue, so the code after them can use format without a check.
    if (format == nullptr && keyword != "tcas" && keyword != "reset" && keyword != "cycle")
      return fail("unknown keyword '" + keyword + "'");
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string word;
    while (words >> word) {
      // Split at the first '=', so "a=b=c" gives the key "a" and the value "b=c". An empty value
      // gets through here and is refused by to_number.
      std::size_t eq = word.find('=');
      if (eq == std::string::npos || eq == 0) return fail("expected key=value, got '" + word + "'");
      pairs.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }

    if (keyword == "tcas") {
      if (!encounter.cycles.empty()) return fail("'tcas' must come before the first cycle");
      for (const auto& [key, value] : pairs) {
        double flags = 0;
        if (key != "flags" || !to_number(value, FieldType::Integer, flags))
          return fail("'tcas' takes flags=<integer>");
        encounter.flags = static_cast<int>(static_cast<long long>(flags));
      }
      continue;
    }
    if (keyword == "reset") {
      if (!pairs.empty()) return fail("'reset' takes no fields");
      // Kept until the next cycle line takes it; several resets in a row count as one.
      pending_reset = true;
      continue;
    }
    if (keyword == "cycle") {
      Cycle cycle;
      cycle.line = line_no;
      cycle.reset = pending_reset;
      pending_reset = false;
      // The default time is one second after the previous cycle: after "cycle t=10" a bare "cycle"
      // runs at 11. The first one starts at 0.
      cycle.t = encounter.cycles.empty() ? 0 : encounter.cycles.back().t + 1;
      for (const auto& [key, value] : pairs) {
        // to_number lets nan and inf through for real fields, so a cycle time needs its own finite
        // check.
        if (key != "t" || !to_number(value, FieldType::Real, cycle.t) || !std::isfinite(cycle.t))
          return fail("'cycle' takes t=<seconds>");
      }
      encounter.cycles.push_back(cycle);
      continue;
    }

    if (encounter.cycles.empty()) return fail("'" + keyword + "' before the first 'cycle'");
    Report report{format->kind, {}, line_no};
    for (const auto& [key, value] : pairs) {
      // Looked up before the value is converted, because the type of the field decides how the
      // token is read.
      const FieldFormat* field = find_field(*format, key);
      if (field == nullptr) return fail("'" + keyword + "' has no field '" + key + "'");
      double number = 0;
      if (!to_number(value, field->type, number))
        return fail("bad value '" + value + "' for '" + key + "'");
      report.fields.push_back({key, number});
    }
    Cycle& cycle = encounter.cycles.back();
    const bool own = format->kind == RecordKind::Own || format->kind == RecordKind::GeodeticOwn;
    if (own) {
      if (!cycle.own.empty()) return fail("a cycle has one own state");
      // Own and intruder reports are kept in separate lists, which lose their order relative to
      // each other. The file must therefore already be in the order in which run_cycle sends them.
      if (!cycle.intruders.empty()) return fail("the own state comes before the intruders");
      cycle.own.push_back(report);
    } else {
      cycle.intruders.push_back(report);
    }
  }
  // The loop has ended, so the message names the last line of the file.
  if (pending_reset) return fail("'reset' must be followed by a cycle");
  if (encounter.cycles.empty()) {
    error = "no cycles";
    return false;
  }
  return true;
}

// The caller picks the overload to suit report.kind, as run_cycle does, and stores the defaults
// first, because only the members named in the file are written.
void apply(const Report& report, TCAS_own_input& own) {
  apply_fields(report, own);
}
void apply(const Report& report, TCAS_LLA_own_input& own) {
  apply_fields(report, own);
}
void apply(const Report& report, TCAS_intruder_input& intruder) {
  apply_fields(report, intruder);
}
void apply(const Report& report, TCAS_LLA_intruder_input& intruder) {
  apply_fields(report, intruder);
}

}  // namespace tcashost
