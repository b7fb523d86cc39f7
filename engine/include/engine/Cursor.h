#pragma once

namespace engine {

// The mouse pointer's shape: the hand says that a click here does something.
enum class Cursor { Arrow, Hand };

}  // namespace engine
