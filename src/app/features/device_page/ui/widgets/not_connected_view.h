#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "features/device_page/data/models/ble_status.h"
#include "state/event_stream.h"

class QLabel;
class QStackedLayout;

namespace stocura {

class BleStatusNotifier;
class CustomButton;

// Why no search is possible: a picture (220 x 220), a bold title and a grey
// message, centred.
class BleStatusInfoView : public QWidget {
    Q_OBJECT
public:
    explicit BleStatusInfoView(QWidget* parent = nullptr);
    void setContent(const QString& imageAsset, const QString& title, const QString& message);
    QString title() const;
    QString message() const;

private:
    QLabel* image_;
    QLabel* title_;
    QLabel* message_;
};

// The device page without a reader: the search view, or why Bluetooth cannot
// be used, following the adapter status.
class NotConnectedView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kBluetoothImage = "assets/images/bluetooth_img.png";
    static constexpr const char* kSearchImage = "assets/images/device_connect.png";

    explicit NotConnectedView(std::function<void()> onSearch, QWidget* parent = nullptr);

    QWidget* searchView() const { return search_; }
    BleStatusInfoView* infoView() const { return info_; }
    CustomButton* searchButton() const { return searchButton_; }

private:
    void render(BleStatus status);
    QWidget* buildSearchView();

    std::function<void()> onSearch_;
    std::shared_ptr<BleStatusNotifier> status_;
    Subscription subscription_;
    QStackedLayout* stack_;
    BleStatusInfoView* info_;
    QWidget* search_;
    CustomButton* searchButton_ = nullptr;
};

}  // namespace stocura
