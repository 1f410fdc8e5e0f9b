/*
 * Decides on each frame whether a constraint has something to follow, and either applies it or
 * falls back on the no-target mode. InitConstraint starts the work, RunLoop repeats it, and both
 * reach the subclass through virtual calls. GetTarget is the one place that chooses between the
 * assigned transform and the scripted one, so subclasses should ask it rather than read target.
 * The scripted object is made lazily by get_InternalTarget, which the scripted accessors also go
 * through, and is released in OnDestroy.
 */
#include "Game/Kit/Constraints/TargetConstraint.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(Quillomar::NoTargetMode, Quillomar::kKitAssemblyName, "Quillomar", "NoTargetMode")
{
    c.EnumValue("ReportError", 0);
    c.EnumValue("Idle", 1);
    c.EnumValue("ResetToDefault", 2);
    c.EnumValue("UseScriptedTarget", 3);
}

XELCOR_DEFINE_ENUM(Quillomar::ConstraintUpdateMode, Quillomar::kKitAssemblyName, "Quillomar", "ConstraintUpdateMode")
{
    c.EnumValue("ApplyOnce", 0);
    c.EnumValue("EveryFrame", 1);
}

XELCOR_DEFINE_CLASS(Quillomar::TargetConstraint, Quillomar::kKitAssemblyName, "Quillomar", "TargetConstraint",
                    Quillomar::ConstraintBehaviour)
{
    using T = Quillomar::TargetConstraint;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&T::target>("target");
    c.Field<&T::internalTarget>("internalTarget", kState);
    c.Field<&T::noTargetMode>("noTargetMode");
    c.Field<&T::updateMode>("updateMode");
    c.Field<&T::workingPosition>("workingPosition", kState);
    c.Field<&T::workingRotation>("workingRotation", kState);
    c.Field<&T::workingScale>("workingScale", kState);
    c.Constructor<&T::_ctor>();
    c.Virtual<&T::InitConstraint>("InitConstraint", kMethodFamily);
    c.Virtual<&T::ConstraintLoop>("ConstraintLoop", kMethodFamily);
    c.VirtualProperty<&T::get_InternalTarget>("InternalTarget");
    c.Virtual<&T::NoTargetDefault>("NoTargetDefault", kMethodFamily);
    c.Property<&T::get_Target, &T::set_Target>("Target");
    c.Method<&T::GetTarget>("GetTarget");
    c.Property<&T::get_NoTargetMode, &T::set_NoTargetMode>("NoTargetMode");
    c.Property<&T::get_UpdateMode, &T::set_UpdateMode>("UpdateMode");
    c.Property<&T::get_scriptedPosition, &T::set_scriptedPosition>("scriptedPosition");
    c.Property<&T::get_scriptedRotation, &T::set_scriptedRotation>("scriptedRotation");
    c.Property<&T::get_scriptedScale, &T::set_scriptedScale>("scriptedScale");
    c.Method<&T::OnDestroy>("OnDestroy", kMethodPrivate);
}

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Transform;

namespace
{
// The engine's hide flag that keeps an object out of the hierarchy views.
constexpr int32_t kHideInHierarchy = 1;
}

void TargetConstraint::_ctor()
{
    noTargetMode = NoTargetMode::Idle;
    updateMode = ConstraintUpdateMode::EveryFrame;
}

// ApplyOnce calls the update directly, without the target test that RunLoop makes before each of
// its updates.
void TargetConstraint::InitConstraint()
{
    if (updateMode == ConstraintUpdateMode::EveryFrame)
        RestartLoop();
    else if (updateMode == ConstraintUpdateMode::ApplyOnce)
        OnConstraintUpdateVirtual();
}

System::Collections::IEnumerator* TargetConstraint::ConstraintLoop() { return Routine(RunLoop(this)); }

