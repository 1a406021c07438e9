#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include "async/attempt.h"
#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/utils/utils.h"
#include "core/widget/spinner.h"
#include "features/audit/provider/results/scan_result_providers.h"
#include "features/audit/ui/widgets/results/result_sheet_frame.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kErrorText{QRgb(0xFFF44336)};
const QColor kPlainText{QRgb(0xFF616161)};
const QColor kRfidText{QRgb(0xFF666666)};
const QColor kHeaderText{QRgb(0xFF9E9E9E)};
const QColor kPillText{QRgb(0xFF616161)};
const QColor kPillBackground{QRgb(0xFFEEEEEE)};
const QColor kRowBorder{QRgb(0xFFEEEEEE)};

// One row: the code in three parts of the width, the "Unknown" pill
// right-aligned in the last part, a thin border below.
class RfidRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), qRound(48_h)};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        const int codeWidth = r.width() * 3 / 4;
        QFont codeFont = option.font;
        codeFont.setPixelSize(qRound(14_sp));
        p->setFont(codeFont);
        p->setPen(kRfidText);
        const QRect codeBox(r.left(), r.top(), codeWidth - qRound(8_w), r.height());
        p->drawText(codeBox, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(codeFont).elidedText(index.data().toString(), Qt::ElideMiddle, codeBox.width()));
        QFont pillFont = option.font;
        pillFont.setPixelSize(qRound(12_sp));
        const QString pill = QStringLiteral("Unknown");
        const QFontMetrics fm(pillFont);
        const int pw = fm.horizontalAdvance(pill) + qRound(2 * 10_w);
        const int ph = fm.height() + qRound(2 * 4_h);
        const QRectF pillBox(r.right() - pw, r.center().y() - ph / 2.0, pw, ph);
        p->setPen(Qt::NoPen);
        p->setBrush(kPillBackground);
        p->drawRoundedRect(pillBox, ph / 2.0, ph / 2.0);
        p->setFont(pillFont);
        p->setPen(kPillText);
        p->drawText(pillBox, Qt::AlignCenter, pill);
        p->setPen(QPen(kRowBorder, 1));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }
};

// Taps on the code part of a row copy the code; the pill does not react.
class CopyOnTap : public QObject {
public:
    CopyOnTap(QListView* view, UnknownRfidsSheet* sheet) : QObject(view), view_(view), sheet_(sheet) {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const QModelIndex index = view_->indexAt(pos);
        if (mouse->button() != Qt::LeftButton || !index.isValid()) return false;
        const QRect row = view_->visualRect(index);
        if (pos.x() - row.left() >= row.width() * 3 / 4) return false;
        sheet_->copyToClipboard(index.data().toString());
        return true;
    }

private:
    QListView* view_;
    UnknownRfidsSheet* sheet_;
};

QLabel* headerLabel(const QString& text, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(qRound(12_sp));
    font.setWeight(QFont::Medium);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kHeaderText);
    label->setPalette(pal);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}
}  // namespace

UnknownRfidsSheet::UnknownRfidsSheet(const QString& title, std::int64_t scanId, QWidget* parent)
    : QWidget(parent), scanId_(scanId) {
    setObjectName(QStringLiteral("UnknownRfidsSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new ResultSheetFrame(title, this);
    layout->addWidget(frame_);

    stack_ = new QStackedWidget();
    auto* spinnerBox = new QWidget(stack_);
    auto* spinnerLayout = new QHBoxLayout(spinnerBox);
    auto* spinner = new Spinner(AppColors::primary, 3.0, spinnerBox);
    spinner->setObjectName(QStringLiteral("SheetSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerBox);
    message_ = static_cast<QLabel*>(sheetMessage(QString(), kPlainText, stack_));
    stack_->addWidget(message_);

    auto* listBox = new QWidget(stack_);
    auto* listLayout = new QVBoxLayout(listBox);
    const int side = qRound(16_w);
    listLayout->setContentsMargins(side, 0, side, 0);
    listLayout->setSpacing(qRound(4_h));
    auto* header = new QHBoxLayout();
    header->addWidget(headerLabel(QStringLiteral("RFID CODE"), Qt::AlignLeft, listBox), 3);
    header->addWidget(headerLabel(QStringLiteral("STATUS"), Qt::AlignRight, listBox), 1);
    listLayout->addLayout(header);
    model_ = new QStringListModel(this);
    list_ = new QListView(listBox);
    list_->setObjectName(QStringLiteral("UnknownRfidsList"));
    list_->setModel(model_);
    list_->setItemDelegate(new RfidRowDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new CopyOnTap(list_, this);
    listLayout->addWidget(list_, 1);
    stack_->addWidget(listBox);
    frame_->setBody(stack_);

    buildContent();
    runDetached(fetchUnknownRfids(), QStringLiteral("unknown RFIDs sheet: load"));
}

QCoro::Task<> UnknownRfidsSheet::fetchUnknownRfids() {
    const StillShown<UnknownRfidsSheet> shown(this);
    loading_ = true;
    error_.reset();
    buildContent();
    // The sheet's own holder for this opening, alive while the request runs.
    const auto holder = read(filteredScanDetailsProvider);
    auto [rfids, failure] = co_await attempt(holder->fetchUnknownRfids(scanId_));
    if (!shown) co_return;
    if (failure)
        error_ = describeException(failure);
    else
        rfids_ = *rfids;
    loading_ = false;
    buildContent();
}

void UnknownRfidsSheet::buildContent() {
    if (loading_) {
        stack_->setCurrentIndex(0);
        return;
    }
    if (error_ || rfids_.isEmpty()) {
        message_->setText(error_ ? QStringLiteral("Error: ") + *error_ : QStringLiteral("No items found"));
        QPalette pal = message_->palette();
        pal.setColor(QPalette::WindowText, error_ ? kErrorText : kPlainText);
        message_->setPalette(pal);
        stack_->setCurrentIndex(1);
        return;
    }
    if (model_->stringList() != rfids_) model_->setStringList(rfids_);
    stack_->setCurrentIndex(2);
}

QString UnknownRfidsSheet::contentKind() const {
    if (loading_) return QStringLiteral("spinner");
    if (error_) return QStringLiteral("error");
    if (rfids_.isEmpty()) return QStringLiteral("empty");
    return QStringLiteral("list");
}

void UnknownRfidsSheet::copyToClipboard(const QString& rfid) {
    QGuiApplication::clipboard()->setText(rfid);
    Utils::showMyToast(QStringLiteral("RFID copied: ") + rfid);
}

}  // namespace stocura::results
