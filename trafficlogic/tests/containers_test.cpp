// The node pools, the switch-point list, the track and threat files, the working list and
// the assert log that their checks and limits write to.
#include <gtest/gtest.h>

#include <functional>

#include "tcas_hook.h"

namespace tcas {
namespace {

using hook::add_threat;
using hook::add_track;
using hook::bare_logic;

// Runs `body` in a child process of this program: the child exits 0 when body holds.
void expect_in_child(const std::function<bool()>& body, const char* stderr_pattern = "") {
  // std::_Exit ends the child at once without running exit handlers or static destructors, so the
  // exit code depends on body alone: 0 if it returned true, 1 if not, and 1 fails the expectation.
  EXPECT_EXIT(std::_Exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), stderr_pattern);
}

std::string assert_log() {
  // Source line numbers in the log are replaced by a fixed mark, so the expected texts do not
  // break when the code that asserts moves.
  return hook::mask_line_numbers(hook::read_file(kAssertLogName));
}

// Node pools

TEST(NodePool, StartsWithEveryNodeFreeInArrayOrder) {
  auto logic = bare_logic();
  NodePool<VerticalTrackerNode>& pool = logic->node_pool;
  EXPECT_EQ(pool.used(), 0);
  EXPECT_EQ(TestHook::free_head(pool), TestHook::node(pool, 0));
  // The loop stops one short of the end because the last node has no successor; its null link,
  // checked afterwards, ends the free list.
  for (int i = 0; i + 1 < kPoolNodes; ++i)
    ASSERT_EQ(TestHook::node(pool, i)->free_next, TestHook::node(pool, i + 1)) << i;
  EXPECT_EQ(TestHook::node(pool, kPoolNodes - 1)->free_next, nullptr);
}

// The free list works as a stack. Nodes 0 and 1 are taken, then given back in the order 0, 1, so
// node 1 comes out first and node 0 second.
TEST(NodePool, AcquireHandsOutClearedNodesAndReleaseIsLastInFirstOut) {
  auto logic = bare_logic();
  NodePool<VerticalTrackerNode>& nodes = logic->node_pool;
  VerticalTrackerNode* a = nodes.acquire();
  VerticalTrackerNode* b = nodes.acquire();
  ASSERT_EQ(a, TestHook::node(nodes, 0));
  ASSERT_EQ(b, TestHook::node(nodes, 1));
  EXPECT_EQ(a->pool, &nodes);
  EXPECT_EQ(nodes.used(), 2);

  // A node that was used comes back with nothing of its previous track.
  b->VT_Alt = 5000;
  b->Track_Firmness = 3;
  // The node now owns a list from a second pool. Releasing the node must return that list too, or
  // the switch pool would lose one entry for every track that ends.
  b->switch_list = logic->switch_pool.acquire(5000, 1);
  nodes.release(a);
  nodes.release(b);
  EXPECT_EQ(nodes.used(), 0);
  EXPECT_EQ(logic->switch_pool.used(), 0) << "b's switch list goes back with it";
  VerticalTrackerNode* again = nodes.acquire();
  EXPECT_EQ(again, b) << "the node released last is handed out first";
  EXPECT_EQ(again->VT_Alt, 0.0f);
  EXPECT_EQ(again->Track_Firmness, 0);
  EXPECT_EQ(again->switch_list, nullptr);
  EXPECT_EQ(nodes.acquire(), a);
}

// A list is created from its first altitude and time, so it starts with one point and has no empty
// state; remove_first keeps to the same rule by refusing to drop the last point.
TEST(NodePool, SwitchListStartsWithItsFirstPoint) {
  auto logic = bare_logic();
  SwitchPointList* list = logic->switch_pool.acquire(1200, 0.5f);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->_n, 1);
  EXPECT_EQ(list->at(1).altitude, 1200.0f);
  EXPECT_EQ(list->at(1).time, 0.5f);
  EXPECT_EQ(list->pool, &logic->switch_pool);
}

TEST(NodePool, ReleasingNoneChangesNothing) {
  auto logic = bare_logic();
  VerticalTrackerNode* held = logic->node_pool.acquire();
  // The free head is remembered because a count alone would not show a null pushed onto the free
  // list.
  VerticalTrackerNode* head = TestHook::free_head(logic->node_pool);
  logic->node_pool.release(nullptr);
  logic->switch_pool.release(nullptr);
  EXPECT_EQ(logic->node_pool.used(), 1);
  EXPECT_EQ(TestHook::free_head(logic->node_pool), head);
  EXPECT_EQ(logic->switch_pool.used(), 0);
  logic->node_pool.release(held);
}

