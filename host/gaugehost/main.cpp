// gaugehost: the stand-in simulator's command line.
//
//   gaugehost describe MODULE     print a module's records and named variables
//   gaugehost run SCRIPT          run a scenario script (exit 1 on the first failure)
//   gaugehost check [DIR|DLL...]  validate every gauge module DLL (default: dist/)
//   gaugehost variables [DIR]     the named variables each module registers, binds, writes, reads
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "panel_variables.h"
#include "record_check.h"
#include "script.h"
#include "simulator.h"

namespace {

using namespace host;

// The table is indexed by the record's kind, so its order must follow the kind numbers. A kind
// outside 0 to 6 gives a question mark instead of reading past the table, so a malformed record
// can still be listed.
const char* kind_name(int32_t kind) {
  static const char* const names[] = {"static", "needle", "string", "slider",
                                      "icon",   "moving", "sprite"};
  return kind >= 0 && kind <= 6 ? names[kind] : "?";
}

// A null module handle asks Windows for the path of the running executable. The result has no
// trailing separator, so callers append one together with the parent step:
// dist\tools\gaugehost.exe gives dist\tools, whose parent is dist.
std::string program_dir() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.find_last_of("\\/"));
}

// The gauge modules in a folder: every DLL that exports Linkage.
std::vector<std::string> gauge_dlls(const std::string& dir) {
  std::vector<std::string> out;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*.dll").c_str(), &found);
  // A missing folder and one with no DLLs both give an empty list. check turns that into exit code
  // 1, while variables prints nothing and returns 0.
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    const std::string path = dir + "\\" + found.cFileName;
    // With this flag Windows maps the DLL without calling its DllMain or loading its imports.
    // Looking for the export therefore runs no module code and works even where a dependency is
    // absent.
    HMODULE m = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (m != nullptr) {
      if (GetProcAddress(m, "Linkage") != nullptr) out.push_back(path);
      FreeLibrary(m);
    }
  } while (FindNextFileA(h, &found));
  FindClose(h);
  // The search returns files in whatever order the file system keeps them; sorting makes the
  // output repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// Describes the module's use of v according to the variable table, not by watching it run. A
// module that belongs to no panel gives an empty string, and one listed as neither writer nor
// reader gives "binds".
std::string panel_role(const std::string& module, const pv::PanelVariable& v) {
  const pv::Panel p = pv::panel_of(module);
  if (p == pv::Panel::kCount) return "";
  std::string role;
  if (pv::contains(v.writers, p)) role += "writes";
  if (pv::contains(v.readers, p)) role += role.empty() ? "reads" : " and reads";
  if (role.empty()) role = "binds";
  return role;
}

int describe(const std::string& name) {
  Simulator sim;
  LoadedModule& m = sim.load(name);
  sim.start();
  sim.round();
  printf("module %s (%s)\n", m.name.c_str(), m.path.c_str());
  printf("simulator variables refreshed (%d):", m.refresh_count);
  // The variable array lies 0xc8 bytes into the module header. The cast to uint8_t makes the
  // offset count bytes; it must change if the header's layout does.
  const auto* vars = reinterpret_cast<const gauge::ModuleVar*>(reinterpret_cast<uint8_t*>(m.header) + 0xc8);
  for (int i = 0; i < m.refresh_count; ++i)
    printf(" %d %s%s", vars[i].token, sim.tokens().name(vars[i].token).c_str(),
           i + 1 < m.refresh_count ? "," : "");
  printf("\nelements (%zu):\n", m.elements.size());
  for (size_t i = 0; i < m.elements.size(); ++i) {
    const gauge::ElementHeader* e = m.elements[i];
    printf("  %3zu %-7s id 0x%-8x at (%d, %d)", i, kind_name(e->kind), e->resource_id, e->x, e->y);
    const auto* s = reinterpret_cast<const gauge::SourcedElement*>(e);
    // The kind is tested first so that source is not read from a static image record. The casts
    // below likewise depend on the kind test in front of them.
    if (e->kind != gauge::StaticImageElement && s->source.token != 0)
      printf(" token %d %s", s->source.token, sim.tokens().name(s->source.token).c_str());
    if (e->kind == gauge::IconElement)
      printf(" pictures %d", reinterpret_cast<const gauge::IconRecord*>(e)->pictures);
    if (e->kind == gauge::NeedleElement)
      printf(" points %d", reinterpret_cast<const gauge::NeedleRecord*>(e)->point_count);
    printf("\n");
  }
  printf("mouse rectangles (%zu):\n", m.children.size());
  for (size_t i = 0; i < m.children.size(); ++i) {
    const gauge::MouseRect* r = m.children[i];
    printf("  %3zu box (%d, %d, %d, %d) cursor %d flags 0x%08x\n", i, r->x, r->y, r->width,
           r->height, r->cursor, r->flags);
  }
  printf("registers (%zu):", m.registered.size());
  for (const std::string& n : m.registered) printf(" %s", n.c_str());
  printf("\nbinds (%zu):\n", m.bound.size());
  for (const std::string& n : m.bound) {
    const pv::PanelVariable* v = pv::find(n);
    printf("  %-16s %-16s %s\n", n.c_str(), v != nullptr ? panel_role(m.name, *v).c_str() : "",
           v != nullptr ? v->meaning : "(not a panel variable)");
  }
  // Faults are taken after the modules are killed, so the list can include what the shutdown
  // itself raises. They are printed but leave the exit code at 0.
  sim.kill_all();
  for (const std::string& f : sim.take_faults()) printf("stand-in fault: %s\n", f.c_str());
  return 0;
}

