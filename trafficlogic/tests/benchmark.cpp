// Time of one cycle (own update, N intruder reports, run) for N = 1 to 200 intruders, with
// one continuing threat through every timed cycle, and for N = 10, 50 and 200 with five
// threats (3 above own, 2 below) declared together and held, round after round, so that
// the timed cycles run the first-cycle arbitration, common VSL 0 and the multi-threat
// reversal tests. The others fly straight lines well above or below. Allocations are
// counted over every cycle, library included. A measuring program, not a test: run it by
// hand,
//   build/wine-run build/trafficlogic/tests/tcas_benchmark.exe [cycles]
// It exits with 1 when a cycle allocated memory.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "allocation_count.h"
#include "trafficlogic/tcas.h"

namespace {

struct Line {
  double x0, y0, vx, vy, alt0, rate;
};

constexpr double kOwnAltFt = 3000;
constexpr double kTwoPi = 6.2831853;

// Intruder i of n that is never a threat: it starts 12000 to 20000 ft out on its own bearing
// and closes at 60 ft/s along a line that misses by up to 2000 ft, level at 1500 to 3100 ft
// above or below: tested by detection every cycle.
Line passing_line(int i, int n) {
  const double bearing = kTwoPi * i / n;
  const double range = 12000 + 8000.0 * (i % 7) / 6;
  const double miss = 2000.0 * ((i % 5) - 2) / 2;
  const double x = range * std::sin(bearing), y = range * std::cos(bearing);
  // Toward the point `miss` ft beside the own aircraft, across the line of sight.
  const double tx = miss * std::cos(bearing), ty = -miss * std::sin(bearing);
  const double d = std::hypot(tx - x, ty - y);
  const double side = i % 2 == 0 ? 1 : -1;
  return Line{
      x, y, 60 * (tx - x) / d, 60 * (ty - y) / d, kOwnAltFt + side * (1500 + 200.0 * (i % 9)), 0};
}

// A threat holding still 1500 ft away (inside DMOD) on its own bearing, at `above` ft: a
// threat in every cycle once its tracks are firm.
Line still_threat(double bearing, double above) {
  return Line{1500 * std::sin(bearing), 1500 * std::cos(bearing), 0, 0, kOwnAltFt + above, 0};
}

// Threat class of a display record (bits 20-23): 3 is a resolution advisory. A record the
// run did not fill (its report found no track) keeps an older word.
int threat_class(const TCAS_intruder_display& d) {
  return (static_cast<unsigned>(d.display_word) >> 20) & 0xF;
}

double seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER frequency) {
  return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Result {
  double us_per_cycle = 0;
  int timed = 0;         // cycles with exactly the wanted number of resolution advisories
  int declarations = 0;  // of them, cycles in which all the threats were new
  int maintain = 0;      // of them, cycles whose advisory holds the vertical speed at 0
  long allocations = 0;  // over every cycle, warm-up included
};

// One run of n intruders, `threats` of them threats (1: intruder 0 still from the start;
// 5: five still intruders replaced by five new ones every kRound cycles) over `cycles`
// cycles after a warm-up of 10. Of these, only the cycles whose run leaves exactly
// `threats` resolution advisories are timed; both kinds of run thus time the same stretch
// of the passing lines.
Result run(int n, int threats, int cycles) {
  constexpr int kWarmup = 10;  // the single threat is declared within these
  constexpr int kRound = 16;   // cycles a group of five threats is held (and reported)
  const double kAbove[5] = {300, 450, 550, -350, -500};
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  TcasLogic* h = TCAS_new(0);
  TCAS_own_input own{};
  TCAS_set_defaults_own(&own);
  own.alt = static_cast<float>(kOwnAltFt);
  own.radio_alt = 2900;  // level 4
  std::vector<Line> lines;
  std::vector<TCAS_intruder_input> inputs(n);
  std::vector<TCAS_intruder_display> displays(n);
  for (int i = 0; i < n; ++i) {
    if (i < threats)
      lines.push_back(threats == 1 ? still_threat(0, 200)
                                   : still_threat(kTwoPi * (i + 0.5) / 5, kAbove[i]));
    else
      lines.push_back(passing_line(i, n));
    TCAS_set_defaults_intruder(&inputs[i]);
    inputs[i].address = 0x100000 + i;
    inputs[i].aircraft_number = i;
  }
  TCAS_advisory adv{};
  TCAS_display_state state{};
  Result result;
  double total_s = 0;
  int all_new_before = 0;  // the threats of the previous cycle that were not yet RAs
  tcas::test::start_counting_allocations();
  for (int k = 0; k < kWarmup + cycles; ++k) {
    if (threats == 5 && k % kRound == 0) {
      // A new group: fresh addresses; the group before stops reporting and is terminated.
      for (int i = 0; i < 5; ++i) inputs[i].address = 0x200000 + 5 * (k / kRound) + i;
    }
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    TCAS_update_own(h, &own);
    for (int i = 0; i < n; ++i) {
      const Line& l = lines[i];
      const double x = l.x0 + l.vx * k, y = l.y0 + l.vy * k;
      inputs[i].range = static_cast<float>(std::hypot(x, y));
      inputs[i].bearing = static_cast<float>(std::atan2(x, y));
      inputs[i].alt = static_cast<float>(l.alt0 + l.rate * k);
      TCAS_update_intruder(h, &inputs[i], &displays[i]);
    }
    TCAS_run(h, &adv, &state);
    QueryPerformanceCounter(&end);
    int ras = 0;
    for (const TCAS_intruder_display& d : displays) ras += d.filled && threat_class(d) == 3;
    const bool timed = k >= kWarmup && ras == threats;
    if (timed) {
      total_s += seconds(start, end, frequency);
      ++result.timed;
      if (all_new_before == threats) ++result.declarations;
      if (adv.vs_min == 0 && adv.vs_max == 0) ++result.maintain;
    }
    all_new_before = 0;
    for (int i = 0; i < threats; ++i)
      all_new_before += !displays[i].filled || threat_class(displays[i]) != 3;
  }
  result.allocations = tcas::test::stop_counting_allocations();
  result.us_per_cycle = result.timed > 0 ? 1e6 * total_s / result.timed : 0;
  TCAS_delete(h);
  return result;
}

// The best (smallest time) of five runs each of one and of five threats, taken in turn so
// that the load of a shared machine falls on both alike; the allocations of all of them.
struct Pair {
  Result one, five;
};
Pair best_of_five(int n, bool with_five, int cycles) {
  Pair best;
  long allocations[2] = {0, 0};
  for (int r = 0; r < 5; ++r) {
    const Result one = run(n, 1, cycles);
    allocations[0] += one.allocations;
    if (r == 0 || one.us_per_cycle < best.one.us_per_cycle) best.one = one;
    if (!with_five) continue;
    const Result five = run(n, 5, cycles);
    allocations[1] += five.allocations;
    if (r == 0 || five.us_per_cycle < best.five.us_per_cycle) best.five = five;
  }
  best.one.allocations = allocations[0];
  best.five.allocations = allocations[1];
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  tcas::test::start_counting_allocations();
  TcasLogic* probe = TCAS_new(0);
  const long probe_allocations = tcas::test::stop_counting_allocations();
  TCAS_delete(probe);
  if (probe_allocations != 1) {
    std::printf("allocation count does not see the library (%ld for TCAS_new)\n",
                probe_allocations);
    return 2;
  }
  std::printf(
      "own update + N reports + run over %d cycles, best of 5 runs; one threat: a continuing "
      "threat every cycle; five: 3 above and 2 below, a new group every 16 cycles, only the "
      "cycles with five RAs timed\n",
      cycles);
  std::printf(
      "  N | one threat: us/cycle us/intruder | five threats: us/cycle us/intruder  "
      "(declaration, maintain cycles of timed) | five - one\n");
  long allocations = 0;
  for (int n : {1, 10, 50, 100, 200}) {
    const bool with_five = n == 10 || n == 50 || n == 200;
    const Pair p = best_of_five(n, with_five, cycles);
    allocations += p.one.allocations + p.five.allocations;
    if (p.one.timed < cycles) std::printf("N=%d: %d cycles with one threat\n", n, p.one.timed);
    if (!with_five) {
      std::printf("%3d | %9.1f %9.2f |\n", n, p.one.us_per_cycle, p.one.us_per_cycle / n);
      continue;
    }
    std::printf("%3d | %9.1f %9.2f | %9.1f %9.2f  (%d, %d of %d) | %+7.1f\n", n, p.one.us_per_cycle,
                p.one.us_per_cycle / n, p.five.us_per_cycle, p.five.us_per_cycle / n,
                p.five.declarations, p.five.maintain, p.five.timed,
                p.five.us_per_cycle - p.one.us_per_cycle);
  }
  std::printf("allocations in all cycles of all runs: %ld\n", allocations);
  return allocations == 0 ? 0 : 1;
}
