#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QScrollArea;

namespace stocura {

// One topic of the setup guide as a sheet: handle, close button and title
// stay in place; the picture and the headed paragraphs scroll beneath them.
class GuideDetailPage : public QWidget {
    Q_OBJECT
public:
    // A content block, made by the three operations below.
    struct Block {
        enum class Kind { Image, Text, Spacer } kind;
        QString image;       // Image: the asset
        QString heading;     // Text
        QString body;        // Text
        double height = 24;  // Spacer: design units (h)
    };

    static Block buildImageSection(const QString& asset);
    static Block buildTextSection(const QString& heading, const QString& body);
    static Block buildSpacer(double height = 24);

    GuideDetailPage(QString title, QList<Block> blocks, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QAbstractButton* closeButton() const { return close_; }
    QScrollArea* scrollArea() const { return scroll_; }

    // As tall as the navigator lets a scroll-controlled sheet be.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBlock(const Block& block);

    QString title_;
    QAbstractButton* close_;
    QScrollArea* scroll_;
};

// The guide page of topic `index` (1 to 5) of the setup guide.
GuideDetailPage* guideTopicPage(int index);
// The titles of the five topics, in order.
QStringList guideTopicTitles();

}  // namespace stocura
