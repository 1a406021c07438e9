#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <memory>

#include "time/scheduler.h"

class QLabel;

namespace stocura {

// Shows bars at the bottom of a navigator's pages, one at a time and in the
// order they were asked for; each stays for kDuration, then the next one
// comes. The bars take no input.
class SnackBarHost : public QWidget {
    Q_OBJECT
public:
    static constexpr Millis kDuration{4000};

    // The host of the navigator that holds `context` (made on first use);
    // none when there is no navigator.
    static SnackBarHost* of(const QWidget* context);

    void showSnackBar(const QString& text, QColor background);

    // The text on screen; empty when no bar is shown.
    QString currentText() const;
    QColor currentColor() const { return current_ ? current_->background : QColor(); }
    int queuedCount() const { return static_cast<int>(queue_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SnackBarHost(QWidget* navigator);
    struct Bar {
        QString text;
        QColor background;
    };
    void showNext();
    void place();

    std::shared_ptr<Scheduler> scheduler_;
    std::deque<Bar> queue_;
    std::unique_ptr<Bar> current_;
    QLabel* label_;
    TimerHandle timer_;
};

}  // namespace stocura
