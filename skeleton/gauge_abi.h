// The records through which the simulator finds, draws and drives a gauge module.
// Field order, widths and offsets are the simulator's binary interface; every record is packed
// on 4 bytes and checked below. Element records start on 32-byte boundaries: the objects are
// aligned where they are defined, not the types, so each type keeps its interface size.
#pragma once

#include <cstddef>
#include <cstdint>

// Calling conventions: the interface leaves them to the module's build. This project uses
// stdcall for everything the simulator calls (GaugeCallback, element and mouse callbacks,
// ModuleInit, ModuleDeinit) and for the panel services the module calls; cdecl for the
// GaugeSound entries, the one convention under which the unused fourth argument word of
// GaugePlaySound is harmless.
#define GAUGE_STDCALL __attribute__((stdcall))
#define GAUGE_CDECL __attribute__((cdecl))

namespace gauge {

struct GaugeHeader;
struct ElementHeader;
struct MouseRect;
struct ModuleVar;

// Values of the records that the simulator checks.
inline constexpr uint32_t kModuleId = 0x13;
inline constexpr uint32_t kLinkVersion = 0x800;
inline constexpr uint32_t kImportTableId = 0x0f;
inline constexpr uint32_t kHeaderVersion = 800;
inline constexpr uint32_t kGaugeWidthMm = 100;
inline constexpr uint32_t kNamedVariableInt32 = 0x13;  // type word of RegisterNamedVariable

enum GaugeServiceCode : int32_t {
  ServiceInstall = 2,
  ServiceInitialize = 4,
  ServiceUpdate = 6,
  ServiceDraw = 10,
  ServiceKill = 12,
};

enum ElementKind : int32_t {
  StaticImageElement = 0,
  NeedleElement = 1,
  StringElement = 2,
  SliderElement = 3,
  IconElement = 4,
  MovingImageElement = 5,
  SpriteElement = 6,
};

// DrawFlags bits that element callbacks set and clear.
inline constexpr uint32_t DrawLit = 0x4;
inline constexpr uint32_t DrawHidden = 0x40000000;
inline constexpr uint32_t DrawHighBit = 0x80000000;  // cleared by some dimming callbacks, set by nothing
inline constexpr uint32_t kDrawFlagsPlain = 0x83;     // at load, plain skeleton
inline constexpr uint32_t kDrawFlagsResolving = 0x4083;

inline constexpr uint32_t kStringNoBitmap = 0xffffffff;

enum MouseRectKind : int32_t {
  EndOfList = 0,
  ParentBegin = 1,
  Child = 2,
  ParentEnd = 3,
  User = 4,
};

enum CursorKind : int32_t {
  CursorNone = -1,  // list records
  CursorNormal = 0,
  CursorIncrease = 1,
  CursorDecrease = 2,
  CursorToggle = 5,
};

// Event flags of a Child rectangle; they are also the flags argument of its callback.
inline constexpr uint32_t LeftSingle = 0x20000000;
inline constexpr uint32_t DownRepeat = 0x00200000;
inline constexpr uint32_t LeftDrag = 0x00800000;
inline constexpr uint32_t Move = 0x00400000;
inline constexpr uint32_t MouseClick = LeftSingle;
inline constexpr uint32_t MouseRepeat = LeftSingle | DownRepeat;
inline constexpr uint32_t MouseDrag = LeftSingle | LeftDrag;
inline constexpr uint32_t MouseMove = Move;

struct MousePosition {
  int32_t x, y;  // from the rectangle's top-left corner
};

using GaugeCallback = void(GAUGE_STDCALL*)(GaugeHeader* gauge, int32_t service_code,
                                           uint32_t extra);
using ElementCallback = double(GAUGE_STDCALL*)(ElementHeader* element);
using MouseCallback = int32_t(GAUGE_STDCALL*)(MousePosition* position, uint32_t flags);
using ModuleRoutine = void(GAUGE_STDCALL*)();

// PanelServices slots; no result is used by the modules.
using TriggerKeyEventFn = int32_t(GAUGE_STDCALL*)(uint32_t event_id, int32_t value);
using RegisterNamedVariableFn = int32_t(GAUGE_STDCALL*)(void* address, uint32_t type,
                                                        const char* name);
using BindNamedVariableFn = int32_t(GAUGE_STDCALL*)(ModuleVar* record, const char* name);
using RefreshModuleVarFn = int32_t(GAUGE_STDCALL*)(ModuleVar* record);
using UnregisterNamedVariableFn = int32_t(GAUGE_STDCALL*)(const char* name);

#pragma pack(push, 4)

struct Linkage {
  uint32_t module_id;  // kModuleId
  ModuleRoutine module_init;
  ModuleRoutine module_deinit;
  uint32_t flags;
  uint32_t priority;
  uint32_t link_version;  // kLinkVersion
  GaugeHeader* gauges[2];  // exactly one header, then 0
};

// The simulator's table of panel services. Only the slots below are used; the rest of the
// table belongs to the simulator.
struct PanelServices {
  void* unused_00[0x90 / 4];
  TriggerKeyEventFn trigger_key_event;                  // +0x90
  RegisterNamedVariableFn register_named_variable;      // +0x94
  void* unused_98;                                      // +0x98
  BindNamedVariableFn bind_named_variable;              // +0x9c
  RefreshModuleVarFn refresh_module_var;                // +0xa0
  UnregisterNamedVariableFn unregister_named_variable;  // +0xa4
};

struct ImportTable {
  uint32_t id;              // kImportTableId
  PanelServices* services;  // filled in by the simulator before any GaugeCallback
  uint32_t zero[2];
};

struct GaugeHeader {
  uint32_t version;                 // +0x00 kHeaderVersion
  const char* name;                 // +0x04 module file name without extension
  ElementHeader* const* root;       // +0x08 address of the word holding the background element
  uint32_t unused_0c[8];            // +0x0c
  uint32_t width_mm;                // +0x2c kGaugeWidthMm
  uint32_t height_mm;               // +0x30 0
  uint32_t unused_34[7];            // +0x34
  MouseRect* mouse;                 // +0x50 first record of the mouse list
  GaugeCallback callback;           // +0x54
  uint32_t unused_58[27];           // +0x58 .. +0xc0
};

// A simulator variable read by token, or (through its pointer word) a named-variable binding.
struct ModuleVar {
  int32_t token;       // +0x00 simulator variable number, 0 = none
  void* value_pointer; // +0x04 binding: address of the named variable
  uint32_t value_type; // +0x08 not used by the modules
  union {
    double number;     // most tokens
    uint32_t word;     // packed-decimal radio tokens and flag words: first 4 bytes
    uint8_t bytes[8];
  } value;             // +0x0c written by RefreshModuleVar
  uint8_t previous[8]; // +0x14 not used by the modules
};

// The module-level image behind the header: the first-draw flag, then the ModuleVar table.
template <size_t N>
struct GaugeImage {
  GaugeHeader header;
  int32_t first_draw;  // +0xc4, 0 at load; only ServiceDraw reads and writes it
  ModuleVar vars[N];   // +0xc8, 28 bytes apart
};

struct ElementList {
  ElementHeader* element;
  uint32_t end;  // 0: every list holds one element
};

struct FailureList {
  uint32_t zero[3];  // no element reacts to simulator failures
};

struct ElementHeader {
  int32_t kind;           // +0x00 ElementKind
  uint32_t resource_id;   // +0x04 bitmap id, a multiple of 256; kStringNoBitmap in strings
  int32_t x, y;           // +0x08 position on the background (needle: its pivot)
  int32_t unused_10[2];   // +0x10
  int32_t pivot_x;        // +0x18 needle pivot in its bitmap, sprite texture centre
  int32_t pivot_y;        // +0x1c
  GaugeHeader* gauge;     // +0x20
  uint32_t unused_24;     // +0x24
  ElementList* next;      // +0x28 list holding the next element, 0 in the last one
  FailureList* failures;  // +0x2c
  uint32_t draw_flags;    // +0x30
  uint32_t unused_34[2];  // +0x34
};

struct NeedlePoint {
  int32_t x, y;  // point on the background that the tip passes at this value
  double value;
  double angle;  // 0; never read or written
};

// Kinds 1 to 6 continue with a source ModuleVar at +0x3c (its value at +0x48).
struct SourcedElement {
  ElementHeader header;
  ModuleVar source;  // +0x3c
};

struct NeedleRecord {
  SourcedElement base;
  uint32_t unused_58[6];
  const NeedlePoint* points;  // +0x70
  int32_t point_count;        // +0x74 2 to 13
  uint32_t unused_78[26];
  ElementCallback value;      // +0xe0
  uint32_t unused_e4[2];
};

struct StringRecord {
  SourcedElement base;
  uint32_t unused_58[24];
  char* text;                 // +0xb8 buffer, filled in by the simulator
  uint32_t unused_bc;
  int32_t box_width;          // +0xc0
  int32_t box_height;         // +0xc4
  uint32_t unused_c8[2];
  uint32_t colour;            // +0xd0 0x00BBGGRR
  uint32_t unused_d4[9];
  char font[32];              // +0xf8
  int32_t font_weight;        // +0x118
  int32_t one;                // +0x11c 1
  uint32_t unused_120;
  uint32_t style;             // +0x124 0x4240
  uint32_t unused_128[4];
  ElementCallback text_callback;  // +0x138
  uint32_t unused_13c[2];
};

struct SliderRecord {
  SourcedElement base;
  uint32_t unused_58;
  double x_scale;             // +0x5c
  uint32_t unused_64;
  ModuleVar y_source;         // +0x68 (value at +0x74)
  uint32_t unused_84;
  double y_scale;             // +0x88
  uint32_t unused_90[6];
  ElementCallback x;          // +0xa8
  ElementCallback y;          // +0xac
  uint32_t unused_b0[4];
};

struct IconRecord {
  SourcedElement base;
  uint32_t unused_58;
  int32_t mode;               // +0x5c 3
  uint32_t unused_60[4];
  int32_t pictures;           // +0x70 2, 3, 6, 8 or 10
  uint32_t unused_74[4];
  ElementCallback state;      // +0x84
  uint32_t unused_88;
};

struct MovingImageRecord {
  SourcedElement base;
  uint32_t unused_58[14];
  double range_a;             // +0x90 (10.0 in digit drums)
  double range_b;             // +0x98
  uint32_t unused_a0[21];
  ElementCallback x;          // +0xf4
  ElementCallback y;          // +0xf8
  uint32_t unused_fc[4];
};

struct SpriteRecord {
  SourcedElement base;
  uint32_t unused_58;
  double x_scale;             // +0x5c
  uint32_t unused_64[10];
  ModuleVar further_source;   // +0x8c
  uint32_t unused_a8;
  double direction;           // +0xac 1.0 or -1.0
  float scale_a;              // +0xb4 1.0
  float scale_b;              // +0xb8 1.0
  uint32_t unused_bc[32];
  ElementCallback x;          // +0x13c
  ElementCallback y;          // +0x140
  ElementCallback angle;      // +0x144
  uint32_t unused_148[6];
};

struct StaticImageRecord {
  ElementHeader header;
  uint32_t unused_3c[9];  // 96 bytes
};

struct MouseRect {
  int32_t kind;  // MouseRectKind
  int32_t x, y, width, height;
  int32_t cursor;  // CursorKind
  uint32_t help_id;
  uint32_t flags;
  uint32_t event_id;
  union {
    MouseCallback callback;  // Child records
    const char* tooltip;     // a User record: the address of its tooltip text
  };
  union {
    uint32_t user_data;  // 0 in Child records
    const void* data;    // a User record: its data pointer
  };
};

#pragma pack(pop)

static_assert(sizeof(Linkage) == 0x20 && offsetof(Linkage, link_version) == 0x14 &&
              offsetof(Linkage, gauges) == 0x18);
static_assert(sizeof(ImportTable) == 0x10 && offsetof(ImportTable, services) == 0x04);
static_assert(offsetof(PanelServices, trigger_key_event) == 0x90 &&
              offsetof(PanelServices, register_named_variable) == 0x94 &&
              offsetof(PanelServices, bind_named_variable) == 0x9c &&
              offsetof(PanelServices, refresh_module_var) == 0xa0 &&
              offsetof(PanelServices, unregister_named_variable) == 0xa4);
static_assert(sizeof(GaugeHeader) == 0xc4 && offsetof(GaugeHeader, name) == 0x04 &&
              offsetof(GaugeHeader, root) == 0x08 && offsetof(GaugeHeader, width_mm) == 0x2c &&
              offsetof(GaugeHeader, height_mm) == 0x30 && offsetof(GaugeHeader, mouse) == 0x50 &&
              offsetof(GaugeHeader, callback) == 0x54);
static_assert(offsetof(GaugeImage<1>, first_draw) == 0xc4 && offsetof(GaugeImage<1>, vars) == 0xc8 &&
              sizeof(GaugeImage<2>) - sizeof(GaugeImage<1>) == 28);
static_assert(sizeof(ModuleVar) == 28 && offsetof(ModuleVar, value_pointer) == 0x04 &&
              offsetof(ModuleVar, value) == 0x0c && offsetof(ModuleVar, previous) == 0x14);
static_assert(sizeof(ElementList) == 8 && sizeof(FailureList) == 12);
static_assert(sizeof(ElementHeader) == 0x3c && offsetof(ElementHeader, resource_id) == 0x04 &&
              offsetof(ElementHeader, pivot_x) == 0x18 && offsetof(ElementHeader, gauge) == 0x20 &&
              offsetof(ElementHeader, next) == 0x28 && offsetof(ElementHeader, failures) == 0x2c &&
              offsetof(ElementHeader, draw_flags) == 0x30);
static_assert(sizeof(NeedlePoint) == 24 && offsetof(NeedlePoint, value) == 8);
static_assert(offsetof(SourcedElement, source) == 0x3c &&
              offsetof(SourcedElement, source) + offsetof(ModuleVar, value) == 0x48);
static_assert(sizeof(StaticImageRecord) == 96);
static_assert(sizeof(NeedleRecord) == 236 && offsetof(NeedleRecord, points) == 0x70 &&
              offsetof(NeedleRecord, point_count) == 0x74 && offsetof(NeedleRecord, value) == 0xe0);
static_assert(sizeof(StringRecord) == 324 && offsetof(StringRecord, text) == 0xb8 &&
              offsetof(StringRecord, box_width) == 0xc0 && offsetof(StringRecord, box_height) == 0xc4 &&
              offsetof(StringRecord, colour) == 0xd0 && offsetof(StringRecord, font) == 0xf8 &&
              offsetof(StringRecord, font_weight) == 0x118 && offsetof(StringRecord, one) == 0x11c &&
              offsetof(StringRecord, style) == 0x124 && offsetof(StringRecord, text_callback) == 0x138);
static_assert(sizeof(SliderRecord) == 192 && offsetof(SliderRecord, x_scale) == 0x5c &&
              offsetof(SliderRecord, y_source) == 0x68 &&
              offsetof(SliderRecord, y_source) + offsetof(ModuleVar, value) == 0x74 &&
              offsetof(SliderRecord, y_scale) == 0x88 && offsetof(SliderRecord, x) == 0xa8 &&
              offsetof(SliderRecord, y) == 0xac);
static_assert(sizeof(IconRecord) == 140 && offsetof(IconRecord, mode) == 0x5c &&
              offsetof(IconRecord, pictures) == 0x70 && offsetof(IconRecord, state) == 0x84);
static_assert(sizeof(MovingImageRecord) == 268 && offsetof(MovingImageRecord, range_a) == 0x90 &&
              offsetof(MovingImageRecord, range_b) == 0x98 && offsetof(MovingImageRecord, x) == 0xf4 &&
              offsetof(MovingImageRecord, y) == 0xf8);
static_assert(sizeof(SpriteRecord) == 352 && offsetof(SpriteRecord, x_scale) == 0x5c &&
              offsetof(SpriteRecord, further_source) == 0x8c &&
              offsetof(SpriteRecord, direction) == 0xac && offsetof(SpriteRecord, scale_a) == 0xb4 &&
              offsetof(SpriteRecord, scale_b) == 0xb8 && offsetof(SpriteRecord, x) == 0x13c &&
              offsetof(SpriteRecord, y) == 0x140 && offsetof(SpriteRecord, angle) == 0x144);
static_assert(sizeof(MouseRect) == 44 && offsetof(MouseRect, cursor) == 0x14 &&
              offsetof(MouseRect, flags) == 0x1c && offsetof(MouseRect, callback) == 0x24 &&
              offsetof(MouseRect, user_data) == 0x28 && offsetof(MouseRect, tooltip) == 0x24 &&
              offsetof(MouseRect, data) == 0x28);

}  // namespace gauge
