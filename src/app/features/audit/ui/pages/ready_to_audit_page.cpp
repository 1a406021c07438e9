/*
 * Shows the trays ticked for audit, with the total expected stock count, plus Back and Scan
 * actions. The constructor builds a fixed frame with an app bar and an action bar. It then
 * subscribes to the selection holder so that every state change rebuilds the body through render.
 * Scan goes to the audit scan route when the scanner is connected, and otherwise opens a dialog
 * that offers the device page.
 */
#include "features/audit/ui/pages/ready_to_audit_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/widget/asset_picture.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/text_label.h"
#include "features/audit/provider/stock_list/select_item_notifier.h"
#include "features/audit/ui/widgets/tray_widgets.h"
#include "features/device_page/provider/device_connection_notifier.h"

namespace stocura {

QWidget* ReadyToAuditPage::create() {
    // Both holders come from their providers, so the page shares the app-wide selection and
    // connection state.
    return new ReadyToAuditPage(read(selectItemProvider), read(deviceConnectionProvider));
}

ReadyToAuditPage::ReadyToAuditPage(std::shared_ptr<SelectItemNotifier> holder,
                                   std::shared_ptr<DeviceConnectionNotifier> link, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)), link_(std::move(link)) {
    setObjectName(QStringLiteral("ReadyToAuditPage"));
    const TrayPageFrame frame =
        buildTrayPageFrame(this, trayAppBar(QStringLiteral("Ready to Audit"), [this] { close(); }, {}));
    bodySlot_ = frame.bodySlot;
    QHBoxLayout* bar = frame.actions;
    auto* back = new CustomOutlinedButton(buttonLabel(QStringLiteral("Back"), 16, QFont::DemiBold, Qt::black),
                                          [this] { close(); });
    back->setObjectName(QStringLiteral("BackActionButton"));
    // Back and Scan get equal stretch, so they share the bar's width.
    bar->addWidget(back, 1);
    auto* scanContent = new QWidget();
    auto* sh = new QHBoxLayout(scanContent);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(scaledW(8));
    sh->addWidget(buttonLabel(QStringLiteral("Scan"), 16, QFont::DemiBold, Qt::white));
    auto* icon = new QLabel();
    const int side = scaledR(22);
    // The icon is rendered at the screen's device pixel ratio so it stays sharp.
    icon->setPixmap(assetPicture(QStringLiteral("assets/svgs/qr_scanner.svg"), QSize(side, side), devicePixelRatioF()));
    sh->addWidget(icon);
    auto* scan = new CustomButton(scanContent, [this] { onScanPressed(); });
    scan->setObjectName(QStringLiteral("ScanButton"));
    bar->addWidget(scan, 1);

    // Every state change rebuilds the whole body; the subscription is held as a member for the
    // page's lifetime.
    subscription_ = holder_->listen([this](const SelectItemState&, const SelectItemState&) { render(); });
    render();
}

void ReadyToAuditPage::close() {
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void ReadyToAuditPage::render() {
    const SelectItemState& s = holder_->state();
    // The body is replaced on each render rather than updated in place.
    QVBoxLayout* v = replaceTrayBody(bodySlot_, body_);
    // The category callback holds its own shared_ptr copy of the holder.
    const std::shared_ptr<SelectItemNotifier> holder = holder_;
    QVBoxLayout* rows = addTrayList(
        v, SelectItemNotifier::kCategories, s.selectedCategory,
        [holder](const QString& c) { holder->changeCategory(c); },
        {QStringLiteral("ပစ္စည်း"), QStringLiteral("CODE"), QStringLiteral("QTY")}, QStringLiteral("AuditList"));
    for (const SelectableItem& item : s.selectedItemsForAudit()) {
        // Each row shows the item's name with fixed code and quantity texts, and its object name
        // carries the item id.
        QWidget* row = trayRow({item.name, QStringLiteral("HC09S"), QStringLiteral("10")}, std::nullopt, {});
        row->setObjectName(QStringLiteral("AuditRow") + item.id);
        rows->addWidget(row);
    }
    // The stretch keeps the rows at the top of the list.
    rows->addStretch();

    v->addWidget(horizontalRule(AppColors::grey200));
    auto* footer = new QWidget();
    auto* fh = new QHBoxLayout(footer);
    fh->setContentsMargins(scaledW(16), scaledH(12), scaledW(16), scaledH(4));
    fh->setSpacing(0);
    // The footer shows the count from totalExpectedStocks, followed by its unit label.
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
}

void ReadyToAuditPage::onScanPressed() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    // Scanning is allowed only when the status is exactly connected.
    if (link_->state().connectionStatus == ConnectionStatus::connected) {
        navigator->pushNamed(QString::fromLatin1(Routes::kAuditScan));
        return;
    }
    // The QPointer lets the dialog button detect a navigator deleted before it is pressed.
    QPointer<Navigator> nav(navigator);
    showPlatformDialog(this, QStringLiteral("Device Not Connected"),
                       QStringLiteral("Please connect to an RFID scanner device first before starting the scan."),
                       {{QStringLiteral("OK")}, {QStringLiteral("Connect Device"), [nav] {
                                                     // Pops the top route and then opens the device page;
                                                     // nothing happens if the navigator is gone.
                                                     if (!nav) return;
                                                     nav->pop();
                                                     nav->pushNamed(QString::fromLatin1(Routes::kDevice));
                                                 }}});
}

}  // namespace stocura
