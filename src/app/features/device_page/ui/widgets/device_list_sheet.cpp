/*
 * Provides the device list sheet: a heading with refresh and close buttons, a found-device count
 * beside a searching indicator, and a list of found devices drawn by a custom delegate. The sheet
 * subscribes to the connection notifier. On every change it copies foundDevices into
 * FoundDevicesModel and sets the indicator and the empty message from isScanning. Choosing a row
 * closes the sheet and then asks the notifier to connect to that device. showDeviceListSheet opens
 * the sheet as a modal bottom sheet inside a DraggableSheet.
 */
#include "features/device_page/ui/widgets/device_list_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/content_width.h"
#include "core/widget/asset_icon.h"
#include "core/widget/draggable_sheet.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/spinner.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/device_page/ui/widgets/found_devices_model.h"
#include "features/device_page/ui/widgets/reader_symbols.h"
#include "features/device_page/ui/widgets/sheet_close_button.h"
#include "state/provider.h"

namespace stocura {

namespace {

// One device: Bluetooth icon, name over id, the "more" dots at the end.
class DeviceRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every row has the list's width and a fixed scaled height of 64, which fits
    // setUniformItemSizes on the view.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), scaledH(64)};
    }

    // Painter state is saved and restored so the render hint, fonts and pens set here do not leak
    // into the next row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        if (option.state & QStyle::State_MouseOver) painter->fillRect(r, QColor(0xFFF5F5F5));
        const qreal dpr = painter->device()->devicePixelRatioF();
        const int icon = scaledR(36);
        const int gap = scaledW(12);
        const int dots = scaledR(20);
        // The icon sits one gap from the left edge and the dots one gap from the right, both
        // centred vertically.
        painter->drawPixmap(r.left() + gap, r.center().y() - icon / 2,
                            assetIcon(QStringLiteral("assets/svgs/BT-device.svg"), QSize(icon, icon), QColor(), dpr));
        painter->drawPixmap(
            r.right() - gap - dots, r.center().y() - dots / 2,
            assetIcon(QStringLiteral("assets/svgs/more_vert.svg"), QSize(dots, dots), QColor(0xFF757575), dpr));
        // The text column starts after gap, icon and gap, and its width is the row width minus
        // four gaps, the icon and the dots. With width 400, gap 12, icon 36 and dots 20, that
        // gives left 60 and width 296.
        const QRect text(r.left() + gap * 2 + icon, r.top(), r.width() - gap * 4 - icon - dots, r.height());
        QFont name = option.font;
        name.setPixelSize(scaledSp(16));
        name.setWeight(QFont::DemiBold);
        QFont id = option.font;
        id.setPixelSize(scaledSp(12));
        const QFontMetrics nameMetrics(name);
        const QFontMetrics idMetrics(id);
        // Name and id are stacked as one block centred on the row. With heights 20 and 16 and a
        // centre at 32, top is 14, the name spans 14–34 and the id spans 34–50.
        const int top = r.center().y() - (nameMetrics.height() + idMetrics.height()) / 2;
        painter->setFont(name);
        painter->setPen(QColor(0xFF212121));
        painter->drawText(QRect(text.left(), top, text.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        painter->setFont(id);
        painter->setPen(QColor(0xFF757575));
        painter->drawText(
            QRect(text.left(), top + nameMetrics.height(), text.width(), idMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            idMetrics.elidedText(index.data(FoundDevicesModel::IdRole).toString(), Qt::ElideRight, text.width()));
        painter->setPen(QColor(0xFFEEEEEE));
        // A light line along the bottom edge separates rows.
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

}  // namespace

DeviceListSheet::DeviceListSheet(QWidget* parent) : QWidget(parent), link_(read(deviceConnectionProvider)) {
    setObjectName(QStringLiteral("DeviceListSheet"));
    auto* column = new QVBoxLayout(this);
    const int pad = scaledW(16);
    column->setContentsMargins(pad, scaledH(16), pad, 0);
    column->setSpacing(scaledH(8));

    auto* heading = new QHBoxLayout();
    auto* title = readerLabel(QStringLiteral("Select your RFID device"), 18, QFont::Bold, Qt::black, this);
    title->setObjectName(QStringLiteral("DeviceListTitle"));
    heading->addWidget(title, 1);
    refresh_ = new QToolButton(this);
    refresh_->setObjectName(QStringLiteral("RefreshScanButton"));
    refresh_->setAutoRaise(true);
    refresh_->setToolTip(QStringLiteral("Search again"));
    const int side = scaledR(24);
    QPixmap refreshIcon =
        assetIcon(QStringLiteral("assets/svgs/refresh.svg"), QSize(side, side), QColor(), devicePixelRatioF());
    // When the asset yields no pixmap, the icon is drawn from the reader symbol set instead.
    if (refreshIcon.isNull())
        refreshIcon = readerSymbol(ReaderSymbol::refresh, QSize(side, side), Qt::black, devicePixelRatioF());
    refresh_->setIcon(QIcon(refreshIcon));
    refresh_->setIconSize(QSize(side, side));
    // Refresh only restarts discovery; the list changes through the subscription.
    connect(refresh_, &QToolButton::clicked, this, [this] { link_->startDeviceDiscovery(); });
    heading->addWidget(refresh_);
    close_ = new SheetCloseButton(this);
    connect(close_, &QToolButton::clicked, this, [this] { close(); });
    heading->addWidget(close_);
    column->addLayout(heading);

    auto* status = new QHBoxLayout();
    count_ = readerLabel(QString(), 12, QFont::DemiBold, QColor(0xFF757575), this);
    count_->setObjectName(QStringLiteral("DeviceCount"));
    status->addWidget(count_, 1);
    searching_ = new QWidget(this);
    searching_->setObjectName(QStringLiteral("Searching"));
    auto* searchingRow = new QHBoxLayout(searching_);
    searchingRow->setContentsMargins(0, 0, 0, 0);
    searchingRow->setSpacing(scaledW(6));
    auto* searchingText =
        readerLabel(QStringLiteral("SEARCHING..."), 12, QFont::DemiBold, AppColors::primary, searching_);
    searchingText->setObjectName(QStringLiteral("SearchingText"));
    searchingRow->addWidget(searchingText);
    auto* spinner = new Spinner(AppColors::primary, 2.0, searching_);
    const int spin = scaledR(14);
    spinner->setFixedSize(spin, spin);
    searchingRow->addWidget(spinner);
    status->addWidget(searching_);
    column->addLayout(status);

    model_ = new FoundDevicesModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("DeviceList"));
    list_->setModel(model_);
    list_->setItemDelegate(new DeviceRowDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setUniformItemSizes(true);
    // With selection off, a click only leads to chooseRow; rows show no state besides the hover
    // fill.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // clicked and activated both go to chooseRow, which checks the row range before use.
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    column->addWidget(list_, 1);
    empty_ = readerLabel(QStringLiteral("No devices found."), 14, QFont::Normal, QColor(0xFF757575), this);
    empty_->setObjectName(QStringLiteral("NoDevicesFound"));
    empty_->setAlignment(Qt::AlignCenter);
    column->addWidget(empty_, 1);

    // render reads link_->state() instead of the callback arguments; the direct call shows the
    // state at creation.
    subscription_ = link_->listen([this](const BleConnectionState&, const BleConnectionState&) { render(); });
    render();
}

void DeviceListSheet::render() {
    const BleConnectionState& s = link_->state();
    // The count is shown even while the scan is still running.
    count_->setText(QStringLiteral("%1 DEVICES FOUND").arg(s.foundDevices.size()));
    searching_->setVisible(s.isScanning);
    // The empty message appears only when no scan is running and nothing was found. While
    // scanning, the list stays visible even if it is empty.
    const bool none = s.foundDevices.isEmpty() && !s.isScanning;
    empty_->setVisible(none);
    list_->setVisible(!none);
    model_->setDevices(s.foundDevices);
}

void DeviceListSheet::chooseRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    // The device is copied out of the model before close, because the model belongs to this
    // widget.
    const BleDevice device = model_->device(row);
    // Keep the holder: closing the sheet drops this widget soon.
    auto link = link_;
    close();
    // The connect request goes through the local copy of the notifier after the sheet has been
    // closed.
    link->connectToDevice(device);
}

void DeviceListSheet::close() {
    // Without a Navigator above this widget nothing is removed.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

RouteResult showDeviceListSheet(const QWidget* context) {
    ModalSheetOptions options;
    options.isScrollControlled = true;
    options.maxWidths = ContentWidths::kSheet;
    return showPlatformModalBottomSheet(
        context,
        [] {
            // Child size fractions: the sheet starts at 0.95, cannot grow past 0.95 and can be
            // dragged down to 0.25.
            return new DraggableSheet(new DeviceListSheet(),
                                      {.initialChildSize = 0.95, .minChildSize = 0.25, .maxChildSize = 0.95});
        },
        options);
}

}  // namespace stocura
