#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>

namespace stocura {

class Spinner;

// Pull-to-refresh around a scrolling view: dragging the view down from its
// top by kTriggerDistance or more, or pressing F5, runs `onRefresh` and shows
// a spinner until it completes. The pull works even when the content is too
// short to scroll. A refresh that is running is not started again.
class RefreshIndicator : public QWidget {
    Q_OBJECT
public:
    using OnRefresh = std::function<QCoro::Task<>()>;
    static constexpr int kTriggerDistance = 80;

    RefreshIndicator(QAbstractScrollArea* view, OnRefresh onRefresh, QWidget* parent = nullptr);
    ~RefreshIndicator() override;

    QAbstractScrollArea* view() const { return view_; }
    bool isRefreshing() const { return refreshing_; }
    // Runs the refresh as a pull would.
    void refresh();

signals:
    void refreshFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void finish();
    void placeSpinner(int pull);
    bool atTop() const;

    QAbstractScrollArea* view_;
    OnRefresh onRefresh_;
    Spinner* spinner_;
    bool refreshing_ = false;
    std::optional<double> pressY_;
    int pull_ = 0;
};

}  // namespace stocura
