#pragma once

#include "features/audit/ui/widgets/results/paged_result_sheet.h"

namespace stocura::results {

// The items of one result status ("match", "missing" or "exceed"), ten a
// page; the next page is asked once the list is scrolled half-way. A failed
// further page shows its error in place of the list.
class FilteredItemsSheet : public PagedResultSheet {
    Q_OBJECT
public:
    FilteredItemsSheet(const QString& title, std::int64_t scanId, const QString& type, QWidget* parent = nullptr);

    const QString& type() const { return type_; }
    bool isLoadMorePending() const { return loadMorePending_; }

    Body bodyFor(const ScanDetailsState& state) const override;

protected:
    QCoro::Task<> firstLoad() override;
    void checkPaging() override;
    BadgeText trailingBadge(const StockItem& item) const override;
    std::optional<QString> fallbackStatus(const StockItem& item) const override;
    double cardVerticalMargin() const override { return 4 + 2; }

private:
    QCoro::Task<> loadMore();

    QString type_;
    bool loadMorePending_ = false;
};

}  // namespace stocura::results
