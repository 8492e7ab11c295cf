/*
 * Loads gauge modules as DLLs into this process, gives them a table of panel services and calls
 * their entry points, checking the rules the modules must keep. A broken rule becomes a line in
 * faults_ and the run goes on, while a wrong request from the caller, such as loading a module
 * twice, throws. A module passes through load(), start(), any number of round() and frame() calls,
 * and kill(). Its callbacks run inside call(), which sets a CallContext; the services are plain
 * functions, so they find that context, and through it the module they serve, by way of the static
 * current_.
 */
#include "simulator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "loader_hooks.h"

namespace host {

Simulator* Simulator::current_ = nullptr;

namespace {

// Slots are 4 bytes wide, so the table spans offsets 0 to 0xfc; the highest one given a real
// service is 0xa4, slot 41.
constexpr size_t kServiceSlots = 64;

std::string hex(uint32_t value) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, "0x%x", value);
  return buffer;
}

// Accepts a null context because trap() passes the current one on without checking it.
std::string describe_call(const Simulator::CallContext* ctx) {
  if (ctx == nullptr || ctx->module == nullptr) return "outside any module call";
  return ctx->module->name + " " + ctx->what;
}

// ---- The panel services. ---------------------------------------------------------------------

Simulator::CallContext* service_context(const char* service) {
  // The services get no simulator argument, so the caller is identified by the context that call()
  // has set. A null result means the service must return 0 at once; the fault, if there is a
  // simulator to hold it, has been recorded.
  Simulator* sim = Simulator::current();
  if (sim == nullptr) return nullptr;
  Simulator::CallContext* ctx = sim->context();
  if (ctx == nullptr || ctx->module == nullptr) {
    sim->fault(std::string(service) + " called outside any module call");
    return nullptr;
  }
  return ctx;
}

// Ends the run of refreshes for the current call: a RefreshModuleVar after this, in the same
// update, is a fault.
void other_service_called(Simulator::CallContext* ctx) { ctx->refresh_open = false; }

// Permitted under any service code, unlike the other four services. An id below 0x10000 is
// reported and not recorded.
int32_t GAUGE_STDCALL trigger_key_event(uint32_t id, int32_t value) {
  Simulator::CallContext* ctx = service_context("TriggerKeyEvent");
  if (ctx == nullptr) return 0;
  other_service_called(ctx);
  Simulator* sim = Simulator::current();
  if (id < 0x10000) {
    sim->fault(describe_call(ctx) + ": TriggerKeyEvent with event id " + hex(id) +
               " (ids start at 0x10000)");
    return 0;
  }
  // An effect attached to this id runs inside this call, so its changes are in place before the
  // module gets its 1 back.
  sim->record_key_event(ctx->module, id, value);
  return 1;
}

// Returns 1 only after the checks and the registry have accepted the variable; each refusal
// records one fault and returns 0.
int32_t GAUGE_STDCALL register_named_variable(void* address, uint32_t type, const char* name) {
  Simulator::CallContext* ctx = service_context("RegisterNamedVariable");
  if (ctx == nullptr) return 0;
  other_service_called(ctx);
  Simulator* sim = Simulator::current();
  const std::string where = describe_call(ctx) + ": RegisterNamedVariable";
  // The name has to be checked first, because the later fault texts build strings from it and
  // would read through a null or stray pointer.
  if (name == nullptr || !ctx->module->contains(name)) {
    sim->fault(where + " with a name outside the module");
    return 0;
  }
  if (ctx->service != gauge::ServiceInstall) {
    sim->fault(where + "(\"" + name + "\") outside ServiceInstall");
    return 0;
  }
  if (type != gauge::kNamedVariableInt32) {
    sim->fault(where + "(\"" + name + "\") with type " + hex(type) + " (expected 0x13)");
    return 0;
  }
  if (address == nullptr || !ctx->module->contains(address)) {
    sim->fault(where + "(\"" + name + "\") with an address outside the module");
    return 0;
  }
  std::string why;
  if (!sim->registry().register_variable(name, static_cast<int32_t*>(address), ctx->module->name,
                                         &why)) {
    sim->fault(where + ": " + why);
    return 0;
  }
  ctx->module->registered.push_back(name);
  return 1;
}

