// The grown-ups' sound settings: music on or off, the other sounds on or off. Stored as "MusicOff" and
// "SoundsOff" (1 = off), so a game that never stored them plays everything.
#pragma once

namespace pm::audio_settings {

bool musicOn();
bool soundsOn();
// Stores the choice and applies it at once (music switched back on starts the menu music again).
void setMusicOn(bool on);
void setSoundsOn(bool on);
// Hands the stored choices to the mixer; every scene with sound does this when it wakes.
void apply();

}  // namespace pm::audio_settings
