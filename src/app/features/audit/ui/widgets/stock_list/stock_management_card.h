#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <vector>

#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/stock_item.h"

class QLabel;

namespace stocura::stock_list {

class StockImageWidget;

// An expandable card of one stock: thumbnail, stock code and RFID code; open,
// the other fields as label and value rows, then `extraChildren`. A card
// with neither other fields nor extra rows cannot open (no arrow, taps
// ignored). Open cards have a blue border.
class StockManagementCard : public QWidget {
    Q_OBJECT
public:
    StockManagementCard(const StockItem& stock, const std::vector<StockHeader>& headers, QList<QWidget*> extraChildren,
                        int stockTakingId, QSet<QString> excludedKeys = {}, bool hideSoldout = false,
                        bool initiallyExpanded = false, QWidget* parent = nullptr);

    bool canExpand() const { return canExpand_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    void toggle();

    StockImageWidget* thumbnail() const { return thumbnail_; }
    QWidget* content() const { return content_; }
    QLabel* titleLabel() const { return title_; }

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool canExpand_ = false;
    bool headerPressed_ = false;
    bool expanded_ = false;
    StockImageWidget* thumbnail_;
    QLabel* title_;
    QLabel* arrow_ = nullptr;
    QWidget* header_;
    QWidget* content_ = nullptr;
};

}  // namespace stocura::stock_list
