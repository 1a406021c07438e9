#include "core/service/vh88_device_service.h"

#include <QDate>
#include <QTime>

#include <stdexcept>

#include "core/service/reader_log.h"

namespace stocura {

namespace {

int lowByte(int value) { return value & 0xFF; }

void requireArea(int area) {
    if (area != 0 && area != 1) throw std::invalid_argument("Area must be 0 (TID) or 1 (USER)");
}

}  // namespace

int VH88DeviceService::calculateChecksum(const std::vector<int>& bytes) {
    unsigned sum = 0;
    for (int b : bytes) sum += static_cast<unsigned>(lowByte(b));
    return static_cast<int>((0x100 - (sum & 0xFF)) & 0xFF);
}

int VH88DeviceService::calculateChecksum(const QByteArray& bytes, qsizetype count) {
    unsigned sum = 0;
    const qsizetype n = std::min(count, bytes.size());
    for (qsizetype i = 0; i < n; ++i) sum += static_cast<quint8>(bytes[i]);
    return static_cast<int>((0x100 - (sum & 0xFF)) & 0xFF);
}

QByteArray VH88DeviceService::buildCommandPacket(int command, const std::vector<int>& payload) {
    std::vector<int> frame;
    frame.reserve(payload.size() + 4);
    frame.push_back(kCommandHead);
    frame.push_back(static_cast<int>(payload.size()) + 2);
    frame.push_back(command);
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(calculateChecksum(frame));
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(frame.size()));
    for (int v : frame) bytes.append(static_cast<char>(lowByte(v)));
    return bytes;
}

QByteArray VH88DeviceService::setFilterCommand(bool enabled) { return buildCommandPacket(kSetFilter, {enabled ? 1 : 0}); }

QByteArray VH88DeviceService::getFilterCommand() { return buildCommandPacket(kGetFilter); }

QByteArray VH88DeviceService::setPowerCommand(int dBm) {
    if (dBm < 0 || dBm > 33) throw std::invalid_argument("Power must be between 0 and 33");
    return buildCommandPacket(kSetPower, {dBm});
}

QByteArray VH88DeviceService::getWorkingParamsCommand() { return buildCommandPacket(kGetWorkingParams); }

QByteArray VH88DeviceService::restoreFactoryCommand() { return buildCommandPacket(kRestoreFactory); }

QByteArray VH88DeviceService::setTimeCommand(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    return buildCommandPacket(kSetTime, {d.year() % 100, d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

QByteArray VH88DeviceService::getTimeCommand() { return buildCommandPacket(kGetTime); }

QByteArray VH88DeviceService::setInventoryIntervalCommand(int interval) {
    if (interval < 0 || interval > 255) throw std::invalid_argument("Interval must be between 0 and 255");
    return buildCommandPacket(kSetInventoryInterval, {interval});
}

QByteArray VH88DeviceService::getInventoryIntervalCommand() { return buildCommandPacket(kGetInventoryInterval); }

QByteArray VH88DeviceService::setTidUserParamCommand(int startAddress, int area, int count, bool enabled) {
    requireArea(area);
    if (count < 1 || count > 8) throw std::invalid_argument("Count must be between 1 and 8");
    return buildCommandPacket(kSetTidUserParam, {area, enabled ? 1 : 0, startAddress, count});
}

QByteArray VH88DeviceService::getTidUserParamCommand(int area) {
    requireArea(area);
    return buildCommandPacket(kGetTidUserParam, {area});
}

QByteArray VH88DeviceService::getRfidVersionCommand() { return buildCommandPacket(kGetVersion); }

QByteArray VH88DeviceService::switchToScanCodeCommand() { return buildCommandPacket(kSwitchToScanCode); }

QByteArray VH88DeviceService::switchToRfidCommand() { return buildCommandPacket(kSwitchToRfid); }

std::optional<VH88Response> VH88DeviceService::parseResponse(const QByteArray& frame) {
    if (frame.size() < 4) return std::nullopt;
    const int head = static_cast<quint8>(frame[0]);
    const int len = static_cast<quint8>(frame[1]);
    const int command = static_cast<quint8>(frame[2]);
    if (frame.size() < len + 2) return std::nullopt;

    const int expected = calculateChecksum(frame, len + 1);
    const int received = static_cast<quint8>(frame[len + 1]);
    if (expected != received) {
        qCDebug(lcReader).nospace() << "Checksum mismatch: expected " << expected << ", got " << received;
        return std::nullopt;
    }

    VH88Response response;
    response.success = head == kReplyOk;
    response.command = command;
    // Data runs from index 3 up to the checksum at LEN + 1; none when LEN <= 2.
    if (len > 2) response.data = frame.mid(3, len - 2);
    response.bootCode = head;
    return response;
}

std::optional<QString> VH88DeviceService::parseVersionResponse(const QByteArray& frame) {
    const auto response = parseResponse(frame);
    if (!response || !response->success || response->command != kGetVersion || response->data.size() < 2)
        return std::nullopt;
    return QString::number(static_cast<quint8>(response->data[0])) + "." +
           QString::number(static_cast<quint8>(response->data[1]));
}

}  // namespace stocura
