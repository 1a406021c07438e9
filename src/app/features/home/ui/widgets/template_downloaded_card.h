#pragma once

#include <QWidget>

#include <functional>

namespace stocura {

// The floating "Template Downloaded!" card; a tap anywhere on it runs
// `onTap`.
class TemplateDownloadedCard : public QWidget {
    Q_OBJECT
public:
    explicit TemplateDownloadedCard(std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    QWidget* card_;
};

}  // namespace stocura
