/*
 * Holds the scan's devices as list rows; setDevices swaps the whole list under a model reset, and
 * data maps a row to its name or id.
 */
#include "features/device_page/ui/widgets/found_devices_model.h"

namespace stocura {

void FoundDevicesModel::setDevices(const QList<BleDevice>& devices) {
    beginResetModel();
    devices_ = devices;
    endResetModel();
}

QVariant FoundDevicesModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes, rows past the end and any other role give an empty QVariant.
    if (!index.isValid() || index.row() >= devices_.size()) return {};
    const BleDevice& d = devices_.at(index.row());
    if (role == Qt::DisplayRole) return d.name;
    if (role == IdRole) return d.id;
    return {};
}

}  // namespace stocura
