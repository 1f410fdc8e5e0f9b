#pragma once

// Quillomar.TargetConstraint: a constraint that follows a transform. While the transform is
// missing the loop does what noTargetMode says (log an error every frame, idle, or reset to the
// constraint's default pose); UseScriptedTarget follows a hidden object of its own instead,
// made on first use and moved through scriptedPosition, scriptedRotation and scriptedScale, and
// destroyed with the constraint. ApplyOnce applies once at enable instead of every frame.

#include "Game/Kit/Constraints/ConstraintBehaviour.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Quillomar
{
enum class NoTargetMode : int32_t
{
    ReportError = 0,
    Idle = 1,
    ResetToDefault = 2,
    UseScriptedTarget = 3,
};

enum class ConstraintUpdateMode : int32_t
{
    ApplyOnce = 0,
    EveryFrame = 1,
};

struct TargetConstraint : ConstraintBehaviour
{
    OrvexEngine::Transform* target;
    OrvexEngine::Transform* internalTarget;
    NoTargetMode noTargetMode;
    ConstraintUpdateMode updateMode;
    OrvexEngine::Vector3 workingPosition;
    OrvexEngine::Quaternion workingRotation;
    OrvexEngine::Vector3 workingScale;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // Overrides.
    void InitConstraint();
    System::Collections::IEnumerator* ConstraintLoop();
    // Overridable, after the base's slots.
    OrvexEngine::Transform* get_InternalTarget();
    void NoTargetDefault() {}

    OrvexEngine::Transform* get_Target() { return target; }
    void set_Target(OrvexEngine::Transform* value) { target = value; }
    // The hidden object in UseScriptedTarget mode, else target.
    OrvexEngine::Transform* GetTarget();
    NoTargetMode get_NoTargetMode() { return noTargetMode; }
    void set_NoTargetMode(NoTargetMode value) { noTargetMode = value; }
    ConstraintUpdateMode get_UpdateMode() { return updateMode; }
    // Stores the mode and, while enabled, starts the constraint again.
    void set_UpdateMode(ConstraintUpdateMode value);
    OrvexEngine::Vector3 get_scriptedPosition();
    void set_scriptedPosition(OrvexEngine::Vector3 value);
    OrvexEngine::Quaternion get_scriptedRotation();
    void set_scriptedRotation(OrvexEngine::Quaternion value);
    OrvexEngine::Vector3 get_scriptedScale();
    void set_scriptedScale(OrvexEngine::Vector3 value);
    void OnDestroy();

    OrvexEngine::Transform* InternalTargetVirtual();
    void NoTargetDefaultVirtual();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunLoop(TargetConstraint* self);
};
}
XELCOR_MANAGED_ENUM(Quillomar::NoTargetMode);
XELCOR_MANAGED_ENUM(Quillomar::ConstraintUpdateMode);
