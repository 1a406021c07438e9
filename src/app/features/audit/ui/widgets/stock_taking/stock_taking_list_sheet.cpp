#include "features/audit/ui/widgets/stock_taking/stock_taking_list_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QTimeZone>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "core/utils/wall_clock.h"
#include "core/widget/asset_icon.h"
#include "core/widget/draggable_sheet.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/spinner.h"
#include "core/widget/top_rounded_rect.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_item.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_style.h"
#include "state/bind.h"
#include "time/scheduler.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
constexpr Millis kReopenDelay{400};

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

// One day: its label in semi-bold grey, its rows, a gap.
class StockTakingDaySection : public QWidget {
public:
    StockTakingDaySection(const DayGroup& group, std::optional<int> activeId, QWidget* parent = nullptr)
        : QWidget(parent) {
        setObjectName(QStringLiteral("daySection"));
        setProperty("dayLabel", group.label);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, style::h(16));
        column->setSpacing(style::h(8));
        auto* label = new QLabel(group.label, this);
        label->setObjectName(QStringLiteral("dayLabel"));
        label->setFont(style::font(14, QFont::DemiBold));
        QPalette grey = label->palette();
        grey.setColor(QPalette::WindowText, style::kGreyText);
        label->setPalette(grey);
        column->addWidget(label);
        for (const StockTakingSummary& s : group.summaries)
            column->addWidget(new StockTakingListItem(s, activeId && *activeId == s.id, this));
    }
};
}  // namespace

QString deleteConfirmationText(const StockTakingSummary& summary) {
    return summary.originalFilename.value_or(summary.code) + QStringLiteral("\n\nAre you sure you want to delete this file?");
}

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
    list_ = new QScrollArea(body_);
    list_->setObjectName(QStringLiteral("stockTakingListScroll"));
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->viewport()->setAutoFillBackground(false);
    body_->addWidget(spinner_);
    body_->addWidget(error_);
    body_->addWidget(empty_);
    body_->addWidget(list_);
    column->addWidget(body_, 1);

    bindState<StockTakingListNotifier>(this, holder_, [this](const StockTakingListState& s) { render(s); });
}

// White with rounded top corners on any sheet background (the home page
// shows it on a transparent one).
void StockTakingListSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillTopRoundedRect(p, QRectF(rect()), style::r(20), Qt::white);
}

QList<StockTakingListItem*> StockTakingListSheet::rows() const {
    return list_->widget() ? list_->widget()->findChildren<StockTakingListItem*>() : QList<StockTakingListItem*>{};
}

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
    const auto& clock = *ProviderContainer::current().read(wallClockProvider);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.msSinceEpoch(), QTimeZone::systemTimeZone());
    QWidget* sections = buildSections(groupSummariesByDay(s.value(), now, QTimeZone::systemTimeZone()));
    delete list_->takeWidget();
    list_->setWidget(sections);
    body_->setCurrentWidget(list_);
}

QWidget* StockTakingListSheet::buildSections(const std::vector<DayGroup>& groups) {
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("stockTakingSections"));
    auto* column = new QVBoxLayout(content);
    // Room for the scroll bar beside the rows.
    column->setContentsMargins(0, 0, style::w(8), style::h(16));
    column->setSpacing(0);
    for (const DayGroup& group : groups) {
        auto* section = new StockTakingDaySection(group, activeId_, content);
        column->addWidget(section);
        for (StockTakingListItem* row : section->findChildren<StockTakingListItem*>()) {
            const StockTakingSummary summary = row->summary();
            connect(row, &StockTakingListItem::openRequested, this, [this, summary] { openFile(summary); });
            connect(row, &StockTakingListItem::deleteRequested, this, [this, summary] {
                runDetached(showDeleteConfirmation(summary), QStringLiteral("stock takings: delete"));
            });
        }
    }
    column->addStretch(1);
    return content;
}

void StockTakingListSheet::openFile(const StockTakingSummary& summary) {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    navigator->removeRoute(this);
    if (activeId_ && *activeId_ == summary.id) {
        Utils::showMyToast(QStringLiteral("This file is already active"));
        return;
    }
    navigator->pushNamed(QString::fromLatin1(Routes::kStockList), QVariant::fromValue(StockListArgs{summary.id, false}));
}

QCoro::Task<> StockTakingListSheet::showDeleteConfirmation(StockTakingSummary summary) {
    const StillShown<StockTakingListSheet> shown(this);
    QPointer<StockTakingListSheet> self(this);
    const QList<PlatformDialogAction> actions{
        PlatformDialogAction{QStringLiteral("Cancel")},
        PlatformDialogAction{QStringLiteral("Delete"),
                             [self] {
                                 if (Navigator* navigator = Navigator::of(self)) navigator->pop(true);
                             },
                             true},
    };
    RouteResult answer = showPlatformDialog(this, QStringLiteral("Delete File"), deleteConfirmationText(summary), actions);
    const QVariant confirmed = co_await answer;
    if (!shown || !confirmed.toBool()) co_return;
    auto remove = deleteFile(summary);
    co_await std::move(remove);
}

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
        if (shown) Utils::showMyToast(QStringLiteral("Failed to delete: ") + Utils::extractErrMsg(failure));
        co_return;
    }
    if (!shown) co_return;
    Utils::showMyToast(QStringLiteral("File deleted successfully"));
    if (!wasLast && !wasActive) co_return;
    if (navigator && navigator->canPop()) navigator->removeRoute(this);
    QPointer<Navigator> root = Navigator::of(nullptr);
    if (wasLast) {
        // After the sheet's frame: the whole stack to the dashboard.
        QTimer::singleShot(0, root.data(), [root] {
            if (root) root->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kDashboard), noRoute());
        });
        co_return;
    }
    auto& scheduler = *ProviderContainer::current().read(schedulerProvider);
    co_await scheduler.sleep(kReopenDelay);
    const auto& list = holder->listOrEmpty();
    if (list.empty() || !root) co_return;
    root->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kStockList), noRoute(),
                                  QVariant::fromValue(StockListArgs{list.front().id, false}));
}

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
