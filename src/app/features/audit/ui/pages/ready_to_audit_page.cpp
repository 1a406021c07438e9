#include "features/audit/ui/pages/ready_to_audit_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/asset_picture.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/text_label.h"
#include "features/audit/provider/stock_list/select_item_notifier.h"
#include "features/audit/ui/widgets/tray_widgets.h"
#include "features/device_page/provider/device_connection_notifier.h"

namespace stocura {

namespace {
int px(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

QWidget* ReadyToAuditPage::create() {
    return new ReadyToAuditPage(read(selectItemProvider), read(deviceConnectionProvider));
}

ReadyToAuditPage::ReadyToAuditPage(std::shared_ptr<SelectItemNotifier> holder,
                                   std::shared_ptr<DeviceConnectionNotifier> link, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)), link_(std::move(link)) {
    setObjectName(QStringLiteral("ReadyToAuditPage"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(trayAppBar(QStringLiteral("Ready to Audit"), [this] { close(); }, {}));
    bodySlot_ = new QVBoxLayout();
    bodySlot_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bodySlot_, 1);

    auto* bar = new QHBoxLayout();
    const int pad = px(ResponsiveNum::w(16));
    bar->setContentsMargins(pad, px(ResponsiveNum::h(8)), pad, px(ResponsiveNum::h(16)));
    bar->setSpacing(px(ResponsiveNum::w(12)));
    auto* back = new CustomOutlinedButton(buttonLabel(QStringLiteral("Back"), 16, QFont::DemiBold, Qt::black),
                                          [this] { close(); });
    back->setObjectName(QStringLiteral("BackActionButton"));
    bar->addWidget(back, 1);
    auto* scanContent = new QWidget();
    auto* sh = new QHBoxLayout(scanContent);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(px(ResponsiveNum::w(8)));
    sh->addWidget(buttonLabel(QStringLiteral("Scan"), 16, QFont::DemiBold, Qt::white));
    auto* icon = new QLabel();
    const int side = px(ResponsiveNum::r(22));
    icon->setPixmap(assetPicture(QStringLiteral("assets/svgs/qr_scanner.svg"), QSize(side, side), devicePixelRatioF()));
    sh->addWidget(icon);
    auto* scan = new CustomButton(scanContent, [this] { onScanPressed(); });
    scan->setObjectName(QStringLiteral("ScanButton"));
    bar->addWidget(scan, 1);
    layout->addLayout(bar);

    subscription_ = holder_->listen([this](const SelectItemState&, const SelectItemState&) { render(); });
    render();
}

void ReadyToAuditPage::close() {
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void ReadyToAuditPage::render() {
    const SelectItemState& s = holder_->state();
    if (body_) {
        // Out of the tree at once, deleted on the next turn: the tap that
        // changed the state may still be running inside it.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    body_ = new QWidget();
    auto* v = new QVBoxLayout(body_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const std::shared_ptr<SelectItemNotifier> holder = holder_;
    v->addWidget(trayCategoryChips(SelectItemNotifier::kCategories, s.selectedCategory,
                                   [holder](const QString& c) { holder->changeCategory(c); }));
    v->addWidget(
        trayRow({QStringLiteral("ပစ္စည်း"), QStringLiteral("CODE"), QStringLiteral("QTY")}, std::nullopt, {}, true));
    v->addWidget(horizontalRule(AppColors::grey200));

    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("AuditList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget();
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const SelectableItem& item : s.selectedItemsForAudit()) {
        QWidget* row = trayRow({item.name, QStringLiteral("HC09S"), QStringLiteral("10")}, std::nullopt, {});
        row->setObjectName(QStringLiteral("AuditRow") + item.id);
        rows->addWidget(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    v->addWidget(scroll, 1);

    v->addWidget(horizontalRule(AppColors::grey200));
    auto* footer = new QWidget();
    auto* fh = new QHBoxLayout(footer);
    fh->setContentsMargins(px(ResponsiveNum::w(16)), px(ResponsiveNum::h(12)), px(ResponsiveNum::w(16)),
                           px(ResponsiveNum::h(4)));
    fh->setSpacing(0);
    QLabel* total = textLabel(QString::number(s.totalExpectedStocks()), TextStyle::bodyLarge,
                              {.color = QColor(Qt::black), .weight = QFont::Medium, .wrap = false});
    total->setObjectName(QStringLiteral("TotalExpected"));
    fh->addWidget(total);
    QLabel* unit = textLabel(QStringLiteral(" total expected stocks"), TextStyle::bodyLarge,
                             {.color = AppColors::grey700, .wrap = false});
    unit->setObjectName(QStringLiteral("TotalExpectedUnit"));
    fh->addWidget(unit);
    fh->addStretch();
    v->addWidget(footer);
    bodySlot_->addWidget(body_);
}

void ReadyToAuditPage::onScanPressed() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    if (link_->state().connectionStatus == ConnectionStatus::connected) {
        navigator->pushNamed(QString::fromLatin1(Routes::kAuditScan));
        return;
    }
    QPointer<Navigator> nav(navigator);
    showPlatformDialog(this, QStringLiteral("Device Not Connected"),
                       QStringLiteral("Please connect to an RFID scanner device first before starting the scan."),
                       {{QStringLiteral("OK")}, {QStringLiteral("Connect Device"), [nav] {
                                                     if (!nav) return;
                                                     nav->pop();
                                                     nav->pushNamed(QString::fromLatin1(Routes::kDevice));
                                                 }}});
}

}  // namespace stocura
