#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace stocura {

// What the home tab's dashboard view shows of the last stock taking and the
// last scan.
struct LastStockTakingViewModel {
    QString code;          // "My Stock" when the stock taking has none
    QString lastUpdated;   // the formatted "Last updated" time
    QString stockCount;    // grouped, without " items"
    bool readerConnected;  // colours "Check stock"
    int matchCount;
    int missingCount;
};

struct LastStockTakingViewActions {
    std::function<void()> open;
    std::function<void()> checkStock;  // runs only while the reader is connected
    std::function<void()> view;
};

QWidget* buildLastStockTakingView(const LastStockTakingViewModel& model, QWidget* statusTile,
                                  const LastStockTakingViewActions& actions);

}  // namespace stocura
