// State as deltas: field sets, the ack bookkeeping, and whole sessions that lose packets, take a
// late joiner and go quiet when nothing changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/service/stored_state.h"
#include "platform/net/wire/delta_link.h"
#include "platform/net/wire/field_set.h"
#include "tests/platform/net/net_harness.h"

namespace engine::net::testing {
namespace {

using Backend = Harness::Backend;

TEST(FieldSet, RoundTripsMergesAndRefusesMalformedBytes) {
  const FieldSet fields = {{0, {1}}, {6, {}}, {7, std::vector<uint8_t>(300, 9)}, {255, {4, 5}}};
  FieldSet back;
  const std::vector<uint8_t> bytes = EncodeFields(fields);
  EXPECT_EQ(bytes.size(), EncodedFieldsSize(fields));
  ASSERT_TRUE(DecodeFields(bytes, back));
  EXPECT_EQ(back, fields);
  // Seen in place, the fields are the same, and a reused list holds only the last set's fields.
  std::vector<FieldView> views(5);
  ASSERT_TRUE(DecodeFields(bytes, views));
  ASSERT_EQ(views.size(), fields.size());
  for (size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(views[i].slot, fields[i].slot);
    EXPECT_TRUE(std::ranges::equal(views[i].bytes, fields[i].bytes)) << i;
  }
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(DecodeFields(std::span(bytes.data(), n), back)) << n;
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(DecodeFields(longer, back));
  ASSERT_TRUE(DecodeFields(EncodeFields({}), back));
  EXPECT_TRUE(back.empty());
  // A slot past the last one there can be, and second spellings of what has a shorter one.
  std::vector<uint8_t> tooFar(37, 0x80);
  tooFar.push_back(0x01);
  tooFar.push_back(0);
  const std::vector<std::vector<uint8_t>> refused = {tooFar, {0x80, 0x00}, {0x01, 0x80, 0x00}};
  for (const auto& bad : refused) EXPECT_FALSE(DecodeFields(bad, back)) << bad.size();

  FieldSet into = {{0, {1}}, {2, {2}}};
  MergeFields(into, {{1, {7}}, {2, {8}}, {5, {9}}});
  EXPECT_EQ(into, (FieldSet{{0, {1}}, {1, {7}}, {2, {8}}, {5, {9}}}));
}

TEST(DeltaLink, AcksRaiseVersionsAndUnconfirmedObjectsNeedAReliableAck) {
  DeltaLink sender, receiver;
  const ObjectId known = 1, fresh = 2;
  sender.Introduce(fresh, 0);
  // Message 1 (unreliable) carries both; message 2 (reliable) carries the new object again.
  sender.Sent(sender.NextSequence(), false, {{known, 1}, {fresh, 1}});
  sender.Sent(sender.NextSequence(), true, {{fresh, 2}});
  sender.Sent(sender.NextSequence(), false, {{known, 3}});
  // The receiver got 1 and 3; 2 is still on its way.
  receiver.Received(1, true);
  receiver.Received(3, true);
  EXPECT_TRUE(receiver.AckOwed());
  sender.OnAck(receiver.Ack(), receiver.AckBits());
  EXPECT_EQ(sender.AckedVersion(known), 3u);
  EXPECT_EQ(sender.AckedVersion(fresh), 0u);  // only an unreliable message named it
  EXPECT_FALSE(sender.Confirmed(fresh));
  receiver.Received(2, true);  // late, out of order: acked by its bit
  sender.OnAck(receiver.Ack(), receiver.AckBits());
  EXPECT_TRUE(sender.Confirmed(fresh));
  EXPECT_EQ(sender.AckedVersion(fresh), 2u);
  // Sequences widen across the 16-bit wrap.
  DeltaLink wrap;
  EXPECT_EQ(wrap.Received(65535, false), 65535u);
  EXPECT_EQ(wrap.Received(2, false), 65538u);
  EXPECT_EQ(wrap.Received(65534, false), 65534u);
  EXPECT_EQ(wrap.Ack(), 2);
  EXPECT_EQ(wrap.AckBits() & 0b1100, 0b1100);  // 65535 and 65534 came too
}

// The stored state takes fields as seen in received bytes, and hands out encoded deltas.
bool Apply(StoredState& state, const FieldSet& changes, size_t maxBytes) {
  const std::vector<uint8_t> bytes = EncodeFields(changes);
  std::vector<FieldView> views;
  return DecodeFields(bytes, views) && state.Apply(views, maxBytes);
}

FieldSet Since(const StoredState& state, uint32_t acked, std::vector<uint8_t>& scratch) {
  state.EncodeSince(acked, scratch);
  FieldSet out;
  EXPECT_TRUE(DecodeFields(scratch, out));
  return out;
}

TEST(StoredState, KeepsVersionsOfUnchangedFieldsAndRefusesTooMuch) {
  StoredState state;
  std::vector<uint8_t> scratch;  // one buffer for every delta, large ones and small ones
  ASSERT_TRUE(Apply(state, {{0, {1}}, {1, {2}}, {2, {3}}}, 100));
  EXPECT_EQ(state.version(), 1u);
  ASSERT_TRUE(Apply(state, {{1, {2}}, {2, {4}}}, 100));  // slot 1 unchanged: only slot 2 is news
  EXPECT_EQ(state.version(), 2u);
  EXPECT_EQ(Since(state, 0, scratch).size(), 3u);
  EXPECT_EQ(Since(state, 1, scratch), (FieldSet{{2, {4}}}));
  EXPECT_EQ(Since(state, 2, scratch), FieldSet{});
  ASSERT_TRUE(Apply(state, {{2, {4}}}, 100));  // nothing new at all
  EXPECT_EQ(state.version(), 2u);
  ASSERT_TRUE(Apply(state, {{5, {6}}}, 100));  // a slot it did not hold
  EXPECT_EQ(Since(state, 2, scratch), (FieldSet{{5, {6}}}));
  EXPECT_EQ(Since(state, 0, scratch).size(), 4u);
  // Past the limit, in place or merged, nothing changes.
  EXPECT_FALSE(Apply(state, {{0, std::vector<uint8_t>(200, 1)}}, 100));
  EXPECT_FALSE(Apply(state, {{9, std::vector<uint8_t>(200, 1)}}, 100));
  EXPECT_EQ(state.fields(), (FieldSet{{0, {1}}, {1, {2}}, {2, {4}}, {5, {6}}}));
  EXPECT_EQ(state.version(), 3u);
}

StartGameArgs Room(int players) {
  StartGameArgs args;
  args.sessionName = "room";
  args.playerCount = players;
  args.sceneIndex = kGameScene;
  return args;
}

// Two clients in one named session for `players`.
void StartTwo(Harness& h, Client& a, Client& b, int players) {
  ASSERT_TRUE(h.Start(a, Room(players)).ok);
  ASSERT_TRUE(h.Start(b, Room(players)).ok);
}

Probe* CopyOf(Client& c, NetworkId id) {
  NetworkObject* o = c.Runner().FindObject(id);
  return o ? o->gameObject().GetComponent<Probe>() : nullptr;
}

// Every networked value of a Probe, as one comparable string.
std::string Values(Client& c, Probe* p) {
  return c.In([&] {
    return std::to_string(p->number.Get()) + " " + std::to_string(p->flag.Get()) + " " + std::to_string(p->ratio.Get()) +
           " " + p->label.Get().str() + " " + std::to_string(p->place.Get().x) + " " +
           std::to_string(p->slots.GetAt(2)) + " " + std::to_string(p->pair.Get().count);
  });
}

TEST(DeltaState, DeltasUnderLossConvergeAndALateJoinerGetsTheMergedState) {
  Harness h(Backend::Sim, 11, LinkConditions{0.03, 0.02, 0.25});
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  ASSERT_NO_FATAL_FAILURE(StartTwo(h, a, b, 3));
  Probe* mine = a.SpawnAs<Probe>(kProbeTemplate);
  const NetworkId id = mine->Object().Id();
  ASSERT_TRUE(h.RunUntil([&] { return CopyOf(b, id) != nullptr; }));
  // One field at a time, some every tick, and one set back to the value it had: a delta against
  // an old acked state must still carry it.
  for (int i = 0; i < 120; ++i) {
    a.In([&] {
      mine->place = Vector3{0.1f * static_cast<float>(i), 0, 0};
      if (i % 7 == 0) mine->number = i;
      if (i == 30) mine->label = NetworkString<128>("first");
      if (i == 31) mine->flag = true;
      if (i == 60) mine->flag = false;
      if (i == 90) mine->slots.SetAt(2, 4);
      if (i == 100) mine->pair = Pair{8, true};
      if (i == 119) mine->number = 5;  // its spawn value
    });
    h.RunFor(1.0 / 60.0);
  }
  ASSERT_TRUE(h.RunUntil([&] { return Values(b, CopyOf(b, id)) == Values(a, mine); }, 5.0));
  EXPECT_GT(h.network()->packetsLost(), 10u);

  Client& late = h.AddClient();
  ASSERT_TRUE(h.Start(late, Room(3)).ok);
  ASSERT_NE(CopyOf(late, id), nullptr);
  EXPECT_EQ(Values(late, CopyOf(late, id)), Values(a, mine));
  // Later deltas build on the snapshot.
  a.In([&] { mine->label = NetworkString<128>("second"); });
  ASSERT_TRUE(h.RunUntil(
      [&] { return Values(late, CopyOf(late, id)) == Values(a, mine) && Values(b, CopyOf(b, id)) == Values(a, mine); },
      5.0));
}

TEST(DeltaState, NothingGoesOutForObjectsAtRest) {
  Harness h(Backend::Sim, 3, LinkConditions{0.02, 0.0, 0.0});
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  ASSERT_NO_FATAL_FAILURE(StartTwo(h, a, b, 2));
  Mover* mover = a.SpawnAs<Mover>(kMoverTemplate);
  mover->path = [](int32_t tick) { return Vector3{0.01f * static_cast<float>(tick % 1000), 0, 0}; };
  h.RunFor(1.0);
  uint64_t before = h.network()->packetsSent();
  h.RunFor(2.0);
  const uint64_t moving = h.network()->packetsSent() - before;
  mover->path = nullptr;  // at rest from here
  h.RunFor(1.0);  // the last deltas are acked
  before = h.network()->packetsSent();
  h.RunFor(2.0);
  const uint64_t resting = h.network()->packetsSent() - before;
  // At rest only the clock pings and their answers travel: two a second each way per client.
  EXPECT_LE(resting, 2u * 2u * 2u * 2u + 2u);
  EXPECT_GT(moving, 100u);
}

}  // namespace
}  // namespace engine::net::testing
