#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "features/device_page/data/models/ble_connection_state.h"

class QLabel;

namespace stocura {

// Whether a reader is connected, and its name: drawn only from what the
// caller gives; the row runs `onTap` in both forms.
class ScannerStatusTile : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kConnectedColor = 0xFF2E7D32;
    static constexpr QRgb kNotConnectedColor = 0xFFE53935;

    ScannerStatusTile(bool isConnected, std::optional<BleDevice> device, std::function<void()> onTap,
                      QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QLabel* statusText() const { return status_; }
    QWidget* row() const { return row_; }
    QColor borderColor() const { return border_; }

private:
    QLabel* title_;
    QLabel* status_;
    QWidget* row_;
    QColor border_;
};

}  // namespace stocura
