// See QtWidgets/qtwidgetsglobal.h beside this folder.
#error "app_core must not include Qt SVG Widgets headers: widgets belong to app_ui (see docs/ARCHITECTURE.md, Layers)"
