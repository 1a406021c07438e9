/*
 * Builds the white rounded card of the settings list and its collapsible variant. SettingsCard
 * styles itself and offers a padded vertical layout. ExpandableCard places a checkable header
 * button (title, subtitle, chevron) and a content widget into that layout. The header's checked
 * state alone records whether the card is open. Toggling it runs setExpanded, which shows or hides
 * the content and swaps the chevron.
 */
#include "features/more/ui/widgets/settings_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widget/page_layout.h"
#include "features/device_page/ui/widgets/reader_symbols.h"

namespace stocura {

SettingsCard::SettingsCard(QWidget* parent) : QWidget(parent) {
    // WA_StyledBackground lets the style sheet's background and border paint on this plain QWidget
    // subclass.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("settingsCard", true);
    // Qt style sheets write namespaced class names with "--" in place of "::". Naming both classes
    // lets an ExpandableCard keep the card look.
    setStyleSheet(QStringLiteral("stocura--SettingsCard, stocura--ExpandableCard { background: white; "
                                 "border: 1px solid #E6E8EC; border-radius: %1px; }")
                      .arg(scaledR(12)));
    body_ = new QVBoxLayout(this);
    const int pad = scaledW(16);
    body_->setContentsMargins(pad, scaledH(12), pad, scaledH(12));
    body_->setSpacing(scaledH(6));
}

ExpandableCard::ExpandableCard(const QString& title, QWidget* parent) : SettingsCard(parent) {
    header_ = new QToolButton(this);
    header_->setObjectName(QStringLiteral("ExpandHeader"));
    header_->setCheckable(true);
    header_->setAutoRaise(true);
    header_->setCursor(Qt::PointingHandCursor);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    header_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    title_ = readerLabel(title, 16, QFont::DemiBold, QColor(0xFF212121), header_);
    // The header's labels let mouse events pass through, so a click on the text still reaches the
    // button and toggles it.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titles->addWidget(title_);
    subtitle_ = readerLabel(QString(), 13, QFont::Normal, QColor(0xFF757575), header_);
    subtitle_->setObjectName(QStringLiteral("ExpandSubtitle"));
    subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titles->addWidget(subtitle_);
    row->addLayout(titles, 1);
    chevron_ = new QLabel(header_);
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_);
    header_->setMinimumHeight(scaledH(44));
    body()->addWidget(header_);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("ExpandContent"));
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setContentsMargins(0, scaledH(6), 0, 0);
    contentLayout_->setSpacing(scaledH(6));
    body()->addWidget(content_);
    // A click flips the header's checked state, and that toggled signal is the only path from the
    // header to setExpanded.
    connect(header_, &QToolButton::toggled, this, [this](bool on) { setExpanded(on); });
    // Starting closed also draws the first chevron, which is otherwise empty.
    setExpanded(false);
}

bool ExpandableCard::isExpanded() const { return header_->isChecked(); }

void ExpandableCard::setExpanded(bool expanded) {
    // setChecked is called only on a real change. The resulting toggled signal re-enters
    // setExpanded with the same value, finds the states equal, and stops here.
    if (header_->isChecked() != expanded) header_->setChecked(expanded);
    content_->setVisible(expanded);
    const int side = scaledR(22);
    chevron_->setPixmap(readerSymbol(expanded ? ReaderSymbol::expandLess : ReaderSymbol::expandMore, QSize(side, side),
                                     QColor(0xFF616161), devicePixelRatioF()));
}

}  // namespace stocura
