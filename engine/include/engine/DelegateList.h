#pragma once

#include "engine/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Delegates told about an event in the order they registered. A delegate may register or unregister
// from inside a call: one removed is not called again, one added hears the next event, not this one.
// A delegate that is also a Ref is retained while it is registered and during each call, so one that
// drops out of the scene (or is released) inside its own call-back lives until that call returns.
template <class Delegate>
class DelegateList {
  public:
    DelegateList() = default;
    DelegateList(const DelegateList&) = delete;
    DelegateList& operator=(const DelegateList&) = delete;
    ~DelegateList() { clear(); }

    void add(Delegate* delegate) {
        for (const Entry& e : entries_) {
            if (e.delegate == delegate && !e.removed) {
                return;
            }
        }
        Ref* ref = dynamic_cast<Ref*>(delegate);
        if (ref != nullptr) {
            ref->retain();
        }
        entries_.push_back({delegate, ref, false});
    }

    void remove(Delegate* delegate) {
        for (Entry& e : entries_) {
            if (e.delegate == delegate) {
                e.removed = true;
            }
        }
        compact();
    }

    void clear() {
        for (Entry& e : entries_) {
            e.removed = true;
        }
        compact();
    }

    template <class Call>
    void forEach(Call call) {
        ++walking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].removed) {
                Delegate* delegate = entries_[i].delegate;
                Ref* ref = entries_[i].ref;
                if (ref != nullptr) {
                    ref->retain();
                }
                call(delegate);
                if (ref != nullptr) {
                    ref->release();
                }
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
        Ref* ref;  // the delegate itself when it is reference-counted, else null
        bool removed;
    };
    void compact() {
        if (walking_ > 0) {
            return;
        }
        // Released only once the list is whole again: a release may destroy a node, and its
        // destructor may come back here.
        std::vector<Ref*> dropped;
        std::erase_if(entries_, [&](const Entry& e) {
            if (e.removed && e.ref != nullptr) {
                dropped.push_back(e.ref);
            }
            return e.removed;
        });
        for (Ref* ref : dropped) {
            ref->release();
        }
    }

    std::vector<Entry> entries_;
    int walking_ = 0;
};

}  // namespace engine
