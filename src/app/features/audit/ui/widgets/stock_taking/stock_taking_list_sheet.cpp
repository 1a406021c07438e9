/*
 * Shows earlier stock takings in a sheet with a title bar and a stacked body. Through bindState
 * and render, the body switches between a spinner, an error text, an empty text and a lazily built
 * list. render groups the holder's summaries by day in the device zone and hands them to the rows
 * model. The view then calls buildRow for each row it needs, which makes either a day label or an
 * item wired to openFile or the delete flow. Deleting is a detached coroutine:
 * showDeleteConfirmation, then deleteFile, which calls the holder, shows a toast and, when the
 * file was the last or the active one, closes the sheet and moves the root navigator on.
 */
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/service/time_zone_service.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "core/utils/wall_clock.h"
#include "core/widget/asset_icon.h"
#include "core/widget/draggable_sheet.h"
#include "core/widget/plain_text.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/spinner.h"
#include "core/widget/top_rounded_rect.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_item.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_rows_model.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_style.h"
#include "state/bind.h"
#include "time/scheduler.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// How long deleteFile waits, after the active file was deleted and the sheet closed, before it
// pushes the first remaining stock list.
constexpr Millis kReopenDelay{400};

// The device's zone as the application knows it, else the system's.
QTimeZone deviceZone() {
    // An empty cached name or one naming no valid zone both fall back to the system zone, so
    // render always has a usable zone for the day labels.
    const QString name = TimeZoneService::cached();
    const QTimeZone zone(name.toUtf8());
    return !name.isEmpty() && zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

// Builds the wrapped, centred plain-text label used for the error and empty pages; its colour goes
// through the palette's WindowText role.
QLabel* centred(const QString& name, QColor color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style::font(15));
    label->setContentsMargins(style::w(24), 0, style::w(24), 0);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

// A day's label in semi-bold grey; a gap above every day but the first.
QWidget* dayLabelRow(const QString& label, bool first) {
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("daySection"));
    row->setProperty("dayLabel", label);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, first ? 0 : style::h(12), 0, 0);
    auto* text = plainLabel(label, row);
    text->setObjectName(QStringLiteral("dayLabel"));
    text->setFont(style::font(14, QFont::DemiBold));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    layout->addWidget(text);
    return row;
}
}  // namespace

// value_or picks the code only when there is no file name, so a summary with file name
// "March.xlsx" yields "March.xlsx", a blank line, then the question.
QString deleteConfirmationText(const StockTakingSummary& summary) {
    return summary.originalFilename.value_or(summary.code) +
           QStringLiteral("\n\nAre you sure you want to delete this file?");
}

// The holder is read once here and kept for the sheet's life; deleteFile copies it so it survives
// the sheet across awaits.
StockTakingListSheet::StockTakingListSheet(std::optional<int> activeStockTakingId, QWidget* parent)
    : QWidget(parent), activeId_(activeStockTakingId) {
    setObjectName(QStringLiteral("stockTakingListSheet"));
    holder_ = ProviderContainer::current().read(stockTakingListNotifierProvider);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::w(16), style::h(16), style::w(16), 0);
    column->setSpacing(style::h(12));
    auto* top = new QHBoxLayout();
    auto* title = new QLabel(QStringLiteral("Previous stock taking lists"), this);
    title->setObjectName(QStringLiteral("stockTakingListTitle"));
    title->setFont(style::font(18, QFont::Bold));
    title->setWordWrap(true);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("stockTakingListClose"));
    const QSize closeSize(style::r(22), style::r(22));
    close->setIcon(QIcon(assetIcon(QStringLiteral("assets/svgs/Close.svg"), closeSize)));
    close->setIconSize(closeSize);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Close"));
    // Removes this sheet's own route; with no navigator above the sheet the click does nothing.
    connect(close, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    top->addWidget(title, 1);
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);

    body_ = new QStackedWidget(this);
    error_ = centred(QStringLiteral("stockTakingListError"), sheetColors::kErrorRed, body_);
    empty_ = centred(QStringLiteral("stockTakingListEmpty"), style::kDarkText, body_);
    empty_->setText(QStringLiteral("No previous stock taking files."));
    spinner_ = new QWidget(body_);
    spinner_->setObjectName(QStringLiteral("stockTakingListSpinner"));
    auto* spinnerLayout = new QVBoxLayout(spinner_);
    auto* spinner = new Spinner(sheetColors::kActiveBlue, 3.0, spinner_);
    spinner->setFixedSize(style::r(36), style::r(36));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    model_ = new StockTakingRowsModel(this);
    // The row key is the address of the model's entry, which changes whenever setGroups rebuilds
    // the entries.
    list_ = new LazyRowsView(
        model_, [this](int row) { return buildRow(row); }, [this](int row) { return model_->rowKey(row); }, body_);
    list_->setObjectName(QStringLiteral("stockTakingListView"));
    list_->setEstimatedRowHeight(style::h(68));
    list_->setRowSpacing(style::h(8));
    // Room for the scroll bar beside the rows.
    list_->setSideInsets(0, style::w(8));
    list_->setVerticalPadding(0, style::h(16));
    // Left unfilled so the white rounded background drawn in paintEvent shows behind the rows.
    list_->viewport()->setAutoFillBackground(false);
    // The spinner is added first, so QStackedWidget shows it until the first state is rendered.
    body_->addWidget(spinner_);
    body_->addWidget(error_);
    body_->addWidget(empty_);
    body_->addWidget(list_);
    column->addWidget(body_, 1);

    // Bound last, after every body page exists, because render switches between them.
    bindState<StockTakingListNotifier>(this, holder_, [this](const StockTakingListState& s) { render(s); });
}

