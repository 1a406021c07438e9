#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

namespace stocura {

// Command frames of the inventory (format: reader_protocol/vh88_frame.h). No
// range checks: callers clamp.
namespace reader_frames {

constexpr std::uint8_t kInventoryCommand = 0xE1;
constexpr std::uint8_t kPowerCommand = 0x04;
constexpr int kMinPowerDbm = 0;
constexpr int kMaxPowerDbm = 33;

// (-(sum of the low eight bits of every byte)) & 0xFF.
std::uint8_t twosComplementSum(const QByteArray& bytes);

QByteArray buildCmd(int cmd, std::initializer_list<int> data);

inline QByteArray inventoryStartFrame() { return buildCmd(kInventoryCommand, {0x01}); }
inline QByteArray inventoryStopFrame() { return buildCmd(kInventoryCommand, {0x00}); }
// The power frame for a value already clamped to 0..33.
inline QByteArray powerFrame(int dbm) { return buildCmd(kPowerCommand, {dbm}); }

}  // namespace reader_frames
}  // namespace stocura
