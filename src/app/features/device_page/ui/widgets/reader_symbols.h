#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace stocura {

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
};
QPixmap readerSymbol(ReaderSymbol symbol, QSize size, QColor color, qreal devicePixelRatio = 1.0);

// A label in a design font size (scaled), weight and colour.
QLabel* readerLabel(const QString& text, double fontSize, QFont::Weight weight = QFont::Normal,
                    QColor color = QColor(0xFF212121), QWidget* parent = nullptr);

}  // namespace stocura
