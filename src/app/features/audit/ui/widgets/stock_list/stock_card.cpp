/*
 * Wraps a StockManagementCard for one stock and hands it a divider and a red Remove button as
 * extra widgets. Remove opens a RemoveStockSheet and, only after a true answer, calls deleteOne on
 * the stock list for this stock-taking. A toast then reports success or failure.
 */
#include "features/audit/ui/widgets/stock_list/stock_card.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "core/widget/asset_icon.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/widgets/stock_list/remove_stock_sheet.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"

namespace stocura::stock_list {

StockCard::StockCard(const StockItem& stock, const std::vector<StockHeader>& headers, int stockTakingId,
                     QWidget* parent)
    : QWidget(parent), stock_(stock), stockTakingId_(stockTakingId) {
    // The object name is "stock_" followed by the id, for example "stock_42" for stock 42.
    setObjectName(identityKey());
    // The divider and the Remove button are created without a parent and placed by the management
    // card they are passed to.
    auto* divider = new QFrame();
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(style::kBorder.name()));

    auto* remove = new QPushButton(QStringLiteral("Remove"));
    remove->setObjectName(QStringLiteral("removeStock"));
    remove->setIcon(QIcon(
        assetIcon(QStringLiteral("assets/svgs/trash_bin.svg"), QSize(style::r(18), style::r(18)), style::kRemoveRed)));
    remove->setIconSize(QSize(style::r(18), style::r(18)));
    remove->setFont(style::font(14, QFont::DemiBold));
    remove->setFlat(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setMinimumHeight(style::h(40));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }").arg(style::kRemoveRed.name()));
    connect(remove, &QPushButton::clicked, this,
            [this] { runDetached(removeItem(), QStringLiteral("stock card: remove")); });
    remove_ = remove;

    card_ = new StockManagementCard(stock, headers, {divider, remove}, stockTakingId, {}, false, false, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card_);
}

QString StockCard::identityKey() const { return QStringLiteral("stock_") + QString::number(stock_.id); }

QCoro::Task<> StockCard::removeItem() {
    // The code, id and list are copied into locals before the first await; after it, removeItem
    // reads no members. A stock without a code is quoted as empty.
    const QString name = stock_.coreData.code.value_or(QString());
    const int stockId = stock_.id;
    auto& container = ProviderContainer::current();
    const auto list = container.read(stockListProvider(stockTakingId_));
    // GCC 12 destroys temporaries of a co_await operand twice (a lambda
    // capturing the name would drop one reference too many): build them first.
    const std::function<QWidget*()> builder = [name] { return new RemoveStockSheet(name); };
    ModalSheetOptions options;
    options.isScrollControlled = true;
    RouteResult closed = showPlatformModalBottomSheet(this, builder, options);
    const QVariant answer = co_await closed;
    // Only a bool true goes on: false from the close button and an empty QVariant from a dismissal
    // both stop here.
    if (answer.typeId() != QMetaType::Bool || !answer.toBool()) co_return;
    std::exception_ptr failure;
    try {
        co_await list->deleteOne(stockId);
    } catch (...) {
        failure = std::current_exception();
    }
    // The card may be gone (its row was removed); the toasts are shown anyway.
    if (!failure) {
        Utils::showMyToast(QStringLiteral("Removed successfully."));
        co_return;
    }
    Utils::showMyToast(QStringLiteral("Failed to remove: ") + Utils::extractErrMsg(failure));
}

}  // namespace stocura::stock_list