// The mode is read again after every yield, so a switch to ApplyOnce ends the loop when it next
// resumes. The target is looked up anew on each pass too, so one that is assigned or lost while
// the loop runs takes effect on the next pass.
XELCOR_ITERATOR xelcor::Iterator TargetConstraint::RunLoop(TargetConstraint* self)
{
    while (self->updateMode == ConstraintUpdateMode::EveryFrame)
    {
        // In UseScriptedTarget mode this call creates the hidden object if needed, so the branches
        // below serve the other modes. Idle matches none of them and simply waits for the next
        // frame.
        if (Object::op_Implicit(self->GetTarget()))
            self->OnConstraintUpdateVirtual();
        else if (self->noTargetMode == NoTargetMode::ReportError)
            PoolTexts::LogError(std::string("The constraint ") + reinterpret_cast<XelcorObject*>(self)->klass->name + " on '" +
                                PoolTexts::NameOf(self->get_gameObject()) + "' has no target.");
        else if (self->noTargetMode == NoTargetMode::ResetToDefault)
            self->NoTargetDefaultVirtual();
        co_yield nullptr;
    }
}

// Goes through the virtual getter, so that a subclass can decide where its scripted target starts.
Transform* TargetConstraint::GetTarget()
{
    return noTargetMode == NoTargetMode::UseScriptedTarget ? InternalTargetVirtual() : target;
}

void TargetConstraint::set_UpdateMode(ConstraintUpdateMode value)
{
    // The mode must be stored first, because InitConstraint reads it to choose between the loop
    // and a single update. Setting the same value again also restarts an enabled constraint.
    updateMode = value;
    if (get_isActiveAndEnabled())
        InitConstraintVirtual();
}

Transform* TargetConstraint::get_InternalTarget()
{
    // An existing object is returned untouched, so the pose given to it through the scripted
    // setters is kept.
    if (Object::op_Implicit(internalTarget))
        return internalTarget;
    Transform* own = get_transform();
    System::String* name = System::String::Concat(get_name(), System::String::FromUtf8(TargetingTexts::kScriptedTargetSuffix));
    auto* made = xelcor::New<OrvexEngine::GameObject>(name);
    made->set_hideFlags(OrvexEngine::HideFlags(kHideInHierarchy));
    internalTarget = made->get_transform();
    // Starting from the object's own position, rotation and local scale gives a scripted
    // constraint a sensible goal before any script moves it. LookAtConstraintBase calls this
    // method first and then shifts only the position of a newly made object.
    internalTarget->set_position(own->get_position());
    internalTarget->set_rotation(own->get_rotation());
    internalTarget->set_localScale(own->get_localScale());
    return internalTarget;
}

// Even a read creates the hidden object, and these accessors work in every no-target mode, though
// GetTarget returns that object only in UseScriptedTarget. For a look-at constraint at the origin
// with no rotation and pointAxis (0,0,1), the first read gives (0,0,1).
OrvexEngine::Vector3 TargetConstraint::get_scriptedPosition() { return InternalTargetVirtual()->get_position(); }
void TargetConstraint::set_scriptedPosition(OrvexEngine::Vector3 value) { InternalTargetVirtual()->set_position(value); }
OrvexEngine::Quaternion TargetConstraint::get_scriptedRotation() { return InternalTargetVirtual()->get_rotation(); }
void TargetConstraint::set_scriptedRotation(OrvexEngine::Quaternion value) { InternalTargetVirtual()->set_rotation(value); }
OrvexEngine::Vector3 TargetConstraint::get_scriptedScale() { return InternalTargetVirtual()->get_localScale(); }
void TargetConstraint::set_scriptedScale(OrvexEngine::Vector3 value) { InternalTargetVirtual()->set_localScale(value); }

void TargetConstraint::OnDestroy()
{
    // Tests the field rather than calling the getter, which would create an object only to destroy
    // it.
    if (!Object::op_Implicit(internalTarget))
        return;
    // The whole game object goes, not just its transform, since get_InternalTarget made it for
    // this constraint alone. Outside play mode the engine needs the immediate form of destruction.
    if (OrvexEngine::Application::get_isPlaying())
        Object::Destroy(internalTarget->get_gameObject());
    else
        Object::DestroyImmediate(internalTarget->get_gameObject());
}

Transform* TargetConstraint::InternalTargetVirtual() { return xelcor::CallVirtual<&TargetConstraint::get_InternalTarget>(this); }
void TargetConstraint::NoTargetDefaultVirtual() { xelcor::CallVirtual<&TargetConstraint::NoTargetDefault>(this); }
}
