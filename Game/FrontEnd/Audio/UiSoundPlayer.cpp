/*
 * Plays a panel's two click sounds, each from its own field.
 */
#include "Game/FrontEnd/Audio/UiSoundPlayer.h"

#include "Game/FrontEnd/Audio/SourcePlayback.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::UiSoundPlayer, GameScripts::kGameAssemblyName, "", "UiSoundPlayer", OrvexEngine::MonoBehaviour)
{
    using Game::UiSoundPlayer;
    c.Flags(kTypeAttributePublic);
    c.Field<&UiSoundPlayer::clickSource>("clickSource");
    c.Field<&UiSoundPlayer::variedClickSource>("variedClickSource");
    c.Method<&UiSoundPlayer::PlayClick>("PlayClick");
    c.Method<&UiSoundPlayer::PlayVariedClick>("PlayVariedClick");
}

namespace Game
{
void UiSoundPlayer::PlayClick() { ShowAndPlay(clickSource); }
// The drawn pitch stays on the source, so the plain click keeps its pitch only while the two
// fields hold different sources.
void UiSoundPlayer::PlayVariedClick() { ShowAndPlayAtVariedPitch(variedClickSource); }
}
