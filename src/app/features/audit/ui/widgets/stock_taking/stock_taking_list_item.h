#pragma once

#include <QWidget>

#include "features/audit/data/models/stock_taking/stock_taking_summary.h"

class QToolButton;
class QLabel;

namespace stocura::stock_taking {

// One stock taking of the list sheet: file-type tile, title (the file name,
// else the code) with the "Active" badge, the code beneath a file name, and
// a menu ("Open File" for rows that are not active, "Delete File").
class StockTakingListItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpenEntry = 1;
    static constexpr int kDeleteEntry = 2;

    StockTakingListItem(StockTakingSummary summary, bool isActive, QWidget* parent = nullptr);

    const StockTakingSummary& summary() const { return summary_; }
    bool isActive() const { return active_; }
    QToolButton* menuButton() const { return menu_; }
    QLabel* titleLabel() const { return title_; }
    // The menu as it opens (for tests): its entries' texts.
    QStringList menuEntries() const;

signals:
    void openRequested();
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StockTakingSummary summary_;
    bool active_;
    QToolButton* menu_;
    QLabel* title_;
};

}  // namespace stocura::stock_taking
