/*
 * Declares the location search page. The accessors expose its field, buttons, body and ticks.
 * performSearch and clearSearch are public so they can be driven without key presses or clicks.
 * render and toggle stay private; each rebuilds the body from the stored results and ticks.
 */
#pragma once

#include <QList>
#include <QWidget>

#include <vector>

#include "features/audit/data/models/stock_list/stock_location.h"

class QAbstractButton;
class QLineEdit;
class QLabel;

namespace stocura::stock_list {

// Finds locations by name (on submit). Ticks survive new searches; "Apply"
// closes the page with the ticked ids (QList<int>) in ticking order.
class LocationSearchPage : public QWidget {
    Q_OBJECT
public:
    explicit LocationSearchPage(std::vector<StockLocation> locations, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QAbstractButton* cancelButton() const { return cancel_; }
    QAbstractButton* clearButton() const { return clear_; }
    // Null whenever the last render built no Apply button: the field is empty, a search found
    // nothing, or nothing is ticked.
    QAbstractButton* applyButton() const { return apply_; }
    QWidget* body() const { return body_; }
    const QList<int>& ticked() const { return ticked_; }

    void performSearch();
    void clearSearch();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void toggle(int id);

    std::vector<StockLocation> locations_;
    std::vector<StockLocation> results_;
    // Set by a non-empty search and cleared only by clearSearch. It separates "not searched yet"
    // from "searched and found none".
    bool searched_ = false;
    QList<int> ticked_;
    QLineEdit* field_;
    QAbstractButton* cancel_;
    QAbstractButton* clear_;
    QAbstractButton* apply_ = nullptr;
    QWidget* body_;
    bool focused_ = false;
};

}  // namespace stocura::stock_list
