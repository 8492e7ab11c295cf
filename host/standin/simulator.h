// The stand-in for the simulator: it loads real gauge module DLLs, plays the panel services, the
// named-variable registry, the simulator variables and clocks and the sound module, and drives
// the modules through their life cycle exactly as the simulator's interface describes. Every
// call into a module is checked, and every misuse of the interface becomes a fault.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "checked_call.h"
#include "gauge_abi.h"
#include "gaugesound_standin.h"
#include "registry.h"
#include "tokens.h"

namespace host {

struct KeyEventRecord {
  uint64_t round;
  std::string module;
  uint32_t id;
  int32_t value;
};

struct SoundRecord {
  uint64_t round;
  std::string module;
  SoundEvent event;
};

struct MultimediaRecord {
  uint64_t round;
  std::string module;
  std::string file;
  uint32_t flags;
  bool null_module;
};

struct LoadedModule {
  std::string name;
  std::string path;
  HMODULE handle = nullptr;
  const uint8_t* image_begin = nullptr;
  const uint8_t* image_end = nullptr;
  gauge::Linkage* linkage = nullptr;
  gauge::ImportTable* imports = nullptr;
  gauge::GaugeHeader* header = nullptr;
  std::vector<gauge::ElementHeader*> elements;  // chain order
  std::vector<gauge::MouseRect*> children;      // Child records in list order
  std::vector<std::unique_ptr<char[]>> text_buffers;  // one per element (strings only)
  std::vector<std::array<double, 3>> results;  // each element's last callback results

  std::vector<std::string> registered;  // as the module registered them
  std::vector<std::string> bound;       // as the module bound them
  std::vector<std::string> unregistered;  // as the module withdrew them
  int refresh_count = -1;               // records refreshed per update (same every update)
  int sound_references = 0;             // GaugeSound loads of its own, not yet freed
  uint64_t updates = 0;
  bool killed = false;

  bool contains(const void* address) const {
    auto p = static_cast<const uint8_t*>(address);
    return p >= image_begin && p < image_end;
  }
};

class Simulator {
 public:
  static constexpr size_t kTextBuffer = 64;  // bytes given to every string element
  static constexpr size_t kTextGuard = 16;   // guard bytes on either side
  static constexpr size_t kTextLimit = 32;   // what a module may write, NUL included

  Simulator();
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Back to a fresh simulator: every module killed and unloaded, variables, clocks, logs and
  // policies at their start values. Scoped does it when it goes out of scope.
  void reset();
  struct Scoped {
    explicit Scoped(Simulator& s) : sim(s) {}
    ~Scoped() { sim.reset(); }
    Simulator& sim;
  };

  // Where modules are loaded from by name (default: the folder above the program's, dist/).
  void set_module_dir(const std::string& dir) { module_dir_ = dir; }
  const std::string& module_dir() const { return module_dir_; }

  // Loading and the life cycle. load() takes a module name or a path to a DLL.
  LoadedModule& load(const std::string& name_or_path);
  LoadedModule* find(const std::string& name);
  LoadedModule& module(const std::string& name);  // faults and throws when not loaded
  std::vector<LoadedModule*> modules();
  void start();  // ServiceInstall of every module, then ServiceInitialize of every module
  void service(LoadedModule& m, int32_t code);
  void round();  // clocks advance once, then every module's ServiceUpdate in update order
  void frame(LoadedModule& m);  // ServiceDraw, then the element walk
  void frame_all();
  void step();  // one round, then one frame of every module
  void kill(LoadedModule& m);  // ServiceKill, then FreeLibrary
  void kill_all();
  void set_update_order(const std::vector<std::string>& names);
  std::vector<std::string> update_order() const;

  // Mouse: by Child index (list order) or by a point on the background.
  void mouse(LoadedModule& m, size_t child, uint32_t flags, int32_t x = 0, int32_t y = 0);
  int hit(const LoadedModule& m, int32_t x, int32_t y) const;  // -1 when no Child holds it

