/*
 * Scales the object's x a little on every Update, counted in frames and not in seconds.
 */
#include "Game/Gameplay/Scenery/SlowGrow.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::SlowGrow, GameScripts::kGameAssemblyName, "", "SlowGrow", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::SlowGrow::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kGrowthPerFrame = 1.01f;
}

void SlowGrow::Update()
{
    OrvexEngine::Transform* own = get_transform();
    OrvexEngine::Vector3 scale = own->get_localScale();
    // The growth compounds: 1 becomes 1.01, then 1.0201, and about 1.82 after 60 frames. The y and
    // z scales are written back unchanged.
    scale.x *= kGrowthPerFrame;
    own->set_localScale(scale);
}
}
