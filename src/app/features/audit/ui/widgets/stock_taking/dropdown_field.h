#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;

namespace stocura::stock_taking {

// A labelled single choice of a column: "None" first, then the offered
// columns. Choosing "None" reports none.
class DropdownField : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(std::optional<QString>)>;

    DropdownField(const QString& label, const QString& iconAsset, OnChanged onChanged, QWidget* parent = nullptr);

    // Shows `offered` and selects `current` ("None" when none or empty).
    void setChoices(const QStringList& offered, const std::optional<QString>& current);
    QComboBox* comboBox() const { return combo_; }
    // The entries as shown, "None" first.
    QStringList entries() const;
    QString currentEntry() const;
    // Chooses an entry as the user would (index 0 is "None").
    void choose(int index);

private:
    QComboBox* combo_;
    OnChanged onChanged_;
    QStringList offered_;
};

}  // namespace stocura::stock_taking
