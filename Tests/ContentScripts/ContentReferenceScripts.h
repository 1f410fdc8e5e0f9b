#pragma once

// The test assembly's classes for references and events: a scriptable object, a script with a
// field of every reference kind, a script with a persistent event, and the target of listeners
// with each kind of constant argument.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/ContentScripts/ContentFieldFamilies.h"

namespace ContentTests
{
struct GameSettings : OrvexEngine::ScriptableObject
{
    System::String* title;
    int32_t level;
    System::Collections::Generic::List<System::String*>* lines;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct References : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* target;
    OrvexEngine::Transform* place;
    Numbers* numbers;
    OrvexEngine::GameObject* prefab;
    OrvexEngine::AudioClip* clip;
    OrvexEngine::Sprite* sprite;
    OrvexEngine::Texture2D* texture;
    OrvexEngine::Material* material;
    OrvexEngine::Font* font;
    GameSettings* settings;

    XELCOR_MANAGED_CLASS();
};

struct DoneEvent : OrvexEngine::Events::SerializedEvent<>
{
    XELCOR_MANAGED_CLASS();
};

struct Events : OrvexEngine::MonoBehaviour
{
    DoneEvent* onDone;

    XELCOR_MANAGED_CLASS();
    void _ctor();
    void Fire();
};

// Remembers the last call of each listener method (fields the engine does not store).
struct ListenerTarget : OrvexEngine::MonoBehaviour
{
    int32_t calls;
    int32_t lastInt;
    float lastFloat;
    System::String* lastText;
    bool lastBool;

    XELCOR_MANAGED_CLASS();
    void Hit();
    void Count(int32_t value);
    void Scale(float value);
    void Say(System::String* value);
    void Toggle(bool value);
};
}  // namespace ContentTests
