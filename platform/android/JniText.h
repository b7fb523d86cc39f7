#pragma once

#include <jni.h>

#include <string>

// Text across the native interface.
class JniText {
  public:
    // A Java string as native text (the interface's own UTF-8 form); a null string is empty.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // UTF-16 for a Java string. The interface's own UTF-8 entry takes a modified encoding and misreads
    // (or, with checks on, aborts on) four-byte sequences and broken bytes, so the text is decoded
    // here; every malformed sequence becomes U+FFFD.
    static std::u16string toUtf16(const char* text);
};
