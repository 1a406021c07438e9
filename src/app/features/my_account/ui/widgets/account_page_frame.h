#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace stocura {
class RefreshIndicator;
}

namespace stocura::account {

// The frame of the account pages: an app bar (back button when asked, title,
// actions at the right end) over a scrolling body whose column is centred
// and limited to the account pages' content width; with a refresh action the
// body can always be pulled to refresh.
class AccountPageFrame : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        bool backButton = true;
        std::function<QCoro::Task<>()> onRefresh = {};  // none: no pull to refresh
        double padding = 16;                            // around the column, width-scaled
    };
    explicit AccountPageFrame(Options options, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    QWidget* columnWidget() const { return columnWidget_; }
    QLabel* titleLabel() const { return title_; }
    // Painted with every frame of the page: where a page's first-frame
    // callback listens (the page itself is covered by opaque children).
    QWidget* appBar() const { return bar_; }
    void setTitle(const QString& title);
    void addAction(QWidget* action);
    // A widget laid over the top of the body (a thin progress bar).
    void setBodyHeader(QWidget* header);
    QScrollArea* scrollArea() const { return scroll_; }
    RefreshIndicator* refreshIndicator() const { return refresh_; }

    // The column's width for a window `windowWidth` wide: 980 from 1400, 860
    // from 1100, 760 from 900, 640 from 700, else the full width.
    static double contentWidth(double windowWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumn();

    Options options_;
    QWidget* bar_;
    QLabel* title_;
    QHBoxLayout* actions_;
    QVBoxLayout* outer_;
    QScrollArea* scroll_;
    QWidget* columnWidget_;
    QVBoxLayout* column_;
    RefreshIndicator* refresh_ = nullptr;
};

// Text in the theme's font at a design size (text-scaled), weight and colour.
QLabel* accountLabel(const QString& text, double size, QFont::Weight weight, QColor color, QWidget* parent = nullptr);

}  // namespace stocura::account
