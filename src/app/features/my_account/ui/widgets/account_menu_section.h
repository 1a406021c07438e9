#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "features/my_account/ui/widgets/account_icons.h"

class QLabel;

namespace stocura::account {

// One row of the account menu: a white rounded card with a picture, a
// title, an optional status line and an optional arrow; the whole card
// reacts to a tap.
class AccountMenuTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        AccountIcon icon;
        QString title;
        std::function<void()> onTap;
        std::optional<QString> status = std::nullopt;
        QColor statusColor = QColor();
        QColor titleColor = QColor(0xFF1A1A1A);
        bool showArrow = true;
    };
    explicit AccountMenuTile(Options options, QWidget* parent = nullptr);

    void setStatus(const QString& text, QColor color);
    QLabel* titleLabel() const { return title_; }
    QLabel* statusLabel() const { return status_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QLabel* status_;
};

// The account menu: personal information, device, scanner settings,
// compatible readers and logout (after a confirmation).
class AccountMenuSection : public QWidget {
    Q_OBJECT
public:
    explicit AccountMenuSection(std::function<void()> logout, QWidget* parent = nullptr);
    void setReaderConnected(bool connected);

    AccountMenuTile* deviceTile() const { return device_; }

private:
    // "Confirm Logout": Logout closes the dialog, then starts the sign-out.
    void confirmLogout();

    std::function<void()> logout_;
    AccountMenuTile* device_;
};

}  // namespace stocura::account