// Valid only during ServiceInitialize. As start() finishes ServiceInstall for all loaded modules
// first, a module can bind a name that a module loaded after it registers. The result 1 says that
// the checks here passed; it carries no answer from the registry.
int32_t GAUGE_STDCALL bind_named_variable(gauge::ModuleVar* record, const char* name) {
  Simulator::CallContext* ctx = service_context("BindNamedVariable");
  if (ctx == nullptr) return 0;
  other_service_called(ctx);
  Simulator* sim = Simulator::current();
  const std::string where = describe_call(ctx) + ": BindNamedVariable";
  if (name == nullptr || record == nullptr || !ctx->module->contains(record) ||
      !ctx->module->contains(name)) {
    sim->fault(where + " with a record or name outside the module");
    return 0;
  }
  if (ctx->service != gauge::ServiceInitialize) {
    sim->fault(where + "(\"" + name + "\") outside ServiceInitialize");
    return 0;
  }
  sim->registry().bind(record, name, ctx->module->name);
  ctx->module->bound.push_back(name);
  return 1;
}

// The records form an array of 28-byte entries starting at header + 0xc8 and must be refreshed
// from the first one onwards, without gaps. On the third call refresh_next is 2, so the record
// expected is at 0xc8 + 56 = +0x100.
int32_t GAUGE_STDCALL refresh_module_var(gauge::ModuleVar* record) {
  Simulator::CallContext* ctx = service_context("RefreshModuleVar");
  if (ctx == nullptr) return 0;
  Simulator* sim = Simulator::current();
  LoadedModule& m = *ctx->module;
  const std::string where = describe_call(ctx) + ": RefreshModuleVar";
  if (ctx->service != gauge::ServiceUpdate) {
    sim->fault(where + " outside ServiceUpdate");
    return 0;
  }
  // m.header can't be null here: ServiceUpdate reaches a module only through service(), which
  // returns early without a header.
  const auto base = reinterpret_cast<uint8_t*>(m.header) + 0xc8;
  auto* expected = reinterpret_cast<gauge::ModuleVar*>(base + 28 * ctx->refresh_next);
  // A wrong order is reported but doesn't end the call, so the record is still refreshed if it
  // lies in the module. Once refresh_open is false it stays so until the update ends, and each
  // further refresh reports again.
  if (!ctx->refresh_open) {
    sim->fault(where + " after another panel service in the same update");
  } else if (record != expected) {
    const auto offset = reinterpret_cast<uint8_t*>(record) - reinterpret_cast<uint8_t*>(m.header);
    sim->fault(where + " of the record at header +" + hex(static_cast<uint32_t>(offset)) +
               " where the record at +" + hex(0xc8 + 28 * ctx->refresh_next) + " comes next");
  }
  // Counted before the record is checked, so a call with a bad record still takes a place in the
  // sequence and in the total that call() compares between updates.
  ++ctx->refresh_next;
  if (record == nullptr || !m.contains(record)) return 0;
  if (record->token == 0) return 1;  // a record naming no variable: nothing to write
  if (!sim->tokens().refresh(*record))
    sim->fault(where + ": token " + std::to_string(record->token) +
               " is not a simulator variable of the stand-in");
  return 1;
}

// Valid only during ServiceKill. The module's name goes to the registry along with the variable's,
// and a refusal there is reported with the registry's own reason.
int32_t GAUGE_STDCALL unregister_named_variable(const char* name) {
  Simulator::CallContext* ctx = service_context("UnregisterNamedVariable");
  if (ctx == nullptr) return 0;
  other_service_called(ctx);
  Simulator* sim = Simulator::current();
  const std::string where = describe_call(ctx) + ": UnregisterNamedVariable";
  if (name == nullptr || !ctx->module->contains(name)) {
    sim->fault(where + " with a name outside the module");
    return 0;
  }
  if (ctx->service != gauge::ServiceKill) {
    sim->fault(where + "(\"" + name + "\") outside ServiceKill");
    return 0;
  }
  std::string why;
  if (!sim->registry().unregister(name, ctx->module->name, &why)) {
    sim->fault(where + ": " + why);
    return 0;
  }
  ctx->module->unregistered.push_back(name);
  return 1;
}

// Every slot the modules must not use reports itself.
template <size_t I>
int32_t GAUGE_STDCALL trap() {
  // Each slot has its own instantiation, which is how the text can tell the offset: I = 3 reports
  // +0xc.
  if (Simulator* sim = Simulator::current())
    sim->fault(describe_call(sim->context()) + ": called the panel service slot at +" +
               hex(static_cast<uint32_t>(I * 4)) + ", which the modules do not use");
  return 0;
}

