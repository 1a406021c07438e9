#pragma once

namespace stocura {

// Installs the widget implementations of the ports that the non-visual
// layers call (NavigationPort, FeedbackPort, the session-expired presenter):
// navigation through the navigator of a screen or the root navigator of
// Config::navigatorKey(), feedback through ToastOverlay and SnackBarHost, the
// real "Session expired" sheet. Every Navigator calls it when it is built;
// installing again changes nothing.
void installWidgetPorts();

}  // namespace stocura
