/*
 * Builds a scrollable list with one checkbox row per location, or a "No locations" label when
 * there are none. Each box's initial state comes from isSelected, and each click hands the
 * location id to onToggle. The widget keeps no selection of its own; checkBoxes() returns the
 * boxes in the order of the locations.
 */
#include "features/audit/ui/widgets/stock_list/location_list.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

LocationList::LocationList(std::vector<StockLocation> locations, std::function<bool(int)> isSelected,
                           std::function<void(int)> onToggle, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("locationList"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // With no locations, the list is just a centred label and returns early, so boxes_ stays empty
    // and no scroll area is made.
    if (locations.empty()) {
        auto* none = new QLabel(QStringLiteral("No locations"), this);
        none->setAlignment(Qt::AlignCenter);
        none->setFont(style::font(14));
        outer->addWidget(none, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable inner widget stretches the rows to the scroll area's width, and the stretch
    // added after the rows keeps a short list at the top.
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget(scroll);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const StockLocation& l : locations) {
        auto* box = new RowCheckBox(l.name, rows);
        box->setObjectName(QStringLiteral("location_") + QString::number(l.id));
        box->setChecked(isSelected(l.id));
        box->setFont(style::font(15));
        box->setMinimumHeight(style::h(48));
        box->setCursor(Qt::PointingHandCursor);
        // The id is copied so the lambda does not refer to the loop variable or to the by-value
        // vector, both of which are gone after the constructor.
        const int id = l.id;
        // clicked is emitted only on user interaction, not by setChecked above, so setting the
        // initial state does not call onToggle.
        connect(box, &QCheckBox::clicked, this, [onToggle, id] { onToggle(id); });
        column->addWidget(box);
        auto* divider = new QFrame(rows);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(style::kBorder.name()));
        column->addWidget(divider);
        boxes_.append(box);
    }
    column->addStretch();
    scroll->setWidget(rows);
    outer->addWidget(scroll);
}

}  // namespace stocura::stock_list
