/*
 * Builds the home tab's first-run view: a greeting with the user's name, a "Setup guide" link, an
 * ImportCard, an "Open File" button and an optional status tile. The ImportCard holds the scanning
 * picture, a prompt, an "Import file" button and a "Download Template" link. Each action from
 * WelcomeViewActions goes straight to its TapArea or CustomButton. ImportCard paints its grey
 * header to the picture's height plus padding above and below. The layout in buildWelcomeView
 * spaces the picture by the same kPictureSide and kHeaderPad, so the two must change together.
 */
#include "features/home/ui/widgets/welcome_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_picture.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {

// The picture's side and the space above and below it, in design units.
constexpr double kPictureSide = 140;
// Used twice: as the card's top margin above the picture, and as the header's grey band below the
// picture.
constexpr double kHeaderPad = 12;

// White card with a light grey border; its header area is light grey.
class ImportCard : public QWidget {
public:
    // Holds no state; all it paints comes from its size and the shared constants.
    ImportCard() = default;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = ResponsiveNum::r(12);
        // The border is at least 1 pixel, and the box is inset by half of it so the centred stroke
        // is not clipped at the widget's edge.
        const double border = std::max(1.0, ResponsiveNum::w(1));
        const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        QPainterPath outline;
        outline.addRoundedRect(box, radius, radius);
        painter.fillPath(outline, Qt::white);
        painter.save();
        // Clipping to the outline gives the grey header the card's rounded top corners.
        painter.setClipPath(outline);
        // Measured at each paint: the card keeps the scale of the window's size.
        const int header = scaledW(kPictureSide) + 2 * scaledH(kHeaderPad);
        // For example, if scaledW(140) is 140 and scaledH(12) is 12, the grey band is 164 px tall
        // from the top of the box.
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), header), AppColors::grey100);
        painter.restore();
        painter.setPen(QPen(AppColors::grey300, border));
        // The border is stroked last, so it lies over the header fill.
        painter.drawPath(outline);
    }
};

// An icon followed by a label, with the gap given in design units and scaled by width.
QWidget* iconTextRow(const QPixmap& icon, double gap, QLabel* label) {
    auto* row = new QWidget();
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(scaledW(gap));
    auto* iconLabel = new QLabel();
    iconLabel->setPixmap(icon);
    h->addWidget(iconLabel);
    h->addWidget(label);
    return row;
}

}  // namespace

