/*
 * Filters the targets a fire controller is about to fire at, dropping those outside an angle
 * measured from an origin. The component finds the controller on its own object in Awake, then
 * hooks FilterPreFire to the pre-fire event while enabled. Awake therefore has to run before
 * OnEnable.
 */
#include "Game/Kit/Targeting/FireControllerAngleLimit.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/AngleLimitModifier.h"
#include "Game/Kit/Targeting/EventFireController.h"

XELCOR_DEFINE_CLASS(Quillomar::FireControllerAngleLimit, Quillomar::kKitAssemblyName, "Quillomar", "FireControllerAngleLimit",
                    OrvexEngine::MonoBehaviour)
{
    using M = Quillomar::FireControllerAngleLimit;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&M::origin>("origin");
    c.Field<&M::angle>("angle");
    c.Field<&M::flattenEnabled>("flattenEnabled");
    c.Field<&M::flatAxis>("flatAxis");
    c.Field<&M::filterType>("filterType");
    c.Field<&M::fireController>("fireController", kState);
    c.Field<&M::currentTarget>("currentTarget", kState);
    c.Constructor<&M::_ctor>();
    c.Property<&M::get_Origin, &M::set_Origin>("Origin");
    c.Method<&M::Awake>("Awake", kMethodPrivate);
    c.Method<&M::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&M::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&M::FilterPreFire>("FilterPreFire");
}

namespace Quillomar
{
using OrvexEngine::Object;

void FireControllerAngleLimit::_ctor()
{
    angle = 5.0f;
    flatAxis = 2;
    filterType = 1;
}

OrvexEngine::Transform* FireControllerAngleLimit::get_Origin()
{
    // The fallback is chosen at each call and not stored, so an origin assigned later takes effect
    // at the next fire.
    return origin != nullptr ? origin : get_transform();
}

void FireControllerAngleLimit::Awake()
{
    PoolTexts::LogWarning("The fire controller angle limit on '" + PoolTexts::NameOf(get_gameObject()) +
                          "' is replaced by the angle limit modifier, which also filters trackers.");
    fireController = GetComponent<EventFireController>();
    // Overrides the saved value, so the filter is active after waking whatever the scene holds; a
    // script can still change it later.
    filterType = 1;
}

void FireControllerAngleLimit::OnEnable()
{
    // Without a controller on the object the component stays idle, and no listener is added.
    if (Object::op_Implicit(fireController))
        fireController->AddOnPreFireDelegate(
            KitEvent::Bound<EventFireController::OnPreFireDelegate, &FireControllerAngleLimit::FilterPreFire>(this));
}

void FireControllerAngleLimit::OnDisable()
{
    // Names the same method and object as OnEnable, so that disabling takes the filter off and
    // enabling again does not stack a second one.
    if (Object::op_Implicit(fireController))
        fireController->RemoveOnPreFireDelegate(
            KitEvent::Bound<EventFireController::OnPreFireDelegate, &FireControllerAngleLimit::FilterPreFire>(this));
}

void FireControllerAngleLimit::FilterPreFire(TargetList* targets)
{
    // Any type other than 1 leaves the offered list unchanged.
    if (filterType != 1)
        return;
    OrvexEngine::Transform* from = get_Origin();
    // The list is edited in place, which is how the result reaches the controller. The test
    // returns true for targets to keep, and it captures locals by reference, so it must not
    // outlive this call.
    TargetingModifier::RemoveFailing(targets, currentTarget, [&](const Target& t) {
        return AngleLimitModifier::WithinAngle(from, t, angle, flattenEnabled, flatAxis);
    });
}
}
