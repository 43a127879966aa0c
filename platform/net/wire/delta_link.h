#pragma once
// The delta bookkeeping of one connection's state traffic, the same at both ends: a client toward
// the service, and the service toward one client.
//
// Sending: every state message takes the next sequence number and records which objects it
// carried at which version. The other end acks the newest sequence it has received and, as bits,
// which of the 16 before it arrived. An object's acked version rises only through a message the
// other end surely applied: any acked message once the object is confirmed, and until then only
// one that travelled reliably (behind the object's spawn on the ordered channel; an unreliable one
// could overtake the spawn and find no object there).
// Receiving: 16-bit sequences are widened to 32 bits and remembered for the acks.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/net/wire/messages.h"

namespace engine::net {

class DeltaLink {
 public:
  struct Covered {
    ObjectId object = 0;
    uint32_t version = 0;
  };

  // --- sending ---
  uint32_t NextSequence() const { return lastSent_ + 1; }
  void Sent(uint32_t sequence, bool reliable, const std::vector<Covered>& covered);
  void OnAck(uint16_t ack, uint16_t bits);
  // 0: nothing acked, every field goes.
  uint32_t AckedVersion(ObjectId id) const;
  bool Confirmed(ObjectId id) const;
  // Its spawn (holding every field up to `version`) went out reliably: unconfirmed until a
  // reliable message about it is acked.
  void Introduce(ObjectId id, uint32_t version);
  void Forget(ObjectId id);

  // --- receiving ---
  // The widened sequence; 0 for one too far behind to place.
  uint32_t Received(uint16_t sequence, bool carriedObjects);
  uint16_t Ack() const { return static_cast<uint16_t>(newestReceived_); }
  uint16_t AckBits() const { return static_cast<uint16_t>(receivedBits_); }
  // Objects arrived that the other end waits to hear acked.
  bool AckOwed() const { return ackOwed_; }
  void AckSent() { ackOwed_ = false; }

 private:
  struct Record {
    uint32_t sequence;
    bool reliable;
    std::vector<Covered> covered;
  };
  struct Entry {
    uint32_t acked = 0;
    bool confirmed = true;
  };

  // Ascending sequences. Records are few, and their lists' memory is kept for the next ones.
  std::vector<Record>::iterator Erase(std::vector<Record>::iterator record);

  std::vector<Record> sent_;
  std::vector<std::vector<Covered>> spare_;
  std::map<ObjectId, Entry> objects_;
  uint32_t lastSent_ = 0;
  uint32_t newestReceived_ = 0;
  uint32_t receivedBits_ = 0;  // bit i: newestReceived_ - 1 - i arrived
  bool ackOwed_ = false;
};

}  // namespace engine::net
