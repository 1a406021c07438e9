/*
 * Builds the "Import file" bottom sheet: a handle, a bold title with a close button, then two
 * tappable rows, one for a Google sheet link and one for importing a CSV, XLS or XLSX file. Each
 * row is a TapArea around a widget made by entryRow. Tapping a row first removes the sheet from
 * its navigator through close(), then calls the stored action if one was given. The close button
 * only calls close(). heightForWidth sizes the sheet to its layout, and paintEvent draws a white
 * surface with rounded top corners.
 */
#include "features/home/ui/widgets/import_file_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_picture.h"
#include "core/widget/page_layout.h"
#include "core/widget/sheet_handle.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/top_rounded_rect.h"

namespace stocura {

namespace {

// Title of the sheet, in design units.
constexpr double kSheetTitleSize = 18;

// The icon keeps its pixmap size and the label takes stretch 1, so the label gets the remaining
// width. The 14 h above and below set how tall the tap target is.
QWidget* entryRow(const QPixmap& icon, const QString& text) {
    auto* row = new QWidget();
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, scaledH(14), 0, scaledH(14));
    h->setSpacing(scaledW(16));
    auto* iconLabel = new QLabel();
    iconLabel->setPixmap(icon);
    h->addWidget(iconLabel);
    QLabel* label =
        textLabel(text, TextStyle::bodyLarge, {.color = AppColors::nearBlack, .weight = QFont::Medium, .wrap = false});
    label->setObjectName(QStringLiteral("ImportEntryText"));
    h->addWidget(label, 1);
    return row;
}

}  // namespace

// Each callback is taken by value and moved into its entry's lambda, so every entry owns its own
// action.
ImportFileSheet::ImportFileSheet(std::function<void()> onGoogleSheetLink, std::function<void()> onImportFile,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ImportFileSheet"));
    auto* layout = new QVBoxLayout(this);
    const int pad = scaledW(16);
    // 16 w at the sides, 10 h above the handle and 24 h below the last entry.
    layout->setContentsMargins(pad, scaledH(10), pad, scaledH(24));
    layout->setSpacing(0);
    layout->addWidget(new SheetHandle(40, 4, AppColors::grey300, this));
    layout->addSpacing(scaledH(12));

    auto* header = new QHBoxLayout();
    QLabel* title = textLabel(QStringLiteral("Import file"), kSheetTitleSize,
                              {.color = QColor(Qt::black), .weight = QFont::Bold, .wrap = false});
    title->setObjectName(QStringLiteral("ImportSheetTitle"));
    header->addWidget(title, 1);
    auto* closeIconLabel = new QLabel();
    const int side = scaledR(28);
    closeIconLabel->setPixmap(
        assetPicture(QStringLiteral("assets/svgs/Close.svg"), QSize(side, side), devicePixelRatioF()));
    // The close button runs no action; it only takes the sheet off the navigator.
    close_ = new TapArea(closeIconLabel, [this] { close(); });
    close_->setObjectName(QStringLiteral("ImportSheetCloseButton"));
    close_->setToolTip(QStringLiteral("Close"));
    header->addWidget(close_);
    layout->addLayout(header);
    layout->addSpacing(scaledH(8));

    // One icon side serves both entries. The pixmaps are rendered at the widget's device pixel
    // ratio.
    const int icon = scaledR(24);
    const qreal dpr = devicePixelRatioF();
    googleSheet_ = new TapArea(
        entryRow(linkIcon(QSize(icon, icon), AppColors::nearBlack, dpr), QStringLiteral("Google sheet link")),
        [this, action = std::move(onGoogleSheetLink)] {
            // The sheet leaves the navigator before the action starts. An empty action just closes
            // the sheet.
            close();
            if (action) action();
        });
    googleSheet_->setObjectName(QStringLiteral("GoogleSheetLinkEntry"));
    layout->addWidget(googleSheet_);
    importFile_ = new TapArea(entryRow(uploadFileIcon(QSize(icon, icon), AppColors::nearBlack, dpr),
                                       QStringLiteral("Import file CSV, XLS, XLSX")),
                              [this, action = std::move(onImportFile)] {
                                  close();
                                  if (action) action();
                              });
    importFile_->setObjectName(QStringLiteral("ImportFileEntry"));
    layout->addWidget(importFile_);
}

int ImportFileSheet::heightForWidth(int width) const {
    // When the layout has height-for-width, its total height for this width is used. Otherwise the
    // total size hint's height is used. Both totals include the layout's margins.
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
}

void ImportFileSheet::close() {
    // Navigator::of can find no navigator, and then the tap does nothing.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void ImportFileSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only this white surface is painted, with a 16-unit radius scaled by ResponsiveNum::r.
    fillTopRoundedRect(painter, QRectF(rect()), ResponsiveNum::r(16), Qt::white);
}

}  // namespace stocura
