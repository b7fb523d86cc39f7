#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GLView;
}

// The scratch tree of one harness: a resource directory searched before the built-in assets, and a
// writable directory for the game's own files. It lives on a memory file system when the machine
// has one, since every save of the game syncs to disk.
class FuzzWorkspace {
  public:
    explicit FuzzWorkspace(const std::string& name);
    ~FuzzWorkspace();
    FuzzWorkspace(const FuzzWorkspace&) = delete;
    FuzzWorkspace& operator=(const FuzzWorkspace&) = delete;

    // Both end with '/'.
    const std::string& resources() const { return resources_; }
    const std::string& writable() const { return writable_; }
    // Points the file service at the two directories (resources first, then the built-in assets).
    void use() const;

    // Writes a file (parents created); an absent part removes it, so the built-in one shows through.
    static void put(const std::string& path, std::optional<std::string_view> part);
    static std::string read(const std::string& path);
    // The input cut at its first `count - 1` NUL bytes: always `count` parts, those past the last NUL
    // absent.
    static std::vector<std::optional<std::string_view>> split(const std::uint8_t* data, std::size_t size,
                                                              std::size_t count);
    // The same input always gives the same choices.
    static std::uint64_t seedOf(const std::uint8_t* data, std::size_t size);

    // A hidden window on the game's renderer, for textures, given to the director.
    static void openHeadlessView();
    // At exit the director lets go of its scenes and cached labels and the window closes, as when the
    // game ends, so the leak check sees only what the game itself lost. Called last in a harness's
    // set-up: the engine's caches made before it are still there when it runs.
    static void closeViewAtExit();

  private:
    std::string root_;
    std::string resources_;
    std::string writable_;
};
