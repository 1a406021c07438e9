#pragma once

#include <QImage>
#include <QWidget>

namespace stocura {

// A packaged picture across the full width, corners rounded, its height the
// width divided by 2.1 and held between 160 and 300 (scaled); the picture
// covers the box.
class RoundedPicture : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPicture(QString assetPath, QWidget* parent = nullptr);
    QString assetPath() const { return assetPath_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString assetPath_;
    QImage picture_;
};

}  // namespace stocura
