#pragma once

#include <QWidget>

namespace stocura {

// The page of a route name the route table does not know: no app bar, only
// the centred text "Page not found". The back action leaves it.
class PageNotFoundPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kText = "Page not found";
    explicit PageNotFoundPage(QWidget* parent = nullptr);
};

}  // namespace stocura
