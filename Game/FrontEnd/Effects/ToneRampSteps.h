/*
 * Drives a tone and a glow from a few target values held in the ramp object. Begin sets the speeds
 * and starts two routines by name: one calls Step each frame, the other replaces the glow colour
 * at intervals. Press and Release write only targets, and Step turns them into gradual changes.
 * When the volume reaches the threshold, the tone part latches `completed`, opens the menu and
 * stops easing, while the glow goes on.
 */
#pragma once

// The behaviour the rising tone and its lighter twin share, over either class's fields: the
// targets a press and a release set, the per-frame ramp of the tone and the glow, and the
// palette picks. `guarded` is the full ramp's rule: once completed it ignores presses and
// releases, and it holds still while the game data's hold flag is set.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

namespace Game::ToneRampSteps
{
inline constexpr char kRampRoutine[] = "RampTone";
inline constexpr char kPaletteRoutine[] = "PickGlowColours";
inline constexpr char kPressOnceRoutine[] = "PressOnce";
inline constexpr float kFastPressedVolume = 0.5f;
// Has to stay below the pressed volume, because easing only approaches its target. From silence
// with a factor of 0.1 a frame, the volume is 0.5 x (1 - 0.9^n) and passes 0.48 at frame 31.
inline constexpr float kFastThreshold = 0.48f;

template <typename Ramp>
void Begin(Ramp* ramp)
{
    ramp->running = true;
    ramp->pitchTarget = 0.0f;
    if (ramp->slowMode)
    {
        ramp->rampSpeed = ramp->slowSpeed;
        ramp->pitchSpeed = ramp->slowSpeed;
    }
    else
    {
        ramp->rampSpeed = ramp->fastSpeed;
        ramp->pitchSpeed = 2.0f * ramp->fastSpeed;
        // Fast mode overwrites the object's own pressed volume and threshold; slow mode keeps
        // them.
        ramp->pressedVolume = kFastPressedVolume;
        ramp->threshold = kFastThreshold;
    }
    StartRoutineByName(ramp, kRampRoutine);
    StartRoutineByName(ramp, kPaletteRoutine);
}

template <typename Ramp>
void Press(Ramp* ramp, bool guarded)
{
    if (guarded && ramp->completed)
        return;
    ramp->alphaTarget = ramp->pressedAlpha;
    ramp->volumeTarget = ramp->pressedVolume;
    ramp->pitchTarget = 1.0f;
    ramp->pressed = true;
}

template <typename Ramp>
void Release(Ramp* ramp, bool guarded)
{
    if (guarded && ramp->completed)
        return;
    ramp->alphaTarget = ramp->releasedAlpha;
    ramp->volumeTarget = ramp->releasedLevel;
    // Pitch and volume share one released level, so both sink to the same number.
    ramp->pitchTarget = ramp->releasedLevel;
    ramp->pressed = false;
}

template <typename Ramp>
void RampTone(Ramp* ramp)
{
    using OrvexEngine::Mathf;
    const float frameTime = OrvexEngine::Time::get_deltaTime();
    OrvexEngine::AudioSource* tone = xelcor::NullCheck(ramp->tone);
    const float volume = Mathf::Lerp(tone->get_volume(), ramp->volumeTarget, ramp->rampSpeed * frameTime);
    tone->set_volume(volume);
    tone->set_pitch(Mathf::Lerp(tone->get_pitch(), ramp->pitchTarget, ramp->pitchSpeed * frameTime));
    if (volume < ramp->threshold)
        return;
    // Set before OpenMenu, so that a guarded Press or Release reached from that call is already
    // ignored.
    ramp->completed = true;
    xelcor::NullCheck(ramp->sceneLoader)->OpenMenu();
    // The volume has only just crossed the threshold, say 0.481, so it is snapped to its final
    // level; no later frame will ease it there.
    tone->set_volume(ramp->pressedVolume);
    tone->set_pitch(ramp->pitchTarget);
}

template <typename Ramp>
void Step(Ramp* ramp, bool guarded)
{
    GameDataManager* data = RequiredGameData();
    if (data->menuReturnFlag)
    {
        // Repeated each frame and ahead of RampTone, so in fast mode a release is overridden
        // before the tone moves. Slow mode waits for a caller to press.
        if (!ramp->slowMode)
            Press(ramp, guarded);
        if (!ramp->completed && !(guarded && data->levelFlagB))
            RampTone(ramp);
    }
    OrvexEngine::UI::Graphic* glow = xelcor::NullCheck(ramp->glow);
    // The alpha comes from the press state, so a palette colour contributes only its red, green
    // and blue.
    const OrvexEngine::Color toward{ramp->glowColor.r, ramp->glowColor.g, ramp->glowColor.b, ramp->alphaTarget};
    glow->set_color(OrvexEngine::Color::Lerp(glow->get_color(), toward, ramp->rampSpeed * OrvexEngine::Time::get_deltaTime()));
}

template <typename Ramp>
XELCOR_ITERATOR xelcor::Iterator RampSteps(Ramp* ramp, bool guarded)
{
    // Checked again on each resume: clearing `running` ends the routine at its next turn.
    while (ramp->running)
    {
        Step(ramp, guarded);
        co_yield nullptr;
    }
}

// Index from 0 to the count less one, exclusive: the last colour is never picked.
template <typename Ramp>
XELCOR_ITERATOR xelcor::Iterator PaletteSteps(Ramp* ramp)
{
    while (ramp->running)
    {
        auto* palette = xelcor::NullCheck(ramp->palette);
        // With four colours the call is Range(0, 3), which gives index 0, 1 or 2.
        ramp->glowColor = palette->get_Item(OrvexEngine::Random::Range(int32_t(0), palette->get_Count() - 1));
        co_yield Waits::Seconds(ramp->colorInterval);
    }
}

template <typename Ramp>
XELCOR_ITERATOR xelcor::Iterator PressOnceSteps(Ramp* ramp, bool guarded)
{
    ramp->rampSpeed = ramp->fastSpeed;
    Press(ramp, guarded);
    co_yield nullptr;
}
}