// The fold over the comma operator expands to one assignment per index, table[0] to table[63] for
// kServiceSlots.
template <size_t... I>
void fill_traps(void** table, std::index_sequence<I...>) {
  ((table[I] = reinterpret_cast<void*>(&trap<I>)), ...);
}

// The traps go in first and the five real services replace theirs; in the other order the traps
// would wipe them out. Byte offsets divided by 4 give the slot, so 0x90 is slot 36.
void fill_services(void** table) {
  fill_traps(table, std::make_index_sequence<kServiceSlots>{});
  table[0x90 / 4] = reinterpret_cast<void*>(&trigger_key_event);
  table[0x94 / 4] = reinterpret_cast<void*>(&register_named_variable);
  table[0x9c / 4] = reinterpret_cast<void*>(&bind_named_variable);
  table[0xa0 / 4] = reinterpret_cast<void*>(&refresh_module_var);
  table[0xa4 / 4] = reinterpret_cast<void*>(&unregister_named_variable);
}

// The null handle asks for the path of the running program. A path without a slash yields ".", so
// callers can append "\\" and a name either way.
std::string program_dir() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  const size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

// Serves exported data and exported functions alike, by going through void*. The result is null
// when the module has no such export.
template <typename T>
T* export_of(HMODULE module, const char* name) {
  return reinterpret_cast<T*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

// ---- The simulator. --------------------------------------------------------------------------

Simulator::Simulator() {
  // Thrown before current_ is touched, and a constructor that throws runs no destructor, so the
  // simulator already there stays current.
  if (current_ != nullptr) throw std::logic_error("one stand-in simulator at a time");
  current_ = this;
  // Modules given by bare name are looked for in the parent of the program's directory.
  module_dir_ = program_dir() + "\\..";
  // Both tables start with the real services, but load() hands out only the active one; the other
  // waits for swap_services().
  for (auto& table : services_) {
    table = std::make_unique<void*[]>(kServiceSlots);
    fill_services(table.get());
  }
  install_default_key_effects();
  tokens_.set(5, 0);
}

Simulator::~Simulator() {
  // Must come before current_ is cleared: ServiceKill and ModuleDeinit may call panel services,
  // and those find the simulator through current_.
  kill_all();
  current_ = nullptr;
}

void Simulator::fault(const std::string& text) { faults_.push_back(text); }

// Swapping empties the list, so the next call returns only faults recorded after this one.
std::vector<std::string> Simulator::take_faults() {
  std::vector<std::string> out;
  out.swap(faults_);
  return out;
}

// Killed modules keep their entry in modules_, but their image has been released and its address
// range may belong to something else, so they are skipped.
LoadedModule* Simulator::module_at(const void* address) {
  for (auto& m : modules_)
    if (!m->killed && m->contains(address)) return m.get();
  return nullptr;
}

LoadedModule* Simulator::find(const std::string& name) {
  for (auto& m : modules_)
    if (!m->killed && m->name == name) return m.get();
  return nullptr;
}

LoadedModule& Simulator::module(const std::string& name) {
  LoadedModule* m = find(name);
  if (m == nullptr) throw std::runtime_error("module " + name + " is not loaded");
  return *m;
}

// The result is a snapshot of pointers. They stay valid when further modules are loaded, since
// modules_ owns each LoadedModule through its own allocation.
std::vector<LoadedModule*> Simulator::modules() {
  std::vector<LoadedModule*> out;
  for (auto& m : modules_)
    if (!m->killed) out.push_back(m.get());
  return out;
}

// A bare "foo" becomes module_dir_\foo.dll, while text containing a slash is used as the path
// unchanged. The module's name is the file name without ".dll" in any letter case, and find()
// later compares it exactly.
LoadedModule& Simulator::load(const std::string& name_or_path) {
  std::string path = name_or_path;
  if (path.find_first_of("\\/") == std::string::npos) {
    // The length test comes first because a shorter string has no four last characters to point
    // at.
    if (path.size() < 4 || _stricmp(path.c_str() + path.size() - 4, ".dll") != 0) path += ".dll";
    path = module_dir_ + "\\" + path;
  }
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".dll") == 0)
    name.resize(name.size() - 4);
  if (find(name) != nullptr) throw std::runtime_error("module " + name + " is already loaded");

  HMODULE handle = LoadLibraryA(path.c_str());
  if (handle == nullptr)
    throw std::runtime_error("cannot load " + path + " (error " +
                             std::to_string(GetLastError()) + ")");
  auto m = std::make_unique<LoadedModule>();
  m->name = name;
  m->path = path;
  m->handle = handle;
  // A module handle is the address of the loaded image, so its PE headers can be read in place.
  // SizeOfImage gives the end of the range in which the module's own pointers must lie.
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(handle);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const uint8_t*>(handle) +
                                                             dos->e_lfanew);
  m->image_begin = reinterpret_cast<const uint8_t*>(handle);
  m->image_end = m->image_begin + nt->OptionalHeader.SizeOfImage;
  m->linkage = export_of<gauge::Linkage>(handle, "Linkage");
  m->imports = export_of<gauge::ImportTable>(handle, "ImportTable");
  // Nothing has been stored in the simulator yet, so releasing the library is all the cleanup
  // needed before throwing.
  if (m->linkage == nullptr || m->imports == nullptr) {
    FreeLibrary(handle);
    throw std::runtime_error(name + " does not export Linkage and ImportTable");
  }
  // A wrong id is only a fault; loading continues with the table as found.
  if (m->linkage->module_id != gauge::kModuleId)
    fault(name + ": Linkage module id " + hex(m->linkage->module_id) + " (expected 0x13)");
  if (m->imports->id != gauge::kImportTableId)
    fault(name + ": ImportTable id " + hex(m->imports->id) + " (expected 0x0f)");
  // Runs before ModuleInit and the gauge callbacks. DllMain has already run, inside LoadLibraryA.
  patch_module_imports(handle);
  // The services table is in place before any callback.
  m->imports->services = reinterpret_cast<gauge::PanelServices*>(services_[active_services_].get());
  read_records(*m);

  // Taken before the move, which leaves m empty; the object itself keeps its address. The module
  // is listed before ModuleInit runs, so module_at() and find() already know it during that call.
  LoadedModule& ref = *m;
  modules_.push_back(std::move(m));
  update_order_.push_back(name);
  if (ref.linkage->module_init != nullptr)
    call(ref, "ModuleInit", -1, reinterpret_cast<const void*>(ref.linkage->module_init), {}, false);
  return ref;
}

