#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "features/audit/provider/stock_taking/day_groups.h"
#include "features/audit/provider/stock_taking/stock_taking_list_notifier.h"

class QLabel;
class QStackedWidget;

namespace stocura {
class LazyRowsView;
}

namespace stocura::stock_taking {

class StockTakingListItem;
class StockTakingRowsModel;

// "Previous stock taking lists": the organisation's stock takings by day,
// drawn from the list holder's current state (it does not reload when it
// opens). A row opens its stock list or is deleted after a confirmation; the
// row of `activeStockTakingId` is marked "Active".
class StockTakingListSheet : public QWidget {
    Q_OBJECT
public:
    explicit StockTakingListSheet(std::optional<int> activeStockTakingId = std::nullopt, QWidget* parent = nullptr);

    std::optional<int> activeStockTakingId() const { return activeId_; }
    // The rows built now (those in view).
    QList<StockTakingListItem*> rows() const;
    // The row of a stock taking, scrolled into view (none when not listed).
    StockTakingListItem* rowFor(int stockTakingId);
    QStringList dayLabels() const;

    QCoro::Task<> showDeleteConfirmation(StockTakingSummary summary);
    void openFile(const StockTakingSummary& summary);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render(const StockTakingListState& state);
    QCoro::Task<> deleteFile(StockTakingSummary summary);
    QWidget* buildRow(int row);

    std::optional<int> activeId_;
    std::shared_ptr<StockTakingListNotifier> holder_;
    QStackedWidget* body_;
    QLabel* error_;
    QLabel* empty_;
    QWidget* spinner_;
    StockTakingRowsModel* model_;
    LazyRowsView* list_;
};

// Opens the list sheet (scroll-controlled, 95 % high) over the page of `context`.
void showStockTakingListSheet(QWidget* context, std::optional<int> activeStockTakingId = std::nullopt);

// The text of the delete confirmation: the file name (the code when there is
// none), an empty line, the question.
QString deleteConfirmationText(const StockTakingSummary& summary);

}  // namespace stocura::stock_taking
