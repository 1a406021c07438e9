/*
 * Builds the help guide pages. A fixed table of five topics, each a picture and titled text
 * sections, becomes a list of blocks that a page lays out under a sheet handle, a close button and
 * a title. guideTopicPage turns a 1-based topic index into image, spacer and text blocks. The page
 * constructor builds one widget per block inside a borderless vertical scroll area that never
 * scrolls sideways. Pictures keep their aspect ratio through height-for-width, and the page paints
 * itself as a white shape with rounded top corners.
 */
#include "features/home/ui/widgets/guide_detail_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/asset_image.h"
#include "core/widget/asset_picture.h"
#include "core/widget/page_layout.h"
#include "core/widget/sheet_handle.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/top_rounded_rect.h"

namespace stocura {

namespace {

// Text sizes of a guide page, in design units.
constexpr double kHeadingSize = 18;
constexpr double kBodySize = 15;

// One guide topic holds the page title, an asset path for its picture, and its heading/body pairs
// in display order.
struct Topic {
    const char* title;
    const char* picture;
    QList<std::pair<const char*, const char*>> sections;
};

const QList<Topic>& topics() {
    // The list is built once on first call and kept for the program's lifetime. guideTopicTitles
    // and guideTopicPage both read it, so its order fixes topic numbers 1 to 5.
    static const QList<Topic> list = {
        {"Getting your inventory data",
         "assets/images/1.png",
         {{"What you need?", "Excel file or CSV file containing all your inventory items."},
          {"How to Do It:",
           "Choose to either upload a file from your device or paste a public shared Google Sheet link."}}},
        {"Map your data",
         "assets/images/2.png",
         {{"What you need?",
           "Your file has many columns (like \"Item Name,\" \"Price,\" \"Color\"). The app needs to know which column "
           "to use as the unique ID for each item."},
          {"How to Do It:",
           "1. Use the dropdown menus to map system required fields with your columns.\n\n2. RFID code/ EPC code: "
           "Choose the column with the unique RFID code for each item. This is how the scanner identifies your "
           "stocks and get audit reports.\n\n3. Stock Code: Choose the column with the unique stock ID use in your "
           "shop."}}},
        {"How Mandatory Fields Work",
         "assets/images/3.png",
         {{"Why they're mandatory",
           "The app collect RFID code and Stock Code to function. These are the unique identifiers that allow the "
           "app to correctly compare scanned items to your inventory list. Without them, we can't tell your items "
           "apart."},
          {"What happens if they're not selected?",
           "You must map these two fields to a column in your file before you can proceed."}}},
        {"How to add stock image",
         "assets/images/4.png",
         {{"What you need?",
           "You need to have a column in your file that contains a web link (URL) to a picture of each item."},
          {"Why you should do it", "Adding images makes your stock list much easier to read and verify."},
          {"How to Do It:",
           "Use the dropdown menu for the \"Image Column\" field and select the column that contains your image "
           "URLs."}}},
        {"How Group by Type works?",
         "assets/images/5.png",
         {{"What you need?",
           "You need to have a column to categorize each item by type (e.g., \"Rings,\" \"Bracelets,\" \"Watches,\" "
           "\"Necklaces\")."},
          {"Why you should do it", "Selecting this column will automatically organize your stock list into group."},
          {"How it looks in the app",
           "In your final stock list, you can filter stocks by group before audit and generate a detailed "
           "report."}}},
    };
    return list;
}

// A picture as wide as the page, its height following its aspect ratio.
class FittedPicture : public AssetImage {
public:
    explicit FittedPicture(const QString& asset)
        : AssetImage(asset, Options{.radius = ResponsiveNum::r(AppRadius::image), .background = AppColors::grey100}) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        const QSize picture = pictureSize();
        // The ratio is height over width, taken from the asset when its size is known; otherwise
        // it stays at 9/16, a 16:9 landscape shape. For example, an 800×600 picture gives 0.75, so
        // a 400-wide slot is 300 high.
        if (!picture.isEmpty()) ratio_ = double(picture.height()) / picture.width();
    }
    bool hasHeightForWidth() const override { return true; }
    // The result is rounded to the nearest pixel: width 330 with the default ratio gives
    // qRound(185.625) = 186.
    int heightForWidth(int w) const override { return qRound(w * ratio_); }
    // The hint uses a nominal 320 width (180 high by default) so layouts start from a real height;
    // the Expanding policy lets the width grow and the height follows.
    QSize sizeHint() const override { return {kPictureHintWidth, heightForWidth(kPictureHintWidth)}; }

private:
    static constexpr int kPictureHintWidth = 320;
    double ratio_ = 9.0 / 16.0;
};

}  // namespace

GuideDetailPage::Block GuideDetailPage::buildImageSection(const QString& asset) {
    return Block{Block::Kind::Image, asset, {}, {}, 0};
}
GuideDetailPage::Block GuideDetailPage::buildTextSection(const QString& heading, const QString& body) {
    return Block{Block::Kind::Text, {}, heading, body, 0};
}
GuideDetailPage::Block GuideDetailPage::buildSpacer(double height) {
    return Block{Block::Kind::Spacer, {}, {}, {}, height};
}