// Only the first gauge of the Linkage is used. Without a valid header the module stays loaded, but
// service() then does nothing and there are no elements or mouse rectangles.
void Simulator::read_records(LoadedModule& m) {
  m.header = m.linkage->gauges[0];
  if (m.header == nullptr || !m.contains(m.header)) {
    fault(m.name + ": Linkage lists no gauge header inside the module");
    m.header = nullptr;
    return;
  }
  // The root points to a pointer to the first element, and each element's next leads to a list
  // entry naming the one after. A pointer out of the image ends the walk, and the limit of 1000
  // ends a list that loops.
  if (m.header->root != nullptr && m.contains(m.header->root)) {
    gauge::ElementHeader* e = *m.header->root;
    while (e != nullptr && m.contains(e) && m.elements.size() < 1000) {
      m.elements.push_back(e);
      gauge::ElementList* next = e->next;
      e = next != nullptr && m.contains(next) ? next->element : nullptr;
    }
  }
  // Indexed like m.elements; elements other than strings keep a null buffer.
  m.text_buffers.resize(m.elements.size());
  for (size_t i = 0; i < m.elements.size(); ++i) {
    if (m.elements[i]->kind != gauge::StringElement) continue;
    // The layout is guard, text, guard, with 0xcc in every byte except the first of the text,
    // which makes it an empty string. The module gets a pointer to the middle part, and
    // walk_element() later looks for changed guard bytes on both sides.
    auto buffer = std::make_unique<char[]>(kTextGuard + kTextBuffer + kTextGuard);
    memset(buffer.get(), 0xcc, kTextGuard + kTextBuffer + kTextGuard);
    buffer[kTextGuard] = '\0';
    reinterpret_cast<gauge::StringRecord*>(m.elements[i])->text = buffer.get() + kTextGuard;
    m.text_buffers[i] = std::move(buffer);
  }
  // The rectangles are a plain array ended by EndOfList, with bounds in case that mark is absent.
  // Only Child entries are kept, and their position in m.children is the number that mouse() takes
  // and hit() returns.
  gauge::MouseRect* r = m.header->mouse;
  for (int guard = 0; r != nullptr && m.contains(r) && guard < 2000; ++guard, ++r) {
    if (r->kind == gauge::EndOfList) break;
    if (r->kind == gauge::Child) m.children.push_back(r);
  }
}

