// The Windows loader and multimedia calls of a gauge module, routed through the stand-in so it
// can make GaugeSound absent or lack an entry, check how modules take and free it, and observe
// PlaySoundA. Everything else passes straight to Windows.
#pragma once

#include <windows.h>

namespace host {

// Points the module's imports of LoadLibraryA, GetModuleHandleA, GetProcAddress, FreeLibrary
// and PlaySoundA at the stand-in's hooks.
void patch_module_imports(HMODULE module);

}  // namespace host
