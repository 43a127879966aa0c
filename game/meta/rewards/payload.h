#pragma once
// Payloads: what a rewarded video grants. The ad manager builds one and hands it by reference to
// every listener of its reward event; listeners only read it. Crates go to the root game manager,
// a hat to the owned items.
#include <cstdint>
#include <memory>
#include <utility>

namespace zorp::customisation {
class CustomisationItemSO;
}

namespace zorp::rewards {

enum class PayloadType : int32_t { Crates = 0, Hat = 1 };

class Payload {
 public:
  explicit Payload(int quantity) : quantity_(quantity) {}
  virtual ~Payload() = default;

  int Quantity() const { return quantity_; }
  // The kind of reward (the member is named after its type, so the type is always qualified here).
  virtual rewards::PayloadType PayloadType() const = 0;

 private:
  int quantity_;
};

// Every crate reward of the game holds three crates.
class CratePayload final : public Payload {
 public:
  static constexpr int kCratesPerReward = 3;
  explicit CratePayload(int quantity = kCratesPerReward) : Payload(quantity) {}
  rewards::PayloadType PayloadType() const override { return rewards::PayloadType::Crates; }
};

// One hat of the catalogue; the item is shared so the payload stays valid while a listener holds it.
class HatPayload final : public Payload {
 public:
  explicit HatPayload(std::shared_ptr<const customisation::CustomisationItemSO> item)
      : Payload(1), item_(std::move(item)) {}
  rewards::PayloadType PayloadType() const override { return rewards::PayloadType::Hat; }
  const std::shared_ptr<const customisation::CustomisationItemSO>& _Item() const { return item_; }

 private:
  std::shared_ptr<const customisation::CustomisationItemSO> item_;
};

}  // namespace zorp::rewards
