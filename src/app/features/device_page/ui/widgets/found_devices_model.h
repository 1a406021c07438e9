#pragma once

#include <QAbstractListModel>
#include <QList>

#include "features/device_page/data/models/ble_connection_state.h"

namespace stocura {

// The scan's devices for the list sheet: display role the name, IdRole the id.
class FoundDevicesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    explicit FoundDevicesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setDevices(const QList<BleDevice>& devices);
    const BleDevice& device(int row) const { return devices_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : devices_.size(); }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<BleDevice> devices_;
};

}  // namespace stocura
