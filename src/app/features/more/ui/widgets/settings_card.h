#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace stocura {

// A white rounded card of the settings list.
class SettingsCard : public QWidget {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }

private:
    QVBoxLayout* body_;
};

// A card with a title and a subtitle that opens and closes its body with a
// tap on its header; closed at first.
class ExpandableCard : public SettingsCard {
    Q_OBJECT
public:
    explicit ExpandableCard(const QString& title, QWidget* parent = nullptr);

    QToolButton* header() const { return header_; }
    QLabel* subtitle() const { return subtitle_; }
    QWidget* content() const { return content_; }
    QVBoxLayout* contentLayout() const { return contentLayout_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    QToolButton* header_;
    QLabel* title_;
    QLabel* subtitle_;
    QLabel* chevron_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
};

}  // namespace stocura
