#pragma once

#include <QWidget>

namespace stocura {

// "/demo-review": a notice that the review demo exists only on another
// platform. Nothing in the application opens it.
class DemoReviewPage : public QWidget {
    Q_OBJECT
public:
    explicit DemoReviewPage(QWidget* parent = nullptr);
    static QWidget* create() { return new DemoReviewPage(); }
};

}  // namespace stocura
