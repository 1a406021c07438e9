#pragma once

#include "features/audit/ui/widgets/results/paged_result_sheet.h"

namespace stocura::results {

// The items of one location or one group (exactly one id is given), ten a
// page; the next page is asked at 80 % of the scrolling. A failed further
// page keeps the list, and the next scroll past 80 % asks again.
class LocationGroupStocksSheet : public PagedResultSheet {
    Q_OBJECT
public:
    LocationGroupStocksSheet(const QString& title, std::int64_t scanId, std::optional<std::int64_t> locationId,
                             std::optional<std::int64_t> groupId, QWidget* parent = nullptr);

    std::optional<std::int64_t> locationId() const { return locationId_; }
    std::optional<std::int64_t> groupId() const { return groupId_; }

    Body bodyFor(const ScanDetailsState& state) const override;

protected:
    QCoro::Task<> firstLoad() override;
    void checkPaging() override;
    BadgeText trailingBadge(const StockItem& item) const override;
    std::optional<QString> fallbackStatus(const StockItem& item) const override;
    double cardVerticalMargin() const override { return 4; }

private:
    std::optional<std::int64_t> locationId_;
    std::optional<std::int64_t> groupId_;
};

}  // namespace stocura::results
