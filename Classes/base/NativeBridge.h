#pragma once

// Asks the platform to open the game's store page; the text is the platform's key for it. Fire and
// forget: nothing is reported back. On a phone the platform bridge sends it to the main activity;
// elsewhere it goes to the engine's open-URL hook (the desktop launcher's store page option).
extern "C" void jni_openURL(const char* url);
