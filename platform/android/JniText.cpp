/*
 * Carries text between Java strings and native ones. One direction copies the VM's characters and
 * gives the buffer back; the other decodes UTF-8 by hand, one sequence at a time, into UTF-16
 * units.
 */
#include "JniText.h"

#include <cstddef>
#include <cstring>

std::string JniText::toUtf8(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        env->ExceptionClear();  // out of memory in the VM: the text reads as empty
        return {};
    }
    // The copy comes first because chars belongs to the VM and may not be read after the release.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

std::u16string JniText::toUtf16(const char* text) {
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    // text must not be null; it ends at its first zero byte.
    const std::size_t n = std::strlen(text);
    constexpr char16_t kReplacement = 0xFFFD;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // A length left at 0 marks a byte that cannot start a sequence; used then stays 1, so it
        // is replaced alone.
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        }
        std::size_t used = 1;
        while (length != 0 && used < length && i + used < n && (s[i + used] & 0xC0) == 0x80) {
            code = (code << 6) | (s[i + used] & 0x3F);
            ++used;
        }
        // The minimum refuses overlong forms: E0 80 80 gives code 0, below 0x800.
        const bool valid = length != 0 && used == length && code >= minimum && code <= 0x10FFFF &&
                           (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            // The lead and the continuation bytes that followed it stand for one broken character.
            out.push_back(kReplacement);
            i += used;
            continue;
        }
        if (code >= 0x10000) {
            // F0 9F 98 80 decodes to 0x1F600; less 0x10000 that is 0xF600, which splits into D83D
            // and DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += used;
    }
    return out;
}
