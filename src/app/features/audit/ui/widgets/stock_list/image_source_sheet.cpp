/*
 * Builds the bottom sheet that asks where a new image comes from: a drag handle, a title with a
 * close button, then a Camera row and a Gallery row. Each button closes the sheet's own route
 * through the Navigator. The rows pass an ImagePicker::Source converted to int, and close passes
 * an empty QVariant, so the caller can tell a choice from a cancel by checking whether the result
 * is valid.
 */
#include "features/audit/ui/widgets/stock_list/image_source_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/asset_icon.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "plugins/image_picker.h"

namespace stocura::stock_list {

namespace {
// Builds one full-width flat row, with a 28-unit icon and left-aligned text, that turns chip grey
// on hover; the object name is what callers search for.
QPushButton* sourceRow(const QString& icon, const QString& text, const QString& name, QWidget* parent) {
    auto* row = new QPushButton(text, parent);
    row->setObjectName(name);
    row->setIcon(QIcon(assetIcon(icon, QSize(style::r(28), style::r(28)))));
    row->setIconSize(QSize(style::r(28), style::r(28)));
    row->setFont(style::font(16));
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    row->setMinimumHeight(style::h(52));
    // %1 is the left padding, and the two-string arg() call fills %2 with the text colour and %3
    // with the hover background.
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: %1px; border: none; color: %2; }"
                                      "QPushButton:hover { background: %3; }")
                           .arg(style::w(4))
                           .arg(style::kDarkText.name(), style::kChipGrey.name()));
    return row;
}
}  // namespace

ImageSourceSheet::ImageSourceSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imageSourceSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::w(20), style::h(10), style::w(20), style::h(24));
    column->setSpacing(style::h(6));

    // A plain widget styled as a short rounded bar, centred above the title; it has no behaviour
    // of its own.
    auto* handle = new QWidget(this);
    handle->setFixedSize(style::w(40), style::h(4));
    handle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(style::kBorder.name()).arg(style::h(2)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto* top = new QHBoxLayout();
    auto* title = new QLabel(QStringLiteral("Select Image From"), this);
    title->setFont(style::font(18, QFont::Bold));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("imageSourceClose"));
    close->setIcon(QIcon(assetIcon(QStringLiteral("assets/svgs/Close.svg"), QSize(style::r(22), style::r(22)))));
    close->setIconSize(QSize(style::r(22), style::r(22)));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close_ = close;
    top->addWidget(title, 1);
    top->addWidget(close);
    column->addLayout(top);

    camera_ = sourceRow(QStringLiteral("assets/images/camera.png"), QStringLiteral("Camera"),
                        QStringLiteral("imageSourceCamera"), this);
    gallery_ = sourceRow(QStringLiteral("assets/images/gallery.png"), QStringLiteral("Gallery"),
                         QStringLiteral("imageSourceGallery"), this);
    column->addWidget(camera_);
    column->addWidget(gallery_);

    // The Navigator is looked up when a button is clicked, not when the sheet is built, because
    // the sheet is created without a parent; if none is found, the click does nothing.
    const auto closeWith = [this](QVariant value) {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this, value);
    };
    // An empty QVariant stands for "no source", and PhotoPreviewPage::showImageSourceSheet stops
    // on it because it is invalid.
    connect(close, &QPushButton::clicked, this, [closeWith] { closeWith({}); });
    // The source travels as a plain int inside the QVariant, and the receiver casts it back to
    // ImagePicker::Source.
    connect(static_cast<QPushButton*>(camera_), &QPushButton::clicked, this,
            [closeWith] { closeWith(static_cast<int>(plugins::ImagePicker::Source::Camera)); });
    connect(static_cast<QPushButton*>(gallery_), &QPushButton::clicked, this,
            [closeWith] { closeWith(static_cast<int>(plugins::ImagePicker::Source::Gallery)); });
}

}  // namespace stocura::stock_list
