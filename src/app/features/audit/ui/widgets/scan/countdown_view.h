#pragma once

#include <QWidget>

#include <memory>

#include "features/audit/data/models/scan/audit_scan_args.h"
#include "state/provider.h"

class QLabel;
class QStackedLayout;

namespace stocura {

class ExpectedRfidsLoader;

// Shown while the scan counts down: first the loading of the expected codes
// (retried every second while this view is shown), then "Scanning start in
// N seconds". "Cancel" leaves the page.
class CountdownView : public QWidget {
    Q_OBJECT
public:
    CountdownView(ProviderContainer& container, AuditScanArgs args, QWidget* parent = nullptr);
    ~CountdownView() override;

    ExpectedRfidsLoader& loader() const { return *loader_; }

private:
    void render();

    ProviderContainer& container_;
    std::shared_ptr<ExpectedRfidsLoader> loader_;
    QStackedLayout* stack_;
    QWidget* preparing_;
    QWidget* counting_;
    QLabel* countdown_;
};

}  // namespace stocura
