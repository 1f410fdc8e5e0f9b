/*
 * Redraws the line in each late update from the two ends that Cargo::Start fills in, looking the
 * renderer up anew each time.
 */
#include "Game/Gameplay/Cargo/CargoLink.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CargoLink, GameScripts::kGameAssemblyName, "", "CargoLink", OrvexEngine::MonoBehaviour)
{
    using Game::CargoLink;
    c.Flags(kTypeAttributePublic);
    c.Field<&CargoLink::first>("first");
    c.Field<&CargoLink::second>("second");
    c.Method<&CargoLink::LateUpdate>("LateUpdate", kMethodPrivate);
}

namespace Game
{
void CargoLink::LateUpdate()
{
    auto* line = GetComponent<OrvexEngine::LineRenderer>();
    if (!OrvexEngine::Object::op_Implicit(line))
        return;
    // A destroyed transform counts as false here, just like a null one.
    if (!OrvexEngine::Object::op_Implicit(first) || !OrvexEngine::Object::op_Implicit(second))
    {
        // Without this the line would stay on screen with its last two points.
        line->SetVertexCount(0);
        return;
    }
    line->SetVertexCount(2);
    line->SetPosition(0, first->get_position());
    line->SetPosition(1, second->get_position());
}
}
