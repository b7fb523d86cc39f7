#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Named broadcasts on the main loop: the platform posts (for example when the drawing surface came
// back), and whoever cares has registered a call-back under that name. An observer is any object,
// known only by its address; it must remove itself before it goes away.
class NotificationCenter {
  public:
    static NotificationCenter& getInstance();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // A target registers once per name; a second registration of the same pair is ignored.
    void addObserver(const void* target, const std::string& name, std::function<void()> callback);
    void removeObserver(const void* target, const std::string& name);
    // Every registration of the target, whatever the name.
    void removeObserver(const void* target);
    // Call-backs run in the order of registration. One removed during the broadcast is not called
    // any more; one added during it is called from the next broadcast on.
    void postNotification(const std::string& name);

  private:
    NotificationCenter() = default;

    struct Observer {
        unsigned long id;
        const void* target;
        std::string name;
        std::function<void()> callback;
    };
    std::vector<Observer> observers_;
    unsigned long nextId_ = 1;
};

}  // namespace engine
