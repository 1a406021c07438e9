#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace stocura {

// The scan screens' assets, by their names in the asset folder.
namespace ScanAssets {
inline constexpr const char* kScanningAnimation = "assets/images/Scanning animation.png";
inline constexpr const char* kScannerAnimation = "assets/images/scanner_animation.gif";
inline constexpr const char* kScannerCancel = "assets/images/scanner_cancel.png";
inline constexpr const char* kScanner = "assets/images/scanner.png";
inline constexpr const char* kPauseIcon = "assets/svgs/pause_scan.svg";
inline constexpr const char* kMatchIcon = "assets/svgs/match.svg";
inline constexpr const char* kCloseIcon = "assets/svgs/Close.svg";
// The match sound ("sounds/match_success.wav" of the audio player's assets).
inline constexpr const char* kMatchSound = "assets/sounds/match_success.wav";
}  // namespace ScanAssets

// An SVG or raster asset drawn at `size` (logical pixels) for the screen's
// pixel ratio; an empty pixmap when the asset is missing or broken.
QPixmap assetPixmap(const QString& key, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace stocura
