#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace stocura::results {

// The frame of the result sheets: a white panel with rounded top corners,
// a drag handle, the title with a close button (closes the sheet's route),
// then the sheet's body filling the rest.
class ResultSheetFrame : public QWidget {
    Q_OBJECT
public:
    explicit ResultSheetFrame(const QString& title, QWidget* parent = nullptr);

    // Takes ownership of the body.
    void setBody(QWidget* body);
    QLabel* titleLabel() const { return title_; }
    QAbstractButton* closeButton() const { return close_; }
    // Closes the route that holds this sheet.
    void closeSheet();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_;
    QLabel* title_;
    QAbstractButton* close_;
    QWidget* body_ = nullptr;
};

// The sheets' message colours: an error, and a plain line.
inline const QColor kSheetErrorText{QRgb(0xFFF44336)};
inline const QColor kSheetPlainText{QRgb(0xFF616161)};

// A centred line of text for a sheet's body (red for errors).
QWidget* sheetMessage(const QString& text, const QColor& color, QWidget* parent = nullptr);

}  // namespace stocura::results
