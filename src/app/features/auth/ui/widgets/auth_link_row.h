#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace stocura {

// A line of text followed by a link ("First time here? Please Sign up.").
class AuthLinkRow : public QWidget {
    Q_OBJECT
public:
    AuthLinkRow(const QString& lead, const QString& link, const QString& linkName, std::function<void()> onTap,
                QWidget* parent = nullptr);
    QPushButton* link() const { return link_; }
    // Grey while inactive, the accent blue when active.
    void setLinkActive(bool active);

private:
    QPushButton* link_;
};

// A flat text button in the accent blue.
QPushButton* authTextButton(const QString& text, const QString& objectName, QWidget* parent);

}  // namespace stocura
