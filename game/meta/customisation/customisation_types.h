#pragma once
// The kinds of wearable items, the shop's categories, and the one-byte network form of a worn item.
#include <cstdint>

#include "platform/net/client/net_codec.h"

namespace zorp::customisation {

// The number is part of every unique id ("{type}_{itemID}") and indexes the outfit's colours.
enum class CustomisationType : int32_t { None = 0, Hat = 1, Medal = 2 };
inline constexpr int kCustomisationTypeCount = 3;

enum class ShopCategoryType : int32_t { None = -1, Hats = 0, Medals = 1 };

// A worn item on the network: its position in its type's group plus one, 0 for none.
struct CustomisationData {
  uint8_t CustomisationID = 0;
  friend bool operator==(const CustomisationData&, const CustomisationData&) = default;
};

inline void NetWrite(engine::net::ByteWriter& w, const CustomisationData& v) { w.U8(v.CustomisationID); }
inline void NetRead(engine::net::ByteReader& r, CustomisationData& v) { v.CustomisationID = r.U8(); }

}  // namespace zorp::customisation
