/*
 * Gives each piece the middle of its own equal share of the width, in list order. Build is
 * registered as virtual, and BuildVirtual calls it through that dispatch so that an override is
 * honoured.
 */
#include "Game/Gameplay/Level/SceneryBuilder.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::SceneryBuilder, GameScripts::kGameAssemblyName, "", "SceneryBuilder", OrvexEngine::MonoBehaviour)
{
    using Game::SceneryBuilder;
    c.Flags(kTypeAttributePublic);
    c.Field<&SceneryBuilder::width>("width");
    c.Field<&SceneryBuilder::pieces>("pieces");
    c.Constructor<&SceneryBuilder::_ctor>();
    c.Virtual<&SceneryBuilder::Build>("Build");
}

namespace Game
{
void SceneryBuilder::_ctor()
{
    pieces = System::Collections::Generic::List<OrvexEngine::Transform*>::New();
}

void SceneryBuilder::Build()
{
    const int32_t count = xelcor::NullCheck(pieces)->get_Count();
    // An empty list skips the loop, so the division by count never meets zero.
    for (int32_t i = 0; i < count; ++i)
    {
        OrvexEngine::Transform* piece = xelcor::NullCheck(pieces->get_Item(i));
        OrvexEngine::Vector3 at = piece->get_localPosition();
        // A width of 40 and four pieces give x = -15, -5, 5 and 15; a single piece lands on 0. The
        // height and depth stay as they were.
        at.x = width * ((float(i) + 0.5f) / float(count) - 0.5f);
        piece->set_localPosition(at);
    }
}
}
