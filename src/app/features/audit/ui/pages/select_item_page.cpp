/*
 * Builds the tray selection page: category tabs, one tickable row per item visible in the chosen
 * category, an "All" row with a selected count, and Cancel/Continue buttons. The page keeps no
 * selection of its own. Every tick, category change or select-all goes to the shared notifier, and
 * its listener rebuilds the whole body through render(). Continue navigates to the ready-to-audit
 * route only while at least one item id is selected.
 */
#include "features/audit/ui/pages/select_item_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/audit/provider/stock_list/select_item_notifier.h"
#include "features/audit/ui/widgets/tray_widgets.h"

namespace stocura {

// Takes the notifier from selectItemProvider; the page holds only a shared pointer to it, and that
// state drives every render.
QWidget* SelectItemPage::create() { return new SelectItemPage(read(selectItemProvider)); }

SelectItemPage::SelectItemPage(std::shared_ptr<SelectItemNotifier> holder, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)) {
    setObjectName(QStringLiteral("SelectItemPage"));
    const TrayPageFrame frame =
        buildTrayPageFrame(this, trayAppBar(QStringLiteral("Select Tray"), {}, [this] { close(); }));
    bodySlot_ = frame.bodySlot;
    QHBoxLayout* bar = frame.actions;
    auto* cancel = new CustomOutlinedButton(buttonLabel(QStringLiteral("Cancel"), 16, QFont::DemiBold, Qt::black),
                                            [this] { close(); });
    cancel->setObjectName(QStringLiteral("CancelButton"));
    bar->addWidget(cancel, 1);
    continue_ = new CustomButton(buttonLabel(QStringLiteral("Continue"), 16, QFont::DemiBold, Qt::white), {});
    continue_->setObjectName(QStringLiteral("ContinueButton"));
    bar->addWidget(continue_, 1);

    // Kept in subscription_ for the page's lifetime. The listener ignores both states it is given
    // and re-reads holder_->state() in render().
    subscription_ = holder_->listen([this](const SelectItemState&, const SelectItemState&) { render(); });
    // Builds the body once for the current state.
    render();
}

// Removes this page's own route; does nothing when the page has no Navigator above it.
void SelectItemPage::close() {
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void SelectItemPage::render() {
    const SelectItemState& s = holder_->state();
    QVBoxLayout* v = replaceTrayBody(bodySlot_, body_);
    // Row callbacks capture this local shared pointer rather than `this`, so they keep the
    // notifier alive and reach it without going through the page.
    const std::shared_ptr<SelectItemNotifier> holder = holder_;
    QVBoxLayout* rows = addTrayList(
        v, SelectItemNotifier::kCategories, s.selectedCategory,
        [holder](const QString& c) { holder->changeCategory(c); }, {QStringLiteral("ပစ္စည်း"), QStringLiteral("CODE")},
        QStringLiteral("TrayList"));
    const QList<SelectableItem> visible = s.itemsForSelection();
    // Starts false for an empty list, so "All" is never shown ticked when nothing is listed. Any
    // unticked row then clears it; for example, with visible {A, B} and selected {A} it ends
    // false.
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

    v->addWidget(horizontalRule(AppColors::grey200));
    // Counts every selected id, including ids outside the current category. With two trays picked
    // in another category and none here, the row reads "2 trays selected".
    const int n = static_cast<int>(s.selectedItemIds.size());
    QStringList allTexts{QStringLiteral("All")};
    if (n >= 1) allTexts.append(QString::number(n) + QStringLiteral(" trays selected"));
    QWidget* all = trayRow(allTexts, allTicked, [holder] { holder->toggleSelectAll(); });
    all->setObjectName(QStringLiteral("SelectAllRow"));
    v->addWidget(all);

    // The handler is rewired on every render: it is set only while n >= 1 and is otherwise cleared
    // to an empty function.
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
