/*
 * Keeps a value for each simulator variable in a map keyed by token number, filled from the
 * catalogue at construction. Setting stores the value in the form its type calls for, and
 * refreshing copies that form into a module's record.
 */
#include "tokens.h"

#include <cstdlib>
#include <cstring>

#include "simulator_catalogue.h"

namespace host {

TokenTable::TokenTable() {
  for (const gauge::SimTokenInfo& t : gauge::kSimTokens) define(t.number, t.name, t.type);
}

void TokenTable::define(int32_t token, const std::string& name, gauge::SimValueType type) {
  // Redefining a token replaces its name and type but keeps its stored value.
  Value& v = values_[token];
  v.name = name;
  v.type = type;
}

std::optional<int32_t> TokenTable::find(const std::string& text) const {
  char* end = nullptr;
  // Base 0 accepts hex and octal too, so "0x10" finds token 16; wholly numeric text is never tried
  // as a name.
  const long n = strtol(text.c_str(), &end, 0);
  if (!text.empty() && end != nullptr && *end == '\0') {
    if (known(static_cast<int32_t>(n))) return static_cast<int32_t>(n);
    return std::nullopt;
  }
  for (const auto& [number, v] : values_)
    if (v.name == text) return number;
  return std::nullopt;
}

std::string TokenTable::name(int32_t token) const {
  auto it = values_.find(token);
  return it != values_.end() ? it->second.name : std::to_string(token);
}

gauge::SimValueType TokenTable::type(int32_t token) const {
  auto it = values_.find(token);
  return it != values_.end() ? it->second.type : gauge::SimValueType::Double;
}

bool TokenTable::set(int32_t token, double value) {
  auto it = values_.find(token);
  if (it == values_.end()) return false;
  Value& v = it->second;
  if (v.type == gauge::SimValueType::Int32) {
    // Going through int64_t drops the fraction and wraps negatives: -1 is stored as 0xFFFFFFFF,
    // and get() then returns 4294967295.0.
    v.word = static_cast<uint32_t>(static_cast<int64_t>(value));
    v.number = static_cast<double>(v.word);
  } else {
    v.number = value;
  }
  return true;
}

double TokenTable::get(int32_t token) const {
  auto it = values_.find(token);
  return it != values_.end() ? it->second.number : 0.0;
}

uint32_t TokenTable::word(int32_t token) const {
  auto it = values_.find(token);
  return it != values_.end() ? it->second.word : 0;
}

bool TokenTable::refresh(gauge::ModuleVar& record) const {
  auto it = values_.find(record.token);
  if (it == values_.end()) return false;
  const Value& v = it->second;
  if (v.type == gauge::SimValueType::Int32) {
    // Clears the whole value first, so no bytes of an earlier one remain beside the 32-bit word.
    memset(record.value.bytes, 0, sizeof record.value.bytes);
    record.value.word = v.word;
  } else {
    record.value.number = v.number;
  }
  return true;
}

}  // namespace host
