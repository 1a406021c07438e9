#pragma once

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "features/audit/data/models/stock_list/ordered_id_set.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QStackedWidget;

namespace stocura::stock_list {

class StockFiltersNotifier;
struct FilterState;
class ChoiceChip;

// Locations of a stock taking to filter the list by, with group chips and
// a location search. The working choice stays on the page until Apply, which
// applies the chosen locations (and no groups) to the list.
class SelectLocationPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectLocationPage(int stockTakingId, QWidget* parent = nullptr);

    const OrderedIdSet& chosen() const { return temp_; }
    std::optional<int> currentChip() const { return chip_; }
    void selectChip(std::optional<int> chipId);
    void toggleLocation(int id);
    void toggleAllVisible();
    QCoro::Task<> apply();
    QCoro::Task<> openSearch();

    QAbstractButton* applyButton() const { return apply_; }
    QAbstractButton* cancelButton() const { return cancel_; }
    QAbstractButton* searchButton() const { return search_; }
    QCheckBox* allBox() const { return all_; }
    QLabel* countLabel() const { return count_; }
    QList<ChoiceChip*> chips() const { return chips_; }
    QWidget* body() const { return body_; }

private:
    void render();
    QCoro::Task<> applyIds(QList<int> ids);

    int stockTakingId_;
    std::shared_ptr<StockFiltersNotifier> filters_;
    OrderedIdSet temp_;
    std::optional<int> chip_;
    QWidget* chipRow_ = nullptr;
    QList<ChoiceChip*> chips_;
    QWidget* body_ = nullptr;
    QCheckBox* all_ = nullptr;
    QLabel* count_ = nullptr;
    QAbstractButton* apply_ = nullptr;
    QAbstractButton* cancel_ = nullptr;
    QAbstractButton* search_ = nullptr;
    QAbstractButton* close_ = nullptr;
};

}  // namespace stocura::stock_list
