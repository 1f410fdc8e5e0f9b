/*
 * Gives each of nine menu sounds its own play method, so a caller picks a sound by calling a
 * method rather than passing an index. The methods keep no state: each hands its source to
 * ShowAndPlay or ShowAndPlayAtVariedPitch. No method stops another sound, so different sources can
 * overlap.
 */
#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"

#include "Game/FrontEnd/Audio/SourcePlayback.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MenuSoundPlayer, GameScripts::kGameAssemblyName, "", "MenuSoundPlayer", OrvexEngine::MonoBehaviour)
{
    using Game::MenuSoundPlayer;
    c.Flags(kTypeAttributePublic);
    c.Field<&MenuSoundPlayer::menuSound01>("menuSound01");
    c.Field<&MenuSoundPlayer::menuSound02>("menuSound02");
    c.Field<&MenuSoundPlayer::menuSound03>("menuSound03");
    c.Field<&MenuSoundPlayer::menuSound04>("menuSound04");
    c.Field<&MenuSoundPlayer::menuSound05>("menuSound05");
    c.Field<&MenuSoundPlayer::menuSound06>("menuSound06");
    c.Field<&MenuSoundPlayer::menuSound07>("menuSound07");
    c.Field<&MenuSoundPlayer::menuSound08>("menuSound08");
    c.Field<&MenuSoundPlayer::menuSound09>("menuSound09");
    // The registered names are plain strings: renaming a C++ method leaves its entry as it is, and
    // callers by name depend on that text.
    c.Method<&MenuSoundPlayer::PlayMenuSound01>("PlayMenuSound01");
    c.Method<&MenuSoundPlayer::PlayMenuSound02>("PlayMenuSound02");
    c.Method<&MenuSoundPlayer::PlayMenuSound03>("PlayMenuSound03");
    c.Method<&MenuSoundPlayer::PlayMenuSound04>("PlayMenuSound04");
    c.Method<&MenuSoundPlayer::PlayMenuSound05>("PlayMenuSound05");
    c.Method<&MenuSoundPlayer::PlayMenuSound06>("PlayMenuSound06");
    c.Method<&MenuSoundPlayer::PlayMenuSound07>("PlayMenuSound07");
    c.Method<&MenuSoundPlayer::PlayMenuSound08>("PlayMenuSound08");
    c.Method<&MenuSoundPlayer::PlayMenuSound09>("PlayMenuSound09");
}

namespace Game
{
void MenuSoundPlayer::PlayMenuSound01() { ShowAndPlay(menuSound01); }
void MenuSoundPlayer::PlayMenuSound02() { ShowAndPlay(menuSound02); }
void MenuSoundPlayer::PlayMenuSound03() { ShowAndPlay(menuSound03); }
void MenuSoundPlayer::PlayMenuSound04() { ShowAndPlay(menuSound04); }
// These three get a new pitch on each call, replacing the one set on the source; the others play
// at whatever pitch their source has.
void MenuSoundPlayer::PlayMenuSound05() { ShowAndPlayAtVariedPitch(menuSound05); }
void MenuSoundPlayer::PlayMenuSound06() { ShowAndPlayAtVariedPitch(menuSound06); }
void MenuSoundPlayer::PlayMenuSound07() { ShowAndPlayAtVariedPitch(menuSound07); }
void MenuSoundPlayer::PlayMenuSound08() { ShowAndPlay(menuSound08); }
void MenuSoundPlayer::PlayMenuSound09() { ShowAndPlay(menuSound09); }
}
