/*
 * Builds the scanner status tile: a bold heading over one bordered row with a status icon, the
 * device name, a status word and an arrow. The constructor picks every colour and text from
 * isConnected and the optional device. Taps, by mouse or by keyboard, are caught by a private row
 * widget, which runs the given callback.
 */
#include "features/device_page/ui/widgets/scanner_status_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/widget/asset_icon.h"
#include "core/widget/elided_label.h"
#include "core/widget/page_layout.h"
#include "features/device_page/ui/widgets/reader_symbols.h"

namespace stocura {

namespace {

// The tappable row: a press and release inside runs the action; Enter and
// Space too.
class TileRow : public QWidget {
public:
    // Without a callback the row shows the arrow cursor and takes no focus, so the keyboard cannot
    // reach it either.
    TileRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("ScannerStatusRow"));
        setAttribute(Qt::WA_StyledBackground);
        setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only the release is checked: a left release inside the row runs the callback, and a
        // release after dragging out of it does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
            onTap_) {
            onTap_();
            return;
        }
        // Other keys, and any key when there is no callback, go to the base handler so they can
        // reach the parent widget.
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

ScannerStatusTile::ScannerStatusTile(bool isConnected, std::optional<BleDevice> device, std::function<void()> onTap,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ScannerStatusTile"));
    // The accent colours the icon, the status word and the arrow; the border takes it only when
    // connected and is light grey otherwise.
    const QColor accent = QColor::fromRgba(isConnected ? kConnectedColor : kNotConnectedColor);
    border_ = isConnected ? accent : QColor(0xFFE0E0E0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledH(8));
    auto* heading = readerLabel(QStringLiteral("Scanner status"), 16, QFont::Bold, Qt::black, this);
    heading->setObjectName(QStringLiteral("ScannerStatusHeading"));
    column->addWidget(heading);

    row_ = new TileRow(std::move(onTap), this);
    // border_.name() gives the colour as #rrggbb, so any alpha in the accent is dropped from the
    // border.
    row_->setStyleSheet(QStringLiteral("#ScannerStatusRow { background: white; border: 1px solid %1; "
                                       "border-radius: %2px; }")
                            .arg(border_.name())
                            .arg(scaledR(12)));
    auto* line = new QHBoxLayout(row_);
    line->setContentsMargins(scaledW(16), scaledH(12), scaledW(16), scaledH(12));
    line->setSpacing(scaledW(12));
    const qreal dpr = devicePixelRatioF();
    auto* icon = new QLabel(row_);
    icon->setObjectName(QStringLiteral("ScannerStatusIcon"));
    const int side = scaledR(24);
    // The check and cross symbols fill their circle with the accent, and readerSymbol's
    // recolouring keeps their inner mark white.
    icon->setPixmap(readerSymbol(isConnected ? ReaderSymbol::checkCircle : ReaderSymbol::cancelCircle,
                                 QSize(side, side), accent, dpr));
    line->addWidget(icon);

    // When connected with no device or an empty name the row shows "Unknown device"; when not
    // connected the name stays empty and "No device" is shown instead.
    QString name;
    if (isConnected) name = device && !device->name.isEmpty() ? device->name : QStringLiteral("Unknown device");
    // A reader's name is the reader's own: one line, cut with an ellipsis.
    title_ = new ElidedLabel(isConnected ? name : QStringLiteral("No device"), Qt::ElideRight, row_);
    title_->setObjectName(QStringLiteral("ScannerStatusTitle"));
    QFont titleFont = title_->font();
    titleFont.setPixelSize(scaledSp(15));
    titleFont.setWeight(QFont::DemiBold);
    // A connected title is underlined and dark; the "No device" title is plain and grey.
    titleFont.setUnderline(isConnected);
    title_->setFont(titleFont);
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, isConnected ? QColor(0xFF212121) : QColor(0xFF9E9E9E));
    title_->setPalette(titlePalette);
    line->addWidget(title_, 1);

    status_ = readerLabel(isConnected ? QStringLiteral("Connected") : QStringLiteral("Not connected"), 12,
                          QFont::Medium, accent, row_);
    status_->setObjectName(QStringLiteral("ScannerStatusText"));
    line->addWidget(status_);
    auto* arrow = new QLabel(row_);
    arrow->setObjectName(QStringLiteral("ScannerStatusArrow"));
    const int arrowSide = scaledR(16);
    arrow->setPixmap(
        assetIcon(QStringLiteral("assets/svgs/right-arrow.svg"), QSize(arrowSide, arrowSide), accent, dpr));
    line->addWidget(arrow);
    column->addWidget(row_);
}

}  // namespace stocura
