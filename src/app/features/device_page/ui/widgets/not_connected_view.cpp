/*
 * Shows the device page when no reader is connected, as two pages in a stacked layout: an info
 * page that says why Bluetooth cannot be used, and a search page with a picture, two lines of text
 * and a "Search device" button. The view reads the Bluetooth status notifier once, picks the page
 * from its current state and picks again on each change it reports. The search button only calls
 * the callback given by the owner; the view itself starts no scan.
 */
#include "features/device_page/ui/widgets/not_connected_view.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/widget/asset_icon.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/device_page/provider/ble_status_notifier.h"
#include "features/device_page/ui/widgets/reader_symbols.h"
#include "features/device_page/ui/widgets/rounded_picture.h"
#include "state/provider.h"

namespace stocura {

namespace {
// Grey shared by the smaller text lines of both pages.
const QColor kGrey{0xFF757575};
}

BleStatusInfoView::BleStatusInfoView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BleStatusInfoView"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(scaledH(12));
    // The stretches above and below centre the content vertically in whatever height the stack
    // gives.
    column->addStretch();
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("BleStatusImage"));
    image_->setAlignment(Qt::AlignCenter);
    column->addWidget(image_);
    title_ = readerLabel(QString(), 20, QFont::Bold, Qt::black, this);
    title_->setObjectName(QStringLiteral("BleStatusTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    column->addWidget(title_);
    message_ = readerLabel(QString(), 14, QFont::Normal, kGrey, this);
    message_->setObjectName(QStringLiteral("BleStatusMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    column->addWidget(message_);
    column->addStretch();
}

void BleStatusInfoView::setContent(const QString& imageAsset, const QString& title, const QString& message) {
    const int side = scaledR(220);
    image_->setPixmap(assetIcon(imageAsset, QSize(side, side), QColor(), devicePixelRatioF()));
    // The minimum size stops the label from shrinking below the picture's scaled 220 side.
    image_->setMinimumSize(side, side);
    title_->setText(title);
    message_->setText(message);
}

QString BleStatusInfoView::title() const { return title_->text(); }
QString BleStatusInfoView::message() const { return message_->text(); }

NotConnectedView::NotConnectedView(std::function<void()> onSearch, QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)), status_(read(bleStatusProvider)) {
    setObjectName(QStringLiteral("NotConnectedView"));
    stack_ = new QStackedLayout(this);
    info_ = new BleStatusInfoView(this);
    stack_->addWidget(info_);
    search_ = buildSearchView();
    stack_->addWidget(search_);
    // Both pages exist before the listener is added, since render() switches between them; the
    // listener uses only the new status.
    subscription_ = status_->listen([this](BleStatus, BleStatus next) { render(next); });
    // The first page comes from the current state; the listener covers later changes.
    render(status_->state());
}

QWidget* NotConnectedView::buildSearchView() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("SearchView"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledH(12));
    column->addStretch();
    column->addWidget(new RoundedPicture(QString::fromLatin1(kSearchImage), view));
    column->addSpacing(scaledH(8));
    auto* heading = readerLabel(QStringLiteral("RFID scanner not connected!"), 20, QFont::Bold, Qt::black, view);
    heading->setObjectName(QStringLiteral("SearchHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* line = readerLabel(QStringLiteral("Compatible Bluetooth UHF Handheld RFID readers from Vanch."), 14,
                             QFont::Normal, kGrey, view);
    line->setObjectName(QStringLiteral("SearchLine"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    column->addWidget(line);
    column->addSpacing(scaledH(12));
    searchButton_ = new CustomButton(
        buttonLabel(QStringLiteral("Search device"), 16, QFont::DemiBold, Qt::white),
        [this] {
            // An empty callback is skipped, since calling an empty std::function throws.
            if (onSearch_) onSearch_();
        },
        view);
    searchButton_->setObjectName(QStringLiteral("SearchDeviceButton"));
    column->addWidget(searchButton_);
    column->addStretch();
    return view;
}

void NotConnectedView::render(BleStatus status) {
    const QString image = QString::fromLatin1(kBluetoothImage);
    switch (status) {
    // Each blocking status puts its own title and message on the info page, always with the
    // Bluetooth picture, and brings that page forward.
    case BleStatus::poweredOff:
        info_->setContent(image, QStringLiteral("Bluetooth is Turned Off"),
                          QStringLiteral("Please turn on Bluetooth in your phone settings to connect to the scanner."));
        stack_->setCurrentWidget(info_);
        return;
    case BleStatus::unauthorized:
        info_->setContent(
            image, QStringLiteral("Bluetooth Permission Required"),
            QStringLiteral("Please grant Bluetooth permissions in your phone settings to search for the scanner."));
        stack_->setCurrentWidget(info_);
        return;
    case BleStatus::unsupported:
        info_->setContent(
            image, QStringLiteral("Bluetooth Not Supported"),
            QStringLiteral("This device does not support Bluetooth, which is required to connect to the scanner."));
        stack_->setCurrentWidget(info_);
        return;
    // An unknown status is treated like ready: the search page is shown.
    case BleStatus::ready:
    case BleStatus::unknown:
        stack_->setCurrentWidget(search_);
        return;
    }
}

}  // namespace stocura
