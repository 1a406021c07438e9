/*
 * Builds the confirmation sheet for removing one stock: a close button, a red bin in a round
 * badge, a title, a question quoting the stock code, and a red Remove button. Both buttons close
 * the sheet's route through the Navigator with a bool, true from Remove and false from close.
 * StockCard::removeItem goes ahead only on a true bool, so a dismissal with no value also counts
 * as no.
 */
#include "features/audit/ui/widgets/stock_list/remove_stock_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/app_icons.h"
#include "core/widget/custom_button.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

RemoveStockSheet::RemoveStockSheet(const QString& stockCode, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("removeStockSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::w(20), style::h(12), style::w(20), style::h(24));
    column->setSpacing(style::h(12));
    // The Navigator is looked up at click time; without one, neither button does anything.
    const auto closeWith = [this](bool value) {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this, value);
    };

    auto* top = new QHBoxLayout();
    top->addStretch();
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("removeSheetClose"));
    close->setIcon(QIcon(closeIcon(QSize(style::r(20), style::r(20)), style::kDarkText, 2.0)));
    close->setIconSize(QSize(style::r(20), style::r(20)));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [closeWith] { closeWith(false); });
    close_ = close;
    top->addWidget(close);
    column->addLayout(top);

    auto* circle = new QLabel(this);
    // d is the badge's diameter, and a radius of d / 2 makes the square label round; for example,
    // 64 units gives a radius of 32.
    const int d = style::r(64);
    circle->setFixedSize(d, d);
    circle->setAlignment(Qt::AlignCenter);
    circle->setPixmap(binIcon(QSize(style::r(30), style::r(30)), style::kRemoveRed, 2.0));
    circle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(style::kLightRed.name()).arg(d / 2));
    column->addWidget(circle, 0, Qt::AlignHCenter);

    auto* title = new QLabel(QStringLiteral("Remove stock"), this);
    title->setFont(style::font(18, QFont::Bold));
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* question = new QLabel(
        QStringLiteral("Are you sure want to remove \"") + stockCode + QStringLiteral("\" from your stock?"), this);
    question->setObjectName(QStringLiteral("removeQuestion"));
    // Plain text, so a stock code containing markup such as "<b>" is shown as written instead of
    // being rendered.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignHCenter);
    question->setFont(style::font(14));
    question->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    column->addWidget(question);

    // The button's content is a bin icon and a "Remove" label centred between two stretches,
    // passed to CustomButton as a widget instead of as text.
    auto* content = new QWidget();
    auto* inner = new QHBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(style::w(8));
    inner->addStretch();
    auto* icon = new QLabel(content);
    icon->setPixmap(binIcon(QSize(style::r(18), style::r(18)), Qt::white, 2.0));
    inner->addWidget(icon);
    inner->addWidget(buttonLabel(QStringLiteral("Remove")));
    inner->addStretch();
    auto* remove = new CustomButton(
        content, [closeWith] { closeWith(true); },
        CustomButton::Options{.backgroundColor = style::kRemoveRed, .elevation = 0});
    remove->setObjectName(QStringLiteral("removeConfirm"));
    remove_ = remove;
    // Adds 4 units to the layout's 12-unit spacing to separate the button from the question.
    column->addSpacing(style::h(4));
    column->addWidget(remove);
}

}  // namespace stocura::stock_list
