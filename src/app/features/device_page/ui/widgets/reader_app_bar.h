#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;
class QToolButton;

namespace stocura {

// The app bar of the reader pages: a back button (the navigator's back
// action), a bold title with an optional small grey line beneath, and room
// for actions at the right.
class ReaderAppBar : public QWidget {
    Q_OBJECT
public:
    explicit ReaderAppBar(const QString& title, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    // Shows `text` under the title; an empty text hides the line.
    void setSubtitle(const QString& text);
    void addAction(QWidget* action);

private:
    QLabel* title_;
    QLabel* subtitle_;
    QHBoxLayout* actions_;
};

}  // namespace stocura