TEST(NodePool, EmptyPoolRefusesWithoutCounting) {
  auto logic = bare_logic();
  for (int i = 0; i < kPoolNodes; ++i) ASSERT_NE(logic->switch_pool.acquire(0, 0), nullptr);
  EXPECT_EQ(logic->switch_pool.acquire(0, 0), nullptr);
  EXPECT_EQ(logic->switch_pool.used(), kPoolNodes);
  // The node pool can still be filled while the switch pool is exhausted, so taking a node does
  // not take a switch list along with it.
  for (int i = 0; i < kPoolNodes; ++i) ASSERT_NE(logic->node_pool.acquire(), nullptr);
  EXPECT_EQ(logic->node_pool.acquire(), nullptr);
  EXPECT_EQ(logic->node_pool.used(), kPoolNodes);
}

// SwitchPointList

TEST(SwitchPointList, HoldsThreePointsOneBased) {
  auto logic = bare_logic();
  SwitchPointList* list = logic->switch_pool.acquire(100, 1);
  list->add(200, 2);
  list->add(300, 3);
  EXPECT_EQ(list->at(3).altitude, 300.0f);
  // The remaining points move down by one, so index 1 stays the oldest: 200 ft and 300 ft are now
  // points 1 and 2.
  list->remove_first();
  EXPECT_EQ(list->_n, 2);
  EXPECT_EQ(list->at(1).altitude, 200.0f);
  EXPECT_EQ(list->at(2).altitude, 300.0f);
  // The shift is subtracted: the times 2 and 3 become 1 and 2.
  list->shift_times(1);
  EXPECT_EQ(list->at(1).time, 1.0f);
  EXPECT_EQ(list->at(2).time, 2.0f);
}

