/*
 * Keeps one entry per variable name and lets modules share its value through a pointer: bind()
 * stores the entry's address in the caller's ModuleVar, and point() rewrites that address in the
 * bound records when the variable moves. An entry points either at the registrar's own variable or
 * at a cell held here. Since point() writes into module memory, drop_binder() must forget an
 * unloaded module's records before the next repointing.
 */
#include "registry.h"

#include <algorithm>

namespace host {

Registry::Entry& Registry::cell_entry(const std::string& name) {
  Entry& e = entries_[name];
  if (!e.cell) e.cell = std::make_unique<int32_t>(0);
  if (e.address == nullptr) e.address = e.cell.get();
  return e;
}

void Registry::point(Entry& entry, int32_t* address) {
  entry.address = address;
  for (Binder& b : entry.binders) b.record->value_pointer = address;
}

bool Registry::register_variable(const std::string& name, int32_t* address,
                                 const std::string& owner, std::string* why) {
  auto it = entries_.find(name);
  // An entry may already exist without an owner, made by bind() or set(); such a name is still
  // free to register.
  if (it != entries_.end() && !it->second.owner.empty()) {
    *why = "\"" + name + "\" is already registered by " + it->second.owner;
    return false;
  }
  Entry& e = entries_[name];
  e.owner = owner;
  if (repoint_) {
    point(e, address);
  } else {
    // Earlier binders keep their stand-in cell: the registrar is seen only by later binds.
    e.address = address;
  }
  return true;
}

void Registry::bind(gauge::ModuleVar* record, const std::string& name, const std::string& binder) {
  auto it = entries_.find(name);
  // The policy applies to names without an entry: one that a script has set binds even under
  // Refuse.
  if (it == entries_.end() && unknown_ == UnknownNames::Refuse) return;  // record stays empty
  Entry& e = it != entries_.end() ? it->second : cell_entry(name);
  record->value_pointer = e.address;
  e.binders.push_back({record, binder});
}

bool Registry::unregister(const std::string& name, const std::string& owner, std::string* why) {
  auto it = entries_.find(name);
  if (it == entries_.end() || it->second.owner != owner) {
    *why = "\"" + name + "\" is not registered by " + owner;
    return false;
  }
  Entry& e = it->second;
  // Read first, while the registrar's variable is still there to read.
  const int32_t last = e.address != nullptr ? *e.address : 0;
  if (!e.cell) e.cell = std::make_unique<int32_t>(0);
  *e.cell = last;  // the binders keep reading the last value
  e.owner.clear();
  point(e, e.cell.get());
  return true;
}

void Registry::drop_binder(const std::string& binder) {
  for (auto& [name, e] : entries_) {
    std::erase_if(e.binders, [&](const Binder& b) { return b.module == binder; });
  }
}

int32_t Registry::get(const std::string& name) const {
  const int32_t* a = address(name);
  // Asking for an unknown name gives 0 and creates no entry.
  return a != nullptr ? *a : 0;
}

void Registry::set(const std::string& name, int32_t value) { *cell_entry(name).address = value; }

int32_t* Registry::address(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() ? it->second.address : nullptr;
}

std::string Registry::owner(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() ? it->second.owner : std::string();
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_) out.push_back(name);
  return out;
}

}  // namespace host
