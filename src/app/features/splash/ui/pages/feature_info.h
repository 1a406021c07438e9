#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

namespace stocura {

class SharedPrefsService;
class AppButtonBase;

// Last page of the first-run flow: an animated check mark and "Get
// started", which stores the first-run flag and, once it is stored and the
// page is still shown, replaces the whole stack with "/login". When the
// flag cannot be stored, the page stays and the button can be pressed again.
class FeatureInfo : public QWidget {
    Q_OBJECT
public:
    explicit FeatureInfo(std::shared_ptr<SharedPrefsService> prefs, QWidget* parent = nullptr);
    static QWidget* create();

private:
    QCoro::Task<> finish();

    std::shared_ptr<SharedPrefsService> prefs_;
};

}  // namespace stocura
