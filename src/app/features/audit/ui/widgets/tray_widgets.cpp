/*
 * Builds the pieces of a tray page. These are an app bar with optional back and close buttons, a
 * sideways strip of category chips, text rows that can carry a checkbox or a tap, and a page
 * frame. The frame has a body slot between the app bar and an action row. A caller builds the
 * frame once, calls replaceTrayBody on each rebuild to get a fresh column in the slot, and fills
 * it, often through addTrayList, which returns the layout the rows go into.
 */
#include "features/audit/ui/widgets/tray_widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_picture.h"
#include "core/widget/page_layout.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {

QLabel* pictureLabel(const QPixmap& pixmap) {
    auto* label = new QLabel();
    label->setPixmap(pixmap);
    return label;
}

// A rounded chip: filled blue when selected, grey otherwise.
class Chip : public QWidget {
public:
    // The label's colour and weight follow the selection at construction; the chip never changes
    // its selected state afterwards.
    Chip(const QString& text, bool selected) : selected_(selected) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(scaledW(14), scaledH(6), scaledW(14), scaledH(6));
        QLabel* label = textLabel(text, TextStyle::bodyMedium,
                                  {.color = selected ? QColor(Qt::white) : AppColors::grey800,
                                   .weight = selected ? QFont::DemiBold : QFont::Medium,
                                   .wrap = false});
        h->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected_ ? AppColors::primary : AppColors::grey200);
        // A corner radius of half the height gives fully round ends whatever the chip's size.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    bool selected_;
};

// Removes every space, so a category "Dry Goods" gets the object name "ChipDryGoods".
QString compact(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

}  // namespace

// Without onBack the title keeps its indent through a fixed gap. Without onClose there is no close
// button. The search button's tap does nothing.
QWidget* trayAppBar(const QString& title, std::function<void()> onBack, std::function<void()> onClose) {
    auto* bar = new QWidget();
    bar->setObjectName(QStringLiteral("AppBar"));
    bar->setAutoFillBackground(true);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(scaledW(8), scaledH(8), scaledW(12), scaledH(8));
    h->setSpacing(scaledW(8));
    const int icon = scaledR(24);
    // The icons are drawn for the bar's device pixel ratio as read when the bar is built.
    const qreal dpr = bar->devicePixelRatioF();
    if (onBack) {
        auto* back = new TapArea(pictureLabel(arrowBackIcon(QSize(icon, icon), Qt::black, dpr)), std::move(onBack));
        back->setObjectName(QStringLiteral("BackButton"));
        back->setToolTip(QStringLiteral("Back"));
        h->addWidget(back);
    } else {
        h->addSpacing(scaledW(8));
    }
    QLabel* titleLabel = textLabel(title, TextStyle::appBarTitle, {.color = QColor(Qt::black), .wrap = false});
    titleLabel->setObjectName(QStringLiteral("AppBarTitle"));
    h->addWidget(titleLabel, 1);
    auto* search = new TapArea(
        pictureLabel(assetPicture(QStringLiteral("assets/svgs/search.svg"), QSize(icon, icon), dpr)), [] {});
    search->setObjectName(QStringLiteral("SearchButton"));
    search->setToolTip(QStringLiteral("Search"));
    h->addWidget(search);
    if (onClose) {
        auto* close =
            new TapArea(pictureLabel(assetPicture(QStringLiteral("assets/svgs/Close.svg"), QSize(icon, icon), dpr)),
                        std::move(onClose));
        close->setObjectName(QStringLiteral("CloseButton"));
        close->setToolTip(QStringLiteral("Close"));
        h->addWidget(close);
    }
    return bar;
}

