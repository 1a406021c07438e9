/*
 * Lays out the sheet shown after a connect succeeds: close button, picture, title, a sentence
 * naming the reader, and a Continue button. The reader's name is read once from
 * deviceConnectionProvider while the sheet is built, so later state changes leave the text as it
 * is. Both buttons go through the private close, which asks the nearest Navigator to remove this
 * sheet's route.
 */
#include "features/device_page/ui/widgets/connected_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/device_page/ui/widgets/reader_symbols.h"
#include "features/device_page/ui/widgets/rounded_picture.h"
#include "features/device_page/ui/widgets/sheet_close_button.h"
#include "state/provider.h"

namespace stocura {

ConnectedSheet::ConnectedSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ConnectedSheet"));
    auto* column = new QVBoxLayout(this);
    const int pad = scaledW(20);
    column->setContentsMargins(pad, scaledH(12), pad, scaledH(24));
    column->setSpacing(scaledH(12));

    auto* close = new SheetCloseButton(this);
    // this->close() resolves to the private close below, which hides QWidget::close, so the route
    // is removed instead of the widget only being hidden.
    connect(close, &QToolButton::clicked, this, [this] { this->close(); });
    column->addWidget(close, 0, Qt::AlignRight);
    column->addWidget(new RoundedPicture(QStringLiteral("assets/images/connected_devices.png"), this));
    auto* title = readerLabel(QStringLiteral("Device connected"), 20, QFont::Bold, Qt::black, this);
    title->setObjectName(QStringLiteral("ConnectedTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    const auto& device = read(deviceConnectionProvider)->state().connectedDevice;
    // The name is HTML-escaped because the label renders rich text; with no device or an empty
    // name a plain phrase is used instead.
    const QString name = device && !device->name.isEmpty()
                             ? QStringLiteral("<b>%1</b>").arg(device->name.toHtmlEscaped())
                             : QStringLiteral("Your device");
    sentence_ = readerLabel(QStringLiteral("Your device \"%1\" is ready to check stock.").arg(name), 14, QFont::Normal,
                            QColor(0xFF757575), this);
    sentence_->setObjectName(QStringLiteral("ConnectedSentence"));
    sentence_->setTextFormat(Qt::RichText);
    sentence_->setAlignment(Qt::AlignCenter);
    sentence_->setWordWrap(true);
    column->addWidget(sentence_);
    column->addSpacing(scaledH(8));
    continue_ = new CustomButton(
        buttonLabel(QStringLiteral("Continue"), 16, QFont::DemiBold, Qt::white), [this] { this->close(); }, this);
    continue_->setObjectName(QStringLiteral("ContinueButton"));
    column->addWidget(continue_);
}

void ConnectedSheet::close() {
    // Without a Navigator above this widget nothing is removed and the sheet stays open.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

}  // namespace stocura
