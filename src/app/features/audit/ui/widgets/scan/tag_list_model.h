#pragma once

#include <QAbstractListModel>

#include "features/audit/data/models/scan/scanned_tag_list.h"

namespace stocura {

// The tags of a scan as list rows, over the scan's append-only list: a list
// that extends the shown one inserts the new rows only; any other list (a
// clear) resets the model. Display role: the code; IndexRole: the tag's number.
class TagListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int IndexRole = Qt::UserRole + 1;

    explicit TagListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setTags(const ScannedTagList& tags);
    const ScannedTagList& tags() const { return tags_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    ScannedTagList tags_;
};

}  // namespace stocura
