// A GoogleTest fixture for gauge module tests: a stand-in simulator that loads the built modules
// from dist/ and a few helpers that read like the panel's own words.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>

#include "script.h"
#include "simulator.h"

namespace host {

// A folder of the build tree as the Windows side sees it.
inline std::string windows_path(std::string unix_path) {
  std::replace(unix_path.begin(), unix_path.end(), '/', '\\');
  return "Z:" + unix_path;
}

class ModuleTest : public ::testing::Test {
 protected:
  ModuleTest() {
    sim.set_module_dir(windows_path(FLIGHTDECK_DIST_DIR));
    sim.set_sound_module_path(windows_path(FLIGHTDECK_DIST_DIR "/host/GaugeSound.dll"));
  }

  // Loads the modules (in this order, which is also the update order) and runs ServiceInstall
  // and ServiceInitialize of all of them.
  void start(std::initializer_list<const char*> modules) {
    for (const char* m : modules) sim.load(m);
    sim.start();
  }
  LoadedModule& module(const char* name) { return sim.module(name); }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) sim.step();
  }
  void update(int n = 1) {
    for (int i = 0; i < n; ++i) sim.round();
  }
  void click(const char* module, size_t rect) { sim.mouse(sim.module(module), rect, gauge::MouseClick); }
  void repeat(const char* module, size_t rect) { sim.mouse(sim.module(module), rect, gauge::MouseRepeat); }

  int32_t var(const char* name) { return sim.registry().get(name); }
  void set_var(const char* name, int32_t value) { sim.registry().set(name, value); }
  void set_token(int32_t token, double value) { sim.set_token(token, value); }

  // The element's value slot (its first callback's result), and its y callback's last result
  // (sliders, moving images, sprites).
  double value(const char* module, size_t element) { return sim.element_value(sim.module(module), element); }
  double y(const char* module, size_t element) {
    return sim.element_result(sim.module(module), element, 1);
  }
  bool lit(const char* module, size_t element) {
    return (sim.element_flags(sim.module(module), element) & gauge::DrawLit) != 0;
  }
  bool shown(const char* module, size_t element) {
    return (sim.element_flags(sim.module(module), element) & gauge::DrawHidden) == 0;
  }
  std::string text(const char* module, size_t element) {
    return sim.element_text(sim.module(module), element);
  }

  // Sounds and key events since the simulator started.
  int plays(const char* module, const char* file) {
    int n = 0;
    for (const SoundRecord& s : sim.sound_events())
      n += s.module == module && s.event.call == SoundCall::Play && s.event.file == std::string(file);
    return n;
  }
  bool playing(const char* module, const char* alias) { return sim.sound_playing(sim.module(module), alias); }
  int keys(uint32_t id) {
    int n = 0;
    for (const KeyEventRecord& k : sim.key_events()) n += k.id == id;
    return n;
  }

  // Runs a scenario script against this test's simulator.
  void script(const std::string& text) {
    std::ostringstream out;
    const ScriptResult r = run_script_text(sim, text, "test", out);
    EXPECT_TRUE(r.ok) << r.message << "\n" << out.str();
  }

  void TearDown() override {
    for (const std::string& f : sim.faults()) ADD_FAILURE() << "stand-in fault: " << f;
  }

  Simulator sim;
};

}  // namespace host
