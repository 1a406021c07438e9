/*
 * Serves the tags as a flat list model. setTags chooses between no signal, row inserts and a
 * reset, and data maps the display role and IndexRole onto a tag's fields, returning empty for
 * other roles or out-of-range rows.
 */
#include "features/audit/ui/widgets/scan/tag_list_model.h"

namespace stocura {

void TagListModel::setTags(const ScannedTagList& tags) {
    // Sizes are compared first so lists of unequal length skip the element-wise comparison.
    if (tags.size() == tags_.size() && tags == tags_) return;
    if (tags.extends(tags_)) {
        // E.g. 3 rows shown, 5 given: rows 3 to 4 are inserted.
        beginInsertRows({}, int(tags_.size()), int(tags.size()) - 1);
        tags_ = tags;
        endInsertRows();
        return;
    }
    beginResetModel();
    tags_ = tags;
    endResetModel();
}

int TagListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(tags_.size()); }

QVariant TagListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= tags_.size()) return {};
    const ScannedTag& tag = tags_[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return tag.rfid;
    if (role == IndexRole) return tag.index;
    return {};
}

}  // namespace stocura
