#pragma once

#include <QList>

#include <initializer_list>
#include <vector>

namespace stocura::stock_list {

// An immutable ordered set of ids: insertion order kept, each id once. Sets
// are small (filter choices), so a list with linear look-ups is enough.
class OrderedIdSet {
public:
    OrderedIdSet() = default;
    OrderedIdSet(std::initializer_list<int> ids) : OrderedIdSet(QList<int>(ids)) {}
    // First occurrence wins; later duplicates are dropped.
    explicit OrderedIdSet(const QList<int>& ids) {
        for (int id : ids)
            if (!ids_.contains(id)) ids_.append(id);
    }

    bool contains(int id) const { return ids_.contains(id); }
    bool isEmpty() const { return ids_.isEmpty(); }
    qsizetype size() const { return ids_.size(); }
    const QList<int>& values() const { return ids_; }
    std::vector<int> toVector() const { return std::vector<int>(ids_.begin(), ids_.end()); }
    QList<int>::const_iterator begin() const { return ids_.begin(); }
    QList<int>::const_iterator end() const { return ids_.end(); }

    // Without `id` when present, else with `id` added at the end.
    OrderedIdSet toggled(int id) const {
        OrderedIdSet next = *this;
        if (!next.ids_.removeOne(id)) next.ids_.append(id);
        return next;
    }

    bool operator==(const OrderedIdSet&) const = default;

private:
    QList<int> ids_;
};

}  // namespace stocura::stock_list
