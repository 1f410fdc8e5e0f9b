/*
 * Handles the settings panel's buttons and keeps the music label in step with the game data's
 * musicOff. Start writes the label from the stored switch, and OnButton rewrites it after each
 * change. The switch itself lives in the game data, not in this component.
 */
#include "Game/FrontEnd/Audio/SettingsButtons.h"

#include "Game/FrontEnd/Audio/SourcePlayback.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::SettingsButtons, GameScripts::kGameAssemblyName, "", "SettingsButtons", OrvexEngine::MonoBehaviour)
{
    using Game::SettingsButtons;
    c.Flags(kTypeAttributePublic);
    c.Field<&SettingsButtons::clickSound>("clickSound");
    c.Field<&SettingsButtons::musicLabel>("musicLabel");
    c.Field<&SettingsButtons::music>("music");
    c.Method<&SettingsButtons::Start>("Start", kMethodPrivate);
    c.Method<&SettingsButtons::OnButton>("OnButton");
    c.Method<&SettingsButtons::PlaySettingsClick>("PlaySettingsClick");
}

namespace Game
{
using System::String;

void SettingsButtons::Start()
{
    // Sets the label only; this class does not touch the source's mute until the music button is
    // pressed.
    ShowMusicLabel(RequiredGameData()->musicOff);
}

void SettingsButtons::OnButton(String* name)
{
    // Names have to match exactly, case included; any other name just plays the click.
    if (String::Equals(name, String::FromUtf8(kMusicButton)))
    {
        GameDataManager* data = RequiredGameData();
        // Flipped first, so the mute, the label and the save below all work with the new value.
        data->musicOff = !data->musicOff;
        xelcor::NullCheck(xelcor::NullCheck(music)->musicSource)->set_mute(data->musicOff);
        ShowMusicLabel(data->musicOff);
        data->Save();
    }
    else if (String::Equals(name, String::FromUtf8(kCloseButton)))
    {
        get_gameObject()->SetActive(false);
    }
    ShowAndPlay(clickSound);
}

void SettingsButtons::PlaySettingsClick()
{
    ShowAndPlay(clickSound);
}

void SettingsButtons::ShowMusicLabel(bool musicOff)
{
    xelcor::NullCheck(musicLabel)->set_text(String::FromUtf8(musicOff ? kMusicOffLabel : kMusicOnLabel));
}
}
