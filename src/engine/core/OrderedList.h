#pragma once
// An ordered list of pointers (a transform's children, a scene's roots) that reads
// like a vector and takes an element out from either end at no cost: tearing down
// a thousand children in order must not shift the rest a thousand times.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class OrderedList {
public:
    using value_type = T*;
    using const_iterator = T* const*;

    const_iterator begin() const { return items_.data() + head_; }
    const_iterator end() const { return items_.data() + items_.size(); }
    size_t size() const { return items_.size() - head_; }
    bool empty() const { return size() == 0; }
    T* operator[](size_t index) const { return items_[head_ + index]; }
    T* front() const { return items_[head_]; }
    T* back() const { return items_.back(); }
    std::vector<T*> ToVector() const { return {begin(), end()}; }

    // Where `item` stands, or size() when it is not there.
    size_t IndexOf(const T* item) const { return static_cast<size_t>(std::find(begin(), end(), item) - begin()); }
    bool Contains(const T* item) const { return IndexOf(item) < size(); }

    void PushBack(T* item) { items_.push_back(item); }
    void Insert(size_t index, T* item) { items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + index), item); }
    // Takes `item` out, moving whichever side of it is shorter.
    void Erase(const T* item) {
        const size_t index = IndexOf(item);
        if (index >= size()) return;
        const auto at = items_.begin() + static_cast<std::ptrdiff_t>(head_ + index);
        if (index < size() / 2) {
            std::move_backward(items_.begin() + static_cast<std::ptrdiff_t>(head_), at, at + 1);
            ++head_;
            if (head_ * 2 > items_.size()) Reclaim();
        } else {
            items_.erase(at);
        }
    }

private:
    void Reclaim() {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }

    std::vector<T*> items_;
    size_t head_ = 0;  // items before it are gone
};

}  // namespace engine
