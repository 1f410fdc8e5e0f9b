/*
 * Fades the hum in a coroutine, one step a frame, and clears `running` as its last act.
 */
#include "Game/Gameplay/Bosses/BeamBossSound.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamBossSound, GameScripts::kGameAssemblyName, "", "BeamBossSound", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossSound;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossSound::running>("running");
    c.Method<&BeamBossSound::Start>("Start", kMethodPrivate);
    c.Method<&BeamBossSound::Stop>("Stop");
}

namespace Game
{
namespace
{
// Volume lost per second: the hum dies away within a second.
constexpr float kFadePerSecond = 1.0f;
}

void BeamBossSound::Stop()
{
    // Ends a fade already under way; two at once would lower the same volume twice a frame.
    StopAllCoroutines();
    StartCoroutine(Routine(FadeOut(this)));
}

XELCOR_ITERATOR xelcor::Iterator BeamBossSound::FadeOut(BeamBossSound* self)
{
    auto* source = self->GetComponent<OrvexEngine::AudioSource>();
    // The source is tested every frame because it can be destroyed during the fade. The loop then
    // ends and `running` still clears.
    while (OrvexEngine::Object::op_Implicit(source) && source->get_volume() > 0.0f)
    {
        // A frame of 0.02 s takes 0.02 off the volume, so a fade from 1 lasts about 50 frames.
        source->set_volume(source->get_volume() - kFadePerSecond * OrvexEngine::Time::get_deltaTime());
        co_yield nullptr;
    }
    if (OrvexEngine::Object::op_Implicit(source))
        source->Stop();
    self->running = false;
}
}
