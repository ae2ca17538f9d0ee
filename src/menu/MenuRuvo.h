#pragma once
#include "platform/core/Core.h"

namespace hunt {

// The panel-based touch menu: a main menu ("Main-Menu"), a help panel ("Panel-Help") and a quit
// confirmation ("Panel-quit") that grow into view (scale tween forward) and shrink away (back),
// and two pairs of switch buttons for the music and the sound, each pair showing one of its
// buttons (widget alpha 1) and hiding the other (alpha 0). Every handler finds its objects by name
// when it runs. The music is the audio source on this component's object.
class MenuRuvo : public Behaviour {
public:
    static void reflect(Reflect<MenuRuvo>& r);
    void start() override;
    void update() override;

    // Loads the menu scene (index 1).
    void PlayGame();
    // The music-on button (shown while music is on): shows the off button; switches music off if it was on.
    void MusicOn();
    // The music-off button: shows the on button; switches music on if it was off.
    void MusicOff();
    // The sound-on button: shows the off button; switches sound off if it was on.
    void SoundOn();
    // The sound-off button: shows the on button; switches sound on whatever was saved.
    void SoundOff();
    // Mutes or unmutes the music from the saved music switch (left alone while it is neither on nor off).
    void music();
    // Opens the developer's store page in English (build setting "developerAccount").
    void MoreGames();
    void HelpGame();
    void Back();
    void QuitTheGame();
    void noQuit();
};

}  // namespace hunt
