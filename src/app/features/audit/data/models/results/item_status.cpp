/*
 * Gives each ItemStatus its lowercase name, and a debug form that puts the type name in front.
 */
#include "features/audit/data/models/results/item_status.h"

namespace stocura::results {

QString itemStatusName(ItemStatus status) {
    switch (status) {
    case ItemStatus::match:
        return QStringLiteral("match");
    case ItemStatus::missing:
        return QStringLiteral("missing");
    case ItemStatus::exceed:
        return QStringLiteral("exceed");
    }
    // Reached only for a value outside the three enumerators, which gets an empty name.
    return {};
}

QString toString(ItemStatus status) { return QStringLiteral("ItemStatus.") + itemStatusName(status); }

}  // namespace stocura::results
