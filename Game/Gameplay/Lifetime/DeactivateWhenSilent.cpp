/*
 * Caches the audio source in Start and polls it in Update, switching the object off once playback
 * is found stopped.
 */
#include "Game/Gameplay/Lifetime/DeactivateWhenSilent.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DeactivateWhenSilent, GameScripts::kGameAssemblyName, "", "DeactivateWhenSilent", OrvexEngine::MonoBehaviour)
{
    using Game::DeactivateWhenSilent;
    c.Flags(kTypeAttributePublic);
    c.Field<&DeactivateWhenSilent::source>("source");
    c.Method<&DeactivateWhenSilent::Start>("Start", kMethodFamily);
    c.Method<&DeactivateWhenSilent::Update>("Update", kMethodFamily);
}

namespace Game
{
void DeactivateWhenSilent::Start()
{
    source = GetComponent<OrvexEngine::AudioSource>();
}

void DeactivateWhenSilent::Update()
{
    // The source need not have played before: one that is silent at the first update deactivates
    // the object there. A missing source fails the null check.
    if (!xelcor::NullCheck(source)->get_isPlaying())
        get_gameObject()->SetActive(false);
}
}
