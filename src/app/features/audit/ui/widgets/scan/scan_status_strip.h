#pragma once

#include <QWidget>

class QLabel;

namespace stocura {

// The grey strip above a scan view's buttons: a picture and a status text at
// the left, the tag count and its caption at the right ("12 Tags found").
class ScanStatusStrip : public QWidget {
    Q_OBJECT
public:
    ScanStatusStrip(QWidget* picture, const QString& countCaption, QWidget* parent = nullptr);

    // The status: bold text followed by a grey tail ("Scanning" "..."), or an
    // error line in red.
    void setStatus(const QString& bold, const QString& grey = {});
    void setError(const QString& text);
    void setCount(std::size_t count);

    QLabel* statusLabel() const { return status_; }
    QLabel* countLabel() const { return count_; }
    // The plain texts as a user reads them.
    QString statusText() const { return statusText_; }
    QString countText() const { return countText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString countCaption_;
    QLabel* status_;
    QLabel* count_;
    QString statusText_;
    QString countText_;
    std::size_t shownCount_ = std::size_t(-1);
};

}  // namespace stocura
