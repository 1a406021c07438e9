#include "features/audit/ui/pages/select_item_page.h"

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
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/audit/provider/stock_list/select_item_notifier.h"
#include "features/audit/ui/widgets/tray_widgets.h"

namespace stocura {

namespace {
int px(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

QWidget* SelectItemPage::create() { return new SelectItemPage(read(selectItemProvider)); }

SelectItemPage::SelectItemPage(std::shared_ptr<SelectItemNotifier> holder, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)) {
    setObjectName(QStringLiteral("SelectItemPage"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(trayAppBar(QStringLiteral("Select Tray"), {}, [this] { close(); }));
    bodySlot_ = new QVBoxLayout();
    bodySlot_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bodySlot_, 1);

    auto* bar = new QHBoxLayout();
    const int pad = px(ResponsiveNum::w(16));
    bar->setContentsMargins(pad, px(ResponsiveNum::h(8)), pad, px(ResponsiveNum::h(16)));
    bar->setSpacing(px(ResponsiveNum::w(12)));
    auto* cancel = new CustomOutlinedButton(buttonLabel(QStringLiteral("Cancel"), 16, QFont::DemiBold, Qt::black),
                                            [this] { close(); });
    cancel->setObjectName(QStringLiteral("CancelButton"));
    bar->addWidget(cancel, 1);
    continue_ = new CustomButton(buttonLabel(QStringLiteral("Continue"), 16, QFont::DemiBold, Qt::white), {});
    continue_->setObjectName(QStringLiteral("ContinueButton"));
    bar->addWidget(continue_, 1);
    layout->addLayout(bar);

    subscription_ = holder_->listen([this](const SelectItemState&, const SelectItemState&) { render(); });
    render();
}

void SelectItemPage::close() {
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void SelectItemPage::render() {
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
    v->addWidget(trayRow({QStringLiteral("ပစ္စည်း"), QStringLiteral("CODE")}, std::nullopt, {}, true));
    v->addWidget(horizontalRule(AppColors::grey200));

    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("TrayList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget();
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const QList<SelectableItem> visible = s.itemsForSelection();
    bool allTicked = !visible.isEmpty();
    for (const SelectableItem& item : visible) {
        const bool ticked = s.selectedItemIds.contains(item.id);
        allTicked = allTicked && ticked;
        QWidget* row =
            trayRow({item.name, QStringLiteral("HC09S")}, ticked, [holder, id = item.id] { holder->toggleItem(id); });
        row->setObjectName(QStringLiteral("TrayRow") + item.id);
        rows->addWidget(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    v->addWidget(scroll, 1);

    v->addWidget(horizontalRule(AppColors::grey200));
    const int n = static_cast<int>(s.selectedItemIds.size());
    QStringList allTexts{QStringLiteral("All")};
    if (n >= 1) allTexts.append(QString::number(n) + QStringLiteral(" trays selected"));
    QWidget* all = trayRow(allTexts, allTicked, [holder] { holder->toggleSelectAll(); });
    all->setObjectName(QStringLiteral("SelectAllRow"));
    v->addWidget(all);
    bodySlot_->addWidget(body_);

    if (n >= 1) {
        continue_->setOnPressed([this] {
            if (Navigator* navigator = Navigator::of(this))
                navigator->pushNamed(QString::fromLatin1(Routes::kReadyToAudit));
        });
    } else {
        continue_->setOnPressed({});
    }
}

}  // namespace stocura
