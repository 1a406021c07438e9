#pragma once

#include <QLabel>

namespace stocura {

// A one-line plain-text label that cuts its text with an ellipsis when it
// does not fit, instead of clipping it mid-character. Codes elide in the
// middle so both ends stay readable. text() stays the full text (setText
// through a QLabel pointer works as usual); only the drawing is cut, and a
// cut label shows the full text as its tool tip. Its minimum width is an
// ellipsis, so layouts may narrow it.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);

    Qt::TextElideMode elideMode() const { return mode_; }
    void setElideMode(Qt::TextElideMode mode);
    // The text as drawn at the current width.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize withMargins(int textWidth) const;
    int fullWidth() const;

    Qt::TextElideMode mode_;
};

}  // namespace stocura
