/*
 * Builds target values from a transform or a targetable and defines when two of them are equal.
 * Both constructors clear the value, fill in the object's own references and finish in SetTracker,
 * which records who detected it; the Of functions wrap them for C++ callers. The references are a
 * snapshot, so code holding a target for longer has to ask get_IsActive before relying on its
 * object.
 */
#include "Game/Kit/Targeting/Target.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/EqualityComparison.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::Target, Quillomar::kKitAssemblyName, "Quillomar", "Target", System::ValueType)
{
    using Quillomar::Target;
    using Quillomar::Targetable;
    using Quillomar::TargetTracker;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Target::gameObject>("gameObject");
    c.Field<&Target::transform>("transform");
    c.Field<&Target::targetable>("targetable");
    c.Field<&Target::targetTracker>("targetTracker");
    c.Field<&Target::fireController>("fireController");
    c.Field<&Target::eventTrigger>("eventTrigger");
    c.Field<&Target::collider>("collider");
    c.Field<&Target::collider2D>("collider2D");
    c.StaticField<&Target::Empty>("Empty");
    c.Constructor<static_cast<void (Target::*)(OrvexEngine::Transform*, TargetTracker*)>(&Target::_ctor)>();
    c.Constructor<static_cast<void (Target::*)(Targetable*, TargetTracker*)>(&Target::_ctor)>();
    c.Constructor<static_cast<void (Target::*)(Target)>(&Target::_ctor)>();
    c.Property<&Target::get_IsActive>("IsActive");
    c.Virtual<&Target::Equals>("Equals");
    c.Virtual<&Target::GetHashCode>("GetHashCode");
    c.Virtual<&Target::ToString>("ToString");
    c.Method<&Target::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&Target::op_Inequality>("op_Inequality", kMethodPublic | kMethodSpecialName);
}

namespace Quillomar
{
using OrvexEngine::Object;

// All references are null here. As a destroyed object equals null, a target whose object has been
// destroyed compares equal to Empty.
Target Target::Empty{};

// The value is cleared first because not every field is assigned afterwards: fireController stays
// null here, and the trigger and collider fields stay null unless the tracker is an event trigger.
void Target::_ctor(OrvexEngine::Transform* source, TargetTracker* tracker)
{
    *this = Target{};
    gameObject = xelcor::NullCheck(source)->get_gameObject();
    transform = source;
    // An object without this component gives null. Such a target can still be listed and compared
    // for equality, but TargetComparer raises when it has to sort it.
    targetable = source->GetComponent<Targetable>();
    SetTracker(tracker);
}

void Target::_ctor(Targetable* source, TargetTracker* tracker)
{
    *this = Target{};
    // Read from the targetable's cached field, which must be filled by now; with null there the
    // target would count as inactive.
    gameObject = xelcor::NullCheck(source)->cachedGameObject;
    transform = source->get_transform();
    targetable = source;
    SetTracker(tracker);
}

void Target::SetTracker(TargetTracker* tracker)
{
    targetTracker = tracker;
    if (tracker == nullptr)
        return;
    // The cast yields null for any other kind of tracker, which leaves both colliders null as
    // well.
    eventTrigger = xelcor::IsInstance<EventTrigger>(reinterpret_cast<XelcorObject*>(tracker));
    if (eventTrigger != nullptr)
    {
        collider = eventTrigger->ownCollider;
        collider2D = eventTrigger->ownCollider2D;
    }
}

Target Target::Of(OrvexEngine::Transform* source, TargetTracker* tracker)
{
    Target target;
    target._ctor(source, tracker);
    return target;
}

Target Target::Of(Targetable* source, TargetTracker* tracker)
{
    Target target;
    target._ctor(source, tracker);
    return target;
}

bool Target::get_IsActive()
{
    // The liveness test comes first so that a destroyed object is never asked for its active
    // state.
    return Object::op_Implicit(gameObject) && gameObject->get_activeInHierarchy();
}

// The tracker is ignored, so one object detected by two trackers gives two equal targets.
bool Target::SameTarget(const Target& a, const Target& b)
{
    return Object::op_Equality(a.gameObject, b.gameObject);
}

bool Target::Equals(System::Object* other)
{
    if (other == nullptr)
        return false;
    return SameTarget(*this, xelcor::Unbox<Target>(reinterpret_cast<XelcorObject*>(other)));
}

int32_t Target::GetHashCode()
{
    return System::Collections::Generic::DefaultHash(*this);
}

System::String* Target::ToString()
{
    std::string text = "Target(";
    // A destroyed or absent object prints as Target(null) instead of being asked for its name.
    text += Object::op_Implicit(gameObject) ? System::String::ToUtf8(gameObject->get_name()) : std::string("null");
    text += ")";
    return System::String::FromUtf8(text);
}
}
