#pragma once

#include <QWidget>

#include <memory>

#include "core/routes/route_result.h"
#include "state/event_stream.h"

class QLabel;
class QListView;
class QToolButton;

namespace stocura {

class DeviceConnectionNotifier;
class FoundDevicesModel;
class Spinner;

// The scan's results: a heading with refresh and close, the count with
// "SEARCHING..." while a scan runs, and one row per device; tapping a row
// closes the sheet and connects to that device.
class DeviceListSheet : public QWidget {
    Q_OBJECT
public:
    explicit DeviceListSheet(QWidget* parent = nullptr);

    QLabel* countLabel() const { return count_; }
    QWidget* searching() const { return searching_; }
    QLabel* emptyText() const { return empty_; }
    QListView* list() const { return list_; }
    QToolButton* refreshButton() const { return refresh_; }
    QToolButton* closeButton() const { return close_; }
    // Taps the row of `row` (what a click on it does).
    void chooseRow(int row);

private:
    void render();
    void close();

    std::shared_ptr<DeviceConnectionNotifier> link_;
    Subscription subscription_;
    FoundDevicesModel* model_;
    QLabel* count_;
    QWidget* searching_;
    QLabel* empty_;
    QListView* list_;
    QToolButton* refresh_;
    QToolButton* close_;
};

// Opens the list as a draggable sheet at 95 % of the height that cannot be
// pulled higher.
RouteResult showDeviceListSheet(const QWidget* context);

}  // namespace stocura
