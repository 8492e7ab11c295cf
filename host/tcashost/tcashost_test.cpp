// The encounter format, the straight-line generator, and the program run end to end
// against the DLL where the build puts them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "encounter.h"
#include "generate.h"

namespace tcashost {
namespace {

// Ranges and miss distances go into the generator in nautical miles and come out of sample() in
// feet, so 5 NM is compared as 30380.58 ft.
constexpr double kFeetPerNm = 6076.1157;

// Rewrites a Unix path for Windows calls: /b/x.exe becomes Z:\b\x.exe. A path that does not start
// with a slash, or an empty one, comes back unchanged, so a path already in Windows form can be
// passed too.
std::string windows_path(std::string path) {
  if (!path.empty() && path[0] == '/') {
    for (char& c : path)
      if (c == '/') c = '\\';
    path = "Z:" + path;
  }
  return path;
}

// Runs tcashost with the arguments; returns its exit code, stdout and stderr.
struct Result {
  // Kept when the process cannot be created. It equals none of the exit codes the tests expect (0
  // to 3), so a failed launch fails the test.
  DWORD exit_code = 0xFFFFFFFF;
  std::string out, err;
};

// Sends the program's output to two files in the current directory, so nothing has to drain a pipe
// while it runs. Each call overwrites the same two names; the text is therefore copied into the
// result before returning, and two calls must not overlap in one directory.
Result run_host(const std::string& args) {
  Result result;
  // The TRUE makes both file handles inheritable. Together with the TRUE passed to CreateProcessA,
  // it lets the child write through the handles named in startup.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  char out_name[] = "host_stdout.txt";
  char err_name[] = "host_stderr.txt";
  HANDLE out = CreateFileA(out_name, GENERIC_WRITE | GENERIC_READ, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE err = CreateFileA(err_name, GENERIC_WRITE | GENERIC_READ, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // The program path is quoted here because it may hold spaces, but args is appended as it stands,
  // so callers put their own quotes round paths. CreateProcessA takes a writable buffer, hence a
  // named string and data().
  std::string command = "\"" + windows_path(TCASHOST_EXE_PATH) + "\" " + args;
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    // Waits at most 60 seconds. A program still running then reads as STILL_ACTIVE (259), which
    // matches no expected exit code.
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &result.exit_code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  // Both must close whether or not the launch worked: they were opened with read sharing only, so
  // one left open would make the next call's opening of the same file for writing fail.
  CloseHandle(out);
  CloseHandle(err);
  // Opens in text mode, so a carriage return and line feed arrive as one \n and the searches below
  // can use plain \n. A file that cannot be opened gives an empty string.
  auto slurp = [](const char* name) {
    std::string text;
    if (std::FILE* f = std::fopen(name, "r")) {
      char buffer[4096];
      std::size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
      std::fclose(f);
    }
    return text;
  };
  result.out = slurp(out_name);
  result.err = slurp(err_name);
  return result;
}

// Resumes one character past each match, so overlapping matches count: "aa" is found twice in
// "aaa".
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The encounter format

TEST(EncounterFormat, MalformedFilesNameTheLine) {
  struct Row {
    const char* why;
    const char* text;
    const char* error;
  };
  const Row rows[] = {
      {"no cycles at all", "# nothing\n", "no cycles"},
      {"unknown keyword", "cycle\nown alt=1\nfly high\n", "line 3: unknown keyword 'fly'"},
      {"a field the record lacks", "cycle\nintruder heading=3\n",
       "line 2: 'intruder' has no field 'heading'"},
      {"not a number", "cycle\nown alt=high\n", "line 2: bad value 'high' for 'alt'"},
      {"an integer field with a fraction", "cycle\nintruder address=1.5\n",
       "line 2: bad value '1.5' for 'address'"},
      {"no key", "cycle\nown =5\n", "line 2: expected key=value, got '=5'"},
      {"a report before the first cycle", "own alt=1\n", "line 1: 'own' before the first 'cycle'"},
      {"two own states", "cycle\nown alt=1\nown alt=2\n", "line 3: a cycle has one own state"},
      {"own after the intruders", "cycle\nintruder range=1\nown alt=2\n",
       "line 3: the own state comes before the intruders"},
      {"creation flags after a cycle", "cycle\ntcas flags=1\n",
       "line 2: 'tcas' must come before the first cycle"},
      {"a reset at the end", "cycle\nreset\n", "line 2: 'reset' must be followed by a cycle"},
  };
  // Each row parses into a new Encounter and error string, so nothing left by one failure can
  // satisfy or spoil the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Encounter encounter;
    std::string error;
    EXPECT_FALSE(parse_encounter(row.text, encounter, error));
    EXPECT_EQ(error, row.error);
  }
}

TEST(EncounterFormat, FieldsLandInTheRecordsInTheirUnits) {
  // One text covers both record forms, a trailing comment, a hexadecimal address, a cycle without
  // a time, and a reset, which stands before the cycle it applies to.
  const char* text =
      "tcas flags=3   # process mode and the level-2 hold\n"
      "cycle t=40\n"
      "own alt=2500.5 alerter_valid=1 alerter_selected_alt=2000.25 mode_selector=3\n"
      "intruder address=0x4AC0F1 range=9000 bearing=90 alt=nan aircraft_number=7\n"
      "lla_intruder address=12 latitude=51.5 longitude=-0.25\n"
      "reset\n"
      "cycle\n"
      "lla_own latitude=1 longitude=2 heading=270 alt=100\n";
  Encounter encounter;
  std::string error;
  ASSERT_TRUE(parse_encounter(text, encounter, error)) << error;
  EXPECT_EQ(encounter.flags, 3);
  // Asserted rather than expected because both cycles are indexed below; a shorter list would be
  // read past its end.
  ASSERT_EQ(encounter.cycles.size(), 2u);
  const Cycle& first = encounter.cycles[0];
  EXPECT_EQ(first.t, 40);
  EXPECT_FALSE(first.reset);
  EXPECT_EQ(encounter.cycles[1].t, 41) << "cycles without t follow one second apart";
  EXPECT_TRUE(encounter.cycles[1].reset);

  TCAS_own_input own{};
  own.radio_alt_valid = 1;  // a default, kept where the file says nothing
  apply(first.own.at(0), own);
  // 2500.5 has an exact binary form, so equality holds without a tolerance. The selected altitude
  // is scaled by 100: 2000.25 ft becomes 200025.
  EXPECT_EQ(own.alt, 2500.5f);
  EXPECT_EQ(own.alerter_selected_alt, 200025) << "feet in the file, hundredths in the record";
  EXPECT_EQ(own.mode_selector, 3);
  EXPECT_EQ(own.radio_alt_valid, 1);

  ASSERT_EQ(first.intruders.size(), 2u);
  TCAS_intruder_input in{};
  apply(first.intruders[0], in);
  EXPECT_EQ(in.address, 0x4AC0F1);
  // 90 degrees is pi/2, which no float holds exactly, so this one is compared to within a few
  // units in the last place.
  EXPECT_FLOAT_EQ(in.bearing, 1.5707964f) << "degrees in the file, radians in the record";
  EXPECT_TRUE(std::isnan(in.alt)) << "bad values reach the library as they are";
  EXPECT_EQ(in.aircraft_number, 7);
  TCAS_LLA_intruder_input lla{};
  apply(first.intruders[1], lla);
  EXPECT_EQ(lla.latitude, 51.5f);
  EXPECT_EQ(lla.longitude, -0.25f);

  TCAS_LLA_own_input lla_own{};
  // at(0) throws if the cycle has no own state, which fails the test instead of reading nothing.
  // The geodetic heading stays in degrees, unlike the intruder bearing above, which is converted
  // to radians.
  apply(encounter.cycles[1].own.at(0), lla_own);
  EXPECT_EQ(lla_own.heading, 270.0f);
  EXPECT_EQ(lla_own.alt, 100.0f);
}

// The generator

TEST(StraightLine, GeometryPassesAtTheMissDistance) {
  // A descending own aircraft and a climbing intruder 400 ft below it, offset to pass half a mile
  // away, so the range, altitude and radio height results all change during the run.
  StraightLine line;
  line.range_nm = 5;
  line.bearing_deg = 60;
  line.closure_kt = 200;
  line.miss_nm = 0.5;
  line.own_alt_ft = 3000;
  line.own_rate_fpm = -600;
  line.alt_diff_ft = -400;
  line.intruder_rate_fpm = 300;
  const Sample start = sample(line, 0);
  EXPECT_NEAR(start.horizontal_ft, 5 * kFeetPerNm, 1e-6);
  EXPECT_NEAR(start.bearing_deg, 60, 1e-9);
  // The slant range joins the horizontal range and the altitude difference as the two sides of a
  // right triangle; the sign of the -400 ft drops out.
  EXPECT_NEAR(start.slant_ft, std::hypot(5 * kFeetPerNm, 400.0), 1e-6);
  double closest = 1e30;
  // At about 200 kt, or 338 ft/s, a 0.05 s step covers 17 ft. The nearest sample is then at most
  // 8.5 ft along the track from the closest point, which adds about 0.01 ft to a 3038 ft miss,
  // well inside the 1 ft allowed. Closest approach falls near 90 s, within the 200 s searched.
  for (double t = 0; t < 200; t += 0.05) closest = std::min(closest, sample(line, t).horizontal_ft);
  EXPECT_NEAR(closest, 0.5 * kFeetPerNm, 1.0);
  const Sample later = sample(line, 60);
  // After one minute own is at 3000 - 600 = 2400 ft, and the intruder at 3000 - 400 + 300 = 2900
  // ft.
  EXPECT_NEAR(later.own_alt_ft, 2400, 1e-9);
  EXPECT_NEAR(later.intruder_alt_ft, 2900, 1e-9);
  EXPECT_TRUE(later.radio_valid) << "below 2500 ft over ground at 0";
  EXPECT_FALSE(start.radio_valid);
}

TEST(StraightLine, WrittenFileReadsBack) {
  StraightLine line;
  line.cycles = 5;
  line.flags = 1;
  line.selected_alt_ft = 4000;
  Encounter encounter;
  std::string error;
  // Passes the generator's text straight to the parser, so the two must agree on keywords, units
  // and record order.
  ASSERT_TRUE(parse_encounter(generate_encounter(line), encounter, error)) << error;
  EXPECT_EQ(encounter.flags, 1);
  ASSERT_EQ(encounter.cycles.size(), 5u);
  TCAS_own_input own{};
  apply(encounter.cycles[4].own.at(0), own);
  // 4000 ft times 100: the generator writes feet and the conversion to hundredths happens once, on
  // the way into the record.
  EXPECT_EQ(own.alerter_selected_alt, 400000);
  TCAS_intruder_input in{};
  apply(encounter.cycles[4].intruders.at(0), in);
  EXPECT_EQ(in.address, 0xA00001);
  // The fifth cycle is compared with the sample at 4 s, as the cycles start at 0 and are one
  // second apart. The 0.06 ft leaves room for rounding in the written text and in the record.
  EXPECT_NEAR(in.range, sample(line, 4).slant_ft, 0.06);
}

TEST(StraightLine, GeodeticFormFliesTheOwnHeading) {
  StraightLine line;
  line.geodetic = 1;
  line.latitude_deg = 47.62;
  line.longitude_deg = -122.31;
  line.heading_deg = 163;
  line.ground_speed_kt = 140;
  line.range_nm = 5;
  line.bearing_deg = 60;
  line.cycles = 31;
  // Own moves 140 kt along 163; the intruder is where the relative geometry puts it. Both
  // in the local frame of the start point (east scaled by the start latitude's cosine).
  const double k = 3.14159265358979323846 / 180, R = 20888146;
  // About 0.674 at this latitude. Both helpers keep the start latitude's value for later points
  // too; taking each point's own latitude would shift the distances by more than the 1e-6 NM
  // allowed.
  const double east_scale = std::cos(line.latitude_deg * k);
  // One degree of latitude comes to k * R = 364567 ft, which is 60 NM.
  auto distance_nm = [&](double lat1, double lon1, double lat2, double lon2) {
    const double north = (lat2 - lat1) * k * R;
    const double east = (lon2 - lon1) * k * R * east_scale;
    return std::hypot(north, east) / kFeetPerNm;
  };
  // East goes first and north second, so the angle runs clockwise from north as a course does. The
  // result lies between -180 and 180 degrees.
  auto course_deg = [&](double lat1, double lon1, double lat2, double lon2) {
    return std::atan2((lon2 - lon1) * east_scale, lat2 - lat1) / k;
  };
  const Sample start = sample(line, 0), later = sample(line, 30);
  EXPECT_DOUBLE_EQ(start.own_lat, 47.62);
  EXPECT_DOUBLE_EQ(start.own_lon, -122.31);
  // 140 kt for 30 s is 1.1667 NM.
  EXPECT_NEAR(distance_nm(start.own_lat, start.own_lon, later.own_lat, later.own_lon),
              140.0 * 30 / 3600, 1e-6);
  EXPECT_NEAR(course_deg(start.own_lat, start.own_lon, later.own_lat, later.own_lon), 163, 1e-6);
  for (const Sample& s : {start, later}) {
    EXPECT_NEAR(distance_nm(s.own_lat, s.own_lon, s.intruder_lat, s.intruder_lon),
                s.horizontal_ft / kFeetPerNm, 1e-6);
    // The course can differ from heading plus bearing by a full turn. At the start 163 + 60 is
    // 223, while atan2 gives -137; the difference of -360 is brought back to 0 by the remainder.
    EXPECT_NEAR(std::remainder(course_deg(s.own_lat, s.own_lon, s.intruder_lat, s.intruder_lon) -
                                   163 - s.bearing_deg,
                               360),
                0, 1e-6)
        << "the relative bearing from the own heading";
  }
  Encounter encounter;
  std::string error;
  ASSERT_TRUE(parse_encounter(generate_encounter(line), encounter, error)) << error;
  // With 31 cycles a second apart from 0, the last one is at 30 s, the time of the later sample.
  const Cycle& last = encounter.cycles.back();
  // The kinds are settled before apply, since the records applied below are the geodetic ones.
  ASSERT_EQ(last.own.at(0).kind, RecordKind::GeodeticOwn);
  ASSERT_EQ(last.intruders.at(0).kind, RecordKind::GeodeticIntruder);
  TCAS_LLA_own_input own{};
  apply(last.own.at(0), own);
  // 1e-5 degree of latitude is about 3.6 ft, which allows for rounding on the way through the
  // file.
  EXPECT_NEAR(own.latitude, later.own_lat, 1e-5);
  EXPECT_EQ(own.heading, 163.0f);
  TCAS_LLA_intruder_input in{};
  apply(last.intruders.at(0), in);
  EXPECT_NEAR(in.longitude, later.intruder_lon, 1e-5);
  EXPECT_EQ(in.alt, static_cast<float>(later.intruder_alt_ft));
}

// End to end

TEST(Program, RunsTheMainScenarioCycleByCycle) {
  const std::string scenario = windows_path(TCASHOST_SCENARIO_PATH);
  Result result = run_host("run \"" + scenario + "\" --report");
  ASSERT_EQ(result.exit_code, 0u) << result.err;
  Encounter encounter;
  std::string error;
  // The scenario is read and parsed here as well, so the expected number of output lines follows
  // the file and not a number written in the test.
  std::string text;
  if (std::FILE* f = std::fopen(scenario.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  ASSERT_TRUE(parse_encounter(text, encounter, error)) << error;
  EXPECT_EQ(count(result.out, " code="), static_cast<int>(encounter.cycles.size()));
  EXPECT_EQ(count(result.out, "  aircraft 1 "), static_cast<int>(encounter.cycles.size()));
  // rfind with position 0 can match only at the very start, so this tests that the output begins
  // with the text.
  EXPECT_EQ(result.out.rfind("t=0 code=0 text=\"\" vs_min=-10000 vs_max=+10000", 0), 0u)
      << result.out.substr(0, 200);
  // The intruder's record is filled from the first cycle on: 1800 ft against 3000 ft.
  EXPECT_NE(result.out.find("\n  aircraft 1 address=4b1a2c filled=1 rel_alt=-1200 "),
            std::string::npos)
      << result.out.substr(0, 400);
  EXPECT_EQ(count(result.out, "filled=1"), static_cast<int>(encounter.cycles.size()));
  // The crossing intruder becomes a threat (resolution advisory class 3) as the airliner
  // descends toward it, and its RA is a corrective climb.
  const std::size_t ra = result.out.find("\nt=75 code=");
  ASSERT_NE(ra, std::string::npos);
  // The first match in the whole output equals the first match from t=75 only if there is none
  // earlier.
  EXPECT_EQ(result.out.find("display_word=0030"), result.out.find("display_word=0030", ra))
      << "first shown at t=75";
  EXPECT_NE(result.out.find("Intruder_Status = RA\n"), std::string::npos);
  EXPECT_NE(result.out.find("Sense = Climb\nStrength = Nom_1500\n"), std::string::npos);
  EXPECT_NE(result.out.find("Range_Test = Fail\n"), std::string::npos) << "held once it passes";
  EXPECT_NE(result.out.find("display_word=0020", ra), std::string::npos) << "then a TA";
  // The aurals: TRAFFIC, the climb, its increase and its reversal as the airliner keeps
  // descending, and clear of conflict.
  for (const char* line : {"\nt=58 code=14 text=\"TRAFFIC\" vs_min=-10000 vs_max=+10000 ",
                           "\nt=75 code=1 text=\"CLIMB\" vs_min=+1500 vs_max=+10000 ",
                           "\nt=84 code=8 text=\"INCREASE CLIMB\" vs_min=+2500 ",
                           "\nt=90 code=7 text=\"DESCEND NOW\" vs_min=-10000 vs_max=-1500 ",
                           "\nt=95 code=13 text=\"CLEAR OF CONFLICT\" "})
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
  // Five cycles carry an aural, so the rest must print code 0. A repeated or additional call would
  // lower this count even with the five lines above present.
  EXPECT_EQ(count(result.out, " code=0 "), static_cast<int>(encounter.cycles.size()) - 5)
      << "no other aural";
}

TEST(Program, TimelineOfTheCanonicalHeadOnEncounter) {
  // Level 3 (radio altitude 2000 ft), closing at 360 kt = 607.6 ft/s from 6 NM, the
  // intruder 200 ft above. The TA begins when (r - DMOD_TA^2 / r) / 607.6 < 25 s, r below
  // 15450 ft: t=35. The RA when (r - DMOD^2 / r) / 607.6 < 15 s, r below 9273 ft: t=45, a
  // corrective descend. Closest approach at t=60; clear of conflict once the RA, held a
  // cycle after the range test fails, ends.
  const std::string scenario = windows_path(TCASHOST_HEADON_PATH);
  Result result = run_host("run \"" + scenario + "\" --timeline");
  ASSERT_EQ(result.exit_code, 0u) << result.err;
  const std::string hear = "hear ";
  std::vector<std::string> heard;
  for (std::size_t at = result.out.find(hear); at != std::string::npos;
       at = result.out.find(hear, at + 1)) {
    // For a match on the first line rfind returns npos, and npos + 1 wraps to 0, the start of the
    // text. If the last line has no newline, the oversized length is cut to what is left.
    const std::size_t start = result.out.rfind('\n', at) + 1;
    heard.push_back(result.out.substr(start, result.out.find('\n', at) - start));
  }
  ASSERT_EQ(heard.size(), 3u) << result.out;
  EXPECT_EQ(heard[0], "t=35  hear \"TRAFFIC\" (code 14)");
  EXPECT_EQ(heard[1],
            "t=45  hear \"DESCEND\" (code 2): vertical speed -10000 to -1500 fpm, target -1500 "
            "fpm");
  // The prefix leaves the exact second open within the sixties.
  EXPECT_EQ(heard[2].rfind("t=6", 0), 0u) << heard[2];
  EXPECT_NE(heard[2].find("  hear \"CLEAR OF CONFLICT\" (code 13)"), std::string::npos);
  // stoi starts after "t=" and stops at the space, so "t=61  hear" gives 61. Demanding more than
  // 60 also rules out t=6, which the prefix check would let through.
  EXPECT_GT(std::stoi(heard[2].substr(2)), 60) << "after closest approach";
  // 360 kt is 0.1 NM per second, so from 6 NM the range is 2.5 NM at 35 s and 1.5 NM at 45 s.
  EXPECT_NE(result.out.find("t=35  see aircraft 1 as a traffic advisory, 2.5 NM, +200 ft\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("t=45  see aircraft 1 as a resolution advisory, 1.5 NM, +200 ft\n"),
            std::string::npos);
  // The timeline writes its codes as "(code 14)", so an equals sign can come only from the lines
  // printed per cycle.
  EXPECT_EQ(result.out.find("code="), std::string::npos) << "only the timeline";
}

// The same encounter in geodetic form gives the same advisories, and the display records
// carry the great-circle range and bearing; smoothed (flags 1) the RA comes in the same cycles.
TEST(Program, RunsTheGeodeticFormOfTheMainScenario) {
  const std::string scenario = windows_path(TCASHOST_LLA_SCENARIO_PATH);
  std::string text;
  if (std::FILE* f = std::fopen(scenario.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  const std::size_t flags = text.find("tcas flags=0\n");
  // Must hold before the edit below, because replace throws when given npos as its position.
  ASSERT_NE(flags, std::string::npos);
  std::string smoothed = text;
  // The 12 characters are "tcas flags=0" without the newline, so the line ending and everything
  // after it stay as they were.
  smoothed.replace(flags, 12, "tcas flags=1");
  if (std::FILE* f = std::fopen("smoothed.enc", "w")) {
    std::fputs(smoothed.c_str(), f);
    std::fclose(f);
  }
  for (const std::string& file : {"\"" + scenario + "\"", std::string("smoothed.enc")}) {
    SCOPED_TRACE(file);
    Result result = run_host("run " + file);
    ASSERT_EQ(result.exit_code, 0u) << result.err;
    EXPECT_EQ(count(result.out, "filled=1"), 120);
    const std::size_t ra = result.out.find("\nt=75 code=");
    const std::size_t end = result.out.find("\nt=95 code=");
    // Only the t=75 line is asserted. If t=95 were absent, both searches from it would return
    // npos, and the one for the later traffic advisory would then fail.
    ASSERT_NE(ra, std::string::npos);
    EXPECT_EQ(result.out.find("display_word=0030"), result.out.find("display_word=0030", ra))
        << "first shown at t=75";
    EXPECT_EQ(result.out.find("display_word=0030", end), std::string::npos) << "over at t=95";
    EXPECT_NE(result.out.find("display_word=0020", end), std::string::npos) << "then a TA";
    // At t=75 the intruder is 0.84 NM away, 65.7 degrees right (the range and bearing form's
    // 5097.6 ft slant and 65.705 degrees).
    EXPECT_NE(result.out.find("range_nm=0.84 bearing=+1.147", ra), std::string::npos)
        << result.out.substr(ra, 300);
  }
  DeleteFileA("smoothed.enc");
  DeleteFileA("trafficlogic.ini");
}

TEST(Program, GeneratesAndRunsWithTheStateReport) {
  Result generated = run_host("generate --cycles 3 --range 2 --selected-alt 3000 --output gen.enc");
  ASSERT_EQ(generated.exit_code, 0u) << generated.err;
  Result result = run_host("run gen.enc --report --detail");
  ASSERT_EQ(result.exit_code, 0u) << result.err;
  // Three cycles give three cycle lines and three state reports, at T = 0, 1 and 2, so the report
  // looked for next is the last.
  EXPECT_EQ(count(result.out, " code="), 3);
  EXPECT_EQ(count(result.out, "T = "), 3);
  EXPECT_NE(result.out.find("T = 2\nBroadcast Cycle = 8\nAlt Layer = 2\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Mode_Selector = 0\nOwn_Air_Status = Air\nOwn_Tracked_Alt = 5000\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(count(result.out, "Other Aircraft 1\n0001 t="), 2) << "live from the second report";
  DeleteFileA("gen.enc");
}

TEST(Program, FaultsEndWithTheirExitCodes) {
  struct Row {
    const char* why;
    const char* file_text;  // written to bad.enc
    const char* args;
    DWORD exit_code;
    const char* err;
  };
  // The codes sort the failures: 1 for the command line, 2 for the encounter file, 3 for the
  // library. The library row writes a file with a bare cycle so that the file itself is not what
  // stops the run.
  const Row rows[] = {
      {"a malformed file", "cycle\nwobble\n", "run bad.enc", 2,
       "tcashost: bad.enc: line 2: unknown keyword 'wobble'"},
      {"a missing file", nullptr, "run nowhere.enc", 2, "tcashost: cannot read nowhere.enc"},
      {"no library", "cycle\n", "run bad.enc --dll nolib.dll", 3,
       "tcashost: cannot load nolib.dll"},
      {"no command", nullptr, "", 1, "usage:"},
      {"a bad generator number", nullptr, "generate --range far", 1,
       "tcashost: bad number 'far' for --range"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Rows without text leave the disk alone; the others overwrite bad.enc, so each one runs
    // against its own text.
    if (row.file_text != nullptr) {
      if (std::FILE* f = std::fopen("bad.enc", "w")) {
        std::fputs(row.file_text, f);
        std::fclose(f);
      }
    }
    Result result = run_host(row.args);
    EXPECT_EQ(result.exit_code, row.exit_code);
    // Only the start of the message is compared, so whatever follows, such as the rest of the
    // usage text, may change freely.
    EXPECT_EQ(result.err.rfind(row.err, 0), 0u) << result.err;
  }
  DeleteFileA("bad.enc");
}

}  // namespace
}  // namespace tcashost
