#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace stocura {

// Largest content width of the device and settings pages for a window
// `width` wide: 980 from 1400, 860 from 1100, 760 from 900, 640 from 700,
// else the whole width.
int readerPageContentWidth(int width);
// Largest width of the device page's sheets: 920 from 1400, 820 from 1100,
// 720 from 900, else the whole width.
int readerSheetWidth(int width);

// Centres its child and keeps it no wider than `maxWidthFor(own width)`.
class MaxWidthBox : public QWidget {
    Q_OBJECT
public:
    MaxWidthBox(QWidget* child, std::function<int(int)> maxWidthFor, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
    std::function<int(int)> maxWidthFor_;
};

// A packaged picture ("assets/images/scanner.png", "assets/svgs/Close.svg")
// drawn at `size`; an empty pixmap when it cannot be read.
QPixmap assetPixmap(const QString& assetPath, QSize size, qreal devicePixelRatio = 1.0);
// The same, with every opaque pixel in `tint`.
QPixmap tintedAssetPixmap(const QString& assetPath, QSize size, QColor tint, qreal devicePixelRatio = 1.0);

// Symbols of the reader pages, drawn from built-in SVG.
enum class ReaderSymbol {
    bluetooth,
    bluetoothConnected,
    bluetoothDisabled,
    refresh,
    download,
    restore,
    sync,
    time,
    nfc,
    codeScanner,
    checkCircle,
    cancelCircle,
    expandMore,
    expandLess,
    close,
    back,
};
QPixmap readerSymbol(ReaderSymbol symbol, QSize size, QColor color, qreal devicePixelRatio = 1.0);

// A label in a design font size (scaled), weight and colour.
QLabel* readerLabel(const QString& text, double fontSize, QFont::Weight weight = QFont::Normal,
                    QColor color = QColor(0xFF212121), QWidget* parent = nullptr);

// Rounds a scaled length to pixels.
int px(double v);

}  // namespace stocura
