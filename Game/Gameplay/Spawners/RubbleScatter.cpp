/*
 * Draws a number of pieces, then takes each one from the rubble pool at a random place and tells
 * it its size by message. All of it happens in Start, and the drawn number stays in the count
 * field.
 */
#include "Game/Gameplay/Spawners/RubbleScatter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::RubbleScatter, GameScripts::kGameAssemblyName, "", "RubbleScatter", OrvexEngine::MonoBehaviour)
{
    using Game::RubbleScatter;
    c.Flags(kTypeAttributePublic);
    c.Field<&RubbleScatter::width>("width");
    c.Field<&RubbleScatter::prefab>("prefab");
    c.Field<&RubbleScatter::count>("count", kFieldPublic | kFieldNotSerialized);
    c.Method<&RubbleScatter::Start>("Start", kMethodPrivate);
}

namespace Game
{
namespace
{
// The integer Range leaves out its upper end, so each upper constant is one above the largest
// value drawn: 5 and 15 give 5 to 14 pieces.
constexpr int32_t kFewest = 5;
constexpr int32_t kMostPlusOne = 15;
constexpr int32_t kLowest = 5;
constexpr int32_t kHighestPlusOne = 20;
constexpr int32_t kSmallest = 1;
constexpr int32_t kLargestPlusOne = 5;
}

void RubbleScatter::Start()
{
    using OrvexEngine::Random;
    count = Random::Range(kFewest, kMostPlusOne);
    Quillomar::SpawnPool* rubble = PoolNamed(Names::kRubblePool);
    OrvexEngine::Transform* piece = xelcor::NullCheck(prefab);
    for (int32_t i = 0; i < count; ++i)
    {
        // The float Range spreads evenly around x = 0: a width of 20 gives -10 to 10.
        const float x = Random::Range(-0.5f * width, 0.5f * width);
        const float y = float(Random::Range(kLowest, kHighestPlusOne));
        OrvexEngine::Transform* placed = rubble->Spawn(piece, OrvexEngine::Vector3{x, y, 0.0f}, piece->get_rotation());
        const int32_t size = Random::Range(kSmallest, kLargestPlusOne);
        // Sent to the spawned piece, not the prefab, so each piece gets its own size. The number
        // is boxed because SendMessage passes its argument as an object.
        placed->get_gameObject()->SendMessage(System::String::FromUtf8(Names::kRubbleSizeMethod),
                                              reinterpret_cast<System::Object*>(xelcor::Box(size)));
    }
}
}
