/*
 * Polls the object's audio source at each update and destroys the object once it finds no
 * playback.
 */
#include "Game/Gameplay/Lifetime/DestroyWhenSilent.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DestroyWhenSilent, GameScripts::kGameAssemblyName, "", "DestroyWhenSilent", OrvexEngine::MonoBehaviour)
{
    using Game::DestroyWhenSilent;
    c.Flags(kTypeAttributePublic);
    c.Method<&DestroyWhenSilent::Update>("Update", kMethodFamily);
}

namespace Game
{
void DestroyWhenSilent::Update()
{
    // Looked up anew each time, so no reference is kept between updates; an object without a
    // source fails the null check.
    if (!xelcor::NullCheck(GetComponent<OrvexEngine::AudioSource>())->get_isPlaying())
        OrvexEngine::Object::Destroy(get_gameObject());
}
}
