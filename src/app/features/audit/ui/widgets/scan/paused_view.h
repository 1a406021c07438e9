#pragma once

#include <QWidget>

#include <functional>

#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/scan/scanned_tag_list.h"
#include "state/provider.h"

namespace stocura {

class CustomAppBar;
class ScanStateFollower;
class ScanStatusStrip;
class TagListModel;
class TagListView;

// Shown while the scan is paused: the tags read, "Clear" and "Match". A start
// that failed shows its error in the strip in place of "Scan stopped".
class PausedView : public QWidget {
    Q_OBJECT
public:
    // `onClose` runs on the close icon.
    PausedView(ProviderContainer& container, AuditScanArgs args, std::function<void()> onClose,
               QWidget* parent = nullptr);

    CustomAppBar* appBar() const { return appBar_; }
    TagListModel* tagModel() const { return model_; }
    ScanStatusStrip* strip() const { return strip_; }
    ScanStateFollower* follower() const { return follower_; }

    // The strip's text for a start that failed.
    static QString scanErrorLine(const QString& error);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateInsets();

    ProviderContainer& container_;
    AuditScanArgs args_;
    CustomAppBar* appBar_;
    TagListModel* model_;
    ScanStatusStrip* strip_;
    QWidget* bottom_;
    ScanStateFollower* follower_;
    // The tags of the state last drawn: what "Match" posts.
    ScannedTagList drawnTags_;
};

}  // namespace stocura
