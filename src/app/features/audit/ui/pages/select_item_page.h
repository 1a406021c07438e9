#pragma once

#include <QWidget>

#include <memory>

#include "state/event_stream.h"

class QVBoxLayout;

namespace stocura {

class CustomButton;
class SelectItemNotifier;

// "Select Tray" of the tray selection prototype: tick trays by category,
// then "Continue" to "/ready-to-audit".
class SelectItemPage : public QWidget {
    Q_OBJECT
public:
    static QWidget* create();
    explicit SelectItemPage(std::shared_ptr<SelectItemNotifier> holder, QWidget* parent = nullptr);

    CustomButton* continueButton() const { return continue_; }

private:
    void render();
    void close();

    std::shared_ptr<SelectItemNotifier> holder_;
    Subscription subscription_;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodySlot_;
    CustomButton* continue_;
};

}  // namespace stocura
