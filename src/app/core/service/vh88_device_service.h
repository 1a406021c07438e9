#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "reader_protocol/vh88_frame.h"

namespace stocura {

// One reply frame of the reader, as parseResponse reads it.
struct VH88Response {
    bool success = false;  // head byte 0xF0 (0xF4 is an error reply)
    int command = 0;       // the command code answered
    QByteArray data;       // bytes between CMD and the checksum
    int bootCode = 0;      // the head byte itself

    bool operator==(const VH88Response&) const = default;
};

// Codec of the VH88 reader's commands and replies over the frame format of
// reader_protocol/vh88_frame.h (0x40 commands; 0xF0 and 0xF4 replies).
// Stateless; builders with an argument check throw std::invalid_argument with
// the text shown to the user.
class VH88DeviceService {
public:
    static constexpr int kCommandHead = vh88::kCommandHead;
    static constexpr int kReplyOk = vh88::kReplyOk;
    static constexpr int kReplyError = vh88::kReplyError;

    static constexpr int kSetFilter = 0x02;
    static constexpr int kGetFilter = 0x03;
    static constexpr int kSetPower = 0x04;
    static constexpr int kGetWorkingParams = 0x06;
    static constexpr int kSetKeyboardDelay = 0x0A;
    static constexpr int kRestoreFactory = 0x0D;
    static constexpr int kSetTime = 0x11;
    static constexpr int kGetTime = 0x12;
    static constexpr int kSetInventoryInterval = 0x13;
    static constexpr int kGetInventoryInterval = 0x14;
    static constexpr int kSetTidUserParam = 0x15;
    static constexpr int kGetTidUserParam = 0x16;
    static constexpr int kGetVersion = 0x18;
    static constexpr int kSwitchToScanCode = 0x1D;
    static constexpr int kSwitchToRfid = 0x2D;
    static constexpr int kInventory = 0xE1;

    // Head, LEN, CMD, payload, CHK; every value stored as its low 8 bits.
    static QByteArray buildCommandPacket(int command, const std::vector<int>& payload = {});
    // (-sum) mod 0x100 over the low 8 bits of every value.
    static int calculateChecksum(const std::vector<int>& bytes);
    static int calculateChecksum(const QByteArray& bytes, qsizetype count);

    static QByteArray setFilterCommand(bool enabled);
    static QByteArray getFilterCommand();
    static QByteArray setPowerCommand(int dBm);
    static QByteArray getWorkingParamsCommand();
    static QByteArray restoreFactoryCommand();
    static QByteArray setTimeCommand(const QDateTime& time);
    static QByteArray getTimeCommand();
    static QByteArray setInventoryIntervalCommand(int interval);
    static QByteArray getInventoryIntervalCommand();
    // area 0 is TID, 1 is USER; start address and count in 16-bit words.
    static QByteArray setTidUserParamCommand(int startAddress, int area, int count, bool enabled);
    static QByteArray getTidUserParamCommand(int area);
    static QByteArray getRfidVersionCommand();
    static QByteArray switchToScanCodeCommand();
    static QByteArray switchToRfidCommand();

    // One notification is taken as one frame: too short, cut off or damaged
    // input gives none; bytes after the first frame are ignored. Never throws.
    static std::optional<VH88Response> parseResponse(const QByteArray& frame);
    // "major.minor" from a successful reply to the version request.
    static std::optional<QString> parseVersionResponse(const QByteArray& frame);
};

}  // namespace stocura
