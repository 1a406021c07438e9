#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QScrollArea;

namespace stocura {

// "Questions?": the five topics of the setup guide; each opens its guide
// page as a sheet on top of this one. The content scrolls when the window is
// short.
class SetupGuideSheet : public QWidget {
    Q_OBJECT
public:
    explicit SetupGuideSheet(QWidget* parent = nullptr);

    QAbstractButton* closeButton() const { return close_; }
    QList<QAbstractButton*> topicEntries() const { return entries_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    // Shows the sheet, scroll-controlled, over the navigator of `context`.
    static void open(const QWidget* context);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* close_;
    QList<QAbstractButton*> entries_;
};

}  // namespace stocura
