/*
 * Moves an object in a routine that starts with the component and runs until a flag on another
 * component is set. Each frame draws a new target height and eases the object toward it, and the
 * changing targets produce the bobbing.
 */
#include "Game/Gameplay/Level/Floater.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/NamedFields.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::Floater, GameScripts::kGameAssemblyName, "", "Floater", OrvexEngine::MonoBehaviour)
{
    using Game::Floater;
    // The target and current points are working state, rebuilt by Start and not stored with the
    // scene.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&Floater::stopSource>("stopSource");
    c.Field<&Floater::lerpRate>("lerpRate");
    c.Field<&Floater::spread>("spread");
    c.Field<&Floater::targetPoint>("targetPoint", kState);
    c.Field<&Floater::currentPoint>("currentPoint", kState);
    c.Field<&Floater::startPoint>("startPoint");
    c.Method<&Floater::Start>("Start", kMethodPrivate);
    c.Method<&Floater::Float>("Float");
}

namespace Game
{
void Floater::Start()
{
    get_transform()->set_position(startPoint);
    // Both points are set before the routine starts, because its first step eases from
    // currentPoint.
    targetPoint = startPoint;
    currentPoint = startPoint;
    StartCoroutine(System::String::FromUtf8(Names::kFloatRoutine));
}

System::Collections::IEnumerator* Floater::Float() { return Routine(RunFloat(this)); }

// The field is looked up by name, so the source can be of any component type that has a bool field
// of that name.
bool Floater::StopRequested() { return ReadField<bool>(FieldNamed(stopSource, Names::kStopFlagField), stopSource); }

XELCOR_ITERATOR xelcor::Iterator Floater::RunFloat(Floater* floater)
{
    OrvexEngine::Transform* own = floater->get_transform();
    while (!floater->StopRequested())
    {
        const float spread = floater->spread;
        // The x depends on spread alone and the height is drawn anew each frame. With spread 0.5
        // the x is 0.5 * 17 - 12 = -3.5 and the height lies between -0.5 and 2.5; z stays as it
        // is.
        floater->targetPoint = OrvexEngine::Vector3{spread * 17.0f - 12.0f, OrvexEngine::Random::Range(-1.0f - spread, spread + 1.0f) + 1.0f,
                                                    own->get_position().z};
        // Moves a fraction of the way: a lerpRate of 2 and a frame of 0.02 seconds cover 4 percent
        // of the distance.
        floater->currentPoint = OrvexEngine::Vector3::Lerp(floater->currentPoint, floater->targetPoint,
                                                           floater->lerpRate * OrvexEngine::Time::get_deltaTime());
        own->set_position(floater->currentPoint);
        co_yield nullptr;
    }
}
}