int check(const std::vector<std::string>& args) {
  std::vector<std::string> dlls;
  for (const std::string& a : args) {
    // The suffix is compared without regard to case, and the length test keeps the pointer inside
    // the string. A DLL named directly is checked even if it lacks the Linkage export; any other
    // argument is taken as a folder and filtered by it.
    if (a.size() > 4 && _stricmp(a.c_str() + a.size() - 4, ".dll") == 0) {
      dlls.push_back(a);
    } else {
      for (const std::string& d : gauge_dlls(a)) dlls.push_back(d);
    }
  }
  // The default applies only when no argument was given, so a named folder without modules is not
  // silently replaced by the default one.
  if (args.empty()) dlls = gauge_dlls(program_dir() + "\\..");
  int failed = 0;
  // Sets, because several modules may use the same variable and it must count once.
  std::set<std::string> names, modules;
  for (const std::string& path : dlls) {
    const RecordCheck r = check_module(path);
    modules.insert(r.module);
    names.insert(r.registered.begin(), r.registered.end());
    names.insert(r.bound.begin(), r.bound.end());
    if (r.problems.empty()) {
      printf("ok     %s\n", r.module.c_str());
      continue;
    }
    ++failed;
    printf("FAILED %s\n", r.module.c_str());
    for (const std::string& p : r.problems) printf("         %s\n", p.c_str());
  }
  printf("%zu modules checked, %d failed; they register or bind %zu of the %zu panel variables\n",
         dlls.size(), failed, names.size(), pv::kPanelVariableCount);
  // With every module of the flight deck present, every panel variable is used by one.
  bool all_modules = true;
  // A partial folder naturally leaves some variables unused, so the coverage test below runs only
  // when each module named in the panel table was checked.
  for (const pv::PanelInfo& p : pv::kPanels)
    for (const char* m : p.modules)
      if (m != nullptr && modules.count(m) == 0) all_modules = false;
  if (all_modules && names.size() != pv::kPanelVariableCount) {
    printf("FAILED: with every module present, %zu panel variables are used by none:",
           pv::kPanelVariableCount - names.size());
    for (const pv::PanelVariable* v : pv::kPanelVariables)
      if (names.count(v->name) == 0) printf(" %s", v->name);
    printf("\n");
    // Counted after the summary line has been printed, so this failure changes the exit code but
    // not the number of failed modules shown.
    ++failed;
  }
  // Checking nothing is a failure too, so a wrong path cannot pass as success.
  return failed == 0 && !dlls.empty() ? 0 : 1;
}

int variables(const std::string& dir) {
  for (const std::string& path : gauge_dlls(dir)) {
    const RecordCheck r = check_module(path);
    printf("%s\n", r.module.c_str());
    if (!r.registered.empty()) {
      printf("  registers:");
      for (const std::string& n : r.registered) printf(" %s", n.c_str());
      printf("\n");
    }
    std::vector<std::string> writes, reads, binds_only;
    for (const std::string& n : r.bound) {
      const pv::PanelVariable* v = pv::find(n);
      // A bound name outside the variable table has no writers or readers to look up. It still
      // appears in the binds line, which prints r.bound unfiltered.
      if (v == nullptr) continue;
      const pv::Panel p = pv::panel_of(r.module);
      const bool w = pv::contains(v->writers, p), rd = pv::contains(v->readers, p);
      // The two lists may overlap: a variable the panel both writes and reads is printed under
      // each. Only one with neither role goes to the last list.
      if (w) writes.push_back(n);
      if (rd) reads.push_back(n);
      if (!w && !rd) binds_only.push_back(n);
    }
    auto print = [](const char* label, const std::vector<std::string>& list) {
      if (list.empty()) return;
      printf("  %s:", label);
      for (const std::string& n : list) printf(" %s", n.c_str());
      printf("\n");
    };
    print("binds", r.bound);
    print("writes", writes);
    print("reads", reads);
    print("binds without use", binds_only);
  }
  return 0;
}

int usage() {
  fprintf(stderr,
          "usage: gaugehost describe MODULE | run SCRIPT | check [DIR|DLL...] | variables [DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  try {
    // A known command with the wrong number of arguments matches no branch and falls through to
    // usage, which returns 2. A failed run or check returns 1.
    if (command == "describe" && args.size() == 1) return describe(args[0]);
    if (command == "check") return check(args);
    if (command == "variables") return variables(args.empty() ? program_dir() + "\\.." : args[0]);
    if (command == "run" && args.size() == 1) {
      Simulator sim;
      const ScriptResult r = run_script_file(sim, args[0], std::cout);
      // Flushed before the message goes to stderr, so that the script's own output comes ahead of
      // the failure it explains.
      std::cout.flush();
      if (!r.ok) {
        fprintf(stderr, "%s\n", r.message.c_str());
        return 1;
      }
      return 0;
    }
  } catch (const std::exception& e) {
    // An exception ends the whole command, so one thrown while checking a module leaves the
    // remaining ones unchecked.
    fprintf(stderr, "gaugehost: %s\n", e.what());
    return 1;
  }
  return usage();
}