// A broken access is fatal, unlike a full pool, which answers with a null pointer. The expected
// line holds the text of the condition that failed, so rewording a condition in the container
// changes this table too.
TEST(SwitchPointListDeathTest, BrokenAccessEndsTheProcessWithOneAssertLine) {
  struct Row {
    const char* why;
    void (*act)(SwitchPointList&);
    const char* line;
  };
  const Row rows[] = {
      {"subscripts start at 1", [](SwitchPointList& l) { l.at(0); }, "i >= 1: global:<n>\n"},
      {"there are three points", [](SwitchPointList& l) { l.at(4); },
       "i <= p_min_pts_for_switch: global:<n>\n"},
      {"the last point cannot be dropped", [](SwitchPointList& l) { l.remove_first(); },
       "_n > 1: global:<n>\n"},
      {"a fourth point does not fit",
       [](SwitchPointList& l) {
         // The list already has one point from acquire, so the first two calls fill it to three
         // and the third one fails.
         l.add(1, 1);
         l.add(2, 2);
         l.add(3, 3);
       },
       "_n < p_min_pts_for_switch: global:<n>\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // The log is removed before each row so that the text read afterwards can only come from this
    // row's child process.
    DeleteFileA(kAssertLogName);
    EXPECT_EXIT(
        {
          auto logic = bare_logic();
          row.act(*logic->switch_pool.acquire(0, 0));
        },
        ::testing::ExitedWithCode(3), "abnormal program termination");
    EXPECT_EQ(assert_log(), row.line);
  }
}

// IntruderTrackFile

TEST(IntruderTrackFile, IndexIsByAddressAndListByCreation) {
  auto logic = bare_logic();
  // The addresses are neither ascending nor descending, so sorted order and creation order cannot
  // be confused.
  for (int address : {30, 10, 20}) add_track(*logic, address);
  std::vector<int> sorted;
  for (ItfEntry* itf : TestHook::sorted(logic->track_file)) sorted.push_back(itf->address);
  EXPECT_EQ(sorted, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(TestHook::list_addresses(logic->track_file), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(logic->track_file.find(20)->address, 20);
  // 15 falls between two entries and 31 lies past the last one, the two places where a search in a
  // sorted index could return a neighbour by mistake.
  EXPECT_EQ(logic->track_file.find(15), nullptr);
  EXPECT_EQ(logic->track_file.find(31), nullptr);
}

TEST(IntruderTrackFile, FindOrCreateTellsCreatedAndStartsThePendingEntryClear) {
  auto logic = bare_logic();
  bool created = false;
  ItfEntry* first = logic->track_file.find_or_create(0x4242, created);
  EXPECT_TRUE(created);
  // Dirty it as a finished encounter would, then let it go and come back.
  first->hmd_hold = 900;
  first->zint = 5000;
  first->last_ra_word = 0x0090;
  // A new entry starts with pending set, so it is switched off here to show that reuse sets it
  // again.
  first->pending = false;
  ItfEntry* same = logic->track_file.find_or_create(0x4242, created);
  EXPECT_EQ(same, first);
  EXPECT_FALSE(created);
  logic->track_file.remove(first, logic->working_list);

  ItfEntry* reused = logic->track_file.find_or_create(0x5151, created);
  // The checks that follow mean something only if this is the same memory that was dirtied above,
  // hence an assertion that stops the test.
  ASSERT_EQ(reused, first) << "the entry removed is the next handed out";
  EXPECT_TRUE(created);
  EXPECT_TRUE(reused->pending);
  EXPECT_EQ(reused->address, 0x5151);
  EXPECT_EQ(reused->last_ra_word, 0);
  EXPECT_EQ(reused->hmd_hold, 0.0f) << "nothing of the previous occupant";
  EXPECT_EQ(reused->zint, 0.0f);
  EXPECT_EQ(reused->nptr, nullptr);
  EXPECT_EQ(reused->tf, nullptr);
  EXPECT_EQ(reused->wptr, nullptr);
}

TEST(IntruderTrackFile, RemoveTakesTheTrackWithItsNodeAndPostAway) {
  auto logic = bare_logic();
  ItfEntry* a = add_track(*logic, 1);
  // The middle track is the one removed later, so the index, the creation list and the working
  // list must each close a gap and keep the order of both neighbours.
  ItfEntry* b = add_track(*logic, 2);
  ItfEntry* c = add_track(*logic, 3);
  b->nptr = logic->node_pool.acquire();
  b->nptr->switch_list = logic->switch_pool.acquire(0, 0);
  TfEntry* tf = add_threat(*logic, b);
  for (ItfEntry* itf : {a, b, c}) logic->working_list.post(NewThreat, itf);

  logic->track_file.remove(b, logic->working_list);

  EXPECT_EQ(logic->track_file.size(), 2);
  EXPECT_EQ(TestHook::list_addresses(logic->track_file), (std::vector<int>{1, 3}));
  EXPECT_EQ(TestHook::sorted(logic->track_file)[1], c);
  EXPECT_EQ(logic->node_pool.used(), 0);
  EXPECT_EQ(logic->switch_pool.used(), 0);
  EXPECT_EQ(b->tf, nullptr);
  // The unlinking is one-sided: the track forgets its threat, but the threat still points at the
  // removed track. Whoever owns the threat entry must clear that pointer before the track entry is
  // reused.
  EXPECT_EQ(tf->itf, b) << "the threat entry's link back is its owner's to clear";
  auto posts = TestHook::posts(logic->working_list);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0]->iptr, a);
  EXPECT_EQ(posts[1]->iptr, c);
  logic->working_list.clear();
  EXPECT_EQ(a->wptr, nullptr);
  EXPECT_EQ(c->wptr, nullptr);
  EXPECT_EQ(TestHook::used(logic->working_list), 0);
}

TEST(IntruderTrackFile, TwoHundredAndFirstAddressGetsNoEntry) {
  auto logic = bare_logic();
  for (int address = 1; address <= kMaxTracks; ++address)
    ASSERT_NE(add_track(*logic, address * 2), nullptr);
  // The index is copied, since the view itself would follow a change made by the refused call and
  // the comparison would prove nothing.
  std::vector<ItfEntry*> before(TestHook::sorted(logic->track_file).begin(),
                                TestHook::sorted(logic->track_file).end());
  // Starting from true shows that the refused call writes false, so a caller sees both a null
  // pointer and created off.
  bool created = true;
  // The tracks have the even addresses 2, 4, 6 and so on, so 3 belongs between the first two. A
  // call that made room in the index before checking the limit would disturb the order compared
  // below.
  EXPECT_EQ(logic->track_file.find_or_create(3, created), nullptr);
  EXPECT_FALSE(created);
  EXPECT_EQ(logic->track_file.size(), kMaxTracks);
  std::vector<ItfEntry*> after(TestHook::sorted(logic->track_file).begin(),
                               TestHook::sorted(logic->track_file).end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(logic->track_file.find_or_create(4, created)->address, 4) << "known ones still found";
}

TEST(IntruderTrackFile, ClearReleasesEverythingAndFreesInCreationOrder) {
  auto logic = bare_logic();
  // The older track has the higher address on purpose. Freeing in creation order releases 7 and
  // then 5, which leaves the newer entry at the free head; freeing in address order would leave
  // the older one there.
  ItfEntry* older = add_track(*logic, 7);
  ItfEntry* newer = add_track(*logic, 5, 0, true);
  older->nptr = logic->node_pool.acquire();
  newer->nptr = logic->node_pool.acquire();
  TfEntry* tf = add_threat(*logic, older);
  logic->working_list.post(Terminated, older);

  logic->track_file.clear(logic->working_list);

  EXPECT_EQ(logic->track_file.size(), 0);
  EXPECT_EQ(logic->track_file.used(), 0);
  EXPECT_TRUE(TestHook::list_addresses(logic->track_file).empty());
  EXPECT_EQ(logic->node_pool.used(), 0);
  EXPECT_EQ(logic->working_list.size(), 0);
  EXPECT_EQ(older->tf, nullptr);
  EXPECT_EQ(tf->itf, older);
  EXPECT_EQ(TestHook::free_head(logic->track_file), newer) << "released last, handed out first";
}

// ThreatFile

TEST(ThreatFile, FoundFlagHasTheOppositeSenseAndNewEntriesStartClear) {
  auto logic = bare_logic();
  // Set to true first, so the false below must have been written by the call. Mind the sense: here
  // true means the entry existed, whereas the track file's flag is true for a new one.
  bool found = true;
  TfEntry* tf = logic->threat_file.find_or_create(77, found);
  EXPECT_FALSE(found);
  tf->ra_word = 0x0010;
  tf->ra_code = 1;
  tf->level_off_end = 12;
  EXPECT_EQ(logic->threat_file.find_or_create(77, found), tf);
  EXPECT_TRUE(found);
  EXPECT_EQ(tf->ra_code, 1) << "an existing entry is returned unchanged";
  logic->threat_file.remove(tf);
  TfEntry* reused = logic->threat_file.find_or_create(78, found);
  ASSERT_EQ(reused, tf);
  EXPECT_EQ(reused->ra_word, 0);
  EXPECT_EQ(reused->ra_code, 0);
  EXPECT_EQ(reused->level_off_end, 0.0f);
  EXPECT_EQ(reused->Other_VRC, 0);
  EXPECT_EQ(reused->itf, nullptr);
}

// Unlike the track file, the threat file clears the links on both sides, in remove as well as in
// clear, so no track keeps a pointer to a freed threat entry.
TEST(ThreatFile, RemoveAndClearUnlinkBothWays) {
  auto logic = bare_logic();
  ItfEntry* a = add_track(*logic, 1);
  ItfEntry* b = add_track(*logic, 2);
  TfEntry* ta = add_threat(*logic, a);
  TfEntry* tb = add_threat(*logic, b);
  logic->threat_file.remove(ta);
  EXPECT_EQ(a->tf, nullptr);
  EXPECT_EQ(ta->itf, nullptr);
  EXPECT_EQ(b->tf, tb);
  logic->threat_file.clear();
  EXPECT_EQ(b->tf, nullptr);
  EXPECT_EQ(tb->itf, nullptr);
  EXPECT_EQ(logic->threat_file.size(), 0);
  EXPECT_EQ(logic->threat_file.used(), 0);
}

TEST(ThreatFile, TwentyFirstEntryIsRefused) {
  auto logic = bare_logic();
  bool found = false;
  for (int address = 1; address <= MAX_THREATS; ++address)
    ASSERT_NE(logic->threat_file.find_or_create(address, found), nullptr);
  EXPECT_EQ(logic->threat_file.find_or_create(100, found), nullptr);
  // A refused call leaves found at false, just as a newly made entry does, so the null pointer is
  // what tells the two apart.
  EXPECT_FALSE(found);
  EXPECT_EQ(logic->threat_file.size(), MAX_THREATS);
}

// WorkingList

TEST(WorkingList, SortsStablyByStatusAndKeepsTheOrderUntilTheNextPost) {
  auto logic = bare_logic();
  // Terminated sorts before NewThreat and NewThreat before ContinuingThreat. The two NewThreat
  // posts, from tracks 1 and 3, show that equal statuses keep their posting order.
  const WorkingListStatus statuses[] = {ContinuingThreat, NewThreat, Terminated, NewThreat};
  ItfEntry* tracks[4];
  for (int i = 0; i < 4; ++i) {
    tracks[i] = add_track(*logic, i + 1);
    WorkingListEntry* post = logic->working_list.post(statuses[i], tracks[i]);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(tracks[i]->wptr, post);
    EXPECT_EQ(post->iptr, tracks[i]);
  }
  EXPECT_FALSE(TestHook::sorted_flag(logic->working_list));
  auto sorted = logic->working_list.sorted();
  ASSERT_EQ(sorted.size(), 4u);
  const ItfEntry* expected[] = {tracks[2], tracks[1], tracks[3], tracks[0]};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sorted[i]->iptr, expected[i]) << i;

  // Cached: a status changed behind the list's back does not re-sort it...
  sorted[0]->status = ContinuingThreat;
  EXPECT_EQ(logic->working_list.sorted()[0]->iptr, tracks[2]);
  // ...until a post clears the order.
  logic->working_list.post(NewThreat, add_track(*logic, 9));
  EXPECT_EQ(logic->working_list.sorted()[0]->iptr, tracks[1]);
}

TEST(WorkingList, ClearGivesEveryPostBack) {
  auto logic = bare_logic();
  ItfEntry* a = add_track(*logic, 1);
  ItfEntry* b = add_track(*logic, 2);
  logic->working_list.post(NewThreat, a);
  logic->working_list.post(Terminated, b);
  logic->working_list.clear();
  EXPECT_EQ(logic->working_list.size(), 0);
  EXPECT_EQ(TestHook::used(logic->working_list), 0);
  // An emptied list counts as sorted, so the flag is on again although nothing was sorted.
  EXPECT_TRUE(TestHook::sorted_flag(logic->working_list));
  EXPECT_EQ(a->wptr, nullptr);
  EXPECT_EQ(b->wptr, nullptr);
}

// Limits and the assert log. Each case runs in a fresh child process, since the first
// line of a process creates the log and later ones append.

bool refuse_twenty_first_post(int refusals) {
  auto logic = bare_logic();
  for (int i = 0; i < MAX_THREATS; ++i)
    if (logic->working_list.post(NewThreat, add_track(*logic, i + 1)) == nullptr) return false;
  // The extra track takes its place in the track file, so the refusal comes from the working
  // list's own limit.
  ItfEntry* extra = add_track(*logic, 100);
  for (int i = 0; i < refusals; ++i)
    if (logic->working_list.post(NewThreat, extra) != nullptr) return false;
  // A refused post must leave no trace: the track gets no link to a post, and both the length and
  // the number of used entries stay at the limit.
  return extra->wptr == nullptr && logic->working_list.size() == MAX_THREATS &&
         TestHook::used(logic->working_list) == MAX_THREATS;
}

TEST(WorkingListLimitDeathTest, RefusedPostsAreLoggedAndTheProcessGoesOn) {
  const std::string line = "_size < MAX_THREATS: global:<n>\n";
  // Old content is put in the file first, so the comparison shows that the first line of a process
  // replaces the file and does not add to it.
  hook::write_file(kAssertLogName, "left by an earlier process\n");
  expect_in_child([] { return refuse_twenty_first_post(2); });
  EXPECT_EQ(assert_log(), line + line) << "created by the first refusal, appended by the second";
  expect_in_child([] { return refuse_twenty_first_post(1); });
  EXPECT_EQ(assert_log(), line) << "a fresh process replaces the file";
}

TEST(WorkingListLimitDeathTest, UnwritableAssertLogSendsTheLineToStandardError) {
  // A directory in the file's place: the log cannot be opened, whoever runs the test.
  CreateDirectoryA("blocked", nullptr);
  CreateDirectoryA("blocked\\trafficlogicassert.log", nullptr);
  expect_in_child(
      [] {
        // The working directory is changed inside the child, which leaves the parent and later
        // tests in their own directory. The log name is relative, so in this directory it meets
        // the blocking folder.
        SetCurrentDirectoryA("blocked");
        return refuse_twenty_first_post(1);
      },
      "_size < MAX_THREATS: global:\\d+");
}

}  // namespace
}  // namespace tcas
