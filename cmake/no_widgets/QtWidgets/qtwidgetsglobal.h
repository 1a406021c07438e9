// Put first on the include path of app_core: every Qt Widgets header includes
// this file first, so a widget header reached from app_core (as <QWidget> or
// <QtWidgets/QWidget>, directly or through another header) stops the build.
#error "app_core must not include Qt Widgets headers: widgets belong to app_ui (see docs/ARCHITECTURE.md, Layers)"
