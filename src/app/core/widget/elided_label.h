#pragma once

#include <QLabel>

namespace stocura {

// A one-line label that shows its text whole when it fits and elided
// otherwise (an ellipsis at the end, or in the middle for codes whose both
// ends matter). Always plain text: it shows outside data as given. Its
// minimum width is small, so a narrow window shortens it rather than cuts
// it; the whole text stays in fullText() and in the tooltip while elided.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }
    bool isElided() const { return QLabel::text() != full_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateShown();

    QString full_;
    Qt::TextElideMode mode_;
};

}  // namespace stocura
