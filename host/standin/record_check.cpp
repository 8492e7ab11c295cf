/*
 * Checks a gauge DLL in three passes and gathers the findings as lines of text. check_module first
 * compares the imported DLL names, then reads the exported records straight from the loaded image
 * through Checker, and last runs the module in a fresh Simulator to learn which variables it
 * registers and binds. The records must be read before that run, since updates change them. A
 * finding does not stop the check unless the next read would need the pointer that was found bad.
 */
#include "record_check.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "gauge_abi.h"
#include "panel_variables.h"
#include "simulator.h"

namespace host {
namespace {

using namespace gauge;

std::string hex(uint32_t v) {
  char b[16];
  snprintf(b, sizeof b, "0x%x", v);
  return b;
}

bool all_zero(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  return std::all_of(b, b + n, [](uint8_t x) { return x == 0; });
}

// One pass over the records in a module image, which spans begin up to but not including end.
// Problems are appended to out and the checks go on, so one run can report several; a method
// returns early where it would have to follow a pointer that failed inside().
struct Checker {
  RecordCheck& out;
  HMODULE module;
  const uint8_t* begin;
  const uint8_t* end;

  void problem(const std::string& text) { out.problems.push_back(text); }
  bool inside(const void* p) const {
    auto b = static_cast<const uint8_t*>(p);
    return b >= begin && b < end;
  }
  bool has_bitmap(uint32_t id) const {
    return FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)) != nullptr;  // RT_BITMAP
  }

  void linkage(const Linkage& l, const GaugeHeader* header) {
    if (l.module_id != kModuleId) problem("Linkage module id " + hex(l.module_id));
    if (!inside(reinterpret_cast<const void*>(l.module_init)) ||
        !inside(reinterpret_cast<const void*>(l.module_deinit)))
      problem("Linkage ModuleInit or ModuleDeinit outside the module");
    if (l.flags != 0 || l.priority != 0) problem("Linkage flags and priority must be 0");
    if (l.link_version != kLinkVersion) problem("Linkage link version " + hex(l.link_version));
    if (l.gauges[0] != header || l.gauges[1] != nullptr)
      problem("Linkage must list exactly one gauge header, then 0");
  }

  void header(const GaugeHeader& h, const std::string& name, uint32_t draw_flags) {
    if (h.version != kHeaderVersion) problem("header version " + std::to_string(h.version));
    // The order matters: the text is compared after its address is known to lie in the image. The
    // comparison respects letter case, so a module file Alt.dll needs the name Alt.
    if (h.name == nullptr || !inside(h.name) || name != h.name)
      problem("header name is not the file name \"" + name + "\"");
    if (h.width_mm != kGaugeWidthMm || h.height_mm != 0) problem("header size must be 100 x 0");
    if (!inside(reinterpret_cast<const void*>(h.callback))) problem("GaugeCallback outside the module");
    if (!all_zero(h.unused_0c, sizeof h.unused_0c) || !all_zero(h.unused_34, sizeof h.unused_34) ||
        !all_zero(h.unused_58, sizeof h.unused_58))
      problem("header words other than the listed fields must be 0");
    // Read by its byte offset from the start of the header; the ModuleVar table that check_module
    // copies starts right after these four bytes, at 0xc8.
    const auto* first_draw = reinterpret_cast<const int32_t*>(reinterpret_cast<const uint8_t*>(&h) + 0xc4);
    if (*first_draw != 0) problem("first-draw flag (header +0xc4) is not 0 at load");
    if (h.root == nullptr || !inside(h.root) || *h.root == nullptr) {
      problem("header root element word missing");
      return;
    }
    chain(*h.root, &h, draw_flags);
    mouse(h.mouse);
  }

