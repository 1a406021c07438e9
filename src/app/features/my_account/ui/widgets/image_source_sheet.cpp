/*
 * Builds the image source sheet: a header with a title and close button, then a Camera row and a
 * Gallery row. Each control pops the nearest Navigator. The close button pops with no value, and
 * each row pops with its ImagePicker::Source cast to int, which the opener receives as the result
 * and must cast back. When Navigator::of finds no navigator, a click does nothing.
 */
#include "features/my_account/ui/widgets/image_source_sheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/circle_close_button.h"
#include "core/widget/page_layout.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/icon_label.h"
#include "plugins/image_picker.h"

namespace stocura::account {

namespace {

// A flat push button whose own layout holds an icon and a label, so the whole row is one click
// target.
QPushButton* sourceRow(AccountIcon icon, const QString& text, QWidget* parent) {
    auto* row = new QPushButton(parent);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(scaledH(52));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(scaledW(8), 0, scaledW(8), 0);
    layout->setSpacing(scaledW(14));
    auto* picture = iconLabel(icon, 24, QColor(0xFF1A1A1A), row);
    // Both children let mouse events pass through; otherwise a press on the icon or label would
    // not reach the button and clicked would not fire there.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(picture);
    auto* label = accountLabel(text, 16, QFont::Medium, QColor(0xFF1A1A1A), row);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);
    return row;
}

}  // namespace

ImageSourceSheet::ImageSourceSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImageSourceSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scaledW(20), scaledH(16), scaledW(20), scaledH(20));
    column->setSpacing(scaledH(6));
    auto* header = new QHBoxLayout();
    header->addWidget(accountLabel(QStringLiteral("Select Image Source"), 18, QFont::Bold, QColor(0xFF1A1A1A), this),
                      1);
    // The close button gets an object name like the rows, so each control can be found by name
    // with findChild.
    close_ = new CircleCloseButton(this);
    close_->setObjectName(QStringLiteral("imageSourceClose"));
    header->addWidget(close_);
    column->addLayout(header);
    camera_ = sourceRow(AccountIcon::camera, QStringLiteral("Camera"), this);
    camera_->setObjectName(QStringLiteral("cameraSource"));
    column->addWidget(camera_);
    gallery_ = sourceRow(AccountIcon::photoLibrary, QStringLiteral("Gallery"), this);
    gallery_->setObjectName(QStringLiteral("gallerySource"));
    column->addWidget(gallery_);

    // Closing pops without a result, which tells the opener that no source was chosen.
    connect(close_, &QAbstractButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->pop();
    });
    // The row pops with Source::Camera as an int; the gallery row below does the same with
    // Source::Gallery.
    connect(camera_, &QAbstractButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pop(static_cast<int>(plugins::ImagePicker::Source::Camera));
    });
    connect(gallery_, &QAbstractButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pop(static_cast<int>(plugins::ImagePicker::Source::Gallery));
    });
}

}  // namespace stocura::account
