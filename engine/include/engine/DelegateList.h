#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Delegates told about an event in the order they registered. A delegate may register or unregister
// from inside a call: one removed is not called again, one added hears the next event, not this one.
template <class Delegate>
class DelegateList {
  public:
    void add(Delegate* delegate) {
        for (const Entry& e : entries_) {
            if (e.delegate == delegate && !e.removed) {
                return;
            }
        }
        entries_.push_back({delegate, false});
    }

    void remove(Delegate* delegate) {
        for (Entry& e : entries_) {
            if (e.delegate == delegate) {
                e.removed = true;
            }
        }
        compact();
    }

    template <class Call>
    void forEach(Call call) {
        ++walking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].removed) {
                call(entries_[i].delegate);
            }
        }
        --walking_;
        compact();
    }

    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
    }

  private:
    struct Entry {
        Delegate* delegate;
        bool removed;
    };
    void compact() {
        if (walking_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        }
    }

    std::vector<Entry> entries_;
    int walking_ = 0;
};

}  // namespace engine
