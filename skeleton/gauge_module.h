// What a gauge module gives the skeleton: a constant descriptor (its simulator tokens, element
// chain, mouse list, named-variable bindings and registrations, and its logic), from which the
// skeleton builds the simulator's records at compile time and runs the life cycle.
//
// A module file ends with GAUGE_MODULE(kModule); see systems/ and flightdeck/ for modules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "gauge_abi.h"
#include "panel_variables.h"
#include "sim_types.h"
#include "truncate.h"

namespace gauge {

enum class Skeleton {
  Plain,      // loads GaugeSound once per initialization, two entries
  Resolving,  // re-resolves GaugeSound on every update, three entries, may register names
};

// ---------------------------------------------------------------------------------------------
// Named variables

// A named variable this module binds (uses but does not own). The binding record is a ModuleVar
// of its own in zero-initialised data; the simulator leaves the variable's address in its pointer
// word, which the skeleton loads afresh at every GaugeCallback call. An empty binding (a registry
// that lacks the name) reads as 0 and ignores writes.
class NamedVar {
 public:
  constexpr explicit NamedVar(const pv::PanelVariable& variable) : name_(variable.name) {}
  // Names outside the table are for test fixtures only; the build's check rejects them in
  // the flight deck's modules.
  constexpr explicit NamedVar(const char* name) : name_(name) {}

  int32_t get() const { return cell_ != nullptr ? *cell_ : 0; }
  void set(int32_t value) const {
    if (cell_ != nullptr) *cell_ = value;
  }
  const char* name() const { return name_; }

  // Skeleton side.
  ModuleVar* record() { return &record_; }
  void reload() { cell_ = static_cast<int32_t*>(record_.value_pointer); }

 private:
  const char* name_;
  ModuleVar record_{};
  int32_t* cell_ = nullptr;
};

// A named variable this module owns and registers at ServiceInstall.
struct OwnVariable {
  const char* name;
  int32_t* variable;
};

// ---------------------------------------------------------------------------------------------
// Elements

struct ElementRow;

// The element as its callback sees it: the record the simulator passed and the module's row.
class ElementRef {
 public:
  ElementRef(ElementHeader* record, const ElementRow& row, size_t index)
      : record_(record), row_(row), index_(index) {}

  // The value slot (+0x48): the token's value when the element has one, else the previous result.
  double value() const;
  uint32_t value_word() const;  // first 4 bytes of the value slot
  double y_source_value() const;  // sliders only
  double further_source_value() const;  // sprites only: the value of their further source

  void set_lit(bool lit) { set_flag(DrawLit, lit); }
  void set_hidden(bool hidden) { set_flag(DrawHidden, hidden); }
  void clear_high_bit() { set_flag(DrawHighBit, false); }
  void set_flag(uint32_t bit, bool on) {
    record_->draw_flags = on ? (record_->draw_flags | bit) : (record_->draw_flags & ~bit);
  }
  uint32_t draw_flags() const { return record_->draw_flags; }

