/*
 * Shows a scan's unknown RFIDs in a sheet frame whose body is a three-page stack: a spinner, a
 * message line, and a header above a lazy list of rows. The constructor builds every page, then
 * starts a detached load. fetchUnknownRfids sets loading_, error_ and rfids_, and buildContent
 * picks the page from those fields after each change. Tapping a row's code copies it to the
 * clipboard and shows a toast.
 */
#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStringListModel>

#include "async/attempt.h"
#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/utils/utils.h"
#include "core/widget/lazy_rows_view.h"
#include "core/widget/spinner.h"
#include "features/audit/provider/results/scan_result_providers.h"
#include "features/audit/ui/widgets/results/result_sheet_frame.h"
#include "features/audit/ui/widgets/results/unknown_rfid_row.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kHeaderText{QRgb(0xFF9E9E9E)};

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

    // buildContent selects pages by index (0 spinner, 1 message, 2 list), so this insertion order
    // must stay.
    stack_ = new QStackedWidget();
    auto* spinnerBox = new QWidget(stack_);
    auto* spinnerLayout = new QHBoxLayout(spinnerBox);
    auto* spinner = new Spinner(AppColors::primary, 3.0, spinnerBox);
    spinner->setObjectName(QStringLiteral("SheetSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerBox);
    // sheetMessage creates a QLabel, which is what makes this cast hold. buildContent sets its
    // text and colour later.
    message_ = static_cast<QLabel*>(sheetMessage(QString(), kSheetPlainText, stack_));
    stack_->addWidget(message_);

    auto* listBox = new QWidget(stack_);
    auto* listLayout = new QVBoxLayout(listBox);
    const int side = qRound(16_w);
    listLayout->setContentsMargins(side, 0, side, 0);
    listLayout->setSpacing(qRound(4_h));
    auto* header = new QHBoxLayout();
    // Stretch factors 3 and 1 line the headers up with a row's three-quarter code area and its
    // pill.
    header->addWidget(headerLabel(QStringLiteral("RFID CODE"), Qt::AlignLeft, listBox), 3);
    header->addWidget(headerLabel(QStringLiteral("STATUS"), Qt::AlignRight, listBox), 1);
    listLayout->addLayout(header);
    model_ = new QStringListModel(this);
    list_ = new LazyRowsView(
        model_,
        [this](int row) {
            // Each row reads the model's current string list, so it shows whatever setStringList
            // last stored.
            return new UnknownRfidRow(model_->stringList().at(row),
                                      [this](const QString& rfid) { copyToClipboard(rfid); });
        },
        // The list is replaced as a whole, never shifted: the row is the key.
        [](int row) { return reinterpret_cast<const void*>(static_cast<quintptr>(row) + 1); }, listBox);
    list_->setObjectName(QStringLiteral("UnknownRfidsList"));
    list_->setRowSpacing(0);
    list_->setEstimatedRowHeight(qRound(48_h));
    listLayout->addWidget(list_, 1);
    stack_->addWidget(listBox);
    frame_->setBody(stack_);

    buildContent();
    runDetached(fetchUnknownRfids(), QStringLiteral("unknown RFIDs sheet: load"));
}

QCoro::Task<> UnknownRfidsSheet::fetchUnknownRfids() {
    // After the await, nothing on this object is touched unless shown still holds.
    const StillShown<UnknownRfidsSheet> shown(this);
    loading_ = true;
    // The old error is cleared and the spinner shown before the request, so a stale message is not
    // kept during the load.
    error_.reset();
    buildContent();
    // The sheet's own holder for this opening, alive while the request runs.
    const auto holder = read(filteredScanDetailsProvider);
    // On failure, error_ gets the described exception and rfids_ keeps its earlier value.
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
    // An error takes precedence, showing the message page even if rfids_ holds an earlier list. An
    // empty list with no error shows "No items found" in the plain colour.
    if (error_ || rfids_.isEmpty()) {
        message_->setText(error_ ? QStringLiteral("Error: ") + *error_ : QStringLiteral("No items found"));
        QPalette pal = message_->palette();
        pal.setColor(QPalette::WindowText, error_ ? kSheetErrorText : kSheetPlainText);
        message_->setPalette(pal);
        stack_->setCurrentIndex(1);
        return;
    }
    // Skips resetting the model when the same list is shown again.
    if (model_->stringList() != rfids_) model_->setStringList(rfids_);
    stack_->setCurrentIndex(2);
}

// Checks in the same order as buildContent, so it names the page buildContent selects.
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
