/*
 * Refuses targets by tag for the tracker on the same object. Awake finds the tracker, OnEnable
 * subscribes AcceptTarget to its accept event and OnDisable takes it off again. AcceptTarget reads
 * ignoreTags at the time of the question, so an edited list counts from the next question on,
 * while targets accepted earlier are not revisited here.
 */
#include "Game/Kit/Targeting/IgnoreTagsModifier.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::IgnoreTagsModifier, Quillomar::kKitAssemblyName, "Quillomar", "IgnoreTagsModifier",
                    Quillomar::TargetingModifier)
{
    using M = Quillomar::IgnoreTagsModifier;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Modifier - Ignore Tags");
    c.Field<&M::ignoreTags>("ignoreTags");
    c.Field<&M::tracker>("tracker", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&M::_ctor>();
    c.Method<&M::Awake>("Awake", kMethodPrivate);
    c.Method<&M::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&M::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&M::AcceptTarget>("AcceptTarget");
}

namespace Quillomar
{
using OrvexEngine::Object;

namespace
{
OnAcceptTargetDelegate* ListenerOf(IgnoreTagsModifier* modifier)
{
    return KitEvent::Bound<OnAcceptTargetDelegate, &IgnoreTagsModifier::AcceptTarget>(modifier);
}
}

void IgnoreTagsModifier::_ctor()
{
    // AcceptTarget reads the list without a null check, so one must exist even when no tag has
    // been entered.
    ignoreTags = TagList::New();
}

void IgnoreTagsModifier::Awake()
{
    tracker = GetComponent<TargetTracker>();
}

void IgnoreTagsModifier::OnEnable()
{
    // Stops here with a message naming the object, before the missing tracker would be used below.
    if (!Object::op_Implicit(tracker))
        TargetingTexts::RaiseComponentRequired("The ignore tags modifier on '" + PoolTexts::NameOf(get_gameObject()) +
                                               "' needs a target tracker on its object.");
    tracker->AddOnAcceptTargetVirtual(ListenerOf(this));
}

void IgnoreTagsModifier::OnDisable()
{
    if (Object::op_Implicit(tracker))
        tracker->RemoveOnAcceptTargetVirtual(ListenerOf(this));
}

bool IgnoreTagsModifier::AcceptTarget(TargetTracker*, Target target)
{
    // The tag is fetched once, ahead of the loop, and a target without a game object fails at the
    // NullCheck.
    System::String* tag = xelcor::NullCheck(target.gameObject)->get_tag();
    // The first match refuses the target; an empty list accepts it. Case counts, so "Enemy" in the
    // list does not stop "enemy".
    for (int32_t i = 0; i < ignoreTags->get_Count(); ++i)
        if (System::String::Equals(ignoreTags->get_Item(i), tag))
            return false;
    return true;
}
}
