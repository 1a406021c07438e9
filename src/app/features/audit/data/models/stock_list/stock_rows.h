#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "features/audit/data/models/stock_list/stock_item.h"

namespace stocura::stock_list {

// The rows of a stock list as an immutable value built for long lists:
// rows are shared records, appending a page shares the earlier rows' store
// (nothing of them is copied), and two values are equal only when they are
// the same view of the same store, so publishing a state never compares
// rows one by one. Views made by removing or replacing rows copy pointers
// only.
class StockRows {
public:
    using Row = std::shared_ptr<const StockItem>;

    StockRows() = default;
    explicit StockRows(std::vector<StockItem> items);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const StockItem& operator[](std::size_t i) const { return *(*store_)[i]; }
    const Row& rowAt(std::size_t i) const { return (*store_)[i]; }

    // This list followed by `more` (the earlier rows are not copied when
    // this is the newest view of its store).
    StockRows appended(std::vector<StockItem> more) const;
    // Without every row whose id is `id`; the same value when none has it.
    StockRows without(int id) const;
    // Without the row at `index`.
    StockRows withoutRow(std::size_t index) const;
    // Every row whose id is `id` replaced by `change(row)`; the same value
    // when none has it.
    template <class F>
    StockRows replacingId(int id, F change) const {
        std::size_t first = 0;
        while (first < size_ && (*store_)[first]->id != id) ++first;
        if (first == size_) return *this;
        auto next = std::make_shared<std::deque<Row>>(store_->begin(), store_->begin() + size_);
        for (std::size_t i = first; i < size_; ++i)
            if ((*next)[i]->id == id) (*next)[i] = std::make_shared<const StockItem>(change(*(*next)[i]));
        return StockRows(std::move(next), size_);
    }

    // Whether `longer` is this list with rows appended (the same store).
    bool isPrefixOf(const StockRows& longer) const {
        return size_ == 0 || (store_ == longer.store_ && size_ <= longer.size_);
    }
    // Row by row equality, for tests and diagnostics.
    bool sameRows(const StockRows& other) const;
    std::vector<StockItem> toVector() const;

    bool operator==(const StockRows& other) const {
        return size_ == other.size_ && (size_ == 0 || store_ == other.store_);
    }

private:
    StockRows(std::shared_ptr<std::deque<Row>> store, std::size_t size) : store_(std::move(store)), size_(size) {}

    std::shared_ptr<std::deque<Row>> store_;
    std::size_t size_ = 0;
};

}  // namespace stocura::stock_list
