#pragma once

#include "core/routes/popup_route.h"

namespace stocura {

// A modal route holding only a centred activity spinner: a tap on the
// barrier and the back action do not close it; whoever pushed it closes it
// by its handle (Navigator::removeRoute), so no other route can be closed
// in its place.
class BlockingSpinnerRoute : public PopupRoute {
    Q_OBJECT
public:
    explicit BlockingSpinnerRoute(QWidget* parent = nullptr);
    QWidget* panel() const override { return panel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* panel_;
};

}  // namespace stocura
