#pragma once

#include <QWidget>

#include <functional>

namespace stocura::results {

// One row of the unknown RFIDs sheet: the code in three parts of the width
// (shortened in the middle when too long, so both ends stay readable), the
// "Unknown" pill right-aligned in the last part, a thin border below. A tap
// on the code part runs `onCopy`; the pill does not react.
class UnknownRfidRow : public QWidget {
    Q_OBJECT
public:
    UnknownRfidRow(QString rfid, std::function<void(const QString&)> onCopy, QWidget* parent = nullptr);

    const QString& rfid() const { return rfid_; }
    // The code as drawn at the row's width.
    QString shownText() const;
    QRect codeRect() const;
    QRect pillRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont codeFont() const;

    QString rfid_;
    std::function<void(const QString&)> onCopy_;
};

}  // namespace stocura::results
