#pragma once

#include <span>

namespace audiogen {

struct Tune;

// The game's three tunes, in playlist order.
namespace TuneBook {

std::span<const Tune> tunes();

}  // namespace TuneBook

}  // namespace audiogen
