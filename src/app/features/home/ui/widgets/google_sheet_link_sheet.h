#pragma once

#include <QWidget>

#include <functional>

namespace stocura::stock_taking {

class SheetLinkForm;
class StockTakingNotifier;

// The link import: a sheet link sent as a new stock taking. "Sync" starts the
// import without waiting for it; the sheet learns the outcome only from
// changes of the import holder's state (not from the state it finds when it
// opens): data closes it and opens the mapping wizard (after `onImported`,
// when given), an error shows "Sync Error" and the failed look.
class GoogleSheetLinkSheet : public QWidget {
    Q_OBJECT
public:
    explicit GoogleSheetLinkSheet(std::function<void()> onImported = {}, QWidget* parent = nullptr);

    SheetLinkForm* form() const { return form_; }

private:
    void sync();

    std::function<void()> onImported_;
    std::shared_ptr<StockTakingNotifier> holder_;
    SheetLinkForm* form_;
};

// Opens the link sheet as a scroll-controlled sheet over the page of `context`.
void showGoogleSheetLinkSheet(QWidget* context, std::function<void()> onImported = {});

}  // namespace stocura::stock_taking
