#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/theme/app_style.h"

class QLabel;
class QVBoxLayout;

namespace stocura {

// The frame of the account pages: an optional app bar (back button when the
// navigator can go back), a centred form column that scrolls (at most the
// account form width on wide windows when asked), the barrier that blocks
// the page while a request runs, and a tap outside any control that removes
// the keyboard focus.
class AuthScaffold : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool appBar = false;
        QString title = {};       // app bar title
        bool limitWidth = false;  // the sign-in, sign-up and reset-request pages
    };
    explicit AuthScaffold(Options options, QWidget* parent = nullptr);

    QVBoxLayout* form() const { return form_; }
    // Full-width content under the scrolling form (the reset page's button).
    QVBoxLayout* footer() const { return footer_; }
    // The 50 % black barrier with a spinner; takes every input while shown.
    void setLoading(bool loading);
    bool loading() const;

    // The form's greatest width for a window `w` logical pixels wide: 560
    // from 1200, 500 from 900, 460 from 700, else w.
    static double formMaxWidth(double w);

    // The logo and a title line, as every account page starts.
    static QWidget* header(const QString& title, QWidget* parent, TextStyle style = TextStyle::headlineSmall);
    // A centred line in the muted text colour (leads, countdown, sent-to line).
    static QLabel* mutedLine(const QString& text, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Options options_;
    QWidget* column_;
    QVBoxLayout* form_;
    QVBoxLayout* footer_;
    QWidget* barrier_;
    QPointer<QWidget> focusBeforeLoading_;
};

}  // namespace stocura
