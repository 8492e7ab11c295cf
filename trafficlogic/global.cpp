// The containers' operations and the assert log.
#include "global.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace tcas {

namespace {

// Set once this process has created the assert log; later lines are appended, so the file
// holds exactly what this process reported.
bool assert_log_created = false;

// The first successful open uses "w" and so discards a log left by an earlier run; later opens
// append. If the file can't be opened, the line goes to stderr instead.
void write_assert_line(const char* expression, const char* source, int line) {
  std::FILE* log = std::fopen(kAssertLogName, assert_log_created ? "a" : "w");
  if (log == nullptr) {
    std::fprintf(stderr, "%s: %s:%d\n", expression, source, line);
    std::fflush(stderr);
    return;
  }
  // Set only after a successful open, so a failed first attempt still leaves the next one to start
  // the file afresh.
  assert_log_created = true;
  std::fprintf(log, "%s: %s:%d\n", expression, source, line);
  std::fclose(log);
}

}  // namespace

void assertion_failed(const char* expression, const char* source, int line) {
  write_assert_line(expression, source, line);
  // End as abort does (message, abort signal, exit code 3), but never through the
  // runtime's message box or the system's fault reporting: the host may have no console
  // user to close a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  std::fputs("\nabnormal program termination\n", stderr);
  std::fflush(stderr);
  std::raise(SIGABRT);
  std::_Exit(3);  // a host's abort handler returned
}

void report_refusal(const char* expression, const char* source, int line) {
  write_assert_line(expression, source, line);
}

// SwitchPointList

void SwitchPointList::add(float altitude, float time) {
  TCAS_CHECK(kGlobalSource, _n < p_min_pts_for_switch);
  points[_n] = SwitchPoint{altitude, time};
  ++_n;
}

// The upper bound is the capacity, not _n: with one point stored, at(2) passes the check and
// refers to a slot not yet in use.
SwitchPoint& SwitchPointList::at(int i) {
  TCAS_CHECK(kGlobalSource, i >= 1);
  TCAS_CHECK(kGlobalSource, i <= p_min_pts_for_switch);
  return points[i - 1];
}

// Needs at least two points, so this call never empties the list. With three points the second and
// third move to slots 0 and 1, and slot 2 is blanked.
void SwitchPointList::remove_first() {
  TCAS_CHECK(kGlobalSource, _n > 1);
  for (int k = 1; k < _n; ++k) points[k - 1] = points[k];
  --_n;
  points[_n] = SwitchPoint{};
}

// Moves the stored times to a time base dt seconds later: a point at 12 s with dt 10 becomes 2 s.
void SwitchPointList::shift_times(float dt) {
  for (int k = 0; k < _n && k < p_min_pts_for_switch; ++k) points[k].time -= dt;
}

// ItfEntry

void ItfEntry::take_post_out(WorkingList& posts) {
  // Reads through wptr, so callers test it for null first. WorkingList::take_out leaves the
  // track's link alone, which is why it is cleared here.
  TCAS_CHECK(kGlobalSource, wptr->iptr == this);
  posts.take_out(wptr);
  wptr = nullptr;
}

// IntruderTrackFile

ItfEntry* IntruderTrackFile::find_or_create(int address, bool& created) {
  created = false;
  // The slot found is either the match or the insertion point. With addresses 10 and 30, key 20
  // gives the slot of 30, which insert_live shifts up. take_free leaves the index alone, so the
  // slot is still valid below.
  ItfEntry** at = lower_bound(address);
  if (at != _sorted + _size && (*at)->address == address) return *at;
  ItfEntry* itf = take_free();
  if (itf == nullptr) return nullptr;
  itf->next = itf->prev = itf;
  itf->last_ra_word = 0;
  itf->pending = true;
  itf->tf = nullptr;
  itf->wptr = nullptr;
  itf->nptr = nullptr;
  itf->address = address;
  insert_live(at, itf);
  created = true;
  return itf;
}

void IntruderTrackFile::remove(ItfEntry* itf, WorkingList& posts) {
  // The lookup goes by address, so an entry's address must not change while it is live; otherwise
  // the checks below end the process.
  ItfEntry** i = lower_bound(itf->address);
  TCAS_CHECK(kGlobalSource, i != _sorted + _size);
  TCAS_CHECK(kGlobalSource, *i == itf);
  // Must precede push_free: both use next, and unlinking from the circular list needs the old
  // neighbours.
  erase_live(i);
  NodePool<VerticalTrackerNode>::give_back(itf->nptr);
  itf->nptr = nullptr;
  itf->tf = nullptr;  // the threat entry's link back is the caller's to clear
  if (itf->wptr != nullptr) itf->take_post_out(posts);
  push_free(itf);
}

