/*
 * Turns trigger contacts into a tracker's target list. An entering collider with a Targetable goes
 * through the checks in Add, and an exiting one is looked up by its transform in Remove. Both edit
 * the one targets list, then tell the targetable and hand the list to the tracker. Awake has to
 * run before the first contact because Add reads cachedGameObject, and tracker must be assigned
 * from outside, since nothing in this class sets it. The remaining members give a view of that
 * list for reading, enumerating and printing.
 */
#include "Game/Kit/Targeting/DetectionArea.h"

#include <algorithm>
#include <cstdio>

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/TargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/Physics2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::DetectionArea, Quillomar::kKitAssemblyName, "Quillomar", "DetectionArea", OrvexEngine::MonoBehaviour)
{
    using Quillomar::DetectionArea;
    using Quillomar::Target;
    using Quillomar::Targetable;
    using OrvexEngine::Transform;
    // Public for other code to reach, but not saved: the fields registered with it are filled at
    // run time.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Implements<System::Collections::IEnumerable>();
    c.Field<&DetectionArea::tracker>("tracker", kState);
    c.Field<&DetectionArea::targets>("targets", kState);
    c.Field<&DetectionArea::cachedGameObject>("cachedGameObject", kState);
    c.Field<&DetectionArea::collider>("collider", kState);
    c.Field<&DetectionArea::rigidbody>("rigidbody", kState);
    c.Field<&DetectionArea::collider2D>("collider2D", kState);
    c.Field<&DetectionArea::rigidbody2D>("rigidbody2D", kState);
    c.Constructor<&DetectionArea::_ctor>();
    c.Method<&DetectionArea::Awake>("Awake", kMethodPrivate);
    // Add, Remove and Contains are overloaded, so each registration needs a cast to choose the
    // member pointer it means.
    c.Method<static_cast<void (DetectionArea::*)(Target)>(&DetectionArea::Add)>("Add");
    c.Method<static_cast<void (DetectionArea::*)(Targetable*)>(&DetectionArea::Add)>("Add");
    c.Method<static_cast<bool (DetectionArea::*)(Target)>(&DetectionArea::Remove)>("Remove");
    c.Method<static_cast<bool (DetectionArea::*)(Targetable*)>(&DetectionArea::Remove)>("Remove");
    c.Method<static_cast<bool (DetectionArea::*)(Transform*)>(&DetectionArea::Remove)>("Remove");
    c.Method<&DetectionArea::Clear>("Clear");
    c.Method<&DetectionArea::IsOwnColliderInOverlap>("IsOwnColliderInOverlap");
    c.Method<&DetectionArea::OnTriggerEnter>("OnTriggerEnter", kMethodPrivate);
    c.Method<&DetectionArea::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
    c.Method<&DetectionArea::OnTriggerExit>("OnTriggerExit", kMethodPrivate);
    c.Method<&DetectionArea::OnTriggerExit2D>("OnTriggerExit2D", kMethodPrivate);
    c.Method<&DetectionArea::get_Count>("get_Count");
    c.Method<&DetectionArea::get_Item>("get_Item");
    c.Method<&DetectionArea::set_Item>("set_Item");
    c.Method<static_cast<bool (DetectionArea::*)(Target)>(&DetectionArea::Contains)>("Contains");
    c.Method<static_cast<bool (DetectionArea::*)(Transform*)>(&DetectionArea::Contains)>("Contains");
    c.Method<&DetectionArea::CopyTo>("CopyTo");
    c.Virtual<&DetectionArea::GetEnumerator>("GetEnumerator");
    c.Method<&DetectionArea::Insert>("Insert");
    c.Method<&DetectionArea::RemoveAt>("RemoveAt");
    c.Method<&DetectionArea::IndexOf>("IndexOf");
    c.Method<&DetectionArea::get_IsReadOnly>("get_IsReadOnly");
    c.Virtual<&DetectionArea::ToString>("ToString");
    // The properties refer to their accessors by name, so these strings must match the method
    // names registered above.
    c.Property("Count", "get_Count");
    c.Property("Item", "get_Item", "set_Item");
    c.Property("IsReadOnly", "get_IsReadOnly");
}

namespace Quillomar
{
using OrvexEngine::Object;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
constexpr const char kView[] = "DetectionArea";

// Compares by identity, not by value. A null array counts as holding nothing, which lets callers
// pass on a query that was never made.
template <typename T>
bool ArrayHolds(System::SZArray<T*>* found, T* wanted)
{
    if (found == nullptr || wanted == nullptr)
        return false;
    for (int32_t i = 0; i < found->Length(); ++i)
        if (found->Data()[i] == wanted)
            return true;
    return false;
}
}

void DetectionArea::_ctor()
{
    targets = TargetList::New();
}

