#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

namespace stocura {
class CompatibleReadersNotifier;
}

namespace stocura::account {

class AccountPageFrame;
class CompatibleReadersSection;

// The catalogue of compatible readers ("/compatible-readers"). Loads after
// its first frame when nothing was loaded; a pull refreshes.
class CompatibleReadersPage : public QWidget {
    Q_OBJECT
public:
    explicit CompatibleReadersPage(std::shared_ptr<CompatibleReadersNotifier> readers, QWidget* parent = nullptr);
    static QWidget* create();
    AccountPageFrame* frame() const { return frame_; }
    CompatibleReadersSection* section() const { return section_; }

private:
    QCoro::Task<> refresh();

    std::shared_ptr<CompatibleReadersNotifier> readers_;
    AccountPageFrame* frame_;
    CompatibleReadersSection* section_;
};

}  // namespace stocura::account
