#pragma once
// A list of C++ callbacks called in subscription order. Add returns a token
// for Remove, since std::function has no identity of its own.

#include "engine/log/Log.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback fn) {
        entries_.push_back({++lastToken_, std::move(fn)});
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }

    // A callback may add or remove callbacks; the call goes to the list as it was.
    // A throwing callback is logged and the rest still run.
    void Invoke(Args... args) const {
        const std::vector<Entry> copy = entries_;
        for (const Entry& e : copy) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error("{0}", ex.what());
            }
        }
    }

private:
    struct Entry {
        int token;
        Callback fn;
    };
    std::vector<Entry> entries_;
    int lastToken_ = 0;
};

}  // namespace engine
