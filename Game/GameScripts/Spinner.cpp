/*
 * Turns its object about the world's vertical axis by a fixed angle in each Update.
 */
#include "Game/GameScripts/Spinner.h"

#include "Managed/EngineAPI/Transform.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameScripts::Spinner, GameScripts::kGameAssemblyName, "GameScripts", "Spinner",
                    OrvexEngine::MonoBehaviour)
{
    using GameScripts::Spinner;
    c.Flags(kTypeAttributePublic);
    c.Method<&Spinner::Update>("Update");
}

namespace GameScripts
{
void Spinner::Update()
{
    // The angle isn't scaled by elapsed time: at twice the frame rate the object turns twice as
    // fast.
    get_transform()->Rotate(0.0f, kDegreesPerFrame, 0.0f, OrvexEngine::Space::World);
}
}
