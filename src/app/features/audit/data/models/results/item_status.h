#pragma once

#include <QString>

#include <array>

namespace stocura::results {

// Status type of the filtered items sheet. Its name is the `type` text sent
// for the scan details list.
enum class ItemStatus { match, missing, exceed };

inline constexpr std::array<ItemStatus, 3> kItemStatuses{ItemStatus::match, ItemStatus::missing, ItemStatus::exceed};

// "match", "missing", "exceed".
QString itemStatusName(ItemStatus status);
// "ItemStatus." followed by the name.
QString toString(ItemStatus status);

}  // namespace stocura::results
