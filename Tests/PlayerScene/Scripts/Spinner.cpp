/*
 * Rotates a game object by a fixed angle on each update.
 */
#include "Tests/PlayerScene/Scripts/Spinner.h"

#include "Managed/EngineAPI/Transform.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(PlayerSceneScripts::Spinner, PlayerSceneScripts::kAssemblyName, "PlayerSceneScripts", "Spinner",
                    OrvexEngine::MonoBehaviour)
{
    using PlayerSceneScripts::Spinner;
    c.Flags(kTypeAttributePublic);
    c.Method<&Spinner::Update>("Update");
}

namespace PlayerSceneScripts
{
void Spinner::Update()
{
    // At 2 degrees a call, a full turn takes 180 updates. World space keeps the axis vertical even
    // for a tilted object.
    get_transform()->Rotate(0.0f, kDegreesPerFrame, 0.0f, OrvexEngine::Space::World);
}
}