GuideDetailPage::GuideDetailPage(QString title, QList<Block> blocks, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    setObjectName(QStringLiteral("GuideDetailPage"));
    auto* layout = new QVBoxLayout(this);
    // Only the top gets a margin. The sides stay zero so the scroll area spans the page, and the
    // inset of its content comes from the column's own margins.
    layout->setContentsMargins(0, scaledH(12), 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SheetHandle(40, 4, AppColors::grey300, this));

    auto* closeRow = new QHBoxLayout();
    closeRow->setContentsMargins(scaledW(16), scaledH(8), scaledW(16), 0);
    closeRow->addStretch();
    auto* closeIconLabel = new QLabel();
    const int side = scaledR(28);
    closeIconLabel->setPixmap(
        assetPicture(QStringLiteral("assets/svgs/Close.svg"), QSize(side, side), devicePixelRatioF()));
    // The navigator is looked up at tap time, so a page not shown through a navigator ignores the
    // tap.
    close_ = new TapArea(closeIconLabel, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    close_->setObjectName(QStringLiteral("GuideCloseButton"));
    close_->setToolTip(QStringLiteral("Close"));
    closeRow->addWidget(close_);
    layout->addLayout(closeRow);

    QLabel* titleLabel = textLabel(title_, TextStyle::appBarTitle, {.color = QColor(Qt::black)}, this);
    titleLabel->setObjectName(QStringLiteral("GuideTitle"));
    titleLabel->setWordWrap(true);
    titleLabel->setContentsMargins(scaledW(24), 0, scaledW(24), 0);
    layout->addWidget(titleLabel);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("GuideScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("GuideContent"));
    auto* column = new QVBoxLayout(content);
    const int margin = scaledW(24);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    // Blocks are added in list order with zero spacing, so gaps come only from spacer blocks. The
    // final stretch keeps content at the top when it is shorter than the view.
    for (const Block& block : blocks) column->addWidget(buildBlock(block));
    column->addStretch();
    scroll_->setWidget(content);
    // Both backgrounds stay unfilled so the white rounded shape drawn in paintEvent shows through
    // the scroll area.
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layout->addWidget(scroll_, 1);
}

QWidget* GuideDetailPage::buildBlock(const Block& block) {
    switch (block.kind) {
    case Block::Kind::Image: {
        auto* picture = new FittedPicture(block.image);
        picture->setObjectName(QStringLiteral("GuideImage"));
        return picture;
    }
    case Block::Kind::Text: {
        auto* section = new QWidget();
        section->setObjectName(QStringLiteral("GuideTextSection"));
        auto* v = new QVBoxLayout(section);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(scaledH(12));
        QLabel* heading =
            textLabel(block.heading, kHeadingSize, {.color = AppColors::nearBlack, .weight = QFont::Bold}, section);
        heading->setObjectName(QStringLiteral("GuideHeading"));
        heading->setWordWrap(true);
        v->addWidget(heading);
        // The theme's font (it covers the Myanmar script) already sets lines
        // about 1.5 apart.
        QLabel* body =
            textLabel(block.body, kBodySize, {.color = AppColors::grey700, .weight = QFont::Normal}, section);
        body->setObjectName(QStringLiteral("GuideBody"));
        body->setWordWrap(true);
        // Plain text keeps the body from being parsed as rich text, and its \n\n pairs show as
        // blank lines between numbered steps.
        body->setTextFormat(Qt::PlainText);
        v->addWidget(body);
        return section;
    }
    case Block::Kind::Spacer: {
        auto* spacer = new QWidget();
        spacer->setObjectName(QStringLiteral("GuideSpacer"));
        spacer->setFixedHeight(scaledH(block.height));
        return spacer;
    }
    }
    // This is reached only if kind holds a value outside the enum; an empty widget keeps the
    // layout from receiving null.
    return new QWidget();
}

// The height is a quarter of Qt's maximum widget size, effectively unbounded, while 360 sets the
// preferred width.
QSize GuideDetailPage::sizeHint() const { return {360, QWIDGETSIZE_MAX / 4}; }

void GuideDetailPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The top corners are rounded by 20 design units and the bottom stays square.
    fillTopRoundedRect(painter, QRectF(rect()), ResponsiveNum::r(20), Qt::white);
}

QStringList guideTopicTitles() {
    QStringList titles;
    for (const Topic& topic : topics()) titles.append(QString::fromUtf8(topic.title));
    return titles;
}

GuideDetailPage* guideTopicPage(int index) {
    // Out-of-range indexes are clamped: 0 or below shows topic 1, and 9 shows topic 5. Index 2
    // reads list entry 1.
    const Topic& topic = topics().at(std::clamp(index, 1, 5) - 1);
    QList<GuideDetailPage::Block> blocks;
    blocks.append(GuideDetailPage::buildImageSection(QString::fromUtf8(topic.picture)));
    blocks.append(GuideDetailPage::buildSpacer());
    // Topic 3 gets a second spacer below its picture; this check uses the unclamped index.
    if (index == 3) blocks.append(GuideDetailPage::buildSpacer());
    for (int i = 0; i < topic.sections.size(); ++i) {
        // Spacers go only between sections, so a topic with three sections gets two.
        if (i > 0) blocks.append(GuideDetailPage::buildSpacer());
        blocks.append(GuideDetailPage::buildTextSection(QString::fromUtf8(topic.sections[i].first),
                                                        QString::fromUtf8(topic.sections[i].second)));
    }
    // A 40-unit spacer ends the page, leaving room below the last text before the column's
    // stretch.
    blocks.append(GuideDetailPage::buildSpacer(40));
    return new GuideDetailPage(QString::fromUtf8(topic.title), blocks);
}

}  // namespace stocura
