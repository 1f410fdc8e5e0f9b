/*
 * Enabling calls InitConstraint, which restarts the loop coroutine by name; the loop then calls
 * OnConstraintUpdate and yields, over and over, until disabling stops it by that same name.
 * Initialisation and update are dispatched virtually, so a derived class can replace either and
 * keep the rest.
 */
#include "Game/Kit/Constraints/ConstraintBehaviour.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::ConstraintBehaviour, Quillomar::kKitAssemblyName, "Quillomar", "ConstraintBehaviour",
                    OrvexEngine::MonoBehaviour)
{
    using Quillomar::ConstraintBehaviour;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Virtual<&ConstraintBehaviour::Awake>("Awake", kMethodFamily);
    c.Virtual<&ConstraintBehaviour::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&ConstraintBehaviour::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&ConstraintBehaviour::InitConstraint>("InitConstraint", kMethodFamily);
    c.Virtual<&ConstraintBehaviour::ConstraintLoop>("ConstraintLoop", kMethodFamily);
    c.Virtual<&ConstraintBehaviour::OnConstraintUpdate>("OnConstraintUpdate", kMethodFamily);
}

namespace Quillomar
{
void ConstraintBehaviour::OnEnable()
{
    InitConstraintVirtual();
}

void ConstraintBehaviour::OnDisable()
{
    StopCoroutine(System::String::FromUtf8(TargetingTexts::kConstraintLoopName));
}

void ConstraintBehaviour::InitConstraint()
{
    RestartLoop();
}

void ConstraintBehaviour::RestartLoop()
{
    System::String* name = System::String::FromUtf8(TargetingTexts::kConstraintLoopName);
    // Stopping comes first because InitConstraint may run while a loop is active; without it, two
    // loops would update the constraint in the same frame. Start and stop must use the same name.
    StopCoroutine(name);
    StartCoroutine(name);
}

System::Collections::IEnumerator* ConstraintBehaviour::ConstraintLoop() { return Routine(RunLoop(this)); }

// Static, with the object passed in as self, and endless: it ends by being stopped from outside.
XELCOR_ITERATOR xelcor::Iterator ConstraintBehaviour::RunLoop(ConstraintBehaviour* self)
{
    while (true)
    {
        // Updates before yielding, so the first update belongs to the loop's first step and does
        // not wait a frame.
        self->OnConstraintUpdateVirtual();
        co_yield nullptr;
    }
}

void ConstraintBehaviour::OnConstraintUpdate()
{
    // Reached when a derived class has no override; the text names the object so that it can be
    // found.
    TargetingTexts::RaiseNotImplemented("The constraint '" + System::String::ToUtf8(reinterpret_cast<System::Object*>(this)->ToStringVirtual()) +
                                        "' has no update of its own.");
}

// These methods are not virtual in C++, so a direct call would run the base version and miss a
// managed override.
void ConstraintBehaviour::InitConstraintVirtual() { xelcor::CallVirtual<&ConstraintBehaviour::InitConstraint>(this); }
void ConstraintBehaviour::OnConstraintUpdateVirtual() { xelcor::CallVirtual<&ConstraintBehaviour::OnConstraintUpdate>(this); }
}
