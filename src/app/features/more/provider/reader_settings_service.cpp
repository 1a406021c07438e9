/*
 * Links the settings page's stored preferences to the reader link, and keeps both free of widgets.
 * load reads each key through the range table and sets aside stored values that are out of range.
 * commit runs three steps in a fixed order for one control: checkFrameValues, then writeKey, then
 * send. So a bad value stops everything, and a failed write stops the frame. The read-back
 * operations build lists of link requests, and runSequence awaits them one at a time with
 * scheduler pauses between them. Each public coroutine holds a shared_ptr to the service, either
 * through shared_from_this or through runSequence, so the service lives until the operation ends.
 */
#include "features/more/provider/reader_settings_service.h"

#include <stdexcept>

#include "core/service/reader_log.h"

namespace stocura {

namespace {

using namespace ReaderSettingKeys;

// Turns rangeError's message into a std::invalid_argument, so commit's callers get the same text
// the page shows in a toast.
void require(ReaderSetting setting, int value) {
    if (auto error = rangeError(setting, value)) throw std::invalid_argument(error->toStdString());
}

// Builds the label that load reports for a discarded value. For rfidPower it gives "RFID Power
// (0-33)".
QString rangeLabel(ReaderSetting setting) {
    const ReaderSettingRange& r = rangeOf(setting);
    return QStringLiteral("%1 (%2-%3)").arg(QString::fromLatin1(r.name)).arg(r.min).arg(r.max);
}

}  // namespace

ReaderSettingsService::ReaderSettingsService(std::shared_ptr<DeviceConnectionNotifier> link,
                                             std::shared_ptr<plugins::PreferencesStore> preferences,
                                             std::shared_ptr<Scheduler> scheduler)
    : link_(std::move(link)), preferences_(std::move(preferences)), scheduler_(std::move(scheduler)) {}

// An absent key leaves the initial value. A stored int outside its range also leaves the initial
// value, and its label is added to outOfRange. Any exception from the store ends the whole load
// with initial values and an empty outOfRange list.
QCoro::Task<ReaderSettingsLoad> ReaderSettingsService::load() {
    // Holds a reference across the awaits below, so the service survives if the page lets go while
    // the load is still running.
    auto self = shared_from_this();
    ReaderSettingsLoad out;
    ReaderSettings& v = out.values;
    try {
        auto readBool = [this](const char* key, bool& into) -> QCoro::Task<> {
            if (auto stored = co_await preferences_->getBool(QString::fromLatin1(key))) into = *stored;
        };
        // The preference key is taken from the same table row as the bounds, so each key is always
        // checked against its own range.
        auto readInt = [this, &out](ReaderSetting setting, int& into) -> QCoro::Task<> {
            const auto stored = co_await preferences_->getInt(QString::fromLatin1(rangeOf(setting).key));
            if (!stored) co_return;
            if (rangeOf(setting).contains(*stored))
                into = *stored;
            else
                out.outOfRange.append(rangeLabel(setting));
        };
        // The values are read into a separate local, and the result is assigned only after all
        // eleven reads succeed. A failure partway through therefore never yields a half-loaded
        // mix.
        ReaderSettings loaded;
        co_await readBool(kFilterEnabled, loaded.filterEnabled);
        co_await readInt(ReaderSetting::rfidPower, loaded.rfidPower);
        co_await readInt(ReaderSetting::inventoryInterval, loaded.inventoryInterval);
        co_await readBool(kTidEnabled, loaded.tidEnabled);
        co_await readInt(ReaderSetting::tidAddress, loaded.tidAddress);
        co_await readInt(ReaderSetting::tidCount, loaded.tidCount);
        co_await readBool(kUserEnabled, loaded.userEnabled);
        co_await readInt(ReaderSetting::userAddress, loaded.userAddress);
        co_await readInt(ReaderSetting::userCount, loaded.userCount);
        co_await readInt(ReaderSetting::workingModule, loaded.workingModule);
        co_await readInt(ReaderSetting::keyboardDelay, loaded.keyboardDelay);
        v = loaded;
    } catch (const std::exception& e) {
        qCWarning(lcReader) << "Failed to load reader settings:" << e.what();
        // This also discards any outOfRange labels that were collected before the failure.
        co_return ReaderSettingsLoad{};
    }
    co_return out;
}

// Checks only the values that the control's frame carries. The filter has no integer, so it
// returns without a check. The three TID controls share one frame that holds both address and
// count, so each of them checks both. For example, toggling tidEnabled while tidCount is 9 throws
// "TID Read Length must be between 1 and 8".
void ReaderSettingsService::checkFrameValues(ReaderSettingControl control, const ReaderSettings& v) {
    using C = ReaderSettingControl;
    switch (control) {
    case C::filterEnabled:
        return;
    case C::rfidPower:
        return require(ReaderSetting::rfidPower, v.rfidPower);
    case C::inventoryInterval:
        return require(ReaderSetting::inventoryInterval, v.inventoryInterval);
    case C::tidEnabled:
    case C::tidAddress:
    case C::tidCount:
        require(ReaderSetting::tidAddress, v.tidAddress);
        return require(ReaderSetting::tidCount, v.tidCount);
    case C::userEnabled:
    case C::userAddress:
    case C::userCount:
        require(ReaderSetting::userAddress, v.userAddress);
        return require(ReaderSetting::userCount, v.userCount);
    case C::workingModule:
        return require(ReaderSetting::workingModule, v.workingModule);
    case C::keyboardDelay:
        return require(ReaderSetting::keyboardDelay, v.keyboardDelay);
    }
}

// The check runs before the first await, so an invalid value never reaches the store or the link.
// If writeKey throws, send is never reached.
QCoro::Task<> ReaderSettingsService::commit(ReaderSettingControl control, ReaderSettings values) {
    auto self = shared_from_this();
    checkFrameValues(control, values);
    co_await writeKey(control, values);
    co_await send(control, values);
}

// Writes only the one key that belongs to the control. A tidCount commit stores tid_count alone,
// even though the frame that follows also carries the address and the enable flag.
QCoro::Task<> ReaderSettingsService::writeKey(ReaderSettingControl control, ReaderSettings v) {
    using C = ReaderSettingControl;
    auto setInt = [this](const char* key, int value) { return preferences_->setInt(QString::fromLatin1(key), value); };
    auto setBool = [this](const char* key, bool value) {
        return preferences_->setBool(QString::fromLatin1(key), value);
    };
    switch (control) {
    case C::filterEnabled:
        co_await setBool(kFilterEnabled, v.filterEnabled);
        break;
    case C::rfidPower:
        co_await setInt(kRfidPower, v.rfidPower);
        break;
    case C::inventoryInterval:
        co_await setInt(kInventoryInterval, v.inventoryInterval);
        break;
    case C::tidEnabled:
        co_await setBool(kTidEnabled, v.tidEnabled);
        break;
    case C::tidAddress:
        co_await setInt(kTidAddress, v.tidAddress);
        break;
    case C::tidCount:
        co_await setInt(kTidCount, v.tidCount);
        break;
    case C::userEnabled:
        co_await setBool(kUserEnabled, v.userEnabled);
        break;
    case C::userAddress:
        co_await setInt(kUserAddress, v.userAddress);
        break;
    case C::userCount:
        co_await setInt(kUserCount, v.userCount);
        break;
    case C::workingModule:
        co_await setInt(kWorkingModule, v.workingModule);
        break;
    case C::keyboardDelay:
        co_await setInt(kKeyboardDelay, v.keyboardDelay);
        break;
    }
}

// Each control maps to exactly one link call. The TID and USER groups resend their whole area
// frame, made of start address, area number, length and enable flag, built from the values passed
// in.
QCoro::Task<> ReaderSettingsService::send(ReaderSettingControl control, ReaderSettings v) {
    using C = ReaderSettingControl;
    // The area numbers come from MemoryArea: 0 for TID and 1 for USER. The GetTidUserParam
    // requests below use the same numbers.
    constexpr int tid = static_cast<int>(MemoryArea::tid);
    constexpr int user = static_cast<int>(MemoryArea::user);
    switch (control) {
    case C::filterEnabled:
        co_await link_->sendVH88SetFilter(v.filterEnabled);
        break;
    case C::rfidPower:
        co_await link_->sendVH88SetPower(v.rfidPower);
        break;
    case C::inventoryInterval:
        co_await link_->sendVH88SetInventoryInterval(v.inventoryInterval);
        break;
    case C::tidEnabled:
    case C::tidAddress:
    case C::tidCount:
        co_await link_->sendVH88SetTidUserParam(v.tidAddress, tid, v.tidCount, v.tidEnabled);
        break;
    case C::userEnabled:
    case C::userAddress:
    case C::userCount:
        co_await link_->sendVH88SetTidUserParam(v.userAddress, user, v.userCount, v.userEnabled);
        break;
    // A workingModule of 0 switches the reader to RFID. Any other value switches it to code
    // scanning.
    case C::workingModule:
        if (v.workingModule == 0)
            co_await link_->sendVH88SwitchToRfid();
        else
            co_await link_->sendVH88SwitchToScanCode();
        break;
    case C::keyboardDelay:
        co_await link_->sendVH88SetKeyboardDelay(v.keyboardDelay);
        break;
    }
}

// Awaits the requests strictly in order. An exception from any request leaves the loop and skips
// the requests that remain. With 5 requests and pauseAfterLast false there are 4 sleeps, which
// makes 600 ms at kOpenReadPause. With pauseAfterLast true there are 5 sleeps, which makes 1000 ms
// at kRefreshPause.
QCoro::Task<> ReaderSettingsService::runSequence(QList<Request> requests, Millis pause, bool pauseAfterLast) {
    auto self = shared_from_this();
    for (qsizetype i = 0; i < requests.size(); ++i) {
        co_await requests[i]();
        if (i + 1 < requests.size() || pauseAfterLast) co_await scheduler_->sleep(pause);
    }
}

QCoro::Task<> ReaderSettingsService::fetchOnOpen() {
    // Each request lambda holds its own copy of the link pointer, so the link outlives the
    // sequence. runSequence keeps the service itself alive.
    auto link = link_;
    const QList<Request> requests{
        [link] { return link->sendVH88GetFilter(); }, [link] { return link->sendVH88GetInventoryInterval(); },
        [link] { return link->sendVH88GetTidUserParam(0); }, [link] { return link->sendVH88GetTidUserParam(1); },
        [link] { return link->sendVH88GetWorkingParams(); }};
    // The working parameters are read last here, and there is no trailing pause.
    co_await runSequence(requests, kOpenReadPause, false);
}

QCoro::Task<> ReaderSettingsService::refresh() {
    auto link = link_;
    const QList<Request> requests{
        [link] { return link->sendVH88GetWorkingParams(); }, [link] { return link->sendVH88GetFilter(); },
        [link] { return link->sendVH88GetInventoryInterval(); }, [link] { return link->sendVH88GetTidUserParam(0); },
        [link] { return link->sendVH88GetTidUserParam(1); }};
    // This sequence starts with the working parameters and pauses after every request, including
    // the last one.
    co_await runSequence(requests, kRefreshPause, true);
}

QCoro::Task<> ReaderSettingsService::fetchAll() {
    auto link = link_;
    const QList<Request> requests{
        [link] { return link->sendVH88GetFilter(); }, [link] { return link->sendVH88GetInventoryInterval(); },
        [link] { return link->sendVH88GetTidUserParam(0); }, [link] { return link->sendVH88GetTidUserParam(1); },
        [link] { return link->sendVH88GetVersion(); }};
    // This sequence reads the version in place of the working parameters.
    co_await runSequence(requests, kFetchAllPause, false);
}

// Only sends the reset frame. The stored preference keys are not touched here.
QCoro::Task<> ReaderSettingsService::restoreFactory() {
    auto self = shared_from_this();
    co_await link_->sendVH88RestoreFactory();
}

QCoro::Task<> ReaderSettingsService::getTime() {
    auto self = shared_from_this();
    co_await link_->sendVH88GetTime();
}

// Sends whatever time the caller passes in. The page passes the current local time.
QCoro::Task<> ReaderSettingsService::syncTime(QDateTime time) {
    auto self = shared_from_this();
    co_await link_->sendVH88SetTime(time);
}

}  // namespace stocura
