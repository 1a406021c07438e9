#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "core/utils/page_controller.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"

class QAbstractButton;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;

namespace stocura {
class AppBar;
class CustomButton;
class PopScope;
class SlidePager;
}  // namespace stocura

namespace stocura::stock_taking {

class AssignFieldsNotifier;
class AssignFieldsStep;
class StockPreviewStep;
class StockListPrimaryActionButton;
struct AssignFieldsState;

// "/assign-preview-wizard": maps a fresh import's columns (step 1) and
// previews the stock with its attributes (step 2) before "Create stock
// list". The steps change only through the buttons and back actions; every
// back action is caught: on step 1 it asks to exit, on step 2 it goes back.
class AssignAndPreviewWizard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 250;

    explicit AssignAndPreviewWizard(StockTakingData data, QWidget* parent = nullptr);
    static QWidget* create(const QVariant& argument);

    const StockTakingData& data() const { return data_; }
    int pageIndex() const { return pageIndex_; }
    void goNext();
    void goBack();
    QCoro::Task<> showExitConfirmation();

    AssignFieldsStep* assignStep() const { return assignStep_; }
    StockPreviewStep* previewStep() const { return previewStep_; }
    CustomButton* nextButton() const { return next_; }
    QProgressBar* progressBar() const { return progress_; }

private:
    void setPage(int index);
    void renderNext(const AssignFieldsState& state);
    void rebuildAssignStep();

    StockTakingData data_;
    std::shared_ptr<AssignFieldsNotifier> assign_;
    int pageIndex_ = 0;
    PageController controller_;
    AppBar* appBar_;
    SlidePager* pager_;
    QWidget* assignHolder_;
    AssignFieldsStep* assignStep_ = nullptr;
    StockPreviewStep* previewStep_;
    QProgressBar* progress_;
    QStackedWidget* leftButtons_;
    QStackedWidget* rightButtons_;
    CustomButton* next_;
    StockListPrimaryActionButton* create_;
    PopScope* popScope_;
};

}  // namespace stocura::stock_taking