// Problems found by checked_call become faults, and the outcome is returned as well. Service -1
// marks calls that are no gauge service, which keeps services tied to a certain code from being
// accepted there.
CallOutcome Simulator::call(LoadedModule& m, const std::string& what, int32_t service,
                            const void* fn, std::initializer_list<uint32_t> args,
                            bool returns_double) {
  CallContext ctx;
  ctx.module = &m;
  ctx.service = service;
  ctx.what = what;
  // The outer context is restored afterwards, so a call made while another is running, for
  // instance from a key effect, leaves the outer one with its own module and refresh count. The
  // context lives on this stack frame and must not be kept.
  CallContext* outer = context_;
  context_ = &ctx;
  CallOutcome out = checked_call(fn, args, returns_double);
  context_ = outer;
  if (!out.ok()) fault(m.name + " " + what + ": " + out.problem());
  // The first update fixes how many records the module refreshes, and later ones are held to it:
  // after 5, an update with 4 is a fault and the expected count remains 5. A negative
  // refresh_count means no update has been seen.
  if (service == gauge::ServiceUpdate) {
    const int n = ctx.refresh_next;
    if (n < 1 || n > 28)
      fault(m.name + " ServiceUpdate refreshed " + std::to_string(n) +
            " records (a module has 1 to 28)");
    if (m.refresh_count >= 0 && n != m.refresh_count)
      fault(m.name + " ServiceUpdate refreshed " + std::to_string(n) + " records, " +
            std::to_string(m.refresh_count) + " in the updates before");
    if (m.refresh_count < 0) m.refresh_count = n;
  }
  return out;
}

// The header and the code travel as 32-bit arguments, followed by a zero.
void Simulator::service(LoadedModule& m, int32_t code) {
  if (m.header == nullptr || m.header->callback == nullptr) return;
  call(m, "GaugeCallback(" + std::to_string(code) + ")", code,
       reinterpret_cast<const void*>(m.header->callback),
       {reinterpret_cast<uint32_t>(m.header), static_cast<uint32_t>(code), 0}, false);
  if (code == gauge::ServiceUpdate) ++m.updates;
}

// Two passes, so that all installs are done before the first ServiceInitialize binds a name.
void Simulator::start() {
  for (LoadedModule* m : modules()) service(*m, gauge::ServiceInstall);
  for (LoadedModule* m : modules()) service(*m, gauge::ServiceInitialize);
}

// Names are checked before anything changes, so a throw leaves the old order in place. With A, B,
// C loaded, {C} gives C, A, B. A name given twice is kept twice and is updated twice per round.
void Simulator::set_update_order(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (find(n) == nullptr) throw std::runtime_error("update order: " + n + " is not loaded");
  std::vector<std::string> order = names;
  for (const std::string& n : update_order_)  // modules not named keep their load order, after
    if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
  update_order_ = order;
}

std::vector<std::string> Simulator::update_order() const { return update_order_; }

// Token 1 counts rounds, token 5 is the second and token 7 the minute; 18 rounds make one second.
// On the 18th round at second 59, token 5 returns to 0 and token 7 goes up by one, wrapping from
// 59 to 0 with no carry further.
void Simulator::advance_clocks() {
  tokens_.set(1, tokens_.get(1) + 1.0);
  if (++rounds_in_second_ < 18) return;
  rounds_in_second_ = 0;
  const int32_t second = static_cast<int32_t>(tokens_.get(5)) + 1;
  if (second < 60) {
    tokens_.set(5, second);
    return;
  }
  tokens_.set(5, 0);
  tokens_.set(7, (static_cast<int32_t>(tokens_.get(7)) + 1) % 60);
}

// The round number and the clocks move first, so modules see the new time and the events they
// cause are recorded under this round.
void Simulator::round() {
  ++rounds_;
  advance_clocks();
  for (const std::string& name : update_order_)
    if (LoadedModule* m = find(name)) service(*m, gauge::ServiceUpdate);
}

void Simulator::set_tick(double tick) { tokens_.set(1, tick); }

// Restarting the round count makes the new second last a full 18 rounds.
void Simulator::set_second(int32_t second) {
  tokens_.set(5, second);
  rounds_in_second_ = 0;
}

void Simulator::set_minute(int32_t minute) { tokens_.set(7, minute); }

// Setting token 5 here has the same effect on the round count as set_second().
void Simulator::set_token(int32_t token, double value) {
  if (!tokens_.set(token, value))
    fault("token " + std::to_string(token) + " is not a simulator variable of the stand-in");
  if (token == 5) rounds_in_second_ = 0;
}

