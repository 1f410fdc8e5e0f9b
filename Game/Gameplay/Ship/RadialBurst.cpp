/*
 * Registers the burst script and fires it: one call spawns the whole ring in a single loop, at the
 * object's own position.
 */
#include "Game/Gameplay/Ship/RadialBurst.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::RadialBurst, GameScripts::kGameAssemblyName, "", "RadialBurst", OrvexEngine::MonoBehaviour)
{
    using Game::RadialBurst;
    c.Flags(kTypeAttributePublic);
    c.Field<&RadialBurst::prefab>("prefab");
    c.Field<&RadialBurst::lastAngle>("lastAngle", kFieldPublic | kFieldNotSerialized);
    c.Method<&RadialBurst::Fire>("Fire");
}

namespace Game
{
namespace
{
constexpr float kFullTurn = 360.0f;
}

void RadialBurst::Fire()
{
    LogInfo(kFireLog);
    Quillomar::SpawnPool* pool = PoolNamed(Names::kObjectsPool);
    for (int i = 0; i < kBurstCount; ++i)
    {
        // Each copy draws its own angle, so the gaps are uneven and copies may overlap. 0 and 360
        // are the same heading, so either end of the range will do. The field keeps just the last
        // draw.
        lastAngle = OrvexEngine::Random::Range(0.0f, kFullTurn);
        pool->Spawn(prefab, get_transform()->get_position(), OrvexEngine::Quaternion::Euler(OrvexEngine::Vector3{0.0f, 0.0f, lastAngle}));
    }
}
}
