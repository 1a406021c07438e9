#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>

class QCheckBox;

namespace stocura::stock_taking {

class SheetLinkForm;

// The link update: the link, "Preserve unmatched stocks" (checked at first),
// "Update". After a successful update the list's filters and keyword are
// cleared and page 1 reloaded, then `onDone` runs and the sheet closes.
class UpdateStockUrlSheet : public QWidget {
    Q_OBJECT
public:
    UpdateStockUrlSheet(int stockTakingId, std::function<void()> onDone, QWidget* parent = nullptr);

    SheetLinkForm* form() const { return form_; }
    QCheckBox* preserveBox() const { return preserve_; }
    bool isLoading() const { return isLoading_; }
    bool syncFailed() const { return syncFailed_; }
    bool preserveUnmatched() const { return preserveUnmatched_; }

    QCoro::Task<> handleUpdate();

private:
    void refresh();

    int stockTakingId_;
    std::function<void()> onDone_;
    bool isLoading_ = false;
    bool syncFailed_ = false;
    bool preserveUnmatched_ = true;
    SheetLinkForm* form_;
    QCheckBox* preserve_;
};

// Opens the link sheet (scroll-controlled) over the page of `context`.
void showUpdateStockUrlSheet(QWidget* context, int stockTakingId, std::function<void()> onDone);

}  // namespace stocura::stock_taking
