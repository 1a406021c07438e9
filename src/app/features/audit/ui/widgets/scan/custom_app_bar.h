#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QAbstractButton;

namespace stocura {

// The scan views' bar: white, 64 high (scaled) plus the top system inset
// (none on the desktop). The title in bold on one line, under it the small
// scanner picture and the subtitle in grey, underlined; both cut with an
// ellipsis. At the right the close icon, whose tap runs `onClose`.
class CustomAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTopSystemInset = 0;

    CustomAppBar(const QString& title, const QString& subtitle, std::function<void()> onClose,
                 QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }
    QAbstractButton* closeButton() const { return close_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void elide();

    QString title_;
    QString subtitle_;
    QLabel* titleLabel_;
    QLabel* subtitleLabel_;
    QAbstractButton* close_;
};

}  // namespace stocura
