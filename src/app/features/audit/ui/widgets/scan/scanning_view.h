#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>

#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/provider/scan/match_progress.h"
#include "state/event_stream.h"
#include "state/provider.h"

class QBoxLayout;

namespace stocura {

class CustomAppBar;
class ScanStateFollower;
class ScanStatusStrip;
class TagListModel;
class TagListView;

// Shown while the reader scans: the tags as they arrive, "Pause scan". Once
// every expected code is read (tested once per view), it pauses, plays the
// match sound and shows the "Matched" dialog.
class ScanningView : public QWidget {
    Q_OBJECT
public:
    // `onClose` runs on the close icon.
    ScanningView(ProviderContainer& container, AuditScanArgs args, std::function<void()> onClose,
                 QWidget* parent = nullptr);
    ~ScanningView() override;

    CustomAppBar* appBar() const { return appBar_; }
    TagListModel* tagModel() const { return model_; }
    TagListView* tagList() const { return list_; }
    ScanStatusStrip* strip() const { return strip_; }
    ScanStateFollower* follower() const { return follower_; }
    bool matched() const { return matched_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startMatchListener();
    void updateInsets();

    ProviderContainer& container_;
    AuditScanArgs args_;
    CustomAppBar* appBar_;
    TagListModel* model_;
    TagListView* list_;
    ScanStatusStrip* strip_;
    QWidget* bottom_;
    ScanStateFollower* follower_;
    Subscription matchListener_;
    MatchProgress progress_;
    bool matched_ = false;
};

// The flow after every expected code was read: pause, the match sound, then
// the "Matched" dialog on the root navigator (with the demo flag on: the
// scan hand-off, if `view` is still shown 700 ms later). Outlives the view.
QCoro::Task<> handleMatchedFlow(ProviderContainer& container, QPointer<QWidget> view, AuditScanArgs args);

// Plays the match sound; a failure plays the alert sound instead.
QCoro::Task<> playMatchBeep(ProviderContainer& container);

// "Matched": closed by "OK" or a tap outside; the result completes on close.
QCoro::Task<> showAllMatchedDialog(QWidget* navigator);

}  // namespace stocura
