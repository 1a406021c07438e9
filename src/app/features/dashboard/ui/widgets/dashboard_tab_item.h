#pragma once

#include <QAbstractButton>
#include <QString>

namespace stocura {

// One destination of the dashboard's bottom bar or side rail: its icon (the
// selected variant while it is the current tab) above its label.
class DashboardTabItem : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { BottomBar, Rail };

    DashboardTabItem(QString label, QString icon, QString selectedIcon, Style style, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QString shownIcon() const { return selected_ ? selectedIcon_ : icon_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString label_;
    QString icon_;
    QString selectedIcon_;
    Style style_;
    bool selected_ = false;
};

}  // namespace stocura
