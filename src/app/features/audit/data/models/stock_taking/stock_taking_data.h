#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace stocura {

// The reply of an import or an update: the argument of the mapping wizard's
// route "/assign-preview-wizard".
struct StockTakingData {
    std::optional<int> stockTakingId;
    QStringList headers;
    std::optional<QString> code;

    bool operator==(const StockTakingData&) const = default;
};

}  // namespace stocura

Q_DECLARE_METATYPE(stocura::StockTakingData)
