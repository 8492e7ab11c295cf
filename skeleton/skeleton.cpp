// The life cycle every gauge module shares: service-code dispatch, the first-draw flag,
// the ModuleVar refresh, named-variable registration and binding, and the element and mouse
// callbacks that hand the simulator's calls to the module's rows.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "gauge_module.h"
#include "panel.h"
#include "sound_binding.h"

namespace gauge {

// Shared by the whole module. first_draw resets it once, just before power_up, so whatever an
// update stored here before the first draw is lost.
PanelState panel;

namespace {

const ModuleRuntime& runtime() { return generated::module_runtime; }
const ModuleDescriptor& descriptor() { return *generated::module_runtime.descriptor; }

// The simulator may replace its table between calls: every service call reads the pointer anew.
PanelServices* services() {
  return *static_cast<PanelServices* volatile*>(&::ImportTable.services);
}

void register_own_variables() {
  for (const OwnVariable& v : descriptor().registered)
    services()->register_named_variable(v.variable, kNamedVariableInt32, v.name);
}

void unregister_own_variables() {
  for (const OwnVariable& v : descriptor().registered)
    services()->unregister_named_variable(v.name);
}

void bind_named_variables() {
  for (NamedVar* v : descriptor().bindings) services()->bind_named_variable(v->record(), v->name());
}

// vars runs parallel to the descriptor's tokens: entry i holds the value of token i, and sim and
// sim_word rely on that pairing.
void refresh_module_vars() {
  ModuleVar* vars = runtime().vars;
  const size_t n = descriptor().tokens.size();
  for (size_t i = 0; i < n; ++i) services()->refresh_module_var(&vars[i]);
}

void first_draw() {
  int32_t* flag = runtime().first_draw;
  // The reset and power_up run once, while the flag is still 0. power_up must follow the reset, or
  // the starting values it puts in panel would be wiped.
  if (*flag != 0) return;
  *flag = 1;
  panel = PanelState{};
  if (descriptor().power_up != nullptr) descriptor().power_up();
}

// Turns the element's address into a row number by its distance from the first slot. With slots of
// S bytes, an address 2 * S in gives row 2, while 2 * S + 1 falls inside a slot and is refused.
bool element_index(ElementHeader* element, size_t* index) {
  const auto offset = reinterpret_cast<const char*>(element) -
                      reinterpret_cast<const char*>(runtime().slots);
  if (offset < 0 || offset % sizeof(ElementSlot) != 0) return false;
  const size_t i = static_cast<size_t>(offset) / sizeof(ElementSlot);
  if (i >= descriptor().elements.size()) return false;
  *index = i;
  return true;
}

// A null element, an address outside the slots or a row with no handler at this position gives
// 0.0. The position itself is not checked: the callbacks pass 0, 1 and 2.
double run_element_handler(ElementHeader* element, size_t which) {
  size_t index = 0;
  if (element == nullptr || !element_index(element, &index)) return 0.0;
  const ElementRow& row = descriptor().elements[index];
  const ElementHandler handler = row.handlers[which];
  if (handler == nullptr) return 0.0;
  ElementRef ref(element, row, index);
  return handler(ref);
}

}  // namespace

void GAUGE_STDCALL gauge_callback(GaugeHeader*, int32_t service_code, uint32_t) {
  const ModuleDescriptor& d = descriptor();
  // Runs before the switch for every service code, so update and power_up work after a reload in
  // the same call. Variables bound during initialization are first reloaded after binding on the
  // next call.
  for (NamedVar* v : d.bindings) v->reload();
  const bool resolving = d.skeleton == Skeleton::Resolving;

  switch (service_code) {
    case ServiceInstall:
      if (resolving) register_own_variables();
      break;
    case ServiceInitialize:
      if (resolving) {
        sound_binding::initialize_resolving();
      } else {
        sound_binding::initialize_plain();
      }
      bind_named_variables();
      break;
    case ServiceUpdate:
      // Sound entries are looked up and the module variables refreshed before update runs, so that
      // it plays through current entries and sim returns values from this cycle.
      if (resolving) sound_binding::resolve();
      refresh_module_vars();
      if (d.update != nullptr) d.update();
      break;
    case ServiceDraw:
      first_draw();
      break;
    case ServiceKill:
      if (resolving) {
        sound_binding::kill_resolving();
        unregister_own_variables();
      } else {
        sound_binding::kill_plain();
      }
      break;
    default:
      break;  // every other code does nothing
  }
}

double GAUGE_STDCALL element_callback_0(ElementHeader* element) {
  return run_element_handler(element, 0);
}
double GAUGE_STDCALL element_callback_1(ElementHeader* element) {
  return run_element_handler(element, 1);
}
double GAUGE_STDCALL element_callback_2(ElementHeader* element) {
  return run_element_handler(element, 2);
}

// A null position still reaches the handler, with coordinates 0, 0. An index past the list or a
// row without a handler does nothing.
void dispatch_mouse(size_t index, MousePosition* position, uint32_t flags) {
  const ModuleDescriptor& d = descriptor();
  if (index >= d.mouse.size() || d.mouse[index].handler == nullptr) return;
  MouseEvent event{0, 0, flags};
  if (position != nullptr) {
    event.x = position->x;
    event.y = position->y;
  }
  d.mouse[index].handler(event);
}

void GAUGE_STDCALL module_init() {}
void GAUGE_STDCALL module_deinit() {}

// Searches by token number and takes the first match. A token that the descriptor does not list
// reads 0.0, which a caller cannot tell from a real zero.
double sim(SimToken token) {
  const ModuleDescriptor& d = descriptor();
  for (size_t i = 0; i < d.tokens.size(); ++i)
    if (d.tokens[i].number == token.number) return runtime().vars[i].value.number;
  return 0.0;
}

uint32_t sim_word(SimToken token) {
  const ModuleDescriptor& d = descriptor();
  for (size_t i = 0; i < d.tokens.size(); ++i)
    if (d.tokens[i].number == token.number) return runtime().vars[i].value.word;
  return 0;
}

void send_key(KeyEventId event, int32_t value) { services()->trigger_key_event(event.id, value); }

// There is no kind check here, unlike in the two accessors below: call it only on an element whose
// record can be read as a SourcedElement.
double ElementRef::value() const {
  return reinterpret_cast<const SourcedElement*>(record_)->source.value.number;
}

uint32_t ElementRef::value_word() const {
  return reinterpret_cast<const SourcedElement*>(record_)->source.value.word;
}

double ElementRef::y_source_value() const {
  if (record_->kind != SliderElement) return 0.0;
  return reinterpret_cast<const SliderRecord*>(record_)->y_source.value.number;
}

double ElementRef::further_source_value() const {
  if (record_->kind != SpriteElement) return 0.0;
  return reinterpret_cast<const SpriteRecord*>(record_)->further_source.value.number;
}

void ElementRef::print(const char* format, ...) {
  char buffer[kMaxText];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  buffer[sizeof buffer - 1] = '\0';
  write_text(buffer);
}

void ElementRef::write_text(const char* text) {
  if (record_->kind != StringElement) return;
  char* out = reinterpret_cast<StringRecord*>(record_)->text;
  if (out == nullptr) return;
  size_t n = 0;
  // The n + 1 keeps the last byte for the terminator. A null text skips the loop and leaves an
  // empty string.
  if (text != nullptr)
    for (; n + 1 < kMaxText && text[n] != '\0'; ++n) out[n] = text[n];
  out[n] = '\0';
}

}  // namespace gauge