void DetectionArea::Awake()
{
    cachedGameObject = get_gameObject();
    rigidbody2D = GetComponent<OrvexEngine::Rigidbody2D>();
    rigidbody = GetComponent<OrvexEngine::Rigidbody>();
    // Either kind of body will do, 3D or 2D. The colliders fetched below are not required, and
    // IsOwnColliderInOverlap copes when both are absent.
    if (!Object::op_Implicit(rigidbody) && !Object::op_Implicit(rigidbody2D))
        TargetingTexts::RaiseComponentRequired("The detection area '" + PoolTexts::NameOf(cachedGameObject) +
                                               "' needs a Rigidbody or a Rigidbody2D.");
    collider2D = GetComponent<OrvexEngine::Collider2D>();
    collider = GetComponent<OrvexEngine::Collider>();
}

void DetectionArea::Add(Target target)
{
    if (!xelcor::NullCheck(target.targetable)->get_isTargetable())
        return;
    // An inactive area takes in nothing, even when Add is called directly instead of by a trigger
    // message.
    if (!cachedGameObject->get_activeInHierarchy())
        return;
    // An object can enter more than once, for example through a direct Add followed by a contact.
    // The second entry changes nothing and notifies nobody.
    if (targets->Contains(target))
        return;
    // The mask has one bit for each layer. Layer 9 gives 1 << 9 = 512: a mask of 768 (layers 8 and
    // 9) keeps that bit and lets the target through, while 256 (layer 8 alone) gives 0 and turns
    // it away.
    const int32_t layer = target.targetable->cachedGameObject->get_layer();
    if (((1 << layer) & tracker->targetLayers.m_Mask) == 0)
        return;
    // Asked last, so accept listeners hear only about new targets on a wanted layer.
    if (tracker->IsTargetRejected(target))
        return;
    // The target is listed before anyone is told, so code run by the two calls below already finds
    // it in the area. The tracker is handed this list itself, not a copy made here.
    targets->Add(target);
    target.targetable->OnDetectedBy(tracker);
    tracker->SetTargetsVirtual(targets);
}

void DetectionArea::Add(Targetable* targetable)
{
    Add(Target::Of(targetable, tracker));
}

bool DetectionArea::Remove(Target target)
{
    // The target leaves the list before the checks below, so when those return false it is still
    // gone from the area. What they skip is the notification and the tracker's reassignment.
    if (!targets->Remove(target))
        return false;
    OrvexEngine::Transform* own = get_transform();
    if (!Object::op_Implicit(target.transform) || !Object::op_Implicit(own) || !Object::op_Implicit(own->get_parent()))
        return false;
    xelcor::NullCheck(target.targetable)->OnNotDetectedBy(tracker);
    tracker->SetTargetsVirtual(targets);
    return true;
}

bool DetectionArea::Remove(Targetable* targetable)
{
    return Remove(Target::Of(targetable, tracker));
}

// Used when only the transform is at hand, as on a trigger exit. The target built here has to
// compare equal to the one stored on entry, or the list will not find it.
bool DetectionArea::Remove(OrvexEngine::Transform* transform)
{
    return Remove(Target::Of(transform, tracker));
}

void DetectionArea::Clear()
{
    // Targets are told while the list still holds them; it is emptied only afterwards, and the
    // tracker then receives the empty list.
    for (int32_t i = 0; i < targets->get_Count(); ++i)
        xelcor::NullCheck(targets->get_Item(i).targetable)->OnNotDetectedBy(tracker);
    targets->Clear();
    tracker->SetTargetsVirtual(targets);
}

// Asks the physics for the colliders around the area and looks for its own among them. The search
// region only has to be large enough to reach that collider, so it is approximate. A 3D collider
// takes precedence over a 2D one.
bool DetectionArea::IsOwnColliderInOverlap()
{
    const Vector3 position = get_transform()->get_position();
    if (Object::op_Implicit(collider))
    {
        // Uses the largest full side as the radius, not half of it: a size of (2, 4, 6) gives 6.
        // Half the diagonal of that box is about 3.7, so the sphere has room to spare around a
        // collider centred on the area.
        const Vector3 size = collider->get_bounds().get_size();
        const float radius = std::max({size.x, size.y, size.z});
        return ArrayHolds(OrvexEngine::Physics::OverlapSphere(position, radius), collider);
    }
    if (Object::op_Implicit(collider2D))
    {
        // Stays null for a 2D collider that is neither a box nor a circle, and the result is then
        // false.
        System::SZArray<OrvexEngine::Collider2D*>* found = nullptr;
        if (auto* box = xelcor::IsInstance<OrvexEngine::BoxCollider2D>(reinterpret_cast<XelcorObject*>(collider2D)))
        {
            // The query takes two opposite corners. Position (1, 2), offset (0, 1) and size (4, 2)
            // give centre (1, 3) and half (2, 1), hence corners (3, 4) and (-1, 2).
            const Vector2 centre = Vector2::op_Addition(Vector2{position.x, position.y}, box->get_offset());
            const Vector2 half = Vector2::op_Multiply(box->get_size(), 0.5f);
            found = OrvexEngine::Physics2D::OverlapAreaAll(Vector2::op_Addition(centre, half), Vector2::op_Subtraction(centre, half));
        }
        else if (auto* circle = xelcor::IsInstance<OrvexEngine::CircleCollider2D>(reinterpret_cast<XelcorObject*>(collider2D)))
            found = OrvexEngine::Physics2D::OverlapCircleAll(Vector2{position.x, position.y}, 2.0f * circle->get_radius());
        return ArrayHolds(found, collider2D);
    }
    PoolTexts::Log("The detection area '" + PoolTexts::NameOf(get_gameObject()) + "' has no collider to test.");
    return false;
}

