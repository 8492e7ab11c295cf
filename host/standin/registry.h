// The simulator's registry of named variables: 32-bit integers shared between modules by name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gauge_abi.h"

namespace host {

class Registry {
 public:
  // What binding a name that no module registered gives.
  enum class UnknownNames {
    SharedCell,  // a zero cell owned by the stand-in, shared by every binder of the name
    Refuse,      // the binding record is left empty (pointer word 0)
  };

  void set_unknown_names(UnknownNames policy) { unknown_ = policy; }
  // Whether a registration re-points the records bound to the name before it (default on).
  void set_repoint_on_register(bool on) { repoint_ = on; }

  // Panel services. Return false (and leave everything as it was) when the call is refused.
  bool register_variable(const std::string& name, int32_t* address, const std::string& owner,
                         std::string* why);
  void bind(gauge::ModuleVar* record, const std::string& name, const std::string& binder);
  bool unregister(const std::string& name, const std::string& owner, std::string* why);

  // Forgets the binding records of an unloaded module.
  void drop_binder(const std::string& binder);

  // For scripts and tests. set() makes a shared cell for a name nobody has bound yet.
  bool exists(const std::string& name) const { return entries_.count(name) != 0; }
  int32_t get(const std::string& name) const;
  void set(const std::string& name, int32_t value);
  int32_t* address(const std::string& name) const;
  std::string owner(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  struct Binder {
    gauge::ModuleVar* record;
    std::string module;
  };
  struct Entry {
    int32_t* address = nullptr;      // the registrar's variable, or cell
    std::unique_ptr<int32_t> cell;  // the stand-in's own cell
    std::string owner;               // registrar, empty when none
    std::vector<Binder> binders;
  };

  Entry& cell_entry(const std::string& name);
  static void point(Entry& entry, int32_t* address);

  std::map<std::string, Entry> entries_;
  UnknownNames unknown_ = UnknownNames::SharedCell;
  bool repoint_ = true;
};

}  // namespace host
