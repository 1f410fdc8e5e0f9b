/*
 * Filters trigger entries by the owner's lock and the collider's tag, then writes the entering
 * transform into the owner by reflection, so it needs no knowledge of the owner's class.
 */
#include "Game/Gameplay/Level/TargetSensor.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/NamedFields.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::TargetSensor, GameScripts::kGameAssemblyName, "", "TargetSensor", OrvexEngine::MonoBehaviour)
{
    using Game::TargetSensor;
    c.Flags(kTypeAttributePublic);
    c.Field<&TargetSensor::owner>("owner");
    c.Method<&TargetSensor::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
namespace
{
// These must match the field names registered by the owner's class.
constexpr char kLockedField[] = "locked";
constexpr char kSensedTargetField[] = "sensedTarget";
}

void TargetSensor::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    xelcor::NullCheck(owner);
    // Read afresh at each entry. The sensor never sets the lock itself, so while it stays false a
    // later target replaces an earlier one.
    if (xelcor::Unbox<bool>(FieldNamed(owner, kLockedField)->GetValue(owner)))
        return;
    if (!xelcor::NullCheck(other)->CompareTag(System::String::FromUtf8(Names::kHazardTargetTag)))
        return;
    FieldNamed(owner, kSensedTargetField)->SetValue(owner, reinterpret_cast<System::Object*>(other->get_transform()));
}
}