void Simulator::refresh_source(LoadedModule& m, gauge::ModuleVar& var, const char* what,
                               size_t index) {
  // Token 0 names no variable, so the value in the record is left as it is.
  if (var.token == 0) return;
  if (!tokens_.refresh(var))
    fault(m.name + " element " + std::to_string(index) + " " + what + ": token " +
          std::to_string(var.token) + " is not a simulator variable of the stand-in");
}

// Plays the drawing side for one element: refresh its source values, run its callbacks, store the
// results and check what the callbacks changed. Sources come first because a callback is handed
// the element and can read them from it.
void Simulator::walk_element(LoadedModule& m, size_t index) {
  gauge::ElementHeader* e = m.elements[index];
  // Static images must leave here, since the cast below holds only for elements that begin as a
  // SourcedElement.
  if (e->kind == gauge::StaticImageElement) return;
  auto* sourced = reinterpret_cast<gauge::SourcedElement*>(e);
  refresh_source(m, sourced->source, "source", index);

  gauge::ElementCallback callbacks[3] = {};
  gauge::ModuleVar* second_target = nullptr;
  switch (e->kind) {
    case gauge::NeedleElement:
      callbacks[0] = reinterpret_cast<gauge::NeedleRecord*>(e)->value;
      break;
    case gauge::StringElement:
      callbacks[0] = reinterpret_cast<gauge::StringRecord*>(e)->text_callback;
      break;
    case gauge::SliderElement: {
      auto* s = reinterpret_cast<gauge::SliderRecord*>(e);
      refresh_source(m, s->y_source, "y source", index);
      callbacks[0] = s->x;
      callbacks[1] = s->y;
      // A slider's y result is written back to its y source. A sprite's y and angle results are
      // kept only in m.results.
      second_target = &s->y_source;
      break;
    }
    case gauge::IconElement:
      callbacks[0] = reinterpret_cast<gauge::IconRecord*>(e)->state;
      break;
    case gauge::MovingImageElement:
      callbacks[0] = reinterpret_cast<gauge::MovingImageRecord*>(e)->x;
      callbacks[1] = reinterpret_cast<gauge::MovingImageRecord*>(e)->y;
      break;
    case gauge::SpriteElement: {
      auto* s = reinterpret_cast<gauge::SpriteRecord*>(e);
      refresh_source(m, s->further_source, "further source", index);
      callbacks[0] = s->x;
      callbacks[1] = s->y;
      callbacks[2] = s->angle;
      break;
    }
    default:
      fault(m.name + " element " + std::to_string(index) + " has kind " + std::to_string(e->kind));
      return;
  }
  // Sized on first use, so element_result() gives 0 until the module has been through a frame with
  // a sourced element.
  if (m.results.size() < m.elements.size()) m.results.resize(m.elements.size());
  for (int k = 0; k < 3; ++k) {
    // A missing callback leaves its result untouched, and without callback 0 the source keeps the
    // refreshed variable.
    if (callbacks[k] == nullptr) continue;
    const uint32_t before = e->draw_flags;
    const std::string what = "element " + std::to_string(index) + " callback " + std::to_string(k);
    const CallOutcome out = call(m, what, -1, reinterpret_cast<const void*>(callbacks[k]),
                                 {reinterpret_cast<uint32_t>(e)}, true);
    m.results[index][k] = out.result;
    // The first result replaces the source value, which is what element_value() reports. Callbacks
    // 1 and 2 run after this and find it in the element.
    if (k == 0) sourced->source.value.number = out.result;
    if (k == 1 && second_target != nullptr) second_target->value.number = out.result;
    // A callback may switch DrawLit and DrawHidden freely and may clear DrawHighBit. Setting
    // DrawHighBit, or changing any other bit, is a fault.
    const uint32_t changed = (before ^ e->draw_flags) & ~(gauge::DrawLit | gauge::DrawHidden);
    const bool high_bit_cleared = changed == gauge::DrawHighBit && (e->draw_flags & gauge::DrawHighBit) == 0;
    if (changed != 0 && !high_bit_cleared)
      fault(m.name + " " + what + " changed draw flags " + hex(before) + " to " + hex(e->draw_flags));
    if (e->kind == gauge::StringElement && m.text_buffers[index]) {
      const char* buffer = m.text_buffers[index].get();
      bool guards_kept = true;
      for (size_t i = 0; i < kTextGuard; ++i)
        guards_kept = guards_kept && static_cast<uint8_t>(buffer[i]) == 0xcc;
      // The second scan starts right after the allowed text, not at the rear guard, so it also
      // covers the unused rest of the text area.
      for (size_t i = kTextGuard + kTextLimit; i < 2 * kTextGuard + kTextBuffer; ++i)
        guards_kept = guards_kept && static_cast<uint8_t>(buffer[i]) == 0xcc;
      if (!guards_kept)
        fault(m.name + " " + what + " wrote outside the first 32 bytes of its text buffer");
      if (memchr(buffer + kTextGuard, '\0', kTextLimit) == nullptr)
        fault(m.name + " " + what + " left its text without a NUL in the first 32 bytes");
    }
  }
}

