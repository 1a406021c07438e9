#pragma once

#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace stocura::stock_list {

// A search box: a light grey rounded field with a search icon before the
// text and a clear button after it while the field holds any text.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(const QString& hint, QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return edit_; }
    QAbstractButton* clearButton() const { return clear_; }

private:
    QLineEdit* edit_;
    QAbstractButton* clear_;
};

}  // namespace stocura::stock_list