  // Writes the element's text: at most kMaxText bytes including the NUL, a longer text is cut.
  static constexpr size_t kMaxText = 32;
  void print(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
  void write_text(const char* text);

  const ElementRow& row() const { return row_; }
  size_t index() const { return index_; }
  ElementHeader* record() const { return record_; }

 private:
  ElementHeader* record_;
  const ElementRow& row_;
  size_t index_;
};

using ElementHandler = double (*)(ElementRef&);
using Condition = bool (*)();

struct Point {
  int32_t x = 0, y = 0;
};

struct TextStyle {
  int32_t box_width = 0, box_height = 0;
  uint32_t colour = 0;  // 0x00BBGGRR
  const char* font = "Arial";
  int32_t weight = 400;
};

// One element of the chain, as data. Builders below fill the fields of each kind; shared
// patterns (lights, overlays) add their data in the pattern fields.
struct ElementRow {
  ElementKind kind = StaticImageElement;
  uint32_t resource_id = 0;
  Point at{};
  Point pivot{};
  SimToken source{0};
  std::array<ElementHandler, 3> handlers{};  // in callback offset order
  // needle
  const NeedlePoint* points = nullptr;
  int32_t point_count = 0;
  // icon
  int32_t pictures = 0;
  // slider and sprite
  double x_scale = 0, y_scale = 0;
  SimToken y_source{0};
  // moving image
  double range_a = 0, range_b = 0;
  // sprite
  SimToken further_source{0};
  double direction = 1.0;
  // string
  TextStyle text{};
  // pattern data for shared handlers (panel_elements.h)
  Condition condition = nullptr;
  Condition power = nullptr;
  int32_t* variable = nullptr;
  float* number = nullptr;
  const float* total = nullptr;
  int32_t parameter = 0;
  double test_value = 0;
  const char* format = nullptr;  // printf format of a text pattern's own text
};

constexpr ElementRow static_image(uint32_t id, Point at = {}) {
  ElementRow r;
  r.kind = StaticImageElement;
  r.resource_id = id;
  r.at = at;
  return r;
}

template <size_t N>
constexpr ElementRow needle(uint32_t id, Point pivot_on_panel, Point pivot_in_bitmap,
                            const NeedlePoint (&points)[N], ElementHandler value,
                            SimToken source = {0}) {
  static_assert(N >= 2 && N <= 13, "a needle has 2 to 13 calibration points");
  ElementRow r;
  r.kind = NeedleElement;
  r.resource_id = id;
  r.at = pivot_on_panel;
  r.pivot = pivot_in_bitmap;
  r.points = points;
  r.point_count = static_cast<int32_t>(N);
  r.handlers = {value, nullptr, nullptr};
  r.source = source;
  return r;
}

constexpr ElementRow icon(uint32_t id, Point at, int32_t pictures, ElementHandler state,
                          SimToken source = {0}) {
  ElementRow r;
  r.kind = IconElement;
  r.resource_id = id;
  r.at = at;
  r.pictures = pictures;
  r.handlers = {state, nullptr, nullptr};
  r.source = source;
  return r;
}

constexpr ElementRow text(Point at, TextStyle style, ElementHandler write,
                          SimToken source = {0}) {
  ElementRow r;
  r.kind = StringElement;
  r.resource_id = kStringNoBitmap;
  r.at = at;
  r.text = style;
  r.handlers = {write, nullptr, nullptr};
  r.source = source;
  return r;
}

constexpr ElementRow slider(uint32_t id, Point at, double x_scale, double y_scale,
                            ElementHandler x, ElementHandler y, SimToken source = {0},
                            SimToken y_source = {0}) {
  ElementRow r;
  r.kind = SliderElement;
  r.resource_id = id;
  r.at = at;
  r.x_scale = x_scale;
  r.y_scale = y_scale;
  r.handlers = {x, y, nullptr};
  r.source = source;
  r.y_source = y_source;
  return r;
}

constexpr ElementRow moving_image(uint32_t id, Point at, double range_a, double range_b,
                                  ElementHandler x, ElementHandler y, SimToken source = {0}) {
  ElementRow r;
  r.kind = MovingImageElement;
  r.resource_id = id;
  r.at = at;
  r.range_a = range_a;
  r.range_b = range_b;
  r.handlers = {x, y, nullptr};
  r.source = source;
  return r;
}

constexpr ElementRow sprite(uint32_t id, Point at, Point centre, double x_scale, double direction,
                            ElementHandler x, ElementHandler y, ElementHandler angle,
                            SimToken source = {0}, SimToken further_source = {0}) {
  ElementRow r;
  r.kind = SpriteElement;
  r.resource_id = id;
  r.at = at;
  r.pivot = centre;
  r.x_scale = x_scale;
  r.direction = direction;
  r.handlers = {x, y, angle};
  r.source = source;
  r.further_source = further_source;
  return r;
}

// ---------------------------------------------------------------------------------------------
// Mouse

struct MouseEvent {
  int32_t x, y;    // from the rectangle's top-left corner
  uint32_t flags;  // the event kind
};

using MouseHandler = void (*)(const MouseEvent&);

// A mouse handler for an action that needs nothing of the event: &on_mouse<toggle_switch>.
template <void (*Action)()>
void on_mouse(const MouseEvent&) {
  Action();
}

struct MouseRow {
  int32_t x, y, width, height;
  CursorKind cursor;
  uint32_t flags;  // MouseClick, MouseRepeat, MouseDrag or MouseMove
  MouseHandler handler;
};

// A User record of the mouse list: an area with a tooltip, placed after the Child records.
// The simulator never calls it: its callback word holds the tooltip's address and its user-data
// word a data pointer of the module's.
struct UserArea {
  int32_t x, y, width, height;
  const char* tooltip;
  const void* data;
};

// ---------------------------------------------------------------------------------------------
// The module

struct ModuleDescriptor {
  const char* name;  // the module's file name without extension
  Skeleton skeleton = Skeleton::Plain;
  std::span<const SimToken> tokens;  // the ModuleVar table, refreshed in this order
  std::span<const ElementRow> elements;
  std::span<const MouseRow> mouse;
  std::span<NamedVar* const> bindings;  // bound at ServiceInitialize in this order
  std::span<const OwnVariable> registered;  // registered at ServiceInstall in this order
  const UserArea* user_area = nullptr;  // a User record before ParentEnd, if the panel has one
  void (*power_up)() = nullptr;  // the first ServiceDraw
  void (*update)() = nullptr;    // every ServiceUpdate, after the refresh
};

// Logic-side access to the simulator.
double sim(SimToken token);         // the refreshed value of a token of the module's table
uint32_t sim_word(SimToken token);  // its first 4 bytes as an unsigned 32-bit value
void send_key(KeyEventId event, int32_t value);

// Sounds through GaugeSound; a missing module or entry leaves them silent.
void play_sound(const char* file, const char* alias, int32_t loop);
void stop_sound(const char* alias);

// ---------------------------------------------------------------------------------------------
// Records built from the descriptor (used by GAUGE_MODULE).

union alignas(32) ElementSlot {
  StaticImageRecord static_image;
  NeedleRecord needle;
  StringRecord string;
  SliderRecord slider;
  IconRecord icon;
  MovingImageRecord moving_image;
  SpriteRecord sprite;
  ElementHeader header;

