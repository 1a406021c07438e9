#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;

namespace stocura::stock_list {

// The question before a stock is removed: closes with true from "Remove",
// false from the close button (nothing when dismissed).
class RemoveStockSheet : public QWidget {
    Q_OBJECT
public:
    explicit RemoveStockSheet(const QString& stockCode, QWidget* parent = nullptr);
    QAbstractButton* removeButton() const { return remove_; }
    QAbstractButton* closeButton() const { return close_; }

private:
    QAbstractButton* remove_;
    QAbstractButton* close_;
};

}  // namespace stocura::stock_list
