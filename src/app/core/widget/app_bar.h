#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace stocura {

// The bar at the top of a page: an optional back button (shown when the
// page's navigator can go back, unless turned off), then the title (a text
// in the theme's app-bar style, or any widget, e.g. a progress bar).
// Transparent bars let the page's background through.
class AppBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool automaticallyImplyLeading = true;
        bool transparent = false;
        bool centerTitle = false;
    };

    AppBar(const QString& title, Options options, QWidget* parent = nullptr);
    AppBar(QWidget* title, Options options, QWidget* parent = nullptr);
    explicit AppBar(const QString& title, QWidget* parent = nullptr) : AppBar(title, Options{}, parent) {}

    QAbstractButton* backButton() const { return back_; }
    QLabel* titleLabel() const { return titleLabel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build(QWidget* title);

    Options options_;
    QAbstractButton* back_ = nullptr;
    QLabel* titleLabel_ = nullptr;
};

}  // namespace stocura
