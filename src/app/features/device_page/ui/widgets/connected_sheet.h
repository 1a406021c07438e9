#pragma once

#include <QWidget>

class QLabel;

namespace stocura {

class CustomButton;
class SheetCloseButton;

// Tells that the connect succeeded and names the reader; "Continue" and the
// close icon close it.
class ConnectedSheet : public QWidget {
    Q_OBJECT
public:
    explicit ConnectedSheet(QWidget* parent = nullptr);
    QLabel* sentence() const { return sentence_; }
    CustomButton* continueButton() const { return continue_; }

private:
    void close();
    QLabel* sentence_;
    CustomButton* continue_;
};

}  // namespace stocura
