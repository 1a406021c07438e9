/*
 * Builds the link-sheet form: a close icon, the title, the link field, a hidden failure row, an
 * optional widget from the caller, a primary button whose content is a two-page stack (text or
 * spinner), and Cancel. The only changing display state is the pair of flags failed_ and loading_.
 * setFailed and setLoading each store one flag and call refresh, which recomputes the fail row,
 * button text, stack page and press handler from both flags together. The form never acts on the
 * link itself: it emits primaryPressed and edited for its owner, while close and Cancel remove it
 * from its navigator.
 */
#include "features/audit/ui/widgets/stock_taking/sheet_link_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/asset_icon.h"
#include "core/widget/custom_button.h"
#include "core/widget/spinner.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_style.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

SheetLinkForm::SheetLinkForm(const QString& primaryLabel, QWidget* extra, QWidget* parent)
    : QWidget(parent), primaryLabel_(primaryLabel) {
    setObjectName(QStringLiteral("sheetLinkForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::w(20), style::h(12), style::w(20), style::h(24));
    column->setSpacing(style::h(14));

    auto* top = new QHBoxLayout();
    top->addStretch(1);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("linkSheetClose"));
    const QSize closeSize(style::r(22), style::r(22));
    close->setIcon(QIcon(assetIcon(QStringLiteral("assets/svgs/Close.svg"), closeSize)));
    close->setIconSize(closeSize);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Close"));
    close_ = close;
    top->addWidget(close);
    column->addLayout(top);

    auto* title = new QLabel(QStringLiteral("Paste Google Sheet file link"), this);
    title->setObjectName(QStringLiteral("linkSheetTitle"));
    title->setFont(style::font(18, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("linkSheetField"));
    field_->setPlaceholderText(QStringLiteral("Enter Google Sheet link"));
    field_->setFont(style::font(15));
    field_->setMinimumHeight(style::h(48));
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %2px; padding: 0 %3px; "
                                         "background: white; color: %4; } QLineEdit:focus { border-color: %5; }")
                              .arg(style::kBorder.name())
                              .arg(style::r(10))
                              .arg(style::w(10))
                              .arg(style::kDarkText.name(), style::kBlue.name()));
    field_->addAction(QIcon(assetIcon(QStringLiteral("assets/svgs/document.svg"), QSize(style::r(22), style::r(22)),
                                      sheetColors::kSheetGreen)),
                      QLineEdit::TrailingPosition);
    column->addWidget(field_);

    failRow_ = new QWidget(this);
    failRow_->setObjectName(QStringLiteral("linkSheetError"));
    auto* failLayout = new QHBoxLayout(failRow_);
    failLayout->setContentsMargins(0, 0, 0, 0);
    failLayout->addStretch(1);
    failLayout->addWidget(assetIconLabel(QStringLiteral("assets/svgs/error.svg"), QSize(style::r(20), style::r(20)),
                                         sheetColors::kErrorRed, failRow_));
    auto* failText = new QLabel(QStringLiteral("Sync Fail"), failRow_);
    failText->setFont(style::font(15, QFont::DemiBold));
    QPalette red = failText->palette();
    red.setColor(QPalette::WindowText, sheetColors::kErrorRed);
    failText->setPalette(red);
    failLayout->addWidget(failText);
    failLayout->addStretch(1);
    failRow_->hide();
    column->addWidget(failRow_);

    // A given extra widget is reparented into this form's layout, between the fail row and the
    // primary button; null adds nothing.
    if (extra) column->addWidget(extra);

    primaryContent_ = new QStackedWidget();
    primaryText_ = buttonLabel(primaryLabel_);
    primaryText_->setAlignment(Qt::AlignCenter);
    auto* spinnerBox = new QWidget();
    auto* spinnerLayout = new QHBoxLayout(spinnerBox);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new Spinner(Qt::white, 2.5, spinnerBox);
    spinner->setObjectName(QStringLiteral("linkSheetSpinner"));
    spinner->setFixedSize(style::r(22), style::r(22));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    // Page 0 is the text and page 1 the spinner; refresh picks a page by index, so this order
    // matters.
    primaryContent_->addWidget(primaryText_);
    primaryContent_->addWidget(spinnerBox);
    // This handler is only a start; refresh, called at the end of the constructor, replaces it.
    primary_ = new CustomButton(primaryContent_, [this] { emit primaryPressed(); });
    primary_->setObjectName(QStringLiteral("linkSheetPrimary"));
    column->addWidget(primary_);

    cancel_ = new CustomOutlinedButton(buttonLabel(QStringLiteral("Cancel")), [this] { closeSheet(); });
    cancel_->setObjectName(QStringLiteral("linkSheetCancel"));
    column->addWidget(cancel_);

    connect(close, &QPushButton::clicked, this, [this] { closeSheet(); });
    // textEdited fires only on user edits, not on setText from code, so filling the field in code
    // reports no edit.
    connect(field_, &QLineEdit::textEdited, this, [this] { emit edited(); });
    // Enter in the field does what the main button does.
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        // Guarded so Return does nothing while the button is disabled.
        if (primary_->isEnabled()) primary_->click();
    });
    // Applies the initial flags (both false): fail row hidden, caller's label, text page, live
    // press handler.
    refresh();
}

QString SheetLinkForm::link() const { return field_->text(); }

void SheetLinkForm::setFailed(bool failed) {
    failed_ = failed;
    refresh();
}

void SheetLinkForm::setLoading(bool loading) {
    loading_ = loading;
    refresh();
}

// Everything is derived from both flags at once, so setFailed and setLoading can be called in any
// order. Example: failed true and loading true shows the fail row and the spinner page, with "Try
// Again" waiting on the hidden text page.
void SheetLinkForm::refresh() {
    failRow_->setVisible(failed_);
    primaryText_->setText(failed_ ? QStringLiteral("Try Again") : primaryLabel_);
    primaryContent_->setCurrentIndex(loading_ ? 1 : 0);
    // An empty handler while loading means repeated presses cannot emit primaryPressed again until
    // setLoading(false).
    primary_->setOnPressed(loading_ ? std::function<void()>() : [this] { emit primaryPressed(); });
}

void SheetLinkForm::closeSheet() {
    // If no navigator is found for this widget, close and Cancel do nothing.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

}  // namespace stocura::stock_taking
