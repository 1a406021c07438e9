#pragma once

#include <QDateTime>
#include <QStringList>

#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>

#include "core/service/plugins_provider.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/more/data/models/reader_setting_ranges.h"
#include "features/more/data/models/reader_settings.h"
#include "plugins/preferences_store.h"
#include "state/provider.h"
#include "time/scheduler.h"

namespace stocura {

// The controls of the settings page; each commits one stored key and sends
// one frame.
enum class ReaderSettingControl {
    filterEnabled,
    rfidPower,
    inventoryInterval,
    tidEnabled,
    tidAddress,
    tidCount,
    userEnabled,
    userAddress,
    userCount,
    workingModule,
    keyboardDelay,
};

// Stored values as loaded: out-of-range ones read as absent (initial value)
// and are named in `outOfRange` ("RFID Power (0-33)").
struct ReaderSettingsLoad {
    ReaderSettings values;
    QStringList outOfRange;
};

// What the settings page does with the preferences store and the reader link,
// without any widget. Every operation keeps this object alive until it ends,
// so a page may close while one runs. Failures are thrown with their text.
class ReaderSettingsService : public std::enable_shared_from_this<ReaderSettingsService> {
public:
    static constexpr Millis kOpenReadPause{150};
    static constexpr Millis kRefreshPause{200};
    static constexpr Millis kFetchAllPause{100};

    ReaderSettingsService(std::shared_ptr<DeviceConnectionNotifier> link,
                          std::shared_ptr<plugins::PreferencesStore> preferences, std::shared_ptr<Scheduler> scheduler);

    // Never fails: a store that cannot be read gives the initial values.
    QCoro::Task<ReaderSettingsLoad> load();

    // Checks every value the control's frame carries, writes the control's
    // key and sends its frame. An out-of-range value throws
    // std::invalid_argument ("<setting> must be between a and b") before
    // anything is written or sent; a failed write sends nothing.
    QCoro::Task<> commit(ReaderSettingControl control, ReaderSettings values);

    // Read-back sequences; a failing request ends the sequence.
    QCoro::Task<> fetchOnOpen();  // 0x03, 0x14, 0x16/0, 0x16/1, 0x06, 150 ms between
    QCoro::Task<> refresh();      // 0x06, 0x03, 0x14, 0x16/0, 0x16/1, 200 ms after each
    QCoro::Task<> fetchAll();     // 0x03, 0x14, 0x16/0, 0x16/1, 0x18, 100 ms between

    QCoro::Task<> restoreFactory();
    QCoro::Task<> getTime();
    QCoro::Task<> syncTime(QDateTime time);

    // The frame of `control` with `values` checked against the table; throws
    // std::invalid_argument like commit.
    static void checkFrameValues(ReaderSettingControl control, const ReaderSettings& values);

private:
    using Request = std::function<QCoro::Task<>()>;
    QCoro::Task<> runSequence(QList<Request> requests, Millis pause, bool pauseAfterLast);
    QCoro::Task<> writeKey(ReaderSettingControl control, ReaderSettings values);
    QCoro::Task<> send(ReaderSettingControl control, ReaderSettings values);

    std::shared_ptr<DeviceConnectionNotifier> link_;
    std::shared_ptr<plugins::PreferencesStore> preferences_;
    std::shared_ptr<Scheduler> scheduler_;
};

// One per settings page: released when the page and its running work let go.
inline const Provider<ReaderSettingsService> readerSettingsServiceProvider{
    "readerSettingsService",
    [](ProviderContainer& c) {
        return std::make_shared<ReaderSettingsService>(c.read(deviceConnectionProvider),
                                                       plugin<plugins::PreferencesStore>(c), c.read(schedulerProvider));
    },
    Lifetime::AutoDispose};

}  // namespace stocura
