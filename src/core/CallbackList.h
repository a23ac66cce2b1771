#pragma once
// A list of listeners called synchronously in subscription order. Each call
// walks the listeners as they were when it began, so a listener may subscribe,
// unsubscribe or trigger the list again from inside its call.

#include <functional>
#include <utility>
#include <vector>

namespace core {

template <typename... Args>
class CallbackList {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the token that removes this listener again.
    int Add(Listener listener) {
        entries_.push_back({++lastToken_, std::move(listener)});
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }
    size_t Count() const { return entries_.size(); }

    void operator()(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int token;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int lastToken_ = 0;
};

}  // namespace core