  void chain(const ElementHeader* e, const GaugeHeader* owner, uint32_t draw_flags) {
    // The limit of 1000 ends the walk when a list leads back to itself.
    for (size_t i = 0; e != nullptr && i < 1000; ++i) {
      const std::string at = "element " + std::to_string(i) + ": ";
      if (!inside(e)) {
        problem(at + "outside the module");
        return;
      }
      if (reinterpret_cast<uintptr_t>(e) % 32 != 0) problem(at + "not on a 32-byte boundary");
      if (e->kind < 0 || e->kind > 6) problem(at + "kind " + std::to_string(e->kind));
      if (i == 0 && e->kind != StaticImageElement) problem(at + "the background must come first");
      if (e->gauge != owner) problem(at + "owning header is not the module's");
      if (e->draw_flags != draw_flags)
        problem(at + "draw flags " + hex(e->draw_flags) + " at load, expected " + hex(draw_flags));
      if (e->failures == nullptr || !inside(e->failures) || !all_zero(e->failures, sizeof(FailureList)))
        problem(at + "failure list must be 12 zero bytes");
      if (e->kind == StringElement) {
        if (e->resource_id != kStringNoBitmap) problem(at + "a string has bitmap id 0xffffffff");
      } else {
        // An element's pictures take consecutive ids from a multiple of 256 upwards: an icon with
        // id 0x300 and 3 pictures needs bitmaps 0x300, 0x301 and 0x302. An id of 0x180 is
        // reported, as 384 % 256 is 128.
        if (e->resource_id % 256 != 0 || e->resource_id == 0)
          problem(at + "bitmap id " + hex(e->resource_id) + " is not a multiple of 256");
        const int pictures = e->kind == IconElement ? reinterpret_cast<const IconRecord*>(e)->pictures : 1;
        for (int k = 0; k < pictures; ++k)
          if (!has_bitmap(e->resource_id + k))
            problem(at + "no bitmap resource " + hex(e->resource_id + k));
      }
      kind_fields(e, at);
      if (e->next == nullptr) return;
      // A next list holds one element and a closing 0. The list itself must lie in the image
      // before its end word is read; the element it names is tested at the top of the next turn.
      if (!inside(e->next) || e->next->end != 0) {
        problem(at + "next list must be {element, 0} inside the module");
        return;
      }
      e = e->next->element;
    }
  }

  // Checks the fields that depend on the kind. The casts rely on e->kind alone, so each case must
  // name the record type that belongs to that kind. A static image has no source to check and is
  // left out.
  void kind_fields(const ElementHeader* e, const std::string& at) {
    if (e->kind == StaticImageElement) return;
    const auto* s = reinterpret_cast<const SourcedElement*>(e);
    // Leaves out the first four bytes, which hold the token; the rest of the record must still be
    // zero at load.
    if (!all_zero(&s->source.value_pointer, sizeof(ModuleVar) - 4))
      problem(at + "source ModuleVar holds more than its token at load");
    switch (e->kind) {
      case NeedleElement: {
        const auto* n = reinterpret_cast<const NeedleRecord*>(e);
        if (n->point_count < 2 || n->point_count > 13)
          problem(at + "needle has " + std::to_string(n->point_count) + " points (2 to 13)");
        if (n->points == nullptr || !inside(n->points)) problem(at + "needle points outside the module");
        if (!inside(reinterpret_cast<const void*>(n->value))) problem(at + "callback outside the module");
        break;
      }
      case StringElement: {
        const auto* t = reinterpret_cast<const StringRecord*>(e);
        if (t->one != 1 || t->style != 0x4240) problem(at + "string fields +0x11c and +0x124");
        if (t->font_weight < 100 || t->font_weight > 600) problem(at + "font weight out of 100..600");
        if (!inside(reinterpret_cast<const void*>(t->text_callback))) problem(at + "callback outside the module");
        break;
      }
      case IconElement: {
        const auto* c = reinterpret_cast<const IconRecord*>(e);
        const int p = c->pictures;
        if (p != 2 && p != 3 && p != 6 && p != 8 && p != 10)
          problem(at + "icon has " + std::to_string(p) + " pictures (2, 3, 6, 8 or 10)");
        if (c->mode != 3) problem(at + "icon mode word must be 3");
        if (!inside(reinterpret_cast<const void*>(c->state))) problem(at + "callback outside the module");
        break;
      }
      case SliderElement: {
        const auto* sl = reinterpret_cast<const SliderRecord*>(e);
        if (!inside(reinterpret_cast<const void*>(sl->x)) || !inside(reinterpret_cast<const void*>(sl->y)))
          problem(at + "callbacks outside the module");
        break;
      }
      case MovingImageElement: {
        const auto* m = reinterpret_cast<const MovingImageRecord*>(e);
        if (!inside(reinterpret_cast<const void*>(m->x)) || !inside(reinterpret_cast<const void*>(m->y)))
          problem(at + "callbacks outside the module");
        break;
      }
      case SpriteElement: {
        const auto* sp = reinterpret_cast<const SpriteRecord*>(e);
        if (!inside(reinterpret_cast<const void*>(sp->x)) || !inside(reinterpret_cast<const void*>(sp->y)) ||
            !inside(reinterpret_cast<const void*>(sp->angle)))
          problem(at + "callbacks outside the module");
        break;
      }
      default:
        break;
    }
  }

