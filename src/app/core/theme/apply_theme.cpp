/*
 * Puts the light theme's palette and font on the application. Scroll bars are styled one at a time
 * by an application-wide event filter, which gives each bar the thin sheet as it is polished.
 */
#include "core/theme/apply_theme.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

#include "core/theme/light_theme.h"

namespace stocura {
namespace {

QString scrollBarSheet() {
    // The handle colour is the secondary grey lightened to 150 percent.
    const QString handle = AppColors::secondary.lighter(150).name();
    return QStringLiteral(
               "QScrollBar { background: transparent; border: none; margin: 0; }"
               "QScrollBar:vertical { width: 6px; }"
               "QScrollBar:horizontal { height: 6px; }"
               "QScrollBar::handle { background: %1; border-radius: 3px; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(handle);
}

class ScrollBarStyler : public QObject {
public:
    explicit ScrollBarStyler(QObject* parent) : QObject(parent), sheet_(scrollBarSheet()) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            // A bar that already has its own sheet keeps it.
            if (auto* bar = qobject_cast<QScrollBar*>(watched); bar && bar->styleSheet().isEmpty())
                bar->setStyleSheet(sheet_);
        }
        // Returning false lets the polish event go on to the bar.
        return false;
    }

private:
    QString sheet_;
};

}  // namespace

void installThemedScrollBars(QApplication& app) {
    static const char* const kInstalled = "stocura.themedScrollBars";
    // A dynamic property on the application marks the filter as installed, so a second call
    // returns here.
    if (app.property(kInstalled).toBool()) return;
    app.setProperty(kInstalled, true);
    // The filter is parented to the application, so it is deleted with it.
    app.installEventFilter(new ScrollBarStyler(&app));
}

void applyTheme(QApplication& app) {
    const Theme theme = lightTheme();
    app.setPalette(theme.palette);
    app.setFont(theme.font);
    app.setStyleSheet(theme.styleSheet);
    installThemedScrollBars(app);
}

}  // namespace stocura
