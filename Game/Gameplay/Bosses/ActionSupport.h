#pragma once

// What every boss and companion action shares: what it finds at its start (the level's sound
// player by its object's name, its actor's components on the parent) and the plain run that
// sets `running` for a while.

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::ActionSupport
{
inline SoundEffectsPlayer* SoundPlayer()
{
    OrvexEngine::GameObject* soundObject = OrvexEngine::GameObject::Find(System::String::FromUtf8(Names::kSoundObject));
    return xelcor::NullCheck(soundObject)->GetComponent<SoundEffectsPlayer>();
}

template <typename T>
T* FromParent(OrvexEngine::Component* action)
{
    return xelcor::NullCheck(action->get_transform()->get_parent())->get_gameObject()->GetComponent<T>();
}

// The transform of the object with the tag, or none when no object carries it.
inline OrvexEngine::Transform* TaggedTransform(const char* tag)
{
    OrvexEngine::GameObject* tagged = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(tag));
    return OrvexEngine::Object::op_Implicit(tagged) ? tagged->get_transform() : nullptr;
}

// A target that is there to follow: alive and active in the hierarchy.
inline bool Present(OrvexEngine::Transform* target)
{
    return OrvexEngine::Object::op_Implicit(target) && target->get_gameObject()->get_activeInHierarchy();
}

template <typename Action>
XELCOR_ITERATOR xelcor::Iterator RunForSeconds(Action* self, float seconds)
{
    self->running = true;
    co_yield Waits::Seconds(seconds);
    self->running = false;
}

// The timeout of the actions that fire until it ends: a random wait in the action's bounds.
template <typename Action>
XELCOR_ITERATOR xelcor::Iterator RunTimeout(Action* self)
{
    co_yield Waits::Seconds(OrvexEngine::Random::Range(self->minDuration, self->maxDuration));
    self->running = false;
}
}
