/*
 * Builds command frames for the VH88 reader and checks the frames it sends back. Each set or get
 * method validates its arguments, throwing std::invalid_argument on a bad value. It then hands a
 * command code and payload to the vh88 frame helpers. parseResponse checks the declared length and
 * checksum before reading the head, command and data. parseVersionResponse builds on
 * parseResponse.
 */
#include "core/service/vh88_device_service.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <stdexcept>

#include "core/service/reader_log.h"
#include "reader_protocol/vh88_frame.h"

namespace stocura {

namespace {

void requireArea(int area) {
    // Only 0 and 1 are accepted; any other area throws before a frame is built.
    if (area != 0 && area != 1) throw std::invalid_argument("Area must be 0 (TID) or 1 (USER)");
}

}  // namespace

int VH88DeviceService::calculateChecksum(const std::vector<int>& bytes) {
    return vh88::checksum(bytes.begin(), bytes.end());
}

int VH88DeviceService::calculateChecksum(const QByteArray& bytes, qsizetype count) {
    // The count is clamped to the buffer, so a negative count covers no bytes and one past the end
    // covers the whole array.
    const qsizetype n = std::clamp<qsizetype>(count, 0, bytes.size());
    return vh88::checksum(vh88::bytesOf(bytes), static_cast<std::size_t>(n));
}

QByteArray VH88DeviceService::buildCommandPacket(int command, const std::vector<int>& payload) {
    return vh88::commandFrame(command, payload);
}

QByteArray VH88DeviceService::setFilterCommand(bool enabled) {
    return buildCommandPacket(kSetFilter, {enabled ? 1 : 0});
}

QByteArray VH88DeviceService::getFilterCommand() { return buildCommandPacket(kGetFilter); }

QByteArray VH88DeviceService::setPowerCommand(int dBm) {
    // 0 to 33 inclusive; 34 throws before any frame is built.
    if (dBm < 0 || dBm > 33) throw std::invalid_argument("Power must be between 0 and 33");
    return buildCommandPacket(kSetPower, {dBm});
}

QByteArray VH88DeviceService::getWorkingParamsCommand() { return buildCommandPacket(kGetWorkingParams); }

QByteArray VH88DeviceService::restoreFactoryCommand() { return buildCommandPacket(kRestoreFactory); }

QByteArray VH88DeviceService::setTimeCommand(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    // The year is sent modulo 100, keeping its last two digits; the month, day and time fields go
    // as they are.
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
    // The count must be 1 to 8; the start address is sent as given.
    if (count < 1 || count > 8) throw std::invalid_argument("Count must be between 1 and 8");
    // The payload order is area, enabled flag, start address, count.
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
    // Shorter than the minimum frame: no response.
    if (frame.size() < qsizetype(vh88::kMinFrameSize)) return std::nullopt;
    const int head = static_cast<quint8>(frame[vh88::kHeadIndex]);
    const auto len = static_cast<quint8>(frame[vh88::kLengthIndex]);
    const int command = static_cast<quint8>(frame[vh88::kCommandIndex]);
    // The declared length fixes the full size, so a truncated frame is rejected before the
    // checksum index is read.
    if (frame.size() < qsizetype(vh88::frameSize(len))) return std::nullopt;

    // The checksum covers the first LEN + 1 bytes and sits right after them: with LEN 5 it is
    // taken over bytes 0 to 5 and read from byte 6.
    const int expected = calculateChecksum(frame, len + 1);
    const int received = static_cast<quint8>(frame[len + 1]);
    if (expected != received) {
        qCDebug(lcReader).nospace() << "Checksum mismatch: expected " << expected << ", got " << received;
        return std::nullopt;
    }

    VH88Response response;
    // A reply whose head is not the OK marker still parses: success is false and the head is kept
    // in bootCode.
    response.success = head == vh88::kReplyOk;
    response.command = command;
    // Data runs from index 3 up to the checksum at LEN + 1; none when LEN <= 2.
    if (len > 2) response.data = frame.mid(vh88::kDataIndex, len - 2);
    response.bootCode = head;
    return response;
}

std::optional<QString> VH88DeviceService::parseVersionResponse(const QByteArray& frame) {
    const auto response = parseResponse(frame);
    // Requires a successful reply to the version command with at least two data bytes.
    if (!response || !response->success || response->command != kGetVersion || response->data.size() < 2)
        return std::nullopt;
    // Data bytes 2 and 7 give "2.7"; each byte is read as unsigned.
    return QString::number(static_cast<quint8>(response->data[0])) + "." +
           QString::number(static_cast<quint8>(response->data[1]));
}

}  // namespace stocura
