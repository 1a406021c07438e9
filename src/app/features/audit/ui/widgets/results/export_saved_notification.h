#pragma once

#include <QWidget>

#include <functional>

namespace stocura::results {

// The card shown after an export was saved: a green tick, "Export saved
// successfully" over "Tap to open saved file", a forward arrow. A tap
// anywhere on it runs `onTap`.
class ExportSavedNotification : public QWidget {
    Q_OBJECT
public:
    explicit ExportSavedNotification(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

}  // namespace stocura::results
