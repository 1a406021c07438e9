#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "features/audit/provider/results/scan_details_notifier.h"

class QStackedWidget;
class QLabel;

namespace stocura::results {

class ExpandArrow;
class ExpandableStockCard;
class ResultSheetFrame;
class ScrollPaging;
class StockCardList;

// What both paged result sheets share: the frame, a fresh holder of
// filteredScanDetailsProvider for this opening, the body (spinner, a
// message, or the card list with its spinner row), the map of open cards
// (their arrows follow the cards), and the paging check on scrolling and on content that
// does not fill the sheet yet. The first load starts after the first frame.
class PagedResultSheet : public QWidget {
    Q_OBJECT
public:
    enum class Body { spinner, error, empty, list };

    ~PagedResultSheet() override;

    const std::shared_ptr<ScanDetailsNotifier>& holder() const { return holder_; }
    Body body() const { return body_; }
    StockCardList* list() const { return list_; }
    ResultSheetFrame* frame() const { return frame_; }
    bool isMarkedExpanded(std::int64_t itemId) const { return expanded_.value(itemId, false); }
    std::int64_t scanId() const { return scanId_; }
    // What the body shows for a state of the holder.
    virtual Body bodyFor(const ScanDetailsState& state) const = 0;

protected:
    PagedResultSheet(const QString& title, std::int64_t scanId, QWidget* parent);
    // Binds the holder and schedules the first load; subclasses call it last
    // in their constructor.
    void start();

    virtual QCoro::Task<> firstLoad() = 0;
    // Runs on scrolling and when the list may not fill the sheet.
    virtual void checkPaging() = 0;
    // The status shown in the trailing badge of a card that opens; none:
    // no badge.
    struct BadgeText {
        std::optional<QString> status;
        std::optional<QString> fallback;
        bool shown = true;
    };
    virtual BadgeText trailingBadge(const StockItem& item) const = 0;
    virtual std::optional<QString> fallbackStatus(const StockItem& item) const = 0;
    virtual double cardVerticalMargin() const = 0;

    // Offset and maximal extent of the list's scrolling, in pixels.
    int scrollOffset() const;
    int maxScrollExtent() const;

private:
    void render(const ScanDetailsState& state);
    ExpandableStockCard* makeCard(const StockItem& item, bool expanded);

    std::int64_t scanId_;
    std::shared_ptr<ScanDetailsNotifier> holder_;
    ResultSheetFrame* frame_;
    QStackedWidget* stack_;
    QLabel* message_;
    StockCardList* list_;
    ScrollPaging* paging_;
    Body body_ = Body::spinner;
    // Until the first load starts the holder is fresh and empty: the sheet
    // shows its spinner, not "No items found".
    bool firstLoadStarted_ = false;
    QHash<std::int64_t, bool> expanded_;
};

// Shows a result sheet the way the results page does: a scroll-controlled
// modal bottom sheet holding a draggable sheet that opens at 95 % of the
// height and grows no further.
void showResultSheet(const QWidget* context, QWidget* sheet);

}  // namespace stocura::results
