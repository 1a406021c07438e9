#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>

#include "features/audit/data/models/scan/scanned_tag.h"

namespace stocura {

// The tags of a scan as an immutable value whose append does not copy the
// earlier tags: every list made by appending shares one append-only store
// and sees its first size() entries. Appending to a list that is not the
// newest view of its store (rare: an older state value) copies once.
class ScannedTagList {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = ScannedTag;
        using difference_type = std::ptrdiff_t;
        using pointer = const ScannedTag*;
        using reference = const ScannedTag&;

        const_iterator() = default;
        const_iterator(const std::deque<ScannedTag>* store, std::size_t pos) : store_(store), pos_(pos) {}
        reference operator*() const { return (*store_)[pos_]; }
        pointer operator->() const { return &(*store_)[pos_]; }
        const_iterator& operator++() {
            ++pos_;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++pos_;
            return old;
        }
        const_iterator& operator--() {
            --pos_;
            return *this;
        }
        const_iterator& operator+=(difference_type n) {
            pos_ += n;
            return *this;
        }
        const_iterator operator+(difference_type n) const { return {store_, pos_ + n}; }
        difference_type operator-(const const_iterator& o) const {
            return static_cast<difference_type>(pos_) - static_cast<difference_type>(o.pos_);
        }
        bool operator==(const const_iterator& o) const { return pos_ == o.pos_; }

    private:
        const std::deque<ScannedTag>* store_ = nullptr;
        std::size_t pos_ = 0;
    };

    ScannedTagList() = default;
    ScannedTagList(std::initializer_list<ScannedTag> tags)
        : store_(std::make_shared<std::deque<ScannedTag>>(tags)), size_(tags.size()) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const ScannedTag& operator[](std::size_t i) const { return (*store_)[i]; }
    const ScannedTag& back() const { return (*store_)[size_ - 1]; }
    const_iterator begin() const { return {store_.get(), 0}; }
    const_iterator end() const { return {store_.get(), size_}; }

    // A new list: this one followed by tag.
    ScannedTagList appended(ScannedTag tag) const {
        ScannedTagList next;
        if (store_ && store_->size() == size_) {
            next.store_ = store_;
        } else {
            next.store_ = store_ ? std::make_shared<std::deque<ScannedTag>>(store_->begin(), store_->begin() + size_)
                                 : std::make_shared<std::deque<ScannedTag>>();
        }
        next.store_->push_back(std::move(tag));
        next.size_ = size_ + 1;
        return next;
    }

    // True when this list is `earlier` followed by zero or more tags of the
    // same store (what publishing tags makes); false after a clear. O(1).
    bool extends(const ScannedTagList& earlier) const {
        if (earlier.size_ == 0) return true;
        return store_ == earlier.store_ && size_ >= earlier.size_;
    }

    bool operator==(const ScannedTagList& other) const {
        if (size_ != other.size_) return false;
        if (size_ == 0 || store_ == other.store_) return true;
        for (std::size_t i = 0; i < size_; ++i) {
            if ((*store_)[i] != (*other.store_)[i]) return false;
        }
        return true;
    }

private:
    std::shared_ptr<std::deque<ScannedTag>> store_;
    std::size_t size_ = 0;
};

}  // namespace stocura