QWidget* trayCategoryChips(const QStringList& categories, const QString& selected,
                           std::function<void(const QString&)> onChange) {
    // The chips scroll sideways when the window is too narrow for all four.
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("CategoryChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* row = new QWidget();
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(scaledW(16), scaledH(8), scaledW(16), scaledH(8));
    h->setSpacing(scaledW(8));
    for (const QString& category : categories) {
        const bool isSelected = category == selected;
        // The selection is fixed when the chips are built. Tapping the selected chip does nothing,
        // and another chip only reports its category, so the caller must rebuild the chips to show
        // a new selection.
        auto* chip = new TapArea(new Chip(category, isSelected), [category, isSelected, onChange] {
            if (!isSelected && onChange) onChange(category);
        });
        chip->setObjectName(QStringLiteral("Chip") + compact(category));
        chip->setProperty("selected", isSelected);
        h->addWidget(chip);
    }
    h->addStretch();
    scroll->setWidget(row);
    // The height is pinned to the row's size hint so the strip never grows in the column; with
    // both scroll bars off, it can only scroll sideways.
    scroll->setFixedHeight(row->sizeHint().height());
    return scroll;
}

// A checkbox appears only when `checked` has a value, and it takes no focus. The first text
// stretches, and the rest sit right-aligned at a minimum width. Header rows use grey semi-bold
// text and less padding. Without onTap the bare row is returned; otherwise it is wrapped in a
// TapArea.
QWidget* trayRow(const QStringList& texts, std::optional<bool> checked, std::function<void()> onTap, bool header) {
    auto* row = new QWidget();
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(scaledW(16), scaledH(header ? 8 : 10), scaledW(16), scaledH(header ? 8 : 10));
    h->setSpacing(scaledW(12));
    if (checked) {
        auto* box = new QCheckBox();
        box->setObjectName(QStringLiteral("RowCheckBox"));
        box->setChecked(*checked);
        box->setFocusPolicy(Qt::NoFocus);
        h->addWidget(box);
    }
    for (int i = 0; i < texts.size(); ++i) {
        QLabel* label = textLabel(texts[i], TextStyle::bodyMedium,
                                  {.color = header ? AppColors::grey700 : AppColors::nearBlack,
                                   .weight = header ? QFont::DemiBold : QFont::Normal,
                                   .wrap = false});
        label->setObjectName(QStringLiteral("RowText%1").arg(i));
        if (i == 0) {
            h->addWidget(label, 1);
        } else {
            label->setMinimumWidth(scaledW(56));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            h->addWidget(label);
        }
    }
    if (!onTap) return row;
    return new TapArea(row, std::move(onTap));
}

// Lays the page out as app bar, stretching body slot, then action row. The slot and action layouts
// are returned so callers fill them without holding the page layout.
TrayPageFrame buildTrayPageFrame(QWidget* page, QWidget* appBar) {
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    auto* slot = new QVBoxLayout();
    slot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(slot, 1);
    auto* actions = new QHBoxLayout();
    const int pad = scaledW(16);
    actions->setContentsMargins(pad, scaledH(8), pad, scaledH(16));
    actions->setSpacing(scaledW(12));
    layout->addLayout(actions);
    return {slot, actions};
}

// The old body is hidden and unparented at once so it leaves the slot now, while deleteLater
// defers its deletion to the event loop. The reference is then pointed at a new empty body, whose
// margin-free column is returned.
QVBoxLayout* replaceTrayBody(QVBoxLayout* slot, QWidget*& body) {
    if (body) {
        body->hide();
        body->setParent(nullptr);
        body->deleteLater();
    }
    body = new QWidget();
    slot->addWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// Adds, in order: chips, a heading row (no checkbox, no tap), a rule and a stretching scroll list.
// The list's layout is returned empty for the caller's rows.
QVBoxLayout* addTrayList(QVBoxLayout* column, const QStringList& categories, const QString& selected,
                         std::function<void(const QString&)> onCategory, const QStringList& headings,
                         const QString& listName) {
    column->addWidget(trayCategoryChips(categories, selected, std::move(onCategory)));
    column->addWidget(trayRow(headings, std::nullopt, {}, true));
    column->addWidget(horizontalRule(AppColors::grey200));
    auto* scroll = new QScrollArea();
    scroll->setObjectName(listName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget();
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return rows;
}

}  // namespace stocura