void IntruderTrackFile::clear(WorkingList& posts) {
  for_each([this, &posts](ItfEntry& itf) {
    NodePool<VerticalTrackerNode>::give_back(itf.nptr);
    itf.nptr = nullptr;
    itf.tf = nullptr;
    if (itf.wptr != nullptr) itf.take_post_out(posts);
    push_free(&itf);
  });
  // Comes after the walk, which starts from the head's links. The entries were pushed free without
  // erase_live, so the index and list still refer to them until this resets both.
  forget_live();
}

// ThreatFile

namespace {

void unlink_track(TfEntry& tf) {
  if (tf.itf == nullptr) return;
  // The track's link is cleared only if it points to this entry, so a link to another threat entry
  // survives.
  if (tf.itf->tf == &tf) tf.itf->tf = nullptr;
  tf.itf = nullptr;
}

}  // namespace

TfEntry* ThreatFile::find_or_create(int address, bool& found) {
  found = false;
  TfEntry** at = lower_bound(address);
  if (at != _sorted + _size && (*at)->address == address) {
    found = true;
    return *at;
  }
  TfEntry* tf = take_free();
  if (tf == nullptr) return nullptr;
  tf->next = tf->prev = tf;
  tf->ra_word = 0;
  tf->Other_VRC = 0;
  tf->second_intent = 0;
  tf->address = address;
  insert_live(at, tf);
  return tf;
}

void ThreatFile::remove(TfEntry* tf) {
  TfEntry** i = lower_bound(tf->address);
  TCAS_CHECK(kGlobalSource, i != _sorted + _size);
  TCAS_CHECK(kGlobalSource, *i == tf);
  erase_live(i);
  unlink_track(*tf);
  push_free(tf);
}

void ThreatFile::clear() {
  for_each([this](TfEntry& tf) {
    unlink_track(tf);
    push_free(&tf);
  });
  forget_live();
}

// WorkingList

WorkingList::WorkingList() {
  for (int i = 0; i < MAX_THREATS; ++i)
    entries_[i].free_next = i + 1 < MAX_THREATS ? &entries_[i + 1] : nullptr;
  free_head_ = &entries_[0];
  used_ = 0;
  _size = 0;
  sorted_ = true;
}

WorkingListEntry* WorkingList::post(WorkingListStatus status, ItfEntry* itf) {
  if (!TCAS_WITHIN_LIMIT(kGlobalSource, _size < MAX_THREATS)) return nullptr;
  WorkingListEntry* entry = free_head_;
  if (entry == nullptr) return nullptr;  // every entry is a post, so _size already refused
  free_head_ = entry->free_next;
  *entry = WorkingListEntry{};
  ++used_;
  entry->iptr = itf;
  entry->status = status;
  // A track has room for one link, so it should hold no other post when it gets here.
  itf->wptr = entry;
  posts_[_size] = entry;
  ++_size;
  sorted_ = false;
  TCAS_CHECK(kGlobalSource, itf->wptr->iptr == itf);
  return entry;
}

// Sorts lazily, only after a new post. Statuses 3, 1, 2, 1 become 1, 1, 2, 3; the strict
// comparison keeps the two 1s in posting order. The span views posts_ itself, so a later post,
// take_out or clear changes what it shows.
std::span<WorkingListEntry* const> WorkingList::sorted() {
  if (!sorted_) {
    // Insertion sort: stable, and at most 20 posts.
    for (int k = 1; k < _size; ++k) {
      WorkingListEntry* post = posts_[k];
      int j = k;
      for (; j > 0 && posts_[j - 1]->status > post->status; --j) posts_[j] = posts_[j - 1];
      posts_[j] = post;
    }
    sorted_ = true;
  }
  return {posts_, static_cast<std::size_t>(_size)};
}

void WorkingList::clear() {
  for (WorkingListEntry** i = posts_; i != posts_ + _size; ++i) {
    TCAS_CHECK(kGlobalSource, *i != NULL);
    TCAS_CHECK(kGlobalSource, (*i)->iptr != NULL);
    (*i)->iptr->wptr = nullptr;
    (*i)->free_next = free_head_;
    free_head_ = *i;
    --used_;
    *i = nullptr;
  }
  _size = 0;
  sorted_ = true;
}

// A post that isn't in the list is ignored. The track's wptr is not touched here;
// ItfEntry::take_post_out clears it.
void WorkingList::take_out(WorkingListEntry* post) {
  for (int k = 0; k < _size; ++k) {
    if (posts_[k] != post) continue;
    for (int j = k + 1; j < _size; ++j) posts_[j - 1] = posts_[j];
    --_size;
    posts_[_size] = nullptr;
    post->free_next = free_head_;
    free_head_ = post;
    --used_;
    return;
  }
}

}  // namespace tcas
