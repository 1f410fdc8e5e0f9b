#pragma once

// The settings panel's buttons, dispatched on the pressed button's name: the music button
// switches the music off or on (the game data's switch, the music source's mute and the
// button's label) and saves; the close button hides the panel. Every press ends with a click.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"

namespace Game
{
struct MusicPlayer;

struct SettingsButtons : OrvexEngine::MonoBehaviour
{
    static constexpr char kMusicButton[] = "MusicButton";
    static constexpr char kCloseButton[] = "CloseButton";
    static constexpr char kMusicOnLabel[] = "Music: on";
    static constexpr char kMusicOffLabel[] = "Music: off";

    OrvexEngine::AudioSource* clickSound;
    OrvexEngine::UI::Text* musicLabel;
    MusicPlayer* music;

    XELCOR_MANAGED_CLASS();

    void OnButton(System::String* name);
    void PlaySettingsClick();

    void Start();

private:
    void ShowMusicLabel(bool musicOff);
};
}
