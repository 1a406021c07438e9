/*
 * Puts an icon and a label over a combo box whose first entry is "None" and whose other entries
 * are the offered columns. setChoices refills the entries only when the offered list changes, and
 * it selects the wanted column without emitting signals. The user's picks arrive through activated
 * and go through choose, which maps the index back to an optional column name and reports it
 * through onChanged.
 */
#include "features/audit/ui/widgets/stock_taking/dropdown_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "core/service/asset_bundle.h"
#include "core/widget/asset_icon.h"
#include "core/widget/plain_text.h"
#include "core/widget/wheel_guard.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_style.h"
#include "features/audit/ui/widgets/stock_taking/wizard_style.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// The open arrow of the field, as a file the style sheet can name.
QString arrowPath() {
    // A style sheet url() needs a file path, so the bundled asset is resolved to one.
    return ProviderContainer::current()
        .read(assetBundleProvider)
        ->filePath(QStringLiteral("assets/svgs/expand_more.svg"));
}
}  // namespace

DropdownField::DropdownField(const QString& label, const QString& iconAsset, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style::h(6));
    auto* top = new QHBoxLayout();
    top->setSpacing(style::w(6));
    top->addWidget(assetIconLabel(iconAsset, QSize(style::r(16), style::r(16)), sheetColors::kFieldGreen, this));
    auto* text = plainLabel(label, this);
    text->setFont(wizardStyle::font(12));
    top->addWidget(text, 1);
    column->addLayout(top);

    combo_ = new QComboBox(this);
    combo_->setView(new QListView(combo_));  // styled items on every platform
    combo_->setFont(wizardStyle::font(14));
    combo_->setMinimumHeight(style::h(44));
    combo_->setCursor(Qt::PointingHandCursor);
    passWheelUntilFocused(combo_);
    // Each arg() fills the lowest-numbered placeholder left, so %7, %8 and %9 get the row height,
    // arrow path and arrow size whatever order they appear in the text.
    combo_->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; border-radius: %2px; padding: 0 %3px; "
                                         "background: white; color: %4; }"
                                         "QComboBox:focus { border-color: %5; }"
                                         "QComboBox::drop-down { border: none; width: %6px; }"
                                         "QComboBox::down-arrow { image: url(%8); width: %9px; height: %9px; }"
                                         "QComboBox QAbstractItemView::item { min-height: %7px; padding: 0 %3px; }")
                              .arg(style::kBorder.name())
                              .arg(style::r(10))
                              .arg(style::w(12))
                              .arg(style::kDarkText.name(), style::kBlue.name())
                              .arg(style::w(28))
                              .arg(style::h(36))
                              .arg(arrowPath())
                              .arg(style::r(20)));
    column->addWidget(combo_);
    // activated fires only for user choices, not for setCurrentIndex, so refreshes from setChoices
    // never report back.
    connect(combo_, &QComboBox::activated, this, [this](int index) { choose(index); });
    setChoices({}, std::nullopt);
}

void DropdownField::setChoices(const QStringList& offered, const std::optional<QString>& current) {
    // An empty string counts as no choice, the same as nullopt.
    const QString wanted = current && !current->isEmpty() ? *current : QString();
    // The blocker stops clear, addItem and setCurrentIndex from emitting signals while the list is
    // refreshed.
    const QSignalBlocker block(combo_);
    // The count check makes the very first call add "None" even when the offered list is empty and
    // equals the default.
    if (offered != offered_ || combo_->count() == 0) {
        offered_ = offered;
        combo_->clear();
        combo_->addItem(QStringLiteral("None"));
        for (const QString& c : offered) combo_->addItem(c, c);
    }
    // The + 1 skips "None". For offered [A, B], wanted "B" gives 2, and a name that isn't offered
    // gives -1 + 1 = 0, which is "None".
    const int index = wanted.isEmpty() ? 0 : std::max(0, int(offered_.indexOf(wanted)) + 1);
    combo_->setCurrentIndex(index);
}

QStringList DropdownField::entries() const {
    QStringList out;
    for (int i = 0; i < combo_->count(); ++i) out << combo_->itemText(i);
    return out;
}

QString DropdownField::currentEntry() const { return combo_->currentText(); }

void DropdownField::choose(int index) {
    if (index < 0 || index >= combo_->count()) return;
    combo_->setCurrentIndex(index);
    if (!onChanged_) return;
    // Entry i maps to offered_[i - 1] because entry 0 is "None". The range check above keeps that
    // index valid.
    onChanged_(index == 0 ? std::nullopt : std::optional<QString>(offered_.at(index - 1)));
}

}  // namespace stocura::stock_taking