  constexpr ElementSlot() : sprite{} {}
};
static_assert(sizeof(ElementSlot) == 352 && alignof(ElementSlot) == 32);

template <size_t N>
struct ElementChain {
  ElementSlot slots[N];
  ElementList lists[N];
  FailureList failures[N];
  ElementHeader* root;  // the word that the header's root pointer names
};

template <size_t M, size_t U = 0>
struct MouseList {
  MouseRect records[M + U + 3];  // ParentBegin, M children, U User records, ParentEnd, EndOfList
};

struct ModuleRuntime {
  const ModuleDescriptor* descriptor;
  GaugeHeader* header;
  int32_t* first_draw;
  ModuleVar* vars;
  ElementSlot* slots;
};

// Entry points into the skeleton (skeleton.cpp).
void GAUGE_STDCALL gauge_callback(GaugeHeader* gauge, int32_t service_code, uint32_t extra);
double GAUGE_STDCALL element_callback_0(ElementHeader* element);
double GAUGE_STDCALL element_callback_1(ElementHeader* element);
double GAUGE_STDCALL element_callback_2(ElementHeader* element);
void dispatch_mouse(size_t index, MousePosition* position, uint32_t flags);
void GAUGE_STDCALL module_init();
void GAUGE_STDCALL module_deinit();

template <size_t I>
int32_t GAUGE_STDCALL mouse_entry(MousePosition* position, uint32_t flags) {
  dispatch_mouse(I, position, flags);
  return 0;
}

template <size_t... I>
constexpr std::array<MouseCallback, sizeof...(I)> mouse_entries(std::index_sequence<I...>) {
  return {&mouse_entry<I>...};
}

constexpr ModuleVar token_var(SimToken token) {
  ModuleVar v{};
  v.token = token.number;
  return v;
}

template <size_t N>
constexpr ElementChain<N> make_chain(const ModuleDescriptor& d, ElementChain<N>* self,
                                     GaugeHeader* gauge) {
  ElementChain<N> c{};
  const uint32_t flags = d.skeleton == Skeleton::Plain ? kDrawFlagsPlain : kDrawFlagsResolving;
  for (size_t i = 0; i < N; ++i) {
    const ElementRow& row = d.elements[i];
    ElementHeader h{};
    h.kind = row.kind;
    h.resource_id = row.resource_id;
    h.x = row.at.x;
    h.y = row.at.y;
    h.pivot_x = row.pivot.x;
    h.pivot_y = row.pivot.y;
    h.gauge = gauge;
    h.next = i + 1 < N ? &self->lists[i + 1] : nullptr;
    h.failures = &self->failures[i];
    h.draw_flags = flags;
    const SourcedElement base{h, token_var(row.source)};
    ElementSlot& s = c.slots[i];
    switch (row.kind) {
      case StaticImageElement:
        s.static_image = StaticImageRecord{h, {}};
        break;
      case NeedleElement:
        s.needle = NeedleRecord{};
        s.needle.base = base;
        s.needle.points = row.points;
        s.needle.point_count = row.point_count;
        s.needle.value = &element_callback_0;
        break;
      case StringElement:
        s.string = StringRecord{};
        s.string.base = base;
        s.string.box_width = row.text.box_width;
        s.string.box_height = row.text.box_height;
        s.string.colour = row.text.colour;
        for (size_t k = 0; k < sizeof s.string.font - 1 && row.text.font[k] != '\0'; ++k)
          s.string.font[k] = row.text.font[k];
        s.string.font_weight = row.text.weight;
        s.string.one = 1;
        s.string.style = 0x4240;
        s.string.text_callback = &element_callback_0;
        break;
      case SliderElement:
        s.slider = SliderRecord{};
        s.slider.base = base;
        s.slider.x_scale = row.x_scale;
        s.slider.y_source = token_var(row.y_source);
        s.slider.y_scale = row.y_scale;
        s.slider.x = &element_callback_0;
        s.slider.y = &element_callback_1;
        break;
      case IconElement:
        s.icon = IconRecord{};
        s.icon.base = base;
        s.icon.mode = 3;
        s.icon.pictures = row.pictures;
        s.icon.state = &element_callback_0;
        break;
      case MovingImageElement:
        s.moving_image = MovingImageRecord{};
        s.moving_image.base = base;
        s.moving_image.range_a = row.range_a;
        s.moving_image.range_b = row.range_b;
        s.moving_image.x = &element_callback_0;
        s.moving_image.y = &element_callback_1;
        break;
      case SpriteElement:
        s.sprite = SpriteRecord{};
        s.sprite.base = base;
        s.sprite.x_scale = row.x_scale;
        s.sprite.further_source = token_var(row.further_source);
        s.sprite.direction = row.direction;
        s.sprite.scale_a = 1.0f;
        s.sprite.scale_b = 1.0f;
        s.sprite.x = &element_callback_0;
        s.sprite.y = &element_callback_1;
        s.sprite.angle = &element_callback_2;
        break;
    }
    c.lists[i] = ElementList{&self->slots[i].header, 0};
  }
  c.root = &self->slots[0].header;
  return c;
}

template <size_t M, size_t U = 0>
constexpr MouseList<M, U> make_mouse_list(const ModuleDescriptor& d) {
  static_assert(U <= 1, "a panel has at most one User record");
  MouseList<M, U> list{};
  constexpr auto entries = mouse_entries(std::make_index_sequence<M>{});
  list.records[0] = MouseRect{ParentBegin, 0, 0, 0, 0, CursorNone, 0, 0, 0, nullptr, 0};
  for (size_t i = 0; i < M; ++i) {
    const MouseRow& r = d.mouse[i];
    list.records[i + 1] =
        MouseRect{Child, r.x, r.y, r.width, r.height, r.cursor, 0, r.flags, 0, entries[i], 0};
  }
  if constexpr (U == 1) {
    const UserArea& a = *d.user_area;
    MouseRect& u = list.records[M + 1];
    u = MouseRect{User, a.x, a.y, a.width, a.height, CursorNormal, 0, 0, 0, nullptr, 0};
    u.tooltip = a.tooltip;
    u.data = a.data;
  }
  list.records[M + U + 1] = MouseRect{ParentEnd, 0, 0, 0, 0, CursorNone, 0, 0, 0, nullptr, 0};
  list.records[M + U + 2] = MouseRect{EndOfList, 0, 0, 0, 0, CursorNone, 0, 0, 0, nullptr, 0};
  return list;
}

template <size_t N>
constexpr GaugeImage<N> make_image(const ModuleDescriptor& d, ElementHeader* const* root,
                                   MouseRect* mouse) {
  GaugeImage<N> image{};
  image.header.version = kHeaderVersion;
  image.header.name = d.name;
  image.header.root = root;
  image.header.width_mm = kGaugeWidthMm;
  image.header.height_mm = 0;
  image.header.mouse = mouse;
  image.header.callback = &gauge_callback;
  for (size_t i = 0; i < N; ++i) image.vars[i] = token_var(d.tokens[i]);
  return image;
}

constexpr Linkage make_linkage(GaugeHeader* header) {
  return Linkage{kModuleId, &module_init, &module_deinit, 0, 0, kLinkVersion, {header, nullptr}};
}

namespace generated {
// Defined by GAUGE_MODULE in the module's file.
extern const ModuleRuntime module_runtime;
}  // namespace generated

}  // namespace gauge

extern "C" {
extern gauge::ImportTable ImportTable;
extern gauge::Linkage Linkage;
}

// Builds the simulator's records of the module described by DESC (a constexpr
// ModuleDescriptor) and exports Linkage and ImportTable. Use once, at the end of the module.
#define GAUGE_MODULE(DESC)                                                                       \
  namespace gauge::generated {                                                                   \
  static_assert(DESC.tokens.size() >= 1 && DESC.tokens.size() <= 28,                             \
                "a module refreshes 1 to 28 simulator variables");                               \
  static_assert(DESC.elements.size() >= 1 && DESC.elements[0].kind == StaticImageElement,        \
                "the chain starts with the background image");                                   \
  extern GaugeImage<DESC.tokens.size()> image;                                                   \
  extern ElementChain<DESC.elements.size()> chain;                                               \
  constinit ElementChain<DESC.elements.size()> chain =                                           \
      make_chain<DESC.elements.size()>(DESC, &chain, &image.header);                             \
  constexpr size_t user_records = DESC.user_area != nullptr ? 1 : 0;                             \
  constinit MouseList<DESC.mouse.size(), user_records> mouse =                                   \
      make_mouse_list<DESC.mouse.size(), user_records>(DESC);                                    \
  constinit GaugeImage<DESC.tokens.size()> image =                                               \
      make_image<DESC.tokens.size()>(DESC, &chain.root, mouse.records);                          \
  constinit const ModuleRuntime module_runtime = {&DESC, &image.header, &image.first_draw,       \
                                                  image.vars, chain.slots};                      \
  }                                                                                              \
  extern "C" {                                                                                   \
  constinit gauge::Linkage Linkage = gauge::make_linkage(&gauge::generated::image.header);       \
  constinit gauge::ImportTable ImportTable = {gauge::kImportTableId, nullptr, {0, 0}};           \
  }
