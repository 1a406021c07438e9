// Must not compile: app_core code cannot reach Qt Widgets, whichever form the
// include takes.
#include <QtWidgets/QWidget>

int layeringProbe() { return sizeof(QWidget); }
