#pragma once

#include <QWidget>

namespace stocura {

// First page of the first-run flow: logo, invitation to try the product,
// and "Get started", which replaces the whole stack with "/onboarding".
class GetStartPage : public QWidget {
    Q_OBJECT
public:
    explicit GetStartPage(QWidget* parent = nullptr);
    static QWidget* create() { return new GetStartPage(); }
};

}  // namespace stocura