// White with rounded top corners on any sheet background (the home page
// shows it on a transparent one).
void StockTakingListSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillTopRoundedRect(p, QRectF(rect()), style::r(20), Qt::white);
}

// Day label rows are plain widgets, so the cast drops them and only stock taking items are
// returned.
QList<StockTakingListItem*> StockTakingListSheet::rows() const {
    QList<StockTakingListItem*> out;
    for (QWidget* w : list_->builtRows())
        if (auto* item = qobject_cast<StockTakingListItem*>(w)) out << item;
    return out;
}

StockTakingListItem* StockTakingListSheet::rowFor(int stockTakingId) {
    const int row = model_->rowOf(stockTakingId);
    if (row < 0) return nullptr;
    // The view builds rows only when they are in view, so the row is scrolled to before its widget
    // is asked for.
    list_->scrollToRow(row);
    return qobject_cast<StockTakingListItem*>(list_->rowWidget(row));
}

QStringList StockTakingListSheet::dayLabels() const { return model_->dayLabels(); }

// The checks run in a fixed order: loading shows the spinner, then an error shows its message,
// then an empty list shows the empty text. Only a non-empty value reaches the grouping.
void StockTakingListSheet::render(const StockTakingListState& s) {
    if (s.isLoading()) {
        body_->setCurrentWidget(spinner_);
        return;
    }
    if (s.hasError()) {
        error_->setText(Utils::extractErrMsg(s.error()));
        body_->setCurrentWidget(error_);
        return;
    }
    if (s.value().empty()) {
        body_->setCurrentWidget(empty_);
        return;
    }
    // "now" comes from the wall clock provider, shown in the device zone, so the day labels are
    // worked out from the same clock and zone as the summaries' grouping.
    const auto& clock = *ProviderContainer::current().read(wallClockProvider);
    const QTimeZone zone = deviceZone();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.msSinceEpoch(), zone);
    model_->setGroups(groupSummariesByDay(s.value(), now, zone));
    body_->setCurrentWidget(list_);
}

QWidget* StockTakingListSheet::buildRow(int row) {
    const StockTakingRowsModel::Entry& entry = model_->entry(row);
    // An entry without a summary is a day label row; firstOfList gives it no top gap.
    if (!entry.summary) return dayLabelRow(entry.dayLabel, entry.firstOfList);
    // The summary is copied so the signal handlers own it after setGroups replaces the model's
    // entries.
    const StockTakingSummary summary = *entry.summary;
    auto* item = new StockTakingListItem(summary, activeId_ && *activeId_ == summary.id);
    connect(item, &StockTakingListItem::openRequested, this, [this, summary] { openFile(summary); });
    connect(item, &StockTakingListItem::deleteRequested, this,
            [this, summary] { runDetached(showDeleteConfirmation(summary), QStringLiteral("stock takings: delete")); });
    return item;
}

