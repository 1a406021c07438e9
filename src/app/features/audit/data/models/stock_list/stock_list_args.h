#pragma once

#include <QMetaType>

namespace stocura {

// Argument of the stock list's route "/stock-list".
struct StockListArgs {
    int stockTakingId = 0;
    // Opened from the home page's dashboard view: the stock list's back
    // action returns to that view.
    bool fromHome = false;

    bool operator==(const StockListArgs&) const = default;
};

}  // namespace stocura

Q_DECLARE_METATYPE(stocura::StockListArgs)
