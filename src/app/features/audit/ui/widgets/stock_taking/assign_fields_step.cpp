/*
 * Builds the "assign fields" step. It stacks a cropped cover picture, a heading over two mandatory
 * column dropdowns and a heading over four optional ones, inside a scroll area whose width is
 * capped. The assign notifier drives the dropdowns through render on every state change. A user's
 * choice goes back through choose, which updates the mapping and re-clamps the preview notifier.
 * setUp runs on the next turn of the event loop, after the binding exists, so its state changes
 * reach render.
 */
#include "features/audit/ui/widgets/stock_taking/assign_fields_step.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/service/asset_bundle.h"
#include "core/widget/max_width_box.h"
#include "core/widget/plain_text.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/provider/stock_taking/wizard_rules.h"
#include "features/audit/ui/widgets/stock_taking/dropdown_field.h"
#include "features/audit/ui/widgets/stock_taking/wizard_style.h"
#include "state/bind.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// The picture's height is 32% of its width, bounded by 160 and 260 before style scaling. For
// example, a width of 600 gives 192, and a width of 1000 would give 320 and is capped.
constexpr double kPictureShare = 0.32;
constexpr double kPictureMin = 160;
constexpr double kPictureMax = 260;

// The step's picture across the full width, cropped to fill its box.
class CoverPicture : public QWidget {
public:
    explicit CoverPicture(const QString& key, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("assignPicture"));
        // A failed load leaves picture_ null. paintEvent then draws nothing, and construction does
        // not throw.
        try {
            picture_.loadFromData(ProviderContainer::current().read(assetBundleProvider)->load(key));
        } catch (const std::exception&) {
        }
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return qBound(style::h(kPictureMin), qRound(width * kPictureShare), style::h(kPictureMax));
    }
    QSize sizeHint() const override { return {style::w(320), heightForWidth(style::w(320))}; }

protected:
    // The vertical policy is Fixed, so the height is reset from the width on every resize.
    void resizeEvent(QResizeEvent*) override { setFixedHeight(heightForWidth(width())); }
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), style::r(12), style::r(12));
        p.setClipPath(clip);
        // KeepAspectRatioByExpanding covers the whole box, and centring crops the overflow evenly.
        // A 400x300 image in a 600x192 box scales to 600x450 and is drawn from y = (192 - 450) / 2
        // = -129.
        const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        p.drawImage(target, picture_);
    }

private:
    QImage picture_;
};

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = plainLabel(text, parent);
    label->setFont(wizardStyle::font(16, QFont::Bold));
    return label;
}

// The label and icon are string literals held as raw pointers. addFields turns them into QStrings
// when it builds each field.
struct FieldSpec {
    QString key;
    const char* label;
    const char* icon;
};
}  // namespace

AssignFieldsStep::AssignFieldsStep(StockTakingData data, QWidget* parent) : QWidget(parent), data_(std::move(data)) {
    setObjectName(QStringLiteral("assignFieldsStep"));
    auto& c = ProviderContainer::current();
    assign_ = c.read(assignFieldsProvider);
    preview_ = c.read(previewStockProvider);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("assignFieldsContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(style::w(16), style::h(16), style::w(16), style::h(24));
    column->setSpacing(style::h(14));
    column->addWidget(new CoverPicture(QStringLiteral("assets/images/assign_image.png"), content));

    const std::vector<FieldSpec> mandatory{
        {MappingKeys::kRfid, "RFID code or EPC code", "assets/svgs/qr_code.svg"},
        {MappingKeys::kStockCode, "Stock code or Bar code", "assets/svgs/barcode.svg"},
    };
    const std::vector<FieldSpec> optional{
        {MappingKeys::kImage, "Image (Optional)", "assets/svgs/image_outline.svg"},
        {MappingKeys::kLocation, "Location / Box (Optional)", "assets/svgs/location.svg"},
        {MappingKeys::kSoldoutStatus, "Sold-out? (Optional)", "assets/svgs/sold_out.svg"},
        {MappingKeys::kGroup, "Group by Type (Optional)", "assets/svgs/category.svg"},
    };
    const auto addFields = [&](const std::vector<FieldSpec>& specs) {
        for (const FieldSpec& spec : specs) {
            // The key is copied so the choice callback owns it after the local spec vectors are
            // gone.
            const QString key = spec.key;
            auto* field = new DropdownField(
                QString::fromUtf8(spec.label), QString::fromLatin1(spec.icon),
                [this, key](std::optional<QString> column) { choose(key, column); }, content);
            field->setObjectName(QStringLiteral("field_") + key);
            field->comboBox()->setObjectName(QStringLiteral("dropdown_") + key);
            // fields_ is keyed by mapping key. render walks it, and field() uses at(), which
            // throws for a key that was never added.
            fields_[key] = field;
            column->addWidget(field);
        }
    };
    column->addWidget(heading(QStringLiteral("Mandatory fields"), content));
    addFields(mandatory);
    column->addSpacing(style::h(6));
    column->addWidget(heading(QStringLiteral("More detail"), content));
    addFields(optional);
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("assignFieldsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(new MaxWidthBox(content, wizardStyle::kStepWidths));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // From here on, render runs for each new AssignFieldsState of assign_.
    bindState<AssignFieldsNotifier>(this, assign_, [this](const AssignFieldsState& s) { render(s); });
    // No state changes while the step is being built and drawn.
    QTimer::singleShot(0, this, [this] { setUp(); });
}

// The order matters. The columns are initialised first, so the preview can read the group column
// from that state. Only then are the attributes clamped to the columns allowed for it.
void AssignFieldsStep::setUp() {
    assign_->initializeColumns(data_.headers);
    preview_->initFromHeadersAndSamples(assign_->state().column(MappingKeys::kGroup), data_.headers, data_.sampleRows);
    preview_->clampAttributesTo(wizard::setupAllowedColumns(data_.headers, assign_->state()));
}

void AssignFieldsStep::render(const AssignFieldsState& state) {
    // Each field gets the columns still available for its key and its current choice. setChoices
    // rebuilds the entries only when the offered list differs.
    for (const auto& [key, field] : fields_) field->setChoices(assign_->getAvailableColumnsFor(key), state.column(key));
}

void AssignFieldsStep::choose(const QString& key, const std::optional<QString>& column) {
    assign_->updateMapping(key, column);
    // Only a group change re-initialises the preview, from the state's CSV columns and the sample
    // rows.
    if (key == MappingKeys::kGroup)
        preview_->initFromHeadersAndSamples(assign_->state().column(MappingKeys::kGroup), assign_->state().csvColumns,
                                            data_.sampleRows);
    // Every choice re-clamps the preview's attributes, whatever the key.
    preview_->clampAttributesTo(wizard::reclampAllowedColumns(assign_->state()));
}

}  // namespace stocura::stock_taking
