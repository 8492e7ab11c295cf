/*
 * Rewrites the import table of a loaded module so that five Windows calls land in the functions
 * here, four of which consult the current Simulator. patch_module_imports swaps the slots; from
 * then on the module's own calls arrive at the hooks. Where a hook needs to know who called, it
 * maps its return address to a LoadedModule. hook_load_library and hook_free_library share that
 * module's sound_references count, which must balance. Without a current simulator the loader
 * calls fall through to Windows.
 */
#include "loader_hooks.h"

#include <cstring>
#include <string>

#include "simulator.h"

namespace host {
namespace {

// Directory and letter case are ignored, so C:\x\gaugesound.DLL counts as a match.
bool is_sound_module_name(const char* name) {
  if (name == nullptr) return false;
  const char* base = name;
  for (const char* p = name; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  return _stricmp(base, "GaugeSound") == 0 || _stricmp(base, "GaugeSound.dll") == 0;
}

// Each hook passes in its own return address, because __builtin_return_address(0) evaluated in
// here would point into the hook, not into the gauge module.
LoadedModule* caller(void* return_address) {
  Simulator* sim = Simulator::current();
  return sim != nullptr ? sim->module_at(return_address) : nullptr;
}

HMODULE WINAPI hook_load_library(LPCSTR name) {
  Simulator* sim = Simulator::current();
  if (sim == nullptr || !is_sound_module_name(name)) return LoadLibraryA(name);
  LoadedModule* m = caller(__builtin_return_address(0));
  if (!sim->sound_available()) {
    // The error Windows itself sets for a missing DLL, so a module that reads GetLastError sees an
    // ordinary failure.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  HMODULE handle = LoadLibraryA(sim->sound_module_path().c_str());
  if (handle != nullptr && m != nullptr) ++m->sound_references;
  return handle;
}

HMODULE WINAPI hook_get_module_handle(LPCSTR name) { return GetModuleHandleA(name); }

FARPROC WINAPI hook_get_proc_address(HMODULE module, LPCSTR name) {
  Simulator* sim = Simulator::current();
  if (sim == nullptr) return GetProcAddress(module, name);
  if (module == nullptr) {
    LoadedModule* m = caller(__builtin_return_address(0));
    // A value that fits in 16 bits is an ordinal, not a string: 5 >> 16 is 0, so 5 must not be
    // read as text.
    const bool by_name = (reinterpret_cast<uintptr_t>(name) >> 16) != 0;
    sim->fault((m != nullptr ? m->name : std::string("?")) + ": GetProcAddress(\"" +
               (by_name ? name : "#ordinal") + "\") on a 0 handle");
    return nullptr;
  }
  if (module == sim->sound_module() && (reinterpret_cast<uintptr_t>(name) >> 16) != 0 &&
      sim->sound_entry_missing(name))
    return nullptr;
  return GetProcAddress(module, name);
}

BOOL WINAPI hook_free_library(HMODULE module) {
  Simulator* sim = Simulator::current();
  if (sim == nullptr || module == nullptr || module != sim->sound_module())
    return FreeLibrary(module);
  LoadedModule* m = caller(__builtin_return_address(0));
  if (m != nullptr) {
    if (m->sound_references == 0) {
      // Dropping another module's reference would unload GaugeSound under its holders.
      sim->fault(m->name + ": FreeLibrary of a GaugeSound reference it did not take");
      return FALSE;
    }
    --m->sound_references;
  }
  return FreeLibrary(module);
}

BOOL WINAPI hook_play_sound(LPCSTR file, HMODULE module, DWORD flags) {
  if (Simulator* sim = Simulator::current())
    sim->record_multimedia(caller(__builtin_return_address(0)), file, module, flags);
  return TRUE;
}

struct Hook {
  const char* name;
  void* function;
};

const Hook kHooks[] = {
    {"LoadLibraryA", reinterpret_cast<void*>(&hook_load_library)},
    {"GetModuleHandleA", reinterpret_cast<void*>(&hook_get_module_handle)},
    {"GetProcAddress", reinterpret_cast<void*>(&hook_get_proc_address)},
    {"FreeLibrary", reinterpret_cast<void*>(&hook_free_library)},
    {"PlaySoundA", reinterpret_cast<void*>(&hook_play_sound)},
};

}  // namespace

void patch_module_imports(HMODULE module) {
  auto* base = reinterpret_cast<uint8_t*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return;
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name != 0;
       ++d) {
    // Without the original table the names are lost, since the loader has overwritten the slots
    // with addresses.
    if (d->OriginalFirstThunk == 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      for (const Hook& h : kHooks) {
        if (strcmp(reinterpret_cast<const char*>(by_name->Name), h.name) != 0) continue;
        DWORD old = 0;
        // Import pages may be read-only after loading, so the slot is opened for the write and
        // then gets its old protection back.
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
        slots->u1.Function = reinterpret_cast<uintptr_t>(h.function);
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      }
    }
  }
}

}  // namespace host
