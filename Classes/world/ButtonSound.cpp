/*
 * Switches the sound through AudioManager and shows its soundOn flag; the button keeps no state of
 * its own.
 */
#include "world/ButtonSound.h"

#include "audio/AudioManager.h"

ButtonSound::ButtonSound()
    : ButtonGuiBase(310, 40, AudioManager::getInstance()->soundOn ? "button_sound" : "button_sound_no") {}

void ButtonSound::actionGo() {
    AudioManager* audio = AudioManager::getInstance();
    audio->setPlayReversy();
    scaleAnim();
    // Has to follow setPlayReversy, because the picture is chosen from the new flag.
    showState();
}

void ButtonSound::showState() {
    updateTexture(AudioManager::getInstance()->soundOn ? "button_sound" : "button_sound_no");
}
