// The C interface: record layouts, the DLL's export table, a run through the real loader,
// the set-defaults exports, and NULL arguments to every export.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "tcas_hook.h"

// Checks the C interface against fixed offsets, names and values written out by hand. A Dll object
// keeps the library loaded for one test and turns export names into typed function pointers; tests
// that use it check the module handle before they fetch anything. The loader run feeds one own
// record and one intruder through three cycles, then judges the result from the text file the
// report leaves. The set-defaults test rests on two templates, one that prepares and defaults a
// record and one that compares it word by word. The NULL test calls the linked functions directly
// and compares raw bytes with a snapshot taken once.
extern "C" int tcas_header_from_c(void);

namespace tcas {
namespace {

// The DLL as the build placed it; a Unix path is reached through wine's Z: drive.
std::string dll_path() {
  std::string path = TRAFFICLOGIC_DLL_PATH;
  // The empty test must come first, as it guards path[0]. A path with no leading slash is returned
  // unchanged; "/build/x.dll" becomes "Z:\build\x.dll". The separators are turned because
  // LoadLibrary expects backslashes in a path.
  if (!path.empty() && path[0] == '/') {
    for (char& c : path)
      if (c == '/') c = '\\';
    path = "Z:" + path;
  }
  return path;
}

// Owns one load of the library for its lifetime. Pointers taken from get() must not be called, nor
// strings inside the module read, after the object is gone.
class Dll {
 public:
  // The temporary string lives until LoadLibraryA has returned, so c_str() stays valid for the
  // call. A failed load leaves module_ null, which the tests report through module().
  Dll() : module_(LoadLibraryA(dll_path().c_str())) {}
  ~Dll() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  HMODULE module() const { return module_; }
  template <class Fn>
  Fn get(const char* name) const {
    // GetProcAddress returns a generic function pointer; going through void* avoids the compiler
    // warning about casting between unlike function types. A name that is not exported gives a
    // null Fn.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

TEST(Interface, RecordLayout) {
  struct Row {
    const char* why;
    std::size_t actual, expected;
  };
// A macro because a field name can't be passed to a function. The # operator builds the label, so
// FIELD(TCAS_own_input, alt, 0) yields the text "TCAS_own_input.alt", the compiler's offset and
// the expected 0.
#define FIELD(record, field, offset) \
  { #record "." #field, offsetof(record, field), offset }
  // The numbers hold for a 32-bit build: in TCAS_advisory the text pointer sits at 4 and vs_min at
  // 8, so a pointer takes 4 bytes. The LLA own record keeps the plain record's 64 bytes and adds
  // three words, 64 + 3 * 4 = 76. A field added, moved or resized in the header must be matched
  // here by hand.
  const Row rows[] = {
      {"TCAS_own_input size", sizeof(TCAS_own_input), 64},
      FIELD(TCAS_own_input, alt, 0),
      FIELD(TCAS_own_input, radio_alt, 4),
      FIELD(TCAS_own_input, radio_alt_valid, 8),
      FIELD(TCAS_own_input, ground_elev, 12),
      FIELD(TCAS_own_input, ground_elev_valid, 16),
      FIELD(TCAS_own_input, alerter_valid, 20),
      FIELD(TCAS_own_input, alerter_selected_alt, 24),
      FIELD(TCAS_own_input, alerter_limit_alt, 28),
      FIELD(TCAS_own_input, mode_selector, 32),
      FIELD(TCAS_own_input, operational, 36),
      FIELD(TCAS_own_input, display_permitted, 40),
      FIELD(TCAS_own_input, climb_inhibit, 44),
      FIELD(TCAS_own_input, increase_climb_inhibit, 48),
      FIELD(TCAS_own_input, fine_alt_source, 52),
      FIELD(TCAS_own_input, own_address, 56),
      FIELD(TCAS_own_input, counter_reset, 60),
      {"TCAS_LLA_own_input size", sizeof(TCAS_LLA_own_input), 76},
      FIELD(TCAS_LLA_own_input, alt, 0),
      FIELD(TCAS_LLA_own_input, radio_alt_valid, 8),
      FIELD(TCAS_LLA_own_input, alerter_selected_alt, 24),
      FIELD(TCAS_LLA_own_input, own_address, 56),
      FIELD(TCAS_LLA_own_input, counter_reset, 60),
      FIELD(TCAS_LLA_own_input, latitude, 64),
      FIELD(TCAS_LLA_own_input, longitude, 68),
      FIELD(TCAS_LLA_own_input, heading, 72),
      {"TCAS_intruder_input size", sizeof(TCAS_intruder_input), 52},
      FIELD(TCAS_intruder_input, address, 0),
      FIELD(TCAS_intruder_input, range, 4),
      FIELD(TCAS_intruder_input, alt, 8),
      FIELD(TCAS_intruder_input, bearing, 12),
      FIELD(TCAS_intruder_input, range_valid, 16),
      FIELD(TCAS_intruder_input, alt_valid, 20),
      FIELD(TCAS_intruder_input, bearing_valid, 24),
      FIELD(TCAS_intruder_input, aircraft_number, 28),
      FIELD(TCAS_intruder_input, suppress, 32),
      FIELD(TCAS_intruder_input, equipage, 36),
      FIELD(TCAS_intruder_input, alt_reporting, 40),
      FIELD(TCAS_intruder_input, min_sl, 44),
      FIELD(TCAS_intruder_input, quantum_25ft, 48),
      {"TCAS_LLA_intruder_input size", sizeof(TCAS_LLA_intruder_input), 44},
      FIELD(TCAS_LLA_intruder_input, address, 0),
      FIELD(TCAS_LLA_intruder_input, latitude, 4),
      FIELD(TCAS_LLA_intruder_input, longitude, 8),
      FIELD(TCAS_LLA_intruder_input, alt, 12),
      FIELD(TCAS_LLA_intruder_input, alt_valid, 16),
      FIELD(TCAS_LLA_intruder_input, aircraft_number, 20),
      FIELD(TCAS_LLA_intruder_input, suppress, 24),
      FIELD(TCAS_LLA_intruder_input, equipage, 28),
      FIELD(TCAS_LLA_intruder_input, alt_reporting, 32),
      FIELD(TCAS_LLA_intruder_input, min_sl, 36),
      FIELD(TCAS_LLA_intruder_input, quantum_25ft, 40),
      {"TCAS_intruder_display size", sizeof(TCAS_intruder_display), 20},
      FIELD(TCAS_intruder_display, rel_alt, 0),
      FIELD(TCAS_intruder_display, display_word, 4),
      FIELD(TCAS_intruder_display, filled, 8),
      {"three padding bytes behind filled", offsetof(TCAS_intruder_display, range_nm), 12},
      FIELD(TCAS_intruder_display, bearing, 16),
      {"filled is one byte", sizeof(TCAS_intruder_display::filled), 1},
      {"TCAS_advisory size", sizeof(TCAS_advisory), 24},
      FIELD(TCAS_advisory, code, 0),
      FIELD(TCAS_advisory, text, 4),
      FIELD(TCAS_advisory, vs_min, 8),
      FIELD(TCAS_advisory, vs_max, 12),
      FIELD(TCAS_advisory, vs_target, 16),
      FIELD(TCAS_advisory, mode, 20),
      {"TCAS_display_state size", sizeof(TCAS_display_state), 24},
      FIELD(TCAS_display_state, combined_control, 0),
      FIELD(TCAS_display_state, vertical_control, 4),
      FIELD(TCAS_display_state, up_sense, 8),
      FIELD(TCAS_display_state, down_sense, 12),
      FIELD(TCAS_display_state, crossing, 16),
      FIELD(TCAS_display_state, target_rate_fpm, 20),
  };
#undef FIELD
  for (const Row& row : rows) {
    // EXPECT_EQ lets the loop go on after a mismatch, so the trace is what tells which row failed.
    SCOPED_TRACE(row.why);
    EXPECT_EQ(row.actual, row.expected);
  }
  EXPECT_EQ(tcas_header_from_c(), 64 + 20 + 1000 + 1) << "the same layout seen from C";
}

// Walks the export directory of the loaded image instead of looking up known names, so that an
// extra or decorated name is found as well as a missing one.
TEST(Interface, DllExportsExactlyTheFifteenUndecoratedNames) {
  Dll dll;
  ASSERT_NE(dll.module(), nullptr) << dll_path();
  // The module handle is the address at which the image is mapped. Every address inside the
  // headers is relative to it, hence the repeated additions of base.
  const auto* base = reinterpret_cast<const unsigned char*>(dll.module());
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  // The 32-bit header type must match the DLL: the 64-bit optional header is laid out differently,
  // and the data directory would be read from the wrong place.
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // Zero means the image has no export directory. Going on would take the DOS header at base for
  // one, so the test stops here.
  ASSERT_NE(dir.VirtualAddress, 0u);
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  // Two steps of relative addresses: AddressOfNames leads to an array, and each element of that
  // array leads to a name.
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> found;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    found.emplace_back(reinterpret_cast<const char*>(base + names[i]));
  // Counts entries of the address table, which also holds functions exported by ordinal alone;
  // those would not show up in found.
  EXPECT_EQ(exports->NumberOfFunctions, 15u);
  // Kept in byte order, the order in which the export name table is sorted for the loader's
  // search, so found needs no sorting. Upper case comes before lower case, which puts the
  // TCAS_LLA_ names ahead of TCAS_delete. A new export must be inserted at its sorted place.
  const std::vector<std::string> expected = {
      "TCAS_LLA_set_defaults_intruder",
      "TCAS_LLA_set_defaults_own",
      "TCAS_LLA_update_intruder",
      "TCAS_LLA_update_own",
      "TCAS_delete",
      "TCAS_new",
      "TCAS_report_close",
      "TCAS_report_open",
      "TCAS_report_write",
      "TCAS_reset",
      "TCAS_run",
      "TCAS_set_defaults_intruder",
      "TCAS_set_defaults_own",
      "TCAS_update_intruder",
      "TCAS_update_own",
  };
  EXPECT_EQ(found, expected);
}

TEST(Interface, HostDrivesAnInstanceThroughTheLoader) {
  Dll dll;
  ASSERT_NE(dll.module(), nullptr);
  auto tcas_new = dll.get<TCAS_new_fn>("TCAS_new");
  auto set_own = dll.get<TCAS_set_defaults_own_fn>("TCAS_set_defaults_own");
  auto set_intruder = dll.get<TCAS_set_defaults_intruder_fn>("TCAS_set_defaults_intruder");
  auto update_own = dll.get<TCAS_update_own_fn>("TCAS_update_own");
  auto update_intruder = dll.get<TCAS_update_intruder_fn>("TCAS_update_intruder");
  auto run = dll.get<TCAS_run_fn>("TCAS_run");
  auto report_open = dll.get<TCAS_report_open_fn>("TCAS_report_open");
  auto report_write = dll.get<TCAS_report_write_fn>("TCAS_report_write");
  auto report_close = dll.get<TCAS_report_close_fn>("TCAS_report_close");
  auto reset = dll.get<TCAS_reset_fn>("TCAS_reset");
  auto tcas_delete = dll.get<TCAS_delete_fn>("TCAS_delete");
  // Stops before the first call if one name was not found, since calling through a null pointer
  // would crash the whole test program.
  ASSERT_TRUE(tcas_new && set_own && set_intruder && update_own && update_intruder && run &&
              report_open && report_write && report_close && reset && tcas_delete);

  TcasLogic* h = tcas_new(0);
  ASSERT_NE(h, nullptr);
  // Zeroed first because the defaults leave some fields alone, among them alt, radio_alt and
  // ground_elev; without the braces those would hold stack garbage.
  TCAS_own_input own{};
  set_own(&own);
  own.alt = 3000;
  own.radio_alt = 2900;
  own.mode_selector = 4;
  TCAS_intruder_input in{};
  // The defaults supply address 999 and aircraft number 0, which come back in the report as "03e7"
  // and "Other Aircraft 0".
  set_intruder(&in);
  in.range = 30000;
  in.alt = 3500;
  TCAS_intruder_display display{};
  TCAS_advisory adv{};
  TCAS_display_state state{};
  // The same records go in every cycle, so the track has no closure and no vertical rate: the
  // report shows rd and rzd as +0.
  for (int cycle = 0; cycle < 3; ++cycle) {
    update_own(h, &own);
    update_intruder(h, &in, &display);
    run(h, &adv, &state);
  }
  report_open(h, "through_loader.txt");
  // Written before the reset, so the file shows the state the three cycles built up.
  report_write(h, 3, 1);
  // Closed before the file is read back, so that buffered text has reached it.
  report_close(h);
  reset(h, &adv, &state);
  EXPECT_EQ(adv.mode, 1);
  // text is a pointer held in the record, so it is read while the instance and the DLL still
  // exist.
  EXPECT_STREQ(adv.text, "");
  tcas_delete(h);
  // The own state and the track the three cycles made: layer 2 above 2550 ft, level 4
  // with the radio at 2900 ft, the intruder 500 ft above at 30000 ft.
  const std::string report = hook::read_file("through_loader.txt");
  // rfind with position 0 can match only at the very start, which makes this a starts-with test.
  EXPECT_EQ(report.rfind("T = 3\nBroadcast Cycle = 8\nAlt Layer = 2\nEffective_SL = 4\n", 0), 0u) << report;
  EXPECT_NE(report.find("Mode_Selector = 4\nOwn_Air_Status = Air\nOwn_Alt_Radio = 2900\n"
                        "Own_Tracked_Alt = 3000\n"),
            std::string::npos)
      << report;
  // rz is own minus intruder altitude: 3000 - 3500 = -500.
  EXPECT_NE(report.find("Other Aircraft 0\n03e7 t=   3 r= 30000 rd=   +0 rz= -500 rzd= +0.0 "
                        "zint=3500 zdint= +0.0 zrint= 3500\n"),
            std::string::npos)
      << report;
  // The checks on the report are EXPECTs, so this line is reached and the file removed even when
  // they fail.
  DeleteFileA("through_loader.txt");
}

// Set-defaults on records full of 0xFF bytes: only the defaulted words change.
constexpr long long U = -1LL << 40;  // the word keeps its 0xFF bytes

// Treats the record as a row of 32-bit words, so the index in the list times 4 is the field's
// offset in the layout table.
template <class Record>
void expect_words(const Record& record, const std::vector<long long>& expected) {
  // Ties the list to the record: 16 entries for 64 bytes, 19 for 76, 13 for 52, 11 for 44. It also
  // keeps the loop from reading past the end.
  ASSERT_EQ(expected.size() * 4, sizeof(Record));
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("word at offset " + std::to_string(i * 4));
    std::int32_t word;
    std::memcpy(&word, bytes + i * 4, 4);
    // U lies outside the 32-bit range, so it can't be confused with a real expected value, not
    // even -1.
    if (expected[i] == U)
      EXPECT_EQ(static_cast<std::uint32_t>(word), 0xFFFFFFFFu);
    else
      EXPECT_EQ(word, expected[i]);
  }
}

// Record can't be deduced from the arguments and is named by the caller; Fn follows from the
// pointer passed.
template <class Record, class Fn>
Record filled_with_ff_and_defaulted(Fn set_defaults) {
  Record record;
  std::memset(&record, 0xFF, sizeof record);
  set_defaults(&record);
  return record;
}

TEST(Interface, SetDefaultsStoreOnlyTheDefaultedFields) {
  Dll dll;
  ASSERT_NE(dll.module(), nullptr);
  {
    SCOPED_TRACE("TCAS_set_defaults_own");
    // The untouched words are alt, radio_alt, ground_elev and the two alerter altitudes. The 1 at
    // index 2 is radio_alt_valid, and 920 at index 14 (offset 56) is own_address.
    expect_words(filled_with_ff_and_defaulted<TCAS_own_input>(
                     dll.get<TCAS_set_defaults_own_fn>("TCAS_set_defaults_own")),
                 {U, U, 1, U, 0, 0, U, U, 0, 1, 1, 0, 0, 1, 920, 0});
  }
  {
    SCOPED_TRACE("TCAS_LLA_set_defaults_own");
    // The first 16 words are those of the plain record; latitude, longitude and heading behind
    // them stay untouched.
    expect_words(filled_with_ff_and_defaulted<TCAS_LLA_own_input>(
                     dll.get<TCAS_LLA_set_defaults_own_fn>("TCAS_LLA_set_defaults_own")),
                 {U, U, 1, U, 0, 0, U, U, 0, 1, 1, 0, 0, 1, 920, 0, U, U, U});
  }
  {
    SCOPED_TRACE("TCAS_set_defaults_intruder");
    // Range, alt and bearing stay untouched while their three valid flags are set to 1.
    expect_words(filled_with_ff_and_defaulted<TCAS_intruder_input>(
                     dll.get<TCAS_set_defaults_intruder_fn>("TCAS_set_defaults_intruder")),
                 {999, U, U, U, 1, 1, 1, 0, 0, 3, 1, 0, 1});
  }
  {
    SCOPED_TRACE("TCAS_LLA_set_defaults_intruder");
    // This record has no flags for range or bearing, so a single 1, alt_valid, follows the
    // untouched latitude, longitude and alt.
    expect_words(filled_with_ff_and_defaulted<TCAS_LLA_intruder_input>(
                     dll.get<TCAS_LLA_set_defaults_intruder_fn>("TCAS_LLA_set_defaults_intruder")),
                 {999, U, U, U, 1, 0, 0, 3, 1, 0, 1});
  }
}

// NULL handles and NULL input records do nothing; the NULLs the interface allows keep
// their meaning. The calls go to the logic linked into this program, so that the
// instance's state can be compared before and after.
TEST(Interface, NullArgumentsDoNothing) {
  TcasLogic* h = TCAS_new(0);
  ASSERT_NE(h, nullptr);
  TCAS_own_input own{};
  TCAS_set_defaults_own(&own);
  own.alt = 5000;
  TCAS_update_own(h, &own);
  h->surveillance_enabled = h->tcas_operational = true;

  TCAS_advisory adv;
  TCAS_display_state state;
  TCAS_intruder_display display;
  // A non-zero pattern shows a record being cleared as well as one being filled. It also makes
  // adv.text a meaningless pointer, so the record may be compared as bytes but its text not read.
  std::memset(&adv, 0x5A, sizeof adv);
  std::memset(&state, 0x5A, sizeof state);
  std::memset(&display, 0x5A, sizeof display);
  const TCAS_advisory adv_before = adv;
  const TCAS_display_state state_before = state;
  const TCAS_intruder_display display_before = display;
  std::vector<unsigned char> before(sizeof(TcasState));
  // Taken after the last set-up write; a change to the instance between here and the loop would
  // fail every row. The cast picks the TcasState base, so members TcasLogic adds itself are not
  // compared.
  std::memcpy(before.data(), static_cast<TcasState*>(h), sizeof(TcasState));

  TCAS_intruder_input in{};
  TCAS_set_defaults_intruder(&in);
  // Zeroed is enough for the two LLA records, as they are passed only together with a null handle;
  // in gets its defaults because a real update uses it after the loop.
  TCAS_LLA_intruder_input lla_in{};
  TCAS_LLA_own_input lla_own{};

  struct Row {
    const char* why;
    // A plain function pointer, so the lambdas can't capture and everything they use comes in as
    // an argument. Their auto parameters take their types from this signature.
    void (*call)(TcasLogic*, TCAS_advisory*, TCAS_display_state*, TCAS_intruder_display*,
                 const TCAS_intruder_input*, const TCAS_LLA_intruder_input*,
                 const TCAS_LLA_own_input*);
  };
  const Row rows[] = {
      {"delete", [](TcasLogic*, auto, auto, auto, auto, auto, auto) { TCAS_delete(nullptr); }},
      {"reset", [](TcasLogic*, TCAS_advisory* a, TCAS_display_state* s, auto, auto, auto,
                   auto) { TCAS_reset(nullptr, a, s); }},
      {"set-defaults records",
       [](TcasLogic*, auto, auto, auto, auto, auto, auto) {
         TCAS_set_defaults_own(nullptr);
         TCAS_LLA_set_defaults_own(nullptr);
         TCAS_set_defaults_intruder(nullptr);
         TCAS_LLA_set_defaults_intruder(nullptr);
       }},
      {"own updates, no handle",
       [](TcasLogic*, auto, auto, auto, auto, auto, const TCAS_LLA_own_input* o) {
         // Static and local because the signature has no parameter for a plain own record.
         static const TCAS_own_input plain{};
         TCAS_update_own(nullptr, &plain);
         TCAS_LLA_update_own(nullptr, o);
       }},
      {"own updates, no record",
       [](TcasLogic* h, auto, auto, auto, auto, auto, auto) {
         // Here the handle is real, so the comparison of the instance's bytes is what shows that
         // the missing record changed nothing.
         TCAS_update_own(h, nullptr);
         TCAS_LLA_update_own(h, nullptr);
       }},
      {"intruder updates, no handle",
       [](TcasLogic*, auto, auto, TCAS_intruder_display* d, const TCAS_intruder_input* i,
          const TCAS_LLA_intruder_input* l, auto) {
         // The display passed is valid, so its 0x5A bytes show that nothing is written to it
         // without a handle.
         TCAS_update_intruder(nullptr, i, d);
         TCAS_LLA_update_intruder(nullptr, l, d);
       }},
      {"intruder updates, no record",
       [](TcasLogic* h, auto, auto, TCAS_intruder_display* d, auto, auto, auto) {
         TCAS_update_intruder(h, nullptr, d);
         TCAS_LLA_update_intruder(h, nullptr, d);
       }},
      {"run", [](TcasLogic*, TCAS_advisory* a, TCAS_display_state* s, auto, auto, auto,
                 auto) { TCAS_run(nullptr, a, s); }},
      {"report calls",
       [](TcasLogic*, auto, auto, auto, auto, auto, auto) {
         TCAS_report_open(nullptr, "null_handle.txt");
         TCAS_report_write(nullptr, 1, 1);
         TCAS_report_close(nullptr);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // All rows share one instance and one snapshot. A change made by one row also fails the rows
    // after it, so the first trace reported is the one to look at.
    row.call(h, &adv, &state, &display, &in, &lla_in, &lla_own);
    EXPECT_EQ(std::memcmp(&adv, &adv_before, sizeof adv), 0);
    EXPECT_EQ(std::memcmp(&state, &state_before, sizeof state), 0);
    EXPECT_EQ(std::memcmp(&display, &display_before, sizeof display), 0);
    EXPECT_EQ(std::memcmp(before.data(), static_cast<TcasState*>(h), sizeof(TcasState)), 0);
  }
  EXPECT_FALSE(hook::file_exists("null_handle.txt"));

  // The NULLs that mean something.
  TCAS_update_intruder(h, &in, nullptr);  // no display record
  // These calls change the instance, so they must stay behind the loop that compares it with the
  // snapshot.
  TCAS_run(h, nullptr, nullptr);          // the whole cycle, no records
  TCAS_reset(h, nullptr, nullptr);
  TCAS_report_open(h, nullptr);  // standard output
  EXPECT_EQ(h->report_target, stdout);
  TCAS_delete(h);
}

}  // namespace
}  // namespace tcas