  // Tells whether all fields except kind are blank, as the markers that open and close the list
  // require. The caller tests the kind itself.
  static bool list_record(const MouseRect& r) {
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0 && r.cursor == CursorNone &&
           r.help_id == 0 && r.flags == 0 && r.event_id == 0 && r.callback == nullptr && r.user_data == 0;
  }

  // Walks the list as a fixed sequence: ParentBegin, then any number of Child and User records,
  // then ParentEnd and EndOfList. The list carries no length, so each step is held to the image by
  // inside().
  void mouse(const MouseRect* r) {
    if (r == nullptr || !inside(r)) {
      problem("mouse list missing");
      return;
    }
    if (r->kind != ParentBegin || !list_record(*r)) problem("mouse list must start with a ParentBegin record");
    ++r;
    size_t child = 0;
    for (; inside(r) && (r->kind == Child || r->kind == User); ++r) {
      // User records are neither checked nor numbered: in Child, User, Child the two rectangles
      // are reported as 0 and 1.
      if (r->kind == User) continue;
      const std::string at = "mouse rectangle " + std::to_string(child++) + ": ";
      if (r->width <= 0 || r->height <= 0) problem(at + "empty box");
      if (r->cursor != CursorNormal && r->cursor != CursorIncrease && r->cursor != CursorDecrease &&
          r->cursor != CursorToggle)
        problem(at + "cursor " + std::to_string(r->cursor));
      if (r->flags != MouseClick && r->flags != MouseRepeat && r->flags != MouseDrag && r->flags != MouseMove)
        problem(at + "event flags " + hex(r->flags));
      if (r->help_id != 0 || r->event_id != 0 || r->user_data != 0)
        problem(at + "help id, event id and user data must be 0");
      if (!inside(reinterpret_cast<const void*>(r->callback))) problem(at + "callback outside the module");
    }
    // The loop also ends by running off the image, so the address is tested again before the kind
    // is read.
    if (!inside(r) || r->kind != ParentEnd || !list_record(*r)) {
      problem("mouse list must close with a ParentEnd record");
      return;
    }
    ++r;
    if (!inside(r) || r->kind != EndOfList || !list_record(*r))
      problem("mouse list must end with an EndOfList record");
  }
};

// Turns C:\g\Alt.DLL into Alt. Without a separator find_last_of gives npos, and npos + 1 is 0, so
// the whole text is kept.
std::string base_name(const std::string& path) {
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".dll") == 0) name.resize(name.size() - 4);
  return name;
}

// Holds the names seen in the run against the panel variable table. A module may register a
// variable whose registrar it is, and may bind any listed variable but its own. A variable without
// a registrar can be bound but not registered.
void check_names(RecordCheck& out) {
  for (const std::string& name : out.registered) {
    const pv::PanelVariable* v = pv::find(name);
    if (v == nullptr || v->registrar == nullptr || out.module != v->registrar)
      out.problems.push_back("registers \"" + name + "\", which is not its own variable");
  }
  for (const std::string& name : out.bound) {
    const pv::PanelVariable* v = pv::find(name);
    if (v == nullptr) {
      out.problems.push_back("binds \"" + name + "\", which is not a panel variable");
    } else if (v->registrar != nullptr && out.module == v->registrar) {
      out.problems.push_back("binds its own variable \"" + name + "\"");
    }
  }
}

}  // namespace

