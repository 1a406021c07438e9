/*
 * Builds a bottom-sheet body with a grab bar, a bold title with a close icon, and two flat choice
 * rows, one for a sheet link and one for a file. Each button removes the sheet's route through its
 * Navigator and passes a value: the choice's int for a row, an empty QVariant for close. choiceOf
 * turns that route result back into an ImportChoice, or into nothing.
 */
#include "features/audit/ui/widgets/stock_taking/import_choice_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/asset_icon.h"
#include "core/widget/plain_text.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// Makes a flat, left-aligned button with a dark-tinted icon and a grey background on hover or
// focus.
QPushButton* choiceRow(const QString& icon, const QString& text, const QString& name, QWidget* parent) {
    auto* row = new QPushButton(text, parent);
    row->setObjectName(name);
    const QSize iconSize(style::r(24), style::r(24));
    row->setIcon(QIcon(assetIcon(icon, iconSize, style::kDarkText)));
    row->setIconSize(iconSize);
    row->setFont(style::font(16));
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    row->setMinimumHeight(style::h(52));
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: %1px; border: none; color: %2; }"
                                      "QPushButton:hover, QPushButton:focus { background: %3; }")
                           .arg(style::w(4))
                           .arg(style::kDarkText.name(), style::kChipGrey.name()));
    return row;
}
}  // namespace

std::optional<ImportChoice> ImportChoiceSheet::choiceOf(const QVariant& result) {
    // An invalid result means the sheet closed without a value, either from the close button or by
    // being dismissed.
    if (!result.isValid()) return std::nullopt;
    // Any number other than the two enum values, and any value toInt reads as 0, gives nothing.
    const int value = result.toInt();
    if (value == int(ImportChoice::Link)) return ImportChoice::Link;
    if (value == int(ImportChoice::File)) return ImportChoice::File;
    return std::nullopt;
}

ImportChoiceSheet::ImportChoiceSheet(const QString& title, const QString& namePrefix, QWidget* parent)
    : QWidget(parent) {
    setObjectName(namePrefix + QStringLiteral("Sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::w(20), style::h(10), style::w(20), style::h(24));
    column->setSpacing(style::h(6));

    // The bar is only drawn. It handles no input.
    auto* handle = new QWidget(this);
    handle->setFixedSize(style::w(40), style::h(4));
    handle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(style::kBorder.name()).arg(style::h(2)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto* top = new QHBoxLayout();
    auto* heading = plainLabel(title, this);
    heading->setObjectName(namePrefix + QStringLiteral("Title"));
    heading->setFont(style::font(18, QFont::Bold));
    auto* close = new QPushButton(this);
    close->setObjectName(namePrefix + QStringLiteral("Close"));
    const QSize closeSize(style::r(22), style::r(22));
    close->setIcon(QIcon(assetIcon(QStringLiteral("assets/svgs/Close.svg"), closeSize)));
    close->setIconSize(closeSize);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Close"));
    close_ = close;
    top->addWidget(heading, 1);
    top->addWidget(close);
    column->addLayout(top);

    link_ = choiceRow(QStringLiteral("assets/svgs/link.svg"), QStringLiteral("Google sheet link"),
                      namePrefix + QStringLiteral("Link"), this);
    file_ = choiceRow(QStringLiteral("assets/svgs/upload_file.svg"), QStringLiteral("Import file CSV, XLS, XLSX"),
                      namePrefix + QStringLiteral("File"), this);
    column->addWidget(link_);
    column->addWidget(file_);

    // With no Navigator above the sheet, a click closes nothing and reports nothing.
    const auto closeWith = [this](QVariant value) {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this, value);
    };
    // The close button passes an empty QVariant, which choiceOf maps to nothing.
    connect(close, &QPushButton::clicked, this, [closeWith] { closeWith({}); });
    // The rows close with the enum's int values, which are the only ones choiceOf accepts.
    connect(static_cast<QPushButton*>(link_), &QPushButton::clicked, this,
            [closeWith] { closeWith(int(ImportChoice::Link)); });
    connect(static_cast<QPushButton*>(file_), &QPushButton::clicked, this,
            [closeWith] { closeWith(int(ImportChoice::File)); });
}

}  // namespace stocura::stock_taking
