/*
 * Fades one looping source out in a coroutine: FadeOut stores the speed and starts FadeSteps,
 * which reads it again on each frame until the volume is low enough to cut.
 */
#include "Game/FrontEnd/Audio/AmbientLoopFader.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"

XELCOR_DEFINE_CLASS(Game::AmbientLoopFader, GameScripts::kGameAssemblyName, "", "AmbientLoopFader", OrvexEngine::MonoBehaviour)
{
    using Game::AmbientLoopFader;
    c.Flags(kTypeAttributePublic);
    c.Field<&AmbientLoopFader::fadeSpeed>("fadeSpeed");
    c.Field<&AmbientLoopFader::loopVolume>("loopVolume");
    c.Field<&AmbientLoopFader::loopSource>("loopSource");
    c.Method<&AmbientLoopFader::FadeOut>("FadeOut");
}

namespace Game
{
namespace
{
constexpr float kSilence = 0.01f;
}

void AmbientLoopFader::FadeOut(float speed)
{
    if (RequiredGameData()->musicOff)
        return;
    fadeSpeed = speed;
    // Ends an earlier fade first, so two never pull on the same volume; the new one starts again
    // from loopVolume.
    StopAllCoroutines();
    StartCoroutine(Quillomar::Routine(FadeSteps(this)));
}

XELCOR_ITERATOR xelcor::Iterator AmbientLoopFader::FadeSteps(AmbientLoopFader* fader)
{
    OrvexEngine::AudioSource* source = xelcor::NullCheck(fader->loopSource);
    source->set_volume(fader->loopVolume);
    // Each step takes a share of what is left, so the volume only creeps toward 0: at a factor of
    // 0.5, 0.04 goes to 0.02, 0.01, then 0.005, which ends the loop.
    while (source->get_volume() >= kSilence)
    {
        source->set_volume(OrvexEngine::Mathf::Lerp(source->get_volume(), 0.0f, EaseFactor(fader->fadeSpeed)));
        co_yield nullptr;
    }
    source->set_volume(0.0f);
    source->Stop();
    source->get_gameObject()->SetActive(false);
}
}