// The sheet's route is removed on both paths. Picking the active file only shows a toast. Any
// other file pushes its stock list.
void StockTakingListSheet::openFile(const StockTakingSummary& summary) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    navigator->removeRoute(this);
    if (activeId_ && *activeId_ == summary.id) {
        Utils::showMyToast(QStringLiteral("This file is already active"));
        return;
    }
    navigator->pushNamed(QString::fromLatin1(Routes::kStockList),
                         QVariant::fromValue(StockListArgs{summary.id, false}));
}

// Only the Delete action pops with true. Cancel, or any other way of closing the dialog, leaves
// the answer not true, and so does nothing. The delete also stops if the sheet is no longer shown.
QCoro::Task<> StockTakingListSheet::showDeleteConfirmation(StockTakingSummary summary) {
    const StillShown<StockTakingListSheet> shown(this);
    QPointer<StockTakingListSheet> self(this);
    const QList<PlatformDialogAction> actions{
        PlatformDialogAction{QStringLiteral("Cancel")},
        PlatformDialogAction{QStringLiteral("Delete"),
                             [self] {
                                 // Captures a QPointer, so a destroyed sheet makes Navigator::of
                                 // receive null instead of a dangling pointer.
                                 if (Navigator* navigator = Navigator::of(self)) navigator->pop(true);
                             },
                             true},
    };
    RouteResult answer =
        showPlatformDialog(this, QStringLiteral("Delete File"), deleteConfirmationText(summary), actions);
    const QVariant confirmed = co_await answer;
    if (!shown || !confirmed.toBool()) co_return;
    auto remove = deleteFile(summary);
    co_await std::move(remove);
}

// Both facts are taken before the delete, because the holder's list changes once it succeeds. The
// navigator is looked up now, while `this` is surely alive. For example, with a list of one,
// wasLast is true and the app ends on the dashboard.
QCoro::Task<> StockTakingListSheet::deleteFile(StockTakingSummary summary) {
    const StillShown<StockTakingListSheet> shown(this);
    const auto holder = holder_;
    const bool wasLast = holder->listOrEmpty().size() == 1;
    const bool wasActive = activeId_ && *activeId_ == summary.id;
    QPointer<Navigator> navigator = Navigator::of(this);
    Utils::showAppLoading();
    std::exception_ptr failure;
    try {
        auto removal = holder->deleteStockTaking(summary.id, !wasLast);
        co_await std::move(removal);
    } catch (...) {
        failure = std::current_exception();
    }
    Utils::hideAppLoading();
    if (failure) {
        // The toast shows only while the sheet is shown; otherwise the failure ends silently.
        if (shown) Utils::showMyToast(QStringLiteral("Failed to delete: ") + Utils::extractErrMsg(failure));
        co_return;
    }
    if (!shown) co_return;
    Utils::showMyToast(QStringLiteral("File deleted successfully"));
    // Deleting a file that is neither the last nor the active one leaves the sheet open on the
    // updated list.
    if (!wasLast && !wasActive) co_return;
    if (navigator && navigator->canPop()) navigator->removeRoute(this);
    // Passing null yields the root navigator, which outlives this sheet's route and is used for
    // the navigation below.
    QPointer<Navigator> root = Navigator::of(nullptr);
    if (wasLast) {
        // After the sheet's frame: the whole stack to the dashboard.
        QTimer::singleShot(0, root.data(), [root] {
            if (root) root->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kDashboard), noRoute());
        });
        co_return;
    }
    // After the delay the holder's list is read again. If it emptied meanwhile, or the root
    // navigator is gone, nothing is pushed.
    auto& scheduler = *ProviderContainer::current().read(schedulerProvider);
    co_await scheduler.sleep(kReopenDelay);
    const auto& list = holder->listOrEmpty();
    if (list.empty() || !root) co_return;
    root->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kStockList), noRoute(),
                                  QVariant::fromValue(StockListArgs{list.front().id, false}));
}

// The builder makes a new sheet, inside a DraggableSheet, each time it is called, capturing only
// the active id.
void showStockTakingListSheet(QWidget* context, std::optional<int> activeStockTakingId) {
    const std::function<QWidget*()> builder = [activeStockTakingId] {
        return new DraggableSheet(new StockTakingListSheet(activeStockTakingId),
                                  DraggableSheet::Options{0.95, 0.25, 0.95});
    };
    ModalSheetOptions options;
    options.isScrollControlled = true;
    showPlatformModalBottomSheet(context, builder, options);
}

}  // namespace stocura::stock_taking
