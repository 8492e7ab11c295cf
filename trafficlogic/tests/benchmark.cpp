// Time of one cycle (own update, N intruder reports, run) for N = 1, 10, 50, 100 and 200
// intruders: one of them a continuing threat through every timed cycle, the others on
// straight-line tracks well above or below. A measuring program, not a test: run it by hand,
//   build/wine-run build/trafficlogic/tests/tcas_benchmark.exe [cycles]
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "trafficlogic/tcas.h"

namespace {

// Intruder i of n. Intruder 0 holds still 1500 ft away and 200 ft above: inside DMOD, a
// threat in every cycle once its tracks are firm. The others start 12000 to 20000 ft out
// on their own bearings and close at 60 ft/s along lines that miss by up to 2000 ft, level
// at 1500 to 3100 ft above or below: tested by detection every cycle, never threats.
struct Line {
  double x0, y0, vx, vy, alt0, rate;
};

constexpr double kOwnAltFt = 3000;

Line line_of(int i, int n) {
  if (i == 0) return Line{0, 1500, 0, 0, kOwnAltFt + 200, 0};
  const double bearing = 6.2831853 * i / n;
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

// Threat class of a display record (bits 20-23): 3 is a resolution advisory.
int threat_class(const TCAS_intruder_display& d) {
  return (static_cast<unsigned>(d.display_word) >> 20) & 0xF;
}

double seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER frequency) {
  return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 150;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::printf("cycles of own update + N reports + run, one continuing threat, %d timed cycles\n",
              cycles);
  for (int n : {1, 10, 50, 100, 200}) {
    TcasLogic* h = TCAS_new(0);
    TCAS_own_input own{};
    TCAS_set_defaults_own(&own);
    own.alt = static_cast<float>(kOwnAltFt);
    own.radio_alt = 2900;  // level 4
    std::vector<Line> lines;
    std::vector<TCAS_intruder_input> inputs(n);
    std::vector<TCAS_intruder_display> displays(n);
    for (int i = 0; i < n; ++i) {
      lines.push_back(line_of(i, n));
      TCAS_set_defaults_intruder(&inputs[i]);
      inputs[i].address = 0x100000 + i;
      inputs[i].aircraft_number = i;
    }
    TCAS_advisory adv{};
    TCAS_display_state state{};
    LARGE_INTEGER start{}, end{};
    const int warmup = 10;  // the threat is declared within these
    int threat_cycles = 0;  // timed cycles with exactly one resolution advisory
    for (int k = 0; k < warmup + cycles; ++k) {
      if (k == warmup) QueryPerformanceCounter(&start);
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
      if (k >= warmup) {
        int ras = 0;
        for (const TCAS_intruder_display& d : displays) ras += threat_class(d) == 3 ? 1 : 0;
        threat_cycles += ras == 1 ? 1 : 0;
      }
    }
    QueryPerformanceCounter(&end);
    const double per_cycle_us = 1e6 * seconds(start, end, frequency) / cycles;
    int filled = 0;  // every report reached its track
    for (const TCAS_intruder_display& d : displays) filled += d.filled;
    std::printf(
        "N=%3d  %9.1f us per cycle  %7.2f us per intruder  (%d displays filled, one threat in "
        "%d of %d cycles)\n",
        n, per_cycle_us, per_cycle_us / n, filled, threat_cycles, cycles);
    TCAS_delete(h);
  }
  return 0;
}
