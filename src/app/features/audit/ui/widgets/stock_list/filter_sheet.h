#pragma once

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

class QAbstractButton;
class QLabel;

namespace stocura::stock_list {

class StockFiltersNotifier;
struct FilterState;
class ChoiceChip;

// The filter sheet of a stock list: group chips (built in the filter
// holder), the way to the location page, "Reset" and "Apply"/"Apply All"
// (which applies the chosen groups, and no locations, to the list).
class FilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit FilterSheet(int stockTakingId, QWidget* parent = nullptr);

    QCoro::Task<> openLocations();
    QCoro::Task<> apply();

    QAbstractButton* closeButton() const { return close_; }
    QAbstractButton* locationEntry() const { return location_; }
    QAbstractButton* resetButton() const { return reset_; }
    QAbstractButton* applyButton() const { return apply_; }
    QList<ChoiceChip*> chips() const { return chips_; }
    QLabel* emptyLabel() const { return empty_; }

private:
    void render(const FilterState& state);
    void close();

    int stockTakingId_;
    std::shared_ptr<StockFiltersNotifier> filters_;
    QAbstractButton* close_ = nullptr;
    QAbstractButton* location_ = nullptr;
    QAbstractButton* reset_ = nullptr;
    QAbstractButton* apply_ = nullptr;
    QLabel* applyLabel_ = nullptr;
    QWidget* chipArea_ = nullptr;
    QLabel* empty_ = nullptr;
    QList<ChoiceChip*> chips_;
    QList<int> drawnGroups_;
};

}  // namespace stocura::stock_list