// ServiceDraw goes first, so the element callbacks run on whatever state it has prepared.
void Simulator::frame(LoadedModule& m) {
  service(m, gauge::ServiceDraw);
  for (size_t i = 0; i < m.elements.size(); ++i) walk_element(m, i);
}

void Simulator::frame_all() {
  for (LoadedModule* m : modules()) frame(*m);
}

void Simulator::step() {
  round();
  frame_all();
}

// The image must outlive both callbacks, so FreeLibrary comes last. From then on the header,
// element and mouse pointers in m lead into released memory and must not be followed. The entry
// itself stays in modules_ until reset(), and a second kill does nothing.
void Simulator::kill(LoadedModule& m) {
  if (m.killed) return;
  service(m, gauge::ServiceKill);
  if (m.linkage->module_deinit != nullptr)
    call(m, "ModuleDeinit", -1, reinterpret_cast<const void*>(m.linkage->module_deinit), {}, false);
  registry_.drop_binder(m.name);
  m.killed = true;
  std::erase(update_order_, m.name);
  FreeLibrary(m.handle);
}

void Simulator::kill_all() {
  // Direct iteration works because kill() only marks entries and removes none from modules_.
  for (auto& m : modules_) kill(*m);
}

// Delivers an event only if the rectangle asks for it; otherwise it records a fault and makes no
// call.
void Simulator::mouse(LoadedModule& m, size_t child, uint32_t flags, int32_t x, int32_t y) {
  if (child >= m.children.size()) {
    fault(m.name + " has no mouse rectangle " + std::to_string(child));
    return;
  }
  gauge::MouseRect* r = m.children[child];
  bool asked = false;
  // Repeat and drag need all bits of their mask, a click needs the LeftSingle bit, and a move
  // needs the flags to be exactly MouseMove. Any other event leaves asked false.
  if (flags == gauge::MouseClick) asked = (r->flags & gauge::LeftSingle) != 0;
  if (flags == gauge::MouseRepeat) asked = (r->flags & gauge::MouseRepeat) == gauge::MouseRepeat;
  if (flags == gauge::MouseDrag) asked = (r->flags & gauge::MouseDrag) == gauge::MouseDrag;
  if (flags == gauge::MouseMove) asked = r->flags == gauge::MouseMove;
  if (!asked) {
    fault("script error: " + m.name + " mouse rectangle " + std::to_string(child) +
          " (flags " + hex(r->flags) + ") does not take event " + hex(flags));
    return;
  }
  // Lives only for the length of the call, so a callback can't keep the pointer it is given.
  gauge::MousePosition position{x, y};
  call(m, "mouse " + std::to_string(child), -1, reinterpret_cast<const void*>(r->callback),
       {reinterpret_cast<uint32_t>(&position), flags}, false);
}

// Right and bottom edges are excluded: x = 10 with width 20 takes 10 to 29. Where rectangles
// overlap, the first in list order wins, and -1 means none was hit.
int Simulator::hit(const LoadedModule& m, int32_t x, int32_t y) const {
  for (size_t i = 0; i < m.children.size(); ++i) {
    const gauge::MouseRect* r = m.children[i];
    if (x >= r->x && x < r->x + r->width && y >= r->y && y < r->y + r->height)
      return static_cast<int>(i);
  }
  return -1;
}

// Static images and indexes out of range give 0, which can't be told from a real value of 0.
double Simulator::element_value(const LoadedModule& m, size_t index) const {
  if (index >= m.elements.size() || m.elements[index]->kind == gauge::StaticImageElement) return 0;
  return reinterpret_cast<const gauge::SourcedElement*>(m.elements[index])->source.value.number;
}

double Simulator::element_result(const LoadedModule& m, size_t index, int callback) const {
  if (index >= m.results.size() || callback < 0 || callback > 2) return 0;
  return m.results[index][callback];
}

