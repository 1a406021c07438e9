/*
 * Maps the central's adapter state onto the smaller status set the device page tells apart, as one
 * pure function that keeps no state of its own.
 */
#pragma once

#include "plugins/ble_central.h"

namespace stocura {

// The Bluetooth adapter as the device page tells it apart.
enum class BleStatus { unknown, ready, poweredOff, unauthorized, unsupported };

inline BleStatus bleStatusOf(plugins::BleAdapterState state) {
    using plugins::BleAdapterState;
    switch (state) {
    case BleAdapterState::on:
        return BleStatus::ready;
    case BleAdapterState::off:
        return BleStatus::poweredOff;
    case BleAdapterState::unauthorized:
        return BleStatus::unauthorized;
    case BleAdapterState::unavailable:
        return BleStatus::unsupported;
    case BleAdapterState::unknown:
    // Transitional states count as unknown, neither ready nor off.
    case BleAdapterState::turningOn:
    case BleAdapterState::turningOff:
        return BleStatus::unknown;
    }
    return BleStatus::unknown;
}

}  // namespace stocura