  // Element state as the simulator keeps it.
  double element_value(const LoadedModule& m, size_t index) const;
  uint32_t element_flags(const LoadedModule& m, size_t index) const;
  std::string element_text(const LoadedModule& m, size_t index) const;
  double element_result(const LoadedModule& m, size_t index, int callback) const;

  // Variables and clocks.
  Registry& registry() { return registry_; }
  TokenTable& tokens() { return tokens_; }
  void set_token(int32_t token, double value);
  double token(int32_t token) const { return tokens_.get(token); }
  void set_tick(double tick);
  void set_second(int32_t second);
  void set_minute(int32_t minute);
  uint64_t rounds() const { return rounds_; }

  // Key events, with what they do to the simulator's variables.
  const std::vector<KeyEventRecord>& key_events() const { return keys_; }
  using KeyEffect = std::function<void(Simulator&, int32_t value)>;
  void set_key_effect(uint32_t id, KeyEffect effect) { key_effects_[id] = std::move(effect); }

  // Sounds: GaugeSound calls attributed to modules, and the Windows multimedia calls.
  const std::vector<SoundRecord>& sound_events() const { return sounds_; }  // every call
  bool sound_playing(const LoadedModule& m, const std::string& alias);
  const std::vector<MultimediaRecord>& multimedia_sounds() const { return multimedia_; }
  void set_sound_available(bool available) { sound_available_ = available; }
  void set_sound_entry_missing(const std::string& entry, bool missing);

  // A second services table; swapping writes it into every module and makes the old one trap.
  void swap_services();

  // Faults: each misuse of the interface, in order.
  void fault(const std::string& text);
  const std::vector<std::string>& faults() const { return faults_; }
  std::vector<std::string> take_faults();

  // The simulator whose services are being called (one at a time in a process).
  static Simulator* current() { return current_; }

  // What is running inside a module right now (for the services and the loader hooks).
  struct CallContext {
    LoadedModule* module = nullptr;
    int32_t service = -1;  // the GaugeCallback code, -1 outside GaugeCallback
    std::string what;      // "GaugeCallback(6)", "element 3", "mouse 2"
    int refresh_next = 0;  // ServiceUpdate: records refreshed so far
    bool refresh_open = true;  // ServiceUpdate: no other service has been called yet
  };
  CallContext* context() { return context_; }
  LoadedModule* module_at(const void* address);
  HMODULE sound_module() const;
  std::string sound_module_path() const;
  void set_sound_module_path(const std::string& path) { sound_path_ = path; }
  bool sound_available() const { return sound_available_; }
  bool sound_entry_missing(const std::string& entry) const {
    return missing_entries_.count(entry) != 0;
  }
  void record_key_event(LoadedModule* m, uint32_t id, int32_t value);
  void record_multimedia(LoadedModule* m, const char* file, HMODULE module, uint32_t flags);
  void record_sound(const SoundEvent& event);

 private:
  CallOutcome call(LoadedModule& m, const std::string& what, int32_t service, const void* fn,
                   std::initializer_list<uint32_t> args, bool returns_double);
  void read_records(LoadedModule& m);
  void walk_element(LoadedModule& m, size_t index);
  void refresh_source(LoadedModule& m, gauge::ModuleVar& var, const char* what, size_t index);
  void advance_clocks();
  void install_default_key_effects();

  std::string module_dir_;
  std::string sound_path_;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  std::vector<std::string> update_order_;
  Registry registry_;
  TokenTable tokens_;
  uint64_t rounds_ = 0;
  int rounds_in_second_ = 0;
  std::vector<KeyEventRecord> keys_;
  std::map<uint32_t, KeyEffect> key_effects_;
  std::vector<MultimediaRecord> multimedia_;
  std::vector<SoundRecord> sounds_;
  std::vector<std::string> faults_;
  bool sound_available_ = true;
  std::set<std::string> missing_entries_;
  std::unique_ptr<void*[]> services_[2];
  int active_services_ = 0;
  CallContext* context_ = nullptr;
  static Simulator* current_;
};

}  // namespace host
