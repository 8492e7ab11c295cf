// The unit tests' way into the library: private container state, helpers that build
// tracks, threats and posts directly, and the file and process helpers the tests share.
// Compiled into the test programs only; nothing of it is part of the DLL.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "instance.h"
#include "output.h"

namespace tcas {

struct TestHook {
  // Track and threat files.
  template <class Entry, int N>
  static std::span<Entry* const> sorted(EntryFile<Entry, N>& file) {
    return {file._sorted, static_cast<std::size_t>(file._size)};
  }
  template <class Entry, int N>
  static Entry* free_head(EntryFile<Entry, N>& file) {
    return file.free_head_;
  }
  template <class Entry, int N>
  static Entry* entry(EntryFile<Entry, N>& file, int index) {
    return &file.entries_[index];
  }
  template <class Entry, int N>
  static std::vector<int> list_addresses(EntryFile<Entry, N>& file) {
    std::vector<int> addresses;
    for (Entry* e = file.head_.next; e != &file.head_; e = e->next) addresses.push_back(e->address);
    return addresses;
  }

  // Working list.
  static std::span<WorkingListEntry* const> posts(WorkingList& list) {
    return {list.posts_, static_cast<std::size_t>(list._size)};
  }
  static bool sorted_flag(WorkingList& list) { return list.sorted_; }
  static int used(WorkingList& list) { return list.used_; }

  // Node pools.
  template <class Node>
  static Node* free_head(NodePool<Node>& pool) {
    return pool.free_head_;
  }
  template <class Node>
  static Node* node(NodePool<Node>& pool, int index) {
    return &pool.nodes_[index];
  }
};

namespace hook {

struct InstanceDeleter {
  void operator()(TcasLogic* logic) const { TCAS_delete(logic); }
};
// An instance made with TCAS_new and deleted with TCAS_delete.
using Instance = std::unique_ptr<TcasLogic, InstanceDeleter>;

// Whole cycles (own update, the reports, run). Two cycles make the reports' tracks live.
inline void report_cycles(TcasLogic& logic, const TCAS_own_input& own,
                          std::span<const TCAS_intruder_input> reports, int cycles = 2) {
  for (int k = 0; k < cycles; ++k) {
    TCAS_update_own(&logic, &own);
    for (const TCAS_intruder_input& in : reports) TCAS_update_intruder(&logic, &in, nullptr);
    TCAS_run(&logic, nullptr, nullptr);
  }
}

// A heap-held instance made without the exports (the constructor only: empty containers,
// zeroed state), for container-level tests.
inline std::unique_ptr<TcasLogic> bare_logic() {
  return std::make_unique<TcasLogic>();
}

// A live (or pending) track with the given address and number.
inline ItfEntry* add_track(TcasLogic& logic, int address, int aircraft_number = 0,
                           bool pending = false) {
  bool created = false;
  ItfEntry* itf = logic.track_file.find_or_create(address, created);
  if (itf != nullptr) {
    itf->aircraft_number = aircraft_number;
    itf->pending = pending;
  }
  return itf;
}

// A threat file entry linked both ways to itf.
inline TfEntry* add_threat(TcasLogic& logic, ItfEntry* itf) {
  bool found = false;
  TfEntry* tf = logic.threat_file.find_or_create(itf->address, found);
  if (tf != nullptr) {
    tf->itf = itf;
    itf->tf = tf;
  }
  return tf;
}

// A text file as the C runtime reads it (line ends as "\n").
inline std::string read_file(const char* path) {
  std::string text;
  if (std::FILE* f = std::fopen(path, "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

inline void write_file(const char* path, const std::string& text) {
  if (std::FILE* f = std::fopen(path, "w")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

inline bool file_exists(const char* path) {
  return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Writes the configuration file by hand and drops the system's cached copy of it.
inline void write_ini(const std::string& text) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, kConfigPath);
  if (text.empty())
    DeleteFileA(kConfigPath);
  else
    write_file(kConfigPath, text);
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, kConfigPath);
}

inline std::string ini_value(const char* section, const char* key) {
  char text[300] = {};
  GetPrivateProfileStringA(section, key, "<missing>", text, sizeof text, kConfigPath);
  return text;
}

// Log lines with their tick count (the third field) replaced by "<t>".
inline std::string mask_ticks(const std::string& log) {
  std::string out;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second != std::string::npos) {
      std::size_t third = line.find(' ', second + 1);
      line = line.substr(0, second + 1) + "<t>" +
             (third == std::string::npos ? "" : line.substr(third));
    }
    out += line + "\n";
    start = end + 1;
  }
  return out;
}

// Assert log lines with their line number replaced by "<n>".
inline std::string mask_line_numbers(const std::string& log) {
  std::string out;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i] == ':' && i + 1 < log.size() && log[i + 1] >= '0' && log[i + 1] <= '9') {
      out += ":<n>";
      while (i + 1 < log.size() && log[i + 1] >= '0' && log[i + 1] <= '9') ++i;
    } else {
      out += log[i];
    }
  }
  return out;
}

// Removes the files an instance may leave in the current directory.
inline void remove_instance_files() {
  write_ini("");
  for (int n = 0; n < 8; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "trafficlogic.%d.log", n);
    DeleteFileA(name);
  }
}

}  // namespace hook
}  // namespace tcas
