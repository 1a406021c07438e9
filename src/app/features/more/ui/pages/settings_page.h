#pragma once

#include <QDateTime>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "features/more/data/models/reader_setting_ranges.h"
#include "features/more/data/models/reader_settings.h"
#include "features/more/provider/reader_settings_service.h"

class QAbstractButton;
class QLabel;
class QStackedLayout;
class QToolButton;

namespace stocura {

class DeviceConnectionNotifier;
class ExpandableCard;
class ReaderAppBar;
class SettingSlider;
class Spinner;
class ToggleSwitch;

// "/settings": the reader's settings. Each control stores its key and sends
// its frame; the app bar reads the settings back; without a connected
// reader the page leads to the device page. Work still running when the page
// closes goes on without touching it.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(std::shared_ptr<DeviceConnectionNotifier> link, std::shared_ptr<ReaderSettingsService> service,
                 QWidget* parent = nullptr);
    // The route's factory: the link and the settings service of the state
    // container.
    static QWidget* create();

    const ReaderSettings& values() const { return values_; }
    bool isSyncing() const { return isSyncing_; }
    std::optional<QDateTime> lastSyncTime() const { return lastSyncTime_; }
    std::optional<QDateTime> deviceTime() const { return deviceTime_; }

private:
    QWidget* _buildNotConnectedView();
    QWidget* buildSettingsList();
    QWidget* _buildConnectionStatus();
    QWidget* buildFilterCard();
    QWidget* _buildPowerSection();
    QWidget* _buildIntervalSection();
    QWidget* _buildTIDSection();
    QWidget* _buildUSERSection();
    QWidget* buildAreaSection(MemoryArea area);
    QWidget* _buildWorkingModuleSection();
    QWidget* _buildKeyboardDelaySection();
    QWidget* _buildDeviceInfoSection();
    QWidget* _buildFetchAllButton();
    QWidget* _buildFactoryResetButton();
    // A slider with the title that shows its value.
    struct TitledSlider {
        QLabel* title = nullptr;
        SettingSlider* slider = nullptr;
    };
    // A card of a titled slider over `text`, for `field`; its widgets are
    // named `name` + "Card", "Title" and "Slider".
    QWidget* sliderCard(TitledSlider& controls, ReaderSetting setting, int ReaderSettings::*field,
                        ReaderSettingControl control, const QString& name, const QString& text);
    // Drags show `field` as it moves; a release commits it as `control`.
    void bindSlider(SettingSlider* slider, int ReaderSettings::*field, ReaderSettingControl control);

    void render();
    // A control's new value: shown at once, then stored and sent.
    void commitValue(ReaderSettingControl control, ReaderSettings next);
    template <typename T>
    void commitField(ReaderSettingControl control, T ReaderSettings::*field, T value);

    QCoro::Task<> _initializeSettingsFromDevice();
    QCoro::Task<> commit(ReaderSettingControl control, ReaderSettings values);
    QCoro::Task<> refresh();
    QCoro::Task<> fetchAllPressed();
    QCoro::Task<> _showFactoryResetDialog();
    QCoro::Task<> getTimePressed();
    QCoro::Task<> syncTimePressed();

    std::shared_ptr<DeviceConnectionNotifier> link_;
    std::shared_ptr<ReaderSettingsService> service_;

    ReaderSettings values_ = ReaderSettings::initial();
    bool isSyncing_ = false;
    std::optional<QDateTime> lastSyncTime_;
    std::optional<QDateTime> deviceTime_;

    ReaderAppBar* appBar_;
    QToolButton* refreshButton_;
    Spinner* refreshSpinner_;
    QStackedLayout* stack_;
    QWidget* notConnected_;
    QWidget* list_;
    QLabel* deviceName_ = nullptr;
    ToggleSwitch* filterSwitch_ = nullptr;
    TitledSlider power_;
    TitledSlider interval_;
    struct AreaControls {
        ExpandableCard* card = nullptr;
        ToggleSwitch* enabled = nullptr;
        TitledSlider start;
        TitledSlider length;
    };
    AreaControls tid_;
    AreaControls user_;
    QAbstractButton* rfidSegment_ = nullptr;
    QAbstractButton* barcodeSegment_ = nullptr;
    TitledSlider delay_;
    ExpandableCard* deviceInfo_ = nullptr;
    QLabel* deviceTimeText_ = nullptr;
};

}  // namespace stocura
