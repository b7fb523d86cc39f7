/*
 * Copies at most the first kShown bytes of a word, escaping the unprintable ones. Backslashes are
 * escaped too, so a typed \x41 cannot pass for an escape.
 */
#include "base/PrintableText.h"

#include <cstdio>

std::string PrintableText::of(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            // Four characters and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (word.size() > kShown) {
        out += "...";
    }
    return out;
}
