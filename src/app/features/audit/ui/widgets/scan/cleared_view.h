#pragma once

#include <QWidget>

#include <functional>

#include "state/provider.h"

namespace stocura {

class CustomAppBar;
class ScanStateFollower;

// Shown after "Clear": nothing listed, "Rescan" starts scanning at once.
class ClearedView : public QWidget {
    Q_OBJECT
public:
    // `onClose` runs on the close icon.
    ClearedView(ProviderContainer& container, std::function<void()> onClose, QWidget* parent = nullptr);

    CustomAppBar* appBar() const { return appBar_; }

private:
    ProviderContainer& container_;
    CustomAppBar* appBar_;
    ScanStateFollower* follower_;
};

}  // namespace stocura
