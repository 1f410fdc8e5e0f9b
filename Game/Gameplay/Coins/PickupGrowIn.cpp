/*
 * Start takes the target size from the flying pickup on the same object and starts the growth
 * routine, which rescales the transform once a frame and ends by itself.
 */
#include "Game/Gameplay/Coins/PickupGrowIn.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/NamedFields.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PickupGrowIn, GameScripts::kGameAssemblyName, "", "PickupGrowIn", OrvexEngine::MonoBehaviour)
{
    using Game::PickupGrowIn;
    c.Flags(kTypeAttributePublic);
    c.Field<&PickupGrowIn::targetScale>("targetScale", kFieldPublic | kFieldNotSerialized);
    c.Method<&PickupGrowIn::Start>("Start", kMethodPrivate);
    c.Method<&PickupGrowIn::GrowIn>(Game::Names::kGrowInRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kSeedScale = 0.01f;
constexpr float kGrowthFactor = 1.5f;

// Growth goes by frames, not seconds, and only x is compared. For a target of 1 the scale runs
// 0.01, 0.015, 0.0225 and so on, passes 1 at the twelfth step with about 1.30 and stays there. A
// target x of 0.01 or less ends the loop at once.
XELCOR_ITERATOR xelcor::Iterator RunGrowIn(PickupGrowIn* self)
{
    OrvexEngine::Transform* own = self->get_transform();
    own->set_localScale(Vector3{kSeedScale, kSeedScale, kSeedScale});
    while (own->get_localScale().x < self->targetScale.x)
    {
        own->set_localScale(Vector3::op_Multiply(own->get_localScale(), kGrowthFactor));
        co_yield nullptr;
    }
}
}

// The flying pickup is met by its class name and its base scale by its field name.
void PickupGrowIn::Start()
{
    OrvexEngine::Component* pickup = GetComponent(System::String::FromUtf8(Names::kFlyingPickupClass));
    // Stored before the routine starts, because the loop compares against it from its first pass.
    targetScale = ReadField<Vector3>(FieldNamed(xelcor::NullCheck(pickup), Names::kBaseScaleField), pickup);
    StartRoutineByName(this, Names::kGrowInRoutine);
}

System::Collections::IEnumerator* PickupGrowIn::GrowIn() { return Routine(RunGrowIn(this)); }
}
