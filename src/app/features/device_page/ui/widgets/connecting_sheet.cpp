/*
 * Builds the sheet shown while a connect runs and keeps its sentence in step with the connection
 * notifier. The constructor takes the notifier from deviceConnectionProvider and lays out the
 * close icon, picture, title, sentence and Cancel button. It then subscribes, so every state
 * change re-runs render, and calls render once directly. Both buttons call cancel, which
 * disconnects first and then removes this sheet's route.
 */
#include "features/device_page/ui/widgets/connecting_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/app_icons.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/device_page/ui/widgets/reader_symbols.h"
#include "features/device_page/ui/widgets/rounded_picture.h"
#include "features/device_page/ui/widgets/sheet_close_button.h"
#include "state/provider.h"

namespace stocura {

ConnectingSheet::ConnectingSheet(QWidget* parent) : QWidget(parent), link_(read(deviceConnectionProvider)) {
    setObjectName(QStringLiteral("ConnectingSheet"));
    auto* column = new QVBoxLayout(this);
    const int pad = scaledW(20);
    column->setContentsMargins(pad, scaledH(12), pad, scaledH(24));
    column->setSpacing(scaledH(12));

    close_ = new SheetCloseButton(this);
    connect(close_, &QToolButton::clicked, this, [this] { cancel(); });
    column->addWidget(close_, 0, Qt::AlignRight);
    column->addWidget(new RoundedPicture(QStringLiteral("assets/images/connecting_devices.png"), this));
    auto* title = readerLabel(QStringLiteral("Connecting..."), 20, QFont::Bold, Qt::black, this);
    title->setObjectName(QStringLiteral("ConnectingTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    sentence_ = readerLabel(QString(), 14, QFont::Normal, QColor(0xFF757575), this);
    sentence_->setObjectName(QStringLiteral("ConnectingSentence"));
    sentence_->setAlignment(Qt::AlignCenter);
    sentence_->setWordWrap(true);
    sentence_->setTextFormat(Qt::RichText);
    column->addWidget(sentence_);
    column->addSpacing(scaledH(8));

    const int side = scaledR(20);
    QWidget* content = buttonIconWithLabel(closeIcon(QSize(side, side), QColor(0xFF424242), devicePixelRatioF()),
                                           buttonLabel(QStringLiteral("Cancel"), 16, QFont::DemiBold, Qt::black));
    cancel_ = new CustomOutlinedButton(
        content, [this] { cancel(); }, this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    column->addWidget(cancel_);

    // The Subscription is held as a member. render reads the notifier's current state, not the
    // callback's arguments.
    subscription_ = link_->listen([this](const BleConnectionState&, const BleConnectionState&) { render(); });
    // Fills the sentence for the state that exists before any change arrives.
    render();
}

void ConnectingSheet::render() {
    const auto& id = link_->state().connectingDeviceId;
    // The id is HTML-escaped for the rich-text label; with no connecting id the sentence falls
    // back to a generic phrase.
    const QString who = id ? QStringLiteral("<b>%1</b>").arg(id->toHtmlEscaped()) : QStringLiteral("your device");
    sentence_->setText(QStringLiteral("Make sure your device \"%1\" is discoverable.").arg(who));
}

void ConnectingSheet::cancel() {
    // The disconnect is issued before the route is removed, while this widget and its link_ are
    // still in place.
    link_->disconnectDevice();
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

}  // namespace stocura