void DetectionArea::OnTriggerEnter(OrvexEngine::Collider* other)
{
    // Colliders without a Targetable on their own object are ignored.
    if (Targetable* targetable = other->GetComponent<Targetable>(); Object::op_Implicit(targetable))
        Add(targetable);
}

void DetectionArea::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    if (Targetable* targetable = other->GetComponent<Targetable>(); Object::op_Implicit(targetable))
        Add(targetable);
}

void DetectionArea::OnTriggerExit(OrvexEngine::Collider* other)
{
    Remove(other->get_transform());
}

void DetectionArea::OnTriggerExit2D(OrvexEngine::Collider2D* other)
{
    Remove(other->get_transform());
}

void DetectionArea::set_Item(int32_t, Target)
{
    TargetingTexts::RaiseNotImplemented("A detection area's targets are set by its trigger contacts only.");
}

bool DetectionArea::Contains(OrvexEngine::Transform* transform)
{
    return targets->Contains(Target::Of(transform, tracker));
}

void DetectionArea::CopyTo(System::SZArray<Target>* array, int32_t arrayIndex)
{
    // Writes from arrayIndex upwards: three targets and an index of 2 fill slots 2, 3 and 4. The
    // array is checked inside the loop, so an empty area never touches it.
    for (int32_t i = 0; i < targets->get_Count(); ++i)
        xelcor::NullCheck(array)->Set(arrayIndex + i, targets->get_Item(i));
}

System::Collections::IEnumerator* DetectionArea::GetEnumerator()
{
    return reinterpret_cast<System::Collections::IEnumerator*>(System::Collections::IteratorEnumerator::Create(EnumerateTargets(this)));
}

// The count is read again at each step, so a target appended during the walk is still visited, and
// a list that shrinks ends it early. Boxing gives the caller an object holding a copy of the
// target.
XELCOR_ITERATOR xelcor::Iterator DetectionArea::EnumerateTargets(DetectionArea* area)
{
    for (int32_t i = 0; i < area->targets->get_Count(); ++i)
        co_yield xelcor::Box(area->targets->get_Item(i));
}

// None of these four returns. IndexOf and IsReadOnly raise as well, although they would change
// nothing.
void DetectionArea::Insert(int32_t, Target) { PoolTexts::RaiseReadOnly(kView, "Insert"); }
void DetectionArea::RemoveAt(int32_t) { PoolTexts::RaiseReadOnly(kView, "RemoveAt"); }
int32_t DetectionArea::IndexOf(Target) { PoolTexts::RaiseReadOnly(kView, "IndexOf"); }
bool DetectionArea::get_IsReadOnly() { PoolTexts::RaiseReadOnly(kView, "IsReadOnly"); }

System::String* DetectionArea::ToString()
{
    std::string text = "[";
    for (int32_t i = 0; i < targets->get_Count(); ++i)
    {
        if (i > 0)
            text += TargetingTexts::kListSeparator;
        const Target target = targets->get_Item(i);
        // A destroyed object has no name or layer to read, so its entry is finished here, before
        // the metric is worked out.
        if (!Object::op_Implicit(target.gameObject))
        {
            text += "(destroyed)";
            continue;
        }
        text += PoolTexts::NameOf(target.gameObject) + " (" +
                System::String::ToUtf8(OrvexEngine::LayerMask::LayerToName(target.gameObject->get_layer())) + ")";
        // Starts empty, so a sorting style without a metric adds nothing to the text. %g prints
        // six significant digits at most, which fits easily in 48 characters.
        char metric[48] = "";
        // Prints the figure that belongs to the tracker's current sorting style, so the order of
        // the list can be checked against it.
        switch (tracker->sortingStyle)
        {
        case SortingStyle::NearestFirst:
        case SortingStyle::FarthestFirst:
            std::snprintf(metric, sizeof metric, " %g", target.targetable->GetSqrDistToPos(get_transform()->get_position()));
            break;
        case SortingStyle::NearestToDestination:
        case SortingStyle::FarthestFromDestination:
            std::snprintf(metric, sizeof metric, " %g", target.targetable->GetDestinationMetric());
            break;
        default:
            break;
        }
        text += metric;
    }
    return System::String::FromUtf8(text + "]");
}
}
