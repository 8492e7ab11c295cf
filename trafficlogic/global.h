// Shared definitions of the logic: the pooled records, the fixed-capacity containers that
// hold them inside an instance, and the consistency checks with their assert log.
// Nothing here allocates: every pool and file is an array made with the instance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "trafficlogic/tcas.h"

namespace tcas {

// A failed consistency check: writes "<expression>: <source>:<line>" to the assert log and
// ends the process (exit code 3). No sequence of exported calls reaches one.
[[noreturn]] void assertion_failed(const char* expression, const char* source, int line);
// A limit that input can reach (a full working list): the same line, and the call goes on.
void report_refusal(const char* expression, const char* source, int line);

// Name of the assert log, in the current directory.
inline constexpr char kAssertLogName[] = "trafficlogicassert.log";

}  // namespace tcas

// The expression text and the line are part of the assert log's contract, hence macros.
#define TCAS_CHECK(source, expr) \
  ((expr) ? static_cast<void>(0) : ::tcas::assertion_failed(#expr, source, __LINE__))
// True when the limit holds; otherwise logs the refusal and yields false.
#define TCAS_WITHIN_LIMIT(source, expr) \
  ((expr) || (::tcas::report_refusal(#expr, source, __LINE__), false))

namespace tcas {

// The source names that assert log lines carry, one per source of the logic.
inline constexpr char kGlobalSource[] = "global";          // containers and pools
inline constexpr char kArraySource[] = "array";            // bounded subscripts
inline constexpr char kOutputSource[] = "output";          // intruder displays
inline constexpr char kResolutionSource[] = "resolution";  // threat file entries of resolution
inline constexpr char kTrackingSource[] = "tracking";      // intruder tracks

// Capacities.
inline constexpr int kMaxTracks = 200;          // live intruder tracks
inline constexpr int MAX_THREATS = 20;          // threat file entries, and posts of one cycle
inline constexpr int kPoolNodes = 201;          // per node pool: one per track plus the own source
inline constexpr int p_min_pts_for_switch = 3;  // points collected before a tracker switch

// 16-bit resolution advisory word (bits in array.h).
using RaWord = std::uint16_t;

struct ItfEntry;
struct TfEntry;
struct WorkingListEntry;
struct TestHook;  // the unit tests' access to private container state
template <class Node>
class NodePool;

// One point of a pending tracker switch.
struct SwitchPoint {
  float altitude;  // ft
  float time;      // s, cycle time base
};

// Points collected toward a tracker switch; 1-based, at most three.
struct SwitchPointList {
  SwitchPointList* free_next;  // link of the pool's free list while the list is free
  SwitchPoint points[p_min_pts_for_switch];
  int _n;  // points in use
  NodePool<SwitchPointList>* pool;

  void add(float altitude, float time);
  SwitchPoint& at(int i);
  void remove_first();
  void shift_times(float dt);
};

// Bin_Transition_Status of a 100-ft node.
enum BinTransitionStatus : int {
  kBinNew = 1,
  kBinTrend = 2,
  kBinOscil = 4,
  kBinLevel = 8,
  kBinGuess = 16,
};

// The vertical tracker of one altitude source (the own 100-ft altitude or one intruder).
struct VerticalTrackerNode {
  VerticalTrackerNode* free_next;  // link of the pool's free list while the node is free
  float VT_Alt;                    // ft, tracked altitude
  float VT_Alt_Rate;               // ft/s
  float rate_sign;                 // +1, -1 or 0: direction of the last bin transition
  float Residual;                  // s, smoothed timing deviation (100-ft tracker)
  float Bin_Estimate;              // s per bin (100-ft tracker)
  float VT_Rate_Inner;             // ft/s, bound nearer zero
  float VT_Rate_Outer;             // ft/s, bound farther from zero
  float bin_alt;                   // ft, current bin (100 ft) or last changed report (25 ft)
  float Bins_at_Rate;              // bins crossed at the current rate, 1..8
  int Track_Firmness;              // 0..3
  int saved_firmness;              // firmness when coasting began
  float last_report_time;          // s
  float oscil_time;                // s
  float start_time;                // s
  float Transition_Time;           // s, last bin transition (100 ft) or value change (25 ft)
  float last_update_time;          // s
  int Bin_Transition_Status;       // BinTransitionStatus
  float quantum;                   // ft, 100 or 25
  SwitchPointList* switch_list;    // points of a pending quantum switch, or none
  int Switch_Ct;                   // points in switch_list
  bool Initialization;             // set: "Completed" (25-ft tracker)
  bool Trend_Val;                  // set: "Use_AB_Filter"
  float VT_AB_Alt;                 // ft, 25-ft alpha-beta state
  float VT_AB_Alt_Rate;            // ft/s
  float VT_AB_Alt_Accel;           // ft/s, smoothed rate correction
  NodePool<VerticalTrackerNode>* pool;
};

// The own fine altitude tracker (one record inside the instance).
struct FineAltitudeTracker {
  int softness;           // 3..5; the gate is softness x 65 ft
  float correction_time;  // s, last accepted report
  float update_time;      // s, last step
  float altitude;         // ft
  float rate;             // ft/s
};

enum WorkingListStatus : int {
  Terminated = 1,
  NewThreat = 2,
  ContinuingThreat = 3,
};

// One post of the current cycle's working list.
struct WorkingListEntry {
  WorkingListEntry* free_next;  // link of the list's free entries
  ItfEntry* iptr;               // the track posted
  WorkingListStatus status;
};

class WorkingList;

// One tracked intruder. While the entry is free, `next` links the free list.
struct ItfEntry {
  // Links and identity.
  ItfEntry* next;
  ItfEntry* prev;
  int address;
  int aircraft_number;
  VerticalTrackerNode* nptr;  // its altitude tracker, or none
  TfEntry* tf;                // its threat file entry, or none
  WorkingListEntry* wptr;     // its post this cycle, or none
  // Report copy.
  bool suppress;
  bool Other_Alt_Reporting;
  int equipage;  // 1: carries a coordinating system
  int sl;        // sensitivity level used for this intruder
  int min_sl;
  // Vertical geometry.
  float abs_rz;       // ft, |rz|
  float abs_rz_rate;  // ft/s, rzd with the sign of rz
  int Display_Arrow;  // +1, -1, 0
  float bearing;      // rad
  float prev_rz;      // ft, rz of the previous multi-threat reversal test
  // Geometry.
  float r;             // ft, slant range
  float rd;            // ft/s
  float rz;            // ft, own minus intruder altitude
  float rzd;           // ft/s
  int report_history;  // range validity of the last three reports, bit 0 newest
  // Intruder altitude.
  float zdint;  // ft/s, tracked rate
  float zint;   // ft, tracked altitude
  float zrint;  // ft, last reported altitude
  // Flags.
  bool bearing_valid;
  bool range_valid;
  bool alt_lost;     // altitude lost during an RA
  bool coc_pending;  // clear of conflict to announce
  bool dropped;      // stale while its threat entry held an RaCode
  // Threat state.
  int threat_state;  // 3 threat this cycle, 1 held, 0 none
  int divergence_cycles;
  float rejected_separation;  // ft
  float modified_tau;         // s
  int Tau_Rising;
  float vertical_tau;   // s
  float true_tau;       // s
  float prev_true_tau;  // s
  float projected_rz;   // ft
  bool increase_deferral;
  bool conflict_deferral;
  bool Cap_Tau;
  // Resolution state.
  bool increase;
  bool Int_Cross;
  bool mt_increase;
  bool Own_Cross;
  bool reversal_pending;
  bool Reversal_Inhibit;
  bool Reversal;
  int increase_hits;  // 0..7
  RaWord last_ra_word;
  int mt_hits;        // 0..7
  int reversal_hits;  // 0..7
  int forced_sense;   // +1, -1, 0
  int alt_firmness;
  int Level_Wait;
  float rate_inner;  // ft/s
  float rate_outer;  // ft/s
  // Range trackers.
  float cov_pp;
  float cov_pv;
  float cov_vp;
  float cov_vv;
  float range_time;       // s since the last valid range
  int RT_Firmness;        // 0..8
  int RB_Track_Firmness;  // -1..8
  float hmd;              // ft, -1 when none
  float hmd_hold;         // ft
  float bearing_hmd;      // ft
  int Maneuver_Detection;
  int HMD_Test_Counter;
  int RB_Consistency;
  float rdd;  // ft/s2
  float rdd_trend;
  float rdd2;
  float rd2;
  float r2;
  float bearing_sign;    // +1 or -1
  float range_variance;  // ft2
  float vel_x;           // ft/s
  float pos_x;           // ft
  float vel_y;
  float pos_y;
  bool Range_Trackers;
  bool Range_Bearing_Tracker;
  // Traffic classification.
  int Intruder_Status;  // 0..4
  float Traffic_Score;
  float ta_hold;  // cycles left of a traffic advisory hold
  // Times (s, cycle time base).
  float dt;
  float report_time;
  float last_ra_change;
  float update_time;  // cycle of the last report
  // Output: the caller's display record until the next run fills it.
  TCAS_intruder_display* display;
  bool pending;  // set until the second report

  // Takes this entry's post out of the working list (the entry goes away mid-cycle).
  void take_post_out(WorkingList& posts);
  // Either deferral flag withholds this threat's RA from the composite advisory.
  bool deferred() const { return increase_deferral || conflict_deferral; }
};

// A threat under resolution. While the entry is free, `next` links the free list.
struct TfEntry {
  TfEntry* next;
  TfEntry* prev;
  int address;
  ItfEntry* itf;  // its track, or none
  RaWord ra_word;
  int ra_code;                    // RaCode, 0 none
  int Other_VRC;                  // intent from a coordinating intruder, always 0 ("No_Intent")
  int second_intent;              // second intent word, always 0
  float level_off_intruder_rate;  // ft/s
  float level_off_own_rate;       // ft/s
  float level_off_end;            // s
  bool TCAS_LEVEL_OFF;
  bool new_ra;
};

// A fixed pool of nodes with a last-in, first-out free list. Nodes are handed out cleared.
template <class Node>
class NodePool {
 public:
  static constexpr int kSize = kPoolNodes;

  NodePool() {
    for (int i = 0; i < kSize; ++i) nodes_[i].free_next = i + 1 < kSize ? &nodes_[i + 1] : nullptr;
    free_head_ = &nodes_[0];
    used_ = 0;
  }
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // A tracker node, cleared, or none when the pool is empty.
  Node* acquire() { return take(); }

  // A switch list holding its first point, or none when the pool is empty.
  Node* acquire(float altitude, float time) {
    Node* list = take();
    if (list != nullptr) {
      list->points[0] = SwitchPoint{altitude, time};
      list->_n = 1;
    }
    return list;
  }

  // None is ignored. A tracker node gives its switch list back to that list's pool first.
  void release(Node* node) {
    if (node == nullptr) return;
    if constexpr (requires { node->switch_list; }) {
      if (node->switch_list != nullptr) node->switch_list->pool->release(node->switch_list);
      node->switch_list = nullptr;
    }
    node->free_next = free_head_;
    free_head_ = node;
    --used_;
  }

  // Gives a node back to the pool it came from (its back pointer); none is ignored.
  static void give_back(Node* node) {
    if (node != nullptr) node->pool->release(node);
  }

  int used() const { return used_; }

 private:
  friend struct TestHook;

  Node* take() {
    Node* node = free_head_;
    if (node == nullptr) return nullptr;
    free_head_ = node->free_next;
    *node = Node{};
    node->pool = this;
    ++used_;
    return node;
  }

  Node nodes_[kSize]{};
  Node* free_head_;
  int used_;
};

// What the track and threat files share: a pool of entries with a free list, an index
// sorted by ascending address, and a circular list in creation order whose sentinel is
// the file's own head entry.
template <class Entry, int kCapacity>
class EntryFile {
 public:
  EntryFile(const EntryFile&) = delete;
  EntryFile& operator=(const EntryFile&) = delete;

  // The live entry with this address, or none.
  Entry* find(int address) {
    Entry** i = lower_bound(address);
    return i != _sorted + _size && (*i)->address == address ? *i : nullptr;
  }

  int size() const { return _size; }
  int used() const { return used_; }

 protected:
  EntryFile() {
    for (int i = 0; i < kCapacity; ++i)
      entries_[i].next = i + 1 < kCapacity ? &entries_[i + 1] : nullptr;
    free_head_ = &entries_[0];
    used_ = 0;
    head_.next = head_.prev = &head_;
    _size = 0;
  }

  // First slot of the index whose address is not below the key (bisection by less-than).
  Entry** lower_bound(int address) {
    Entry** first = _sorted;
    int count = _size;
    while (count > 0) {
      int half = count / 2;
      Entry** middle = first + half;
      if ((*middle)->address < address) {
        first = middle + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
    return first;
  }

  // A cleared free entry, or none when all are live.
  Entry* take_free() {
    Entry* entry = free_head_;
    if (entry == nullptr) return nullptr;
    free_head_ = entry->next;
    *entry = Entry{};
    ++used_;
    return entry;
  }

  // Makes a taken entry live: into the index at `at`, at the tail of the list.
  void insert_live(Entry** at, Entry* entry) {
    std::memmove(at + 1, at, static_cast<std::size_t>(_sorted + _size - at) * sizeof(Entry*));
    *at = entry;
    entry->prev = head_.prev;
    entry->next = &head_;
    head_.prev->next = entry;
    head_.prev = entry;
    ++_size;
  }

  // Takes the live entry at `at` out of the index and the list.
  void erase_live(Entry** at) {
    Entry* entry = *at;
    std::memmove(at, at + 1, static_cast<std::size_t>(_sorted + _size - at - 1) * sizeof(Entry*));
    --_size;
    _sorted[_size] = nullptr;
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    entry->next = entry->prev = nullptr;
  }

  void push_free(Entry* entry) {
    entry->next = free_head_;
    entry->prev = nullptr;
    free_head_ = entry;
    --used_;
  }

  // Empties the index and the list (the entries themselves are the caller's).
  void forget_live() {
    std::memset(_sorted, 0, sizeof _sorted);
    head_.next = head_.prev = &head_;
    _size = 0;
  }

  friend struct TestHook;

  Entry entries_[kCapacity]{};
  Entry* free_head_;
  int used_;
  Entry* _sorted[kCapacity]{};
  Entry head_{};
  int _size;
};

// The intruder track file: up to 200 tracks, one per address.
class IntruderTrackFile : public EntryFile<ItfEntry, kMaxTracks> {
 public:
  IntruderTrackFile() = default;

  // The entry of this address. A new one is pending, with no links; `created` tells which.
  // With every entry live: none, created false (the report is dropped, no log line).
  ItfEntry* find_or_create(int address, bool& created);

  // Takes a track away: index, list, its node with the node's switch list, its post.
  void remove(ItfEntry* itf, WorkingList& posts);

  // Removes every track as remove does; the entries go back to the free list in creation
  // order, so the newest track's entry is handed out next.
  void clear(WorkingList& posts);

  // Visits every entry, pending ones too, in creation order. The next entry is taken
  // before the visit, so the visit may remove the entry it is given.
  template <class Visit>
  void for_each(Visit&& visit) {
    for (ItfEntry* itf = head_.next; itf != &head_;) {
      TCAS_CHECK(kGlobalSource, itf != NULL);
      ItfEntry* following = itf->next;
      visit(*itf);
      itf = following;
    }
  }

  // As for_each, skipping pending entries.
  template <class Visit>
  void for_each_live(Visit&& visit) {
    for_each([&visit](ItfEntry& itf) {
      if (!itf.pending) visit(itf);
    });
  }
};

// The threat file: up to 20 entries, one per intruder that holds or held an RA.
class ThreatFile : public EntryFile<TfEntry, MAX_THREATS> {
 public:
  ThreatFile() = default;

  // The entry of this address; `found` tells whether it existed (then it is unchanged).
  // With every entry live: none, found false.
  TfEntry* find_or_create(int address, bool& found);

  // Takes an entry away and unlinks it from its track both ways.
  void remove(TfEntry* tf);

  // Frees every entry, each unlinked from its track both ways.
  void clear();

  // Visits every entry in creation order; the visit may remove the entry it is given.
  template <class Visit>
  void for_each(Visit&& visit) {
    for (TfEntry* tf = head_.next; tf != &head_;) {
      TCAS_CHECK(kGlobalSource, tf != NULL);
      TfEntry* following = tf->next;
      visit(*tf);
      tf = following;
    }
  }
};

// The posts of one cycle, from detection (and the end of RA mode) to resolution.
class WorkingList {
 public:
  WorkingList();
  WorkingList(const WorkingList&) = delete;
  WorkingList& operator=(const WorkingList&) = delete;

  // Posts itf with a status and links it both ways. With 20 posts the post is refused:
  // one assert log line, result none, itf untouched.
  WorkingListEntry* post(WorkingListStatus status, ItfEntry* itf);

  // The posts ordered stably by status (Terminated, NewThreat, ContinuingThreat). The
  // order is kept until the next post.
  std::span<WorkingListEntry* const> sorted();

  int size() const { return _size; }

  // Gives every post back and clears the tracks' links to them.
  void clear();

  // Takes one post out; later posts move up, the sort order stays valid.
  void take_out(WorkingListEntry* post);

 private:
  friend struct TestHook;

  WorkingListEntry entries_[MAX_THREATS]{};
  WorkingListEntry* free_head_;
  int used_;
  WorkingListEntry* posts_[MAX_THREATS]{};
  int _size;
  bool sorted_;
};

}  // namespace tcas