uint32_t Simulator::element_flags(const LoadedModule& m, size_t index) const {
  return index < m.elements.size() ? m.elements[index]->draw_flags : 0;
}

std::string Simulator::element_text(const LoadedModule& m, size_t index) const {
  if (index >= m.text_buffers.size() || !m.text_buffers[index]) return {};
  const char* text = m.text_buffers[index].get() + kTextGuard;
  // The length is bounded, so text without a NUL comes back cut at kTextLimit characters.
  return std::string(text, strnlen(text, kTextLimit));
}

// The event is stored before its effect runs, so events caused by the effect come after it in the
// list.
void Simulator::record_key_event(LoadedModule* m, uint32_t id, int32_t value) {
  keys_.push_back({rounds_, m != nullptr ? m->name : std::string(), id, value});
  auto it = key_effects_.find(id);
  if (it != key_effects_.end()) it->second(*this, value);
}

// The event is stored before the checks, so a call with wrong arguments still shows up among the
// recorded ones.
void Simulator::record_multimedia(LoadedModule* m, const char* file, HMODULE module,
                                  uint32_t flags) {
  const std::string name = m != nullptr ? m->name : std::string("?");
  multimedia_.push_back({rounds_, name, file != nullptr ? file : "", flags, module == nullptr});
  if (module != nullptr)
    fault(name + ": PlaySoundA with a module handle (expected none)");
  if (flags != 0x20001)
    fault(name + ": PlaySoundA with flags " + hex(flags) + " (expected 0x20001)");
}

void Simulator::record_sound(const SoundEvent& event) {
  // Killed modules are searched too, so a sound sent after unloading still finds its name. There
  // is no break: if a handle value has been reused, the module loaded last gives the name.
  std::string name = "?";
  for (auto& m : modules_)
    if (m->handle == event.module) name = m->name;
  sounds_.push_back({rounds_, name, event});
}

bool Simulator::sound_playing(const LoadedModule& m, const std::string& alias) {
  // False also covers a sound module that isn't loaded or lacks the export.
  HMODULE sound = sound_module();
  if (sound == nullptr) return false;
  auto playing = export_of<int32_t __cdecl(void*, const char*)>(sound, "StandinSoundPlaying");
  return playing != nullptr && playing(m.handle, alias.c_str()) != 0;
}

void Simulator::set_sound_entry_missing(const std::string& entry, bool missing) {
  if (missing) {
    missing_entries_.insert(entry);
  } else {
    missing_entries_.erase(entry);
  }
}

// Only looks the module up: it loads nothing and adds no reference, and gives null while
// GaugeSound is not loaded.
HMODULE Simulator::sound_module() const { return GetModuleHandleA("GaugeSound"); }

std::string Simulator::sound_module_path() const {
  return sound_path_.empty() ? program_dir() + "\\GaugeSound.dll" : sound_path_;
}

// Modules are killed first, while the registry and tokens they may use still exist. Faults are
// cleared afterwards, so those raised by the kills are dropped; call take_faults() before reset()
// to see them. Key effects, paths and the choice of services table are kept.
void Simulator::reset() {
  kill_all();
  modules_.clear();
  update_order_.clear();
  registry_ = Registry();
  tokens_ = TokenTable();
  rounds_ = 0;
  rounds_in_second_ = 0;
  keys_.clear();
  multimedia_.clear();
  sounds_.clear();
  faults_.clear();
  sound_available_ = true;
  missing_entries_.clear();
}

// Moves loaded modules to the other table and turns the old one into traps, so a module that kept
// the old table pointer reports itself at its next service call. The new table is refilled first
// because an earlier swap may have left it full of traps.
void Simulator::swap_services() {
  const int old = active_services_;
  active_services_ = 1 - old;
  fill_services(services_[active_services_].get());
  fill_traps(services_[old].get(), std::make_index_sequence<kServiceSlots>{});
  for (LoadedModule* m : modules())
    m->imports->services =
        reinterpret_cast<gauge::PanelServices*>(services_[active_services_].get());
}

}  // namespace host

// GaugeSound hands every call to the program that loaded it.
extern "C" __declspec(dllexport) void __cdecl StandinSoundSink(const host::SoundEvent* event) {
  // A sound arriving without a simulator, or without an event, is dropped.
  if (host::Simulator* sim = host::Simulator::current(); sim != nullptr && event != nullptr)
    sim->record_sound(*event);
}
