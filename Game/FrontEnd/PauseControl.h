#pragma once

// The level's pause button: it freezes game time, mutes the music (remembering a mute the player
// chose), shows the pause overlay and darkens the button; pressed again it restores them. The
// give-up button pauses and deals the ship a blow that the game rules turn into the level's end.
// The buttons hide with the HUD when the play ends: a pause still on then is undone, or the
// level's end would wait in frozen time with no button left to let it go on.
// The ship's health is met by name and receives TakeDamage.

#include "Managed/EngineAPI/Component.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

namespace Game
{
struct MusicPlayer;
struct SoundEffectsPlayer;

struct PauseControl : OrvexEngine::MonoBehaviour
{
    static constexpr float kGiveUpDamage = 100.0f;

    MusicPlayer* music;
    SoundEffectsPlayer* sounds;
    OrvexEngine::MonoBehaviour* defendedTarget;
    OrvexEngine::GameObject* pauseOverlay;
    OrvexEngine::UI::Graphic* buttonGraphic;
    bool paused;
    bool musicWasMuted;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnDisable();
    void TogglePause();
    void GiveUp();
};
}
