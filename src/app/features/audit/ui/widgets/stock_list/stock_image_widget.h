#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace stocura {
class NetworkImage;
}

namespace stocura::stock_list {

// A stock's thumbnail, `width` x `height` design units with rounded corners.
// An address starting with "http" is loaded through the shared image cache
// (light grey while loading, the default picture when it fails); a tap waits
// for the load to end and opens the photo page. Anything else shows the
// default picture, which opens the photo page (for an upload) only when both
// ids are given.
class StockImageWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSize = 72;

    StockImageWidget(std::optional<QString> imageUrl, double width = kSize, double height = kSize,
                     std::optional<int> stockId = std::nullopt, std::optional<int> stockTakingId = std::nullopt,
                     QWidget* parent = nullptr);

    bool isNetworkImage() const { return image_ != nullptr; }
    NetworkImage* networkImage() const { return image_; }
    // Whether a tap opens the photo page.
    bool isTappable() const;
    void tap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openPreview();

    std::optional<QString> imageUrl_;
    std::optional<int> stockId_;
    std::optional<int> stockTakingId_;
    NetworkImage* image_ = nullptr;
    bool tapPending_ = false;
};

}  // namespace stocura::stock_list
