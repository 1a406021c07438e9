/*
 * Builds and derives StockRows views, where a view is a shared deque of row pointers plus a size
 * and only the first size_ entries belong to it. appended pushes onto the existing store when this
 * view reaches its end, so later views share the earlier rows. without and withoutRow build a new
 * deque holding the same row pointers. An empty result never keeps a store, so an empty list is
 * always the default value.
 */
#include "features/audit/data/models/stock_list/stock_rows.h"

namespace stocura::stock_list {

StockRows::StockRows(std::vector<StockItem> items) {
    // An empty input leaves store_ null and size_ zero, the same as StockRows(), so operator==
    // sees it as equal to any other empty list.
    if (items.empty()) return;
    store_ = std::make_shared<std::deque<Row>>();
    for (auto& item : items) store_->push_back(std::make_shared<const StockItem>(std::move(item)));
    size_ = store_->size();
}

StockRows StockRows::appended(std::vector<StockItem> more) const {
    if (more.empty()) return *this;
    std::shared_ptr<std::deque<Row>> store;
    // The store is shared only when no longer view already extends it. Take a view of 3 rows over
    // a store of 5: pushing onto that store would place the new rows after rows 4 and 5, and the
    // new view of 3 + n rows would pick up rows 4 and 5 instead, so its 3 pointers are copied
    // first.
    if (store_ && store_->size() == size_) {
        store = store_;
    } else {
        store = store_ ? std::make_shared<std::deque<Row>>(store_->begin(), store_->begin() + size_)
                       : std::make_shared<std::deque<Row>>();
    }
    for (auto& item : more) store->push_back(std::make_shared<const StockItem>(std::move(item)));
    return StockRows(store, size_ + more.size());
}

StockRows StockRows::without(int id) const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i)
        if ((*store_)[i]->id != id) ++kept;
    // Returning *this when no row matches keeps the same store, so the result still compares equal
    // to the input under operator==.
    if (kept == size_) return *this;
    auto next = std::make_shared<std::deque<Row>>();
    for (std::size_t i = 0; i < size_; ++i)
        if ((*store_)[i]->id != id) next->push_back((*store_)[i]);
    // Removing every row gives the default empty value rather than a view over an empty store.
    if (next->empty()) return StockRows();
    return StockRows(std::move(next), kept);
}

StockRows StockRows::withoutRow(std::size_t index) const {
    // An index past the end leaves the value unchanged.
    if (index >= size_) return *this;
    auto next = std::make_shared<std::deque<Row>>(store_->begin(), store_->begin() + size_);
    next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
    if (next->empty()) return StockRows();
    return StockRows(std::move(next), size_ - 1);
}

bool StockRows::sameRows(const StockRows& other) const {
    if (size_ != other.size_) return false;
    // Compares the StockItem values, not the row pointers, so two views over different stores can
    // still match here.
    for (std::size_t i = 0; i < size_; ++i)
        if ((*this)[i] != other[i]) return false;
    return true;
}

std::vector<StockItem> StockRows::toVector() const {
    std::vector<StockItem> out;
    out.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i) out.push_back((*this)[i]);
    return out;
}

}  // namespace stocura::stock_list
