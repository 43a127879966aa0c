/*
 * Tracks which object versions the other end is known to hold, and which sequences have arrived
 * from it. Sent files a record per outgoing message; OnAck matches an incoming ack against those
 * records, raises the acked versions of the objects they carried, and discards records that are
 * settled or out of reach. Received does the opposite side, keeping the newest sequence and a bit
 * history for the next outgoing ack. Introduce must precede the acks for a spawned object, since
 * an object without an entry counts as confirmed.
 */
#include "platform/net/wire/delta_link.h"

#include <algorithm>

namespace engine::net {
namespace {

constexpr uint32_t kAckWindow = 16;
constexpr size_t kMaxRecords = 64;  // older unacked messages count as lost

// The 32-bit sequence nearest to `reference` whose low 16 bits are `low`; 0 when before the start.
uint32_t Widen(uint16_t low, uint32_t reference) {
  // The signed 16-bit difference picks the nearer side of a wrap: low 2 against reference 65534
  // gives +4, hence 65538.
  const auto delta = static_cast<int16_t>(static_cast<uint16_t>(low - static_cast<uint16_t>(reference)));
  const int64_t wide = static_cast<int64_t>(reference) + delta;
  return wide < 1 ? 0 : static_cast<uint32_t>(wide);
}

}  // namespace

void DeltaLink::Sent(uint32_t sequence, bool reliable, const std::vector<Covered>& covered) {
  lastSent_ = std::max(lastSent_, sequence);
  if (sent_.size() >= kMaxRecords) Erase(sent_.begin());
  sent_.push_back({sequence, reliable, {}});
  if (!spare_.empty()) {
    sent_.back().covered = std::move(spare_.back());
    spare_.pop_back();
  }
  sent_.back().covered.assign(covered.begin(), covered.end());
}

std::vector<DeltaLink::Record>::iterator DeltaLink::Erase(std::vector<Record>::iterator record) {
  // Moved out first, so the records shifting into its place free nothing.
  spare_.push_back(std::move(record->covered));
  spare_.back().clear();
  return sent_.erase(record);
}

void DeltaLink::OnAck(uint16_t ack, uint16_t bits) {
  if (lastSent_ == 0) return;
  const uint32_t newest = Widen(ack, lastSent_);
  // An ack for a sequence not yet sent is ignored whole.
  if (newest == 0 || newest > lastSent_) return;
  auto acked = [&](uint32_t s) {
    if (s == newest) return true;
    const uint32_t back = newest - s;
    // Bit 0 is the message just before newest; the window test keeps the shift at 15 or less.
    return s < newest && back <= kAckWindow && (bits >> (back - 1)) & 1u;
  };
  for (auto it = sent_.begin(); it != sent_.end();) {
    if (acked(it->sequence)) {
      for (const Covered& c : it->covered) {
        Entry& e = objects_[c.object];
        if (!e.confirmed && !it->reliable) continue;
        e.confirmed = true;
        e.acked = std::max(e.acked, c.version);
      }
      it = Erase(it);
    } else if (it->sequence + kAckWindow < newest) {
      it = Erase(it);  // no later ack can name it
    } else {
      ++it;
    }
  }
}

uint32_t DeltaLink::AckedVersion(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? 0 : it->second.acked;
}

bool DeltaLink::Confirmed(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() || it->second.confirmed;
}

// Replaces any earlier entry. The spawn's version becomes the delta baseline at once, before any
// ack.
void DeltaLink::Introduce(ObjectId id, uint32_t version) { objects_[id] = Entry{version, false}; }

void DeltaLink::Forget(ObjectId id) { objects_.erase(id); }

uint32_t DeltaLink::Received(uint16_t sequence, bool carriedObjects) {
  const uint32_t wide = newestReceived_ == 0 ? sequence : Widen(sequence, newestReceived_);
  if (wide == 0) return 0;
  if (wide > newestReceived_) {
    const uint32_t shift = wide - newestReceived_;
    // Shifting a 32-bit value by 32 or more is undefined, so a long jump clears the history
    // instead.
    receivedBits_ = shift > 31 ? 0 : (receivedBits_ << shift);
    // The former newest becomes a history bit: going from 10 to 13 shifts by 3 and sets bit 2,
    // which stands for 13 - 1 - 2 = 10.
    if (newestReceived_ != 0 && shift <= 32) receivedBits_ |= 1u << (shift - 1);
    newestReceived_ = wide;
  } else if (wide < newestReceived_ && newestReceived_ - wide <= kAckWindow) {
    receivedBits_ |= 1u << (newestReceived_ - wide - 1);
  }
  ackOwed_ = ackOwed_ || carriedObjects;
  return wide;
}

}  // namespace engine::net