QWidget* buildWelcomeView(const QString& greetingName, QWidget* statusTile, const WelcomeViewActions& actions) {
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("HomeWelcomeView"));
    // The pixel ratio is read once from the new view and reused for every picture below.
    const qreal dpr = view->devicePixelRatioF();
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addSpacing(scaledH(16));
    // The name is appended as given; an empty name leaves the greeting ending in ", ".
    QLabel* greeting = textLabel(QStringLiteral("Welcome to Stocura, ") + greetingName, TextStyle::headlineSmall,
                                 {.color = QColor(Qt::black), .weight = QFont::Bold, .wrap = false});
    greeting->setObjectName(QStringLiteral("WelcomeGreeting"));
    greeting->setWordWrap(true);
    column->addWidget(greeting);

    column->addSpacing(scaledH(8));
    const int arrow = scaledR(14);
    QLabel* guideText =
        textLabel(QStringLiteral("Setup guide"), TextStyle::bodyLarge, {.color = AppColors::grey, .wrap = false});
    auto* guideRow = new QWidget();
    auto* gh = new QHBoxLayout(guideRow);
    gh->setContentsMargins(0, 0, 0, 0);
    gh->setSpacing(scaledW(4));
    gh->addWidget(guideText);
    auto* arrowLabel = new QLabel();
    arrowLabel->setPixmap(forwardArrowIcon(QSize(arrow, arrow), AppColors::grey, dpr));
    gh->addWidget(arrowLabel);
    auto* guide = new TapArea(guideRow, actions.openSetupGuide);
    guide->setObjectName(QStringLiteral("SetupGuideLink"));
    // Left-aligned, so the tap area is only as wide as the text and arrow.
    column->addWidget(guide, 0, Qt::AlignLeft);

    column->addSpacing(scaledH(24));
    const int picture = scaledW(kPictureSide);
    const int headerPad = scaledH(kHeaderPad);
    auto* card = new ImportCard();
    card->setObjectName(QStringLiteral("ImportCard"));
    auto* cardColumn = new QVBoxLayout(card);
    // The top margin of headerPad matches the space ImportCard paints above the picture.
    cardColumn->setContentsMargins(0, headerPad, 0, scaledW(16));
    cardColumn->setSpacing(0);
    auto* scanning = new QLabel();
    scanning->setObjectName(QStringLiteral("ScanningPicture"));
    scanning->setPixmap(assetPicture(QStringLiteral("assets/images/scanning_icon.png"), QSize(picture, picture), dpr));
    // A fixed size keeps the picture exactly as tall as the header height ImportCard assumes.
    scanning->setFixedSize(picture, picture);
    cardColumn->addWidget(scanning, 0, Qt::AlignHCenter);
    // The header ends headerPad below the picture, and the prompt starts 16 h below that, on
    // white.
    cardColumn->addSpacing(headerPad + scaledH(16));
    QLabel* prompt = textLabel(QStringLiteral("Please import file to begin stock audit"), TextStyle::bodyLarge,
                               {.color = QColor(Qt::black), .weight = QFont::DemiBold});
    prompt->setObjectName(QStringLiteral("ImportPrompt"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    // The prompt is inset 16 w on each side, matching the button padding below.
    prompt->setContentsMargins(scaledW(16), 0, scaledW(16), 0);
    cardColumn->addWidget(prompt);

    auto* inner = new QVBoxLayout();
    const int pad = scaledW(16);
    inner->setContentsMargins(pad, pad, pad, 0);
    inner->setSpacing(0);
    const int addSide = scaledSp(24);
    auto* importContent = iconTextRow(addIcon(QSize(addSide, addSide), Qt::white, dpr), 8,
                                      buttonLabel(QStringLiteral("Import file"), 16, QFont::DemiBold, Qt::white));
    auto* importButton = new CustomButton(importContent, actions.importFile,
                                          CustomButton::Options{.height = 40, .backgroundColor = AppColors::primary});
    importButton->setObjectName(QStringLiteral("ImportFileButton"));
    inner->addWidget(importButton);
    inner->addSpacing(scaledH(12));
    QLabel* downloadText = textLabel(QStringLiteral("Download Template"), TextStyle::bodyMedium,
                                     {.color = AppColors::primary, .weight = QFont::Medium, .wrap = false});
    // The underline is added on top of the font textLabel set, keeping its size and weight.
    QFont underlined = downloadText->font();
    underlined.setUnderline(true);
    downloadText->setFont(underlined);
    // A bare text link rather than a button, centred under "Import file".
    auto* download = new TapArea(downloadText, actions.downloadTemplate);
    download->setObjectName(QStringLiteral("DownloadTemplateButton"));
    inner->addWidget(download, 0, Qt::AlignHCenter);
    cardColumn->addLayout(inner);
    column->addWidget(card);

    column->addSpacing(scaledH(8));
    const int folder = scaledW(24);
    auto* openContent =
        iconTextRow(assetPicture(QStringLiteral("assets/images/folder 2.png"), QSize(folder, folder), dpr), 4,
                    buttonLabel(QStringLiteral("Open File"), 16, QFont::DemiBold, Qt::black));
    auto* openButton =
        new CustomButton(openContent, actions.openFile,
                         CustomButton::Options{.height = 40, .backgroundColor = AppColors::grey200, .elevation = 0});
    openButton->setObjectName(QStringLiteral("OpenFileButton"));
    column->addWidget(openButton);

    column->addSpacing(scaledH(16));
    // With no status tile, the view ends at the 16 h gap.
    if (statusTile) column->addWidget(statusTile);
    return view;
}

}  // namespace stocura
