#pragma once

#include <QWidget>

#include <memory>

#include "state/event_stream.h"

class QLabel;

namespace stocura {

class CustomOutlinedButton;
class DeviceConnectionNotifier;
class SheetCloseButton;

// Shown while a connect runs: which device to make discoverable. The close
// icon and "Cancel" end the attempt as the user's disconnect (so no
// reconnect follows) and close the sheet.
class ConnectingSheet : public QWidget {
    Q_OBJECT
public:
    explicit ConnectingSheet(QWidget* parent = nullptr);
    QLabel* sentence() const { return sentence_; }
    CustomOutlinedButton* cancelButton() const { return cancel_; }
    SheetCloseButton* closeButton() const { return close_; }

private:
    void render();
    void cancel();

    std::shared_ptr<DeviceConnectionNotifier> link_;
    Subscription subscription_;
    QLabel* sentence_;
    CustomOutlinedButton* cancel_;
    SheetCloseButton* close_;
};

}  // namespace stocura
