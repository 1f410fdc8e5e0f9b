/*
 * Decides once, at the first update with a living subject, whether to play the sound and enable
 * the partner or to destroy its own object. After a start, each update only watches whether the
 * subject still exists.
 */
#include "Game/Gameplay/Level/VisibleSoundTrigger.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::VisibleSoundTrigger, GameScripts::kGameAssemblyName, "", "VisibleSoundTrigger",
                    OrvexEngine::MonoBehaviour)
{
    using Game::VisibleSoundTrigger;
    c.Flags(kTypeAttributePublic);
    c.Field<&VisibleSoundTrigger::subject>("subject");
    c.Field<&VisibleSoundTrigger::started>("started", kFieldPublic | kFieldNotSerialized);
    c.Method<&VisibleSoundTrigger::Update>("Update", kMethodPrivate);
}

namespace Game
{
void VisibleSoundTrigger::Update()
{
    if (!OrvexEngine::Object::op_Implicit(subject))
    {
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    if (started)
        return;
    // Visibility is asked just until the start: a subject that leaves the screen later does not
    // stop the sound.
    if (!xelcor::NullCheck(subject->GetComponent<OrvexEngine::Renderer>())->get_isVisible())
    {
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    // Set before the two required lookups, so a missing audio source or partner does not make the
    // next update try again.
    started = true;
    xelcor::NullCheck(GetComponent<OrvexEngine::AudioSource>())->Play();
    xelcor::NullCheck(Partner())->set_enabled(true);
}

// The behaviour beside this trigger that is not its audio source.
OrvexEngine::Behaviour* VisibleSoundTrigger::Partner()
{
    System::SZArray<OrvexEngine::Behaviour*>* behaviours = GetComponents<OrvexEngine::Behaviour>();
    for (int32_t i = 0; i < behaviours->Length(); ++i)
    {
        OrvexEngine::Behaviour* each = behaviours->Data()[i];
        // The first behaviour that is neither this trigger nor an audio source wins; with several
        // candidates, the order GetComponents returns decides.
        if (reinterpret_cast<XelcorObject*>(each) != reinterpret_cast<XelcorObject*>(this) &&
            !xelcor::IsInstance<OrvexEngine::AudioSource>(reinterpret_cast<XelcorObject*>(each)))
            return each;
    }
    return nullptr;
}
}
