#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace stocura::account {

// The account pages' pictures, drawn from built-in SVG in any colour at the
// screen's pixel ratio.
enum class AccountIcon {
    person,              // empty avatar
    edit,                // avatar badge
    editPersonal,        // "Personal information" row
    devices,             // "Device" row
    antenna,             // "Scanner Settings" row
    bluetoothSearching,  // "Compatible Readers" row
    logout,              // "Logout" row
    rightArrow,          // menu row arrow
    upload,              // avatar page button
    camera,
    photoLibrary,
    mail,      // invitations button
    building,  // organisation line
    error,
    broadcast,    // reader without a picture
    brokenImage,  // picture that failed to load
    openInNew,
};

QPixmap accountIcon(AccountIcon icon, QSize size, QColor color, qreal devicePixelRatio = 1.0);

}  // namespace stocura::account
