#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class QLabel;

namespace stocura {

// The frame of the account pages: an optional app bar with a back button, a
// centred form column that scrolls (at most the content width of the rule
// below when asked), the barrier that blocks the page while a request runs,
// and a tap outside any control that removes the keyboard focus.
class AuthScaffold : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool appBar = false;
        QString title;              // app bar title
        bool limitWidth = false;    // the sign-in, sign-up and reset-request pages
    };
    explicit AuthScaffold(Options options, QWidget* parent = nullptr);

    QVBoxLayout* form() const { return form_; }
    // Full-width content under the scrolling form (the reset page's button).
    QVBoxLayout* footer() const { return footer_; }
    // The 50 % black barrier with a spinner; takes every input while shown.
    void setLoading(bool loading);
    bool loading() const;

    // The form's greatest width for a window of width w: 560 from 1200, 500
    // from 900, 460 from 700, else w.
    static double contentMaxWidth(double w);

    // The logo and a title line, as every account page starts.
    static QWidget* header(const QString& title, double titleSize, QWidget* parent);
    static QLabel* text(const QString& text, double size, QFont::Weight weight, QColor color, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Options options_;
    QWidget* column_;
    QVBoxLayout* form_;
    QVBoxLayout* footer_;
    QWidget* barrier_;
};

}  // namespace stocura