std::vector<std::string> imported_dlls(const std::string& path) {
  std::vector<std::string> out;
  // Maps the file without running its DllMain or loading the DLLs it imports, so the list can be
  // read even when one of those is absent. A file that cannot be mapped gives an empty list, like
  // one without imports.
  HMODULE m = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (m == nullptr) return out;
  const auto* base = reinterpret_cast<const uint8_t*>(m);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress != 0) {
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
         d->Name != 0; ++d) {
      std::string name = reinterpret_cast<const char*>(base + d->Name);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return tolower(c); });
      out.push_back(name);
    }
  }
  FreeLibrary(m);
  return out;
}

RecordCheck check_module(const std::string& path) {
  RecordCheck out;
  out.module = base_name(path);
  for (const std::string& dll : imported_dlls(path))
    if (dll != "kernel32.dll" && dll != "msvcrt.dll" && dll != "user32.dll" && dll != "winmm.dll")
      out.problems.push_back("imports " + dll + " (only kernel32, msvcrt, user32 and winmm)");

  // This reference keeps the image, and so the record pointers taken from it below, mapped until
  // the FreeLibrary at the end.
  HMODULE raw = LoadLibraryA(path.c_str());
  if (raw == nullptr) {
    out.problems.push_back("cannot be loaded");
    return out;
  }
  auto* linkage = reinterpret_cast<Linkage*>(reinterpret_cast<void*>(GetProcAddress(raw, "Linkage")));
  auto* imports = reinterpret_cast<ImportTable*>(reinterpret_cast<void*>(GetProcAddress(raw, "ImportTable")));
  if (linkage == nullptr || imports == nullptr) {
    out.problems.push_back("does not export Linkage and ImportTable");
    FreeLibrary(raw);
    return out;
  }
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(raw);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const uint8_t*>(raw) + dos->e_lfanew);
  Checker c{out, raw, reinterpret_cast<const uint8_t*>(raw),
            reinterpret_cast<const uint8_t*>(raw) + nt->OptionalHeader.SizeOfImage};
  if (imports->id != kImportTableId || imports->services != nullptr || imports->zero[0] != 0 ||
      imports->zero[1] != 0)
    c.problem("ImportTable must be {0x0f, 0, 0, 0} at load");
  GaugeHeader* header = linkage->gauges[0];
  const bool resolving = out.module.rfind("qa_vran_", 0) == 0;
  c.linkage(*linkage, header);
  // The ModuleVar table as it is at load, before any update refreshes it.
  std::vector<uint8_t> table_at_load;
  if (header != nullptr && c.inside(header)) {
    c.header(*header, out.module, resolving ? kDrawFlagsResolving : kDrawFlagsPlain);
    const auto* table = reinterpret_cast<const uint8_t*>(header) + 0xc8;
    // Copies at most 28 records of 28 bytes, 784 in all, and less when the image ends sooner.
    const size_t n = std::min<size_t>(28 * 28, c.end - table);
    table_at_load.assign(table, table + n);
  } else {
    c.problem("no gauge header inside the module");
  }

  if (!table_at_load.empty()) {
    Simulator sim;
    // The module runs alone here, so names that other modules would register must still bind to
    // something.
    sim.registry().set_unknown_names(Registry::UnknownNames::SharedCell);
    LoadedModule& m = sim.load(path);
    sim.start();
    sim.round();
    // The number of records in use is known after a round has run. The size test stops at the
    // copied bytes: with 784 of them, record 27 ends at 784 and passes, while record 28 would end
    // at 812.
    const int n = m.refresh_count;
    for (int k = 0; k < n && static_cast<size_t>(28 * (k + 1)) <= table_at_load.size(); ++k) {
      const uint8_t* rec = table_at_load.data() + 28 * k;
      if (!all_zero(rec + 4, 24))
        c.problem("ModuleVar " + std::to_string(k) + " holds more than its token at load");
    }
    out.registered = m.registered;
    out.bound = m.bound;
    sim.kill(m);
    // Taken after kill(), so faults raised while the module is shut down are listed too.
    for (const std::string& f : sim.take_faults()) c.problem("stand-in: " + f);
  }
  FreeLibrary(raw);
  check_names(out);
  return out;
}

}  // namespace host
