#pragma once

#include <cstddef>
#include <string>

// A word of text from outside (a script, a settings file) as a message may show it: bytes outside
// printable ASCII escaped as \xNN, so that no terminal is sent what a file happens to hold, and a
// long word cut short.
class PrintableText {
  public:
    PrintableText() = delete;

    static std::string of(const std::string& word);

    static constexpr std::size_t kShown = 40;
};
