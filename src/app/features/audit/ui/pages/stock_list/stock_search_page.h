#pragma once

#include <QWidget>

#include <memory>

#include "time/scheduler.h"

class QAbstractButton;
class QLineEdit;
class QLabel;

namespace stocura {
class LazyRowsView;
}

namespace stocura::stock_list {

class StockSearchNotifier;
class StockRowsModel;
struct StockSearchState;

// Searches the stock of one stock taking on the service as the user types
// (500 ms after the last edit), on submit, or not at all for blank text.
// Submitting, clearing and closing cancel a pending search. Results are
// stock cards; their removal acts on the stock list, not on these results.
class StockSearchPage : public QWidget {
    Q_OBJECT
public:
    static constexpr Millis kDebounce{500};

    StockSearchPage(int stockTakingId, QString initialQuery = {}, QWidget* parent = nullptr);
    ~StockSearchPage() override;

    QLineEdit* field() const { return field_; }
    QAbstractButton* clearButton() const { return clear_; }
    QAbstractButton* cancelButton() const { return cancel_; }
    QWidget* body() const { return body_; }
    LazyRowsView* resultsView() const { return view_; }
    bool searched() const { return searched_; }
    bool debouncePending() const { return debounce_.active(); }

    void onSearchChanged(const QString& text);
    void performSearch();
    void clearSearch();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void showMessage(const QString& icon, const QString& title, const QString& text);

    int stockTakingId_;
    std::shared_ptr<StockSearchNotifier> search_;
    TimerHandle debounce_;
    bool searched_ = false;
    bool focused_ = false;
    QLineEdit* field_;
    QAbstractButton* clear_;
    QAbstractButton* cancel_;
    QWidget* body_;
    QWidget* message_ = nullptr;
    QWidget* spinner_ = nullptr;
    StockRowsModel* model_;
    LazyRowsView* view_;
};

}  // namespace stocura::stock_list
