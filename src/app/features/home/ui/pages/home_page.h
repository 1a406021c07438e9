#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "features/home/ui/home_links.h"
#include "state/event_stream.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace stocura {

class DeviceConnectionNotifier;
class HomeNotifier;
class RefreshIndicator;

// The dashboard's first tab: a welcome view that leads to an import, or the
// dashboard view of the last stock taking and the last scan; both end with
// the reader status tile. Pull (or F5) refreshes the home data.
class HomePage : public QWidget {
    Q_OBJECT
public:
    // The page over the shared holders and links of the current container.
    static HomePage* create();

    HomePage(std::shared_ptr<HomeNotifier> home, std::shared_ptr<DeviceConnectionNotifier> link, HomeLinks links,
             QWidget* parent = nullptr);
    ~HomePage() override;

    // "loading", "welcome" or "dashboard".
    QString currentView() const;
    QWidget* contentColumn() const { return column_; }
    QScrollArea* scrollArea() const { return scroll_; }
    RefreshIndicator* refreshIndicator() const { return refresh_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Snapshot;
    Snapshot snapshot() const;
    void render();
    void layoutWidth();

    void openImportSheet();
    void openStockTakingList();
    void openStockList();
    void checkStock();
    void viewLastScan();
    QCoro::Task<> pickFileAndUpload();
    QCoro::Task<> downloadTemplate();
    void showDownloadSuccessPopup(const QString& path);

    std::shared_ptr<HomeNotifier> home_;
    std::shared_ptr<DeviceConnectionNotifier> link_;
    HomeLinks links_;
    Subscription homeSubscription_;
    Subscription linkSubscription_;
    Subscription profileSubscription_;

    QStackedLayout* stack_;
    QWidget* spinnerPage_;
    RefreshIndicator* refresh_;
    QScrollArea* scroll_;
    QWidget* column_;
    QVBoxLayout* columnLayout_;
    QWidget* view_ = nullptr;
    std::unique_ptr<Snapshot> shown_;
};

}  // namespace stocura
