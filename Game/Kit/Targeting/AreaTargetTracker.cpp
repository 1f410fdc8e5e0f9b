/*
 * Gives a tracker a child object whose trigger collider marks out the tracked volume. Wake creates
 * the child, runs the build routine for its collider and body, then adds the DetectionArea that
 * links back to the tracker. The property setters store their value first and touch the child only
 * when it is alive, so values set earlier are picked up at creation. Shape changes go through the
 * build routine again, while size changes only resize the collider in place. Both paths end in
 * ApplySizesTo, which turns areaSize into the measures of the collider.
 */
#include "Game/Kit/Targeting/AreaTargetTracker.h"

#include <cmath>

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/DetectionArea.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(Quillomar::AreaShape, Quillomar::kKitAssemblyName, "Quillomar", "AreaShape")
{
    c.EnumValue("Capsule", 0);
    c.EnumValue("Box", 1);
    c.EnumValue("Sphere", 2);
    c.EnumValue("Box2D", 3);
    c.EnumValue("Circle2D", 4);
}

XELCOR_DEFINE_CLASS(Quillomar::AreaTargetTracker, Quillomar::kKitAssemblyName, "Quillomar", "AreaTargetTracker",
                    Quillomar::TargetTracker)
{
    using Quillomar::AreaTargetTracker;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Area TargetTracker");
    c.Field<&AreaTargetTracker::areaSize>("areaSize");
    c.Field<&AreaTargetTracker::areaShape>("areaShape");
    c.Field<&AreaTargetTracker::areaPositionOffset>("areaPositionOffset");
    c.Field<&AreaTargetTracker::areaRotationOffset>("areaRotationOffset");
    c.Field<&AreaTargetTracker::areaLayer>("areaLayer");
    c.Field<&AreaTargetTracker::areaColliderEnabledAtStart>("areaColliderEnabledAtStart");
    c.Field<&AreaTargetTracker::area>("area", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&AreaTargetTracker::_ctor>();
    c.Property<&AreaTargetTracker::get_AreaSize, &AreaTargetTracker::set_AreaSize>("AreaSize");
    c.Property<&AreaTargetTracker::get_AreaShape, &AreaTargetTracker::set_AreaShape>("AreaShape");
    c.Property<&AreaTargetTracker::get_AreaPositionOffset, &AreaTargetTracker::set_AreaPositionOffset>("AreaPositionOffset");
    c.Property<&AreaTargetTracker::get_AreaRotationOffset, &AreaTargetTracker::set_AreaRotationOffset>("AreaRotationOffset");
    c.Property<&AreaTargetTracker::get_AreaLayer, &AreaTargetTracker::set_AreaLayer>("AreaLayer");
    c.VirtualProperty<&AreaTargetTracker::get_Area, &AreaTargetTracker::set_Area>("Area");
    c.Property<&AreaTargetTracker::get_areaColliderEnabled, &AreaTargetTracker::set_areaColliderEnabled>("areaColliderEnabled");
    c.Virtual<&AreaTargetTracker::Awake>("Awake", kMethodFamily);
    c.Virtual<&AreaTargetTracker::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&AreaTargetTracker::OnDisable>("OnDisable", kMethodFamily);
    c.Method<&AreaTargetTracker::BuildAreaShape>("BuildAreaShape");
}

namespace Quillomar
{
using OrvexEngine::Collider;
using OrvexEngine::Collider2D;
using OrvexEngine::GameObject;
using OrvexEngine::Object;
using OrvexEngine::Vector3;

namespace
{
// A collider the rebuild destroyed may still be cached: it counts as none.
template <typename T>
bool IsLiveAndExactly(Object* component)
{
    // Liveness is tested first, so klass is never read through a null pointer. The class must
    // match exactly; a subclass does not count.
    return Object::op_Implicit(component) && reinterpret_cast<XelcorObject*>(component)->klass == xelcor::ClassOf<T*>();
}

bool IsShape2D(AreaShape shape)
{
    return shape == AreaShape::Box2D || shape == AreaShape::Circle2D;
}

XelcorClass* ColliderClassOf(AreaShape shape)
{
    switch (shape)
    {
    case AreaShape::Capsule: return xelcor::ClassOf<OrvexEngine::CapsuleCollider*>();
    case AreaShape::Box: return xelcor::ClassOf<OrvexEngine::BoxCollider*>();
    case AreaShape::Sphere: return xelcor::ClassOf<OrvexEngine::SphereCollider*>();
    case AreaShape::Box2D: return xelcor::ClassOf<OrvexEngine::BoxCollider2D*>();
    case AreaShape::Circle2D: return xelcor::ClassOf<OrvexEngine::CircleCollider2D*>();
    }
    // Reached only by a value outside the enum, such as 7 cast to AreaShape, since each named
    // shape returns above.
    TargetingTexts::RaiseNotImplemented("The area shape " + std::to_string(int32_t(shape)) + " is not a supported shape.");
}

Object* AddComponentOfClass(GameObject* gameObject, XelcorClass* klass)
{
    return gameObject->AddComponent(System::Type::Of(klass));
}
}

void AreaTargetTracker::_ctor()
{
    TargetTracker::_ctor();
    // With the sphere shape, this default size gives a radius of 1.
    areaSize = Vector3{1.0f, 1.0f, 1.0f};
    areaShape = AreaShape::Sphere;
    areaColliderEnabledAtStart = true;
}

bool AreaTargetTracker::IsFinite(Vector3 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

void AreaTargetTracker::set_AreaSize(Vector3 value)
{
    // A refused value leaves areaSize untouched, so later resizes still work from the last
    // accepted size.
    if (!IsFinite(value))
    {
        PoolTexts::LogWarning("The area tracker '" + PoolTexts::NameOf(get_gameObject()) +
                              "' refuses an area size that is not a finite number.");
        return;
    }
    areaSize = value;
    if (Object::op_Implicit(area))
        ApplySizes();
}

void AreaTargetTracker::set_AreaShape(AreaShape value)
{
    // The shape must be stored before the routine starts, because the routine reads it from the
    // field and not from an argument.
    areaShape = value;
    if (Object::op_Implicit(area))
        StartCoroutine(BuildAreaShape(area->get_gameObject()));
}

void AreaTargetTracker::set_AreaPositionOffset(Vector3 value)
{
    // Without an area the offset is only remembered, and CreateArea applies it. The rotation and
    // layer setters work the same way.
    areaPositionOffset = value;
    if (Object::op_Implicit(area))
        area->get_transform()->set_localPosition(value);
}

void AreaTargetTracker::set_AreaRotationOffset(Vector3 value)
{
    areaRotationOffset = value;
    if (Object::op_Implicit(area))
        area->get_transform()->set_localRotation(OrvexEngine::Quaternion::Euler(value));
}

void AreaTargetTracker::set_AreaLayer(int32_t value)
{
    areaLayer = value;
    if (Object::op_Implicit(area))
        area->get_gameObject()->set_layer(value);
}

bool AreaTargetTracker::get_areaColliderEnabled()
{
    // False means either a disabled collider or none at all: no live area, or an area with no live
    // collider cached. A live 3D collider is asked before a 2D one.
    if (!Object::op_Implicit(area))
        return false;
    if (Object::op_Implicit(area->collider))
        return area->collider->get_enabled();
    if (Object::op_Implicit(area->collider2D))
        return area->collider2D->get_enabled();
    return false;
}

void AreaTargetTracker::set_areaColliderEnabled(bool value)
{
    // Unlike the getter, this needs an area, and it looks the collider up on the object instead of
    // using the area's cached pointers.
    SetAreaColliderEnabled(xelcor::NullCheck(area)->get_gameObject(), value);
}

void AreaTargetTracker::SetAreaColliderEnabled(GameObject* areaObject, bool value)
{
    Collider* collider = xelcor::NullCheck(areaObject)->GetComponent<Collider>();
    Collider2D* collider2D = areaObject->GetComponent<Collider2D>();
    // Checked before anything is switched, so the call either raises or sets each collider it
    // found.
    if (!Object::op_Implicit(collider) && !Object::op_Implicit(collider2D))
        TargetingTexts::RaiseComponentRequired("The detection area '" + PoolTexts::NameOf(areaObject) + "' has no collider.");
    if (Object::op_Implicit(collider))
        collider->set_enabled(value);
    if (Object::op_Implicit(collider2D))
        collider2D->set_enabled(value);
}

void AreaTargetTracker::Awake()
{
    TargetTracker::Awake();
    CreateArea();
}

// An undefined shape leaves no half-made area object behind.
void AreaTargetTracker::CreateArea()
{
    // The result is dropped on purpose. The call is here because it raises for an undefined shape,
    // and it must do so before the object below is created.
    ColliderClassOf(areaShape);
    System::String* name = System::String::Concat(get_name(), System::String::FromUtf8(TargetingTexts::kAreaSuffix));
    GameObject* areaObject = xelcor::New<GameObject>(name);
    areaObject->get_transform()->set_parent(get_transform());
    areaObject->SetActive(false);
    areaObject->SetActive(true);
    // The offsets are local values, so they are set after the parent and are measured from the
    // tracker's transform.
    areaObject->get_transform()->set_localPosition(areaPositionOffset);
    areaObject->get_transform()->set_localRotation(OrvexEngine::Quaternion::Euler(areaRotationOffset));
    areaObject->set_layer(areaLayer);
    // A new object has no body to replace, so the routine runs to its end without waiting a frame.
    // The collider therefore exists when the next line looks for it; swapping the two would raise.
    StartCoroutine(BuildAreaShape(areaObject));
    SetAreaColliderEnabled(areaObject, areaColliderEnabledAtStart);
    area = areaObject->AddComponent<DetectionArea>();
    area->tracker = this;
    // Reads the colliders through area, so it has to follow the creation of the DetectionArea.
    ApplySizes();
}

void AreaTargetTracker::OnEnable()
{
    TargetTracker::OnEnable();
    // The area is created active, so this matters mainly on a later enable, when it brings back
    // the object that OnDisable switched off.
    if (Object::op_Implicit(area))
        area->get_gameObject()->SetActive(true);
}

void AreaTargetTracker::OnDisable()
{
    if (!Object::op_Implicit(area))
        return;
    // The area is cleared while its object is still active. The object is then only deactivated,
    // not destroyed, so its collider, body and settings survive until the next enable.
    area->Clear();
    area->get_gameObject()->SetActive(false);
}

System::Collections::IEnumerator* AreaTargetTracker::BuildAreaShape(GameObject* areaObject)
{
    // Only wraps the iterator. The caller has to pass the result to StartCoroutine, as CreateArea
    // and set_AreaShape do.
    return Routine(RunBuildAreaShape(this, areaObject));
}

XELCOR_ITERATOR xelcor::Iterator AreaTargetTracker::RunBuildAreaShape(AreaTargetTracker* self, GameObject* areaObject)
{
    Collider* collider = areaObject->GetComponent<Collider>();
    Collider2D* collider2D = areaObject->GetComponent<Collider2D>();
    // Read once, so a run adds one kind of collider even if it waits a frame in between.
    const AreaShape shape = self->areaShape;
    // Has to stay above the Destroy calls, so that an undefined shape raises while the old
    // collider is still in place.
    XelcorClass* wanted = ColliderClassOf(shape);
    Object* existing = IsShape2D(shape) ? static_cast<Object*>(collider2D) : static_cast<Object*>(collider);
    // A collider of the right class is kept as it is. Setting Sphere on a sphere area ends here,
    // with nothing destroyed or resized.
    if (Object::op_Implicit(existing) && reinterpret_cast<XelcorObject*>(existing)->klass == wanted)
        co_return;
    if (Object::op_Implicit(collider))
        Object::Destroy(collider);
    if (Object::op_Implicit(collider2D))
        Object::Destroy(collider2D);
    if (IsShape2D(shape))
    {
        // Destroy takes effect only at the end of the frame, so the routine waits one frame for
        // the 3D body to go before it adds a 2D one. Sphere to Circle2D waits; Box2D to Circle2D
        // finds no 3D body and goes straight on.
        if (auto* body = areaObject->GetComponent<OrvexEngine::Rigidbody>(); Object::op_Implicit(body))
        {
            Object::Destroy(body);
            co_yield nullptr;
        }
        // An existing body is reused. A new one is made kinematic so that gravity and forces do
        // not move the area away from its tracker.
        if (!Object::op_Implicit(areaObject->GetComponent<OrvexEngine::Rigidbody2D>()))
            areaObject->AddComponent<OrvexEngine::Rigidbody2D>()->set_isKinematic(true);
    }
    else
    {
        // The mirror case: going from 2D to 3D waits a frame for the 2D body, while Sphere to Box
        // keeps its Rigidbody and does not wait.
        if (auto* body = areaObject->GetComponent<OrvexEngine::Rigidbody2D>(); Object::op_Implicit(body))
        {
            Object::Destroy(body);
            co_yield nullptr;
        }
        if (!Object::op_Implicit(areaObject->GetComponent<OrvexEngine::Rigidbody>()))
            areaObject->AddComponent<OrvexEngine::Rigidbody>()->set_isKinematic(true);
    }
    Object* added = AddComponentOfClass(areaObject, wanted);
    // Just one of the two casts can succeed, and the null one tells the code below and
    // ApplySizesTo which kind was added.
    Collider* added3D = xelcor::IsInstance<Collider>(reinterpret_cast<XelcorObject*>(added));
    Collider2D* added2D = xelcor::IsInstance<Collider2D>(reinterpret_cast<XelcorObject*>(added));
    if (added3D != nullptr)
    {
        added3D->set_isTrigger(true);
        // Refreshes the cached pointer so that later size changes reach the new collider. During a
        // first wake there is no area yet and this is skipped. The pointer of the other kind is
        // not reset and may refer to a destroyed collider, hence the liveness tests when sizing.
        if (Object::op_Implicit(self->area))
            self->area->collider = added3D;
    }
    else if (added2D != nullptr)
    {
        added2D->set_isTrigger(true);
        if (Object::op_Implicit(self->area))
            self->area->collider2D = added2D;
    }
    // Passes the new collider directly, because during a first wake it cannot be reached through
    // area.
    self->ApplySizesTo(added3D, added2D);
}

Vector3 AreaTargetTracker::ShapeSizeVector()
{
    // The fields mean different things per shape. A size of (1, 2, 3) gives a capsule of radius 1
    // and height 4, a box of (2, 2, 6) whose y is not doubled, a sphere of radius 1 and a 2D box
    // of 2 by 4.
    const Vector3 s = areaSize;
    switch (areaShape)
    {
    case AreaShape::Capsule: return Vector3{s.x, 2.0f * s.y, s.x};
    case AreaShape::Box: return Vector3{2.0f * s.x, s.y, 2.0f * s.z};
    case AreaShape::Sphere: return Vector3{s.x, s.x, s.x};
    case AreaShape::Box2D: return Vector3{2.0f * s.x, 2.0f * s.y, 0.0f};
    case AreaShape::Circle2D: return Vector3{s.x, s.x, 0.0f};
    }
    return Vector3{0.0f, 0.0f, 0.0f};
}

void AreaTargetTracker::ApplySizes()
{
    ApplySizesTo(area->collider, area->collider2D);
}

void AreaTargetTracker::ApplySizesTo(Collider* collider, Collider2D* collider2D)
{
    const Vector3 v = ShapeSizeVector();
    // Checked again even though the setter refuses bad sizes. Doubling can overflow, as a finite
    // 3e38 becomes infinite, and a size loaded into the field never went through the setter.
    if (!IsFinite(v))
    {
        PoolTexts::LogWarning("The area tracker '" + PoolTexts::NameOf(get_gameObject()) +
                              "' keeps its area's size: the size given is not a finite number.");
        return;
    }
    // The class of the live collider picks the branch, not areaShape. A null or destroyed collider
    // fails each of these tests and falls through to the cases below.
    if (IsLiveAndExactly<OrvexEngine::SphereCollider>(collider))
        reinterpret_cast<OrvexEngine::SphereCollider*>(collider)->set_radius(v.x);
    else if (IsLiveAndExactly<OrvexEngine::BoxCollider>(collider))
        reinterpret_cast<OrvexEngine::BoxCollider*>(collider)->set_size(v);
    else if (IsLiveAndExactly<OrvexEngine::CapsuleCollider>(collider))
    {
        reinterpret_cast<OrvexEngine::CapsuleCollider*>(collider)->set_radius(v.x);
        reinterpret_cast<OrvexEngine::CapsuleCollider*>(collider)->set_height(v.y);
    }
    else if (IsLiveAndExactly<OrvexEngine::CircleCollider2D>(collider2D))
        reinterpret_cast<OrvexEngine::CircleCollider2D*>(collider2D)->set_radius(v.x);
    else if (IsLiveAndExactly<OrvexEngine::BoxCollider2D>(collider2D))
        reinterpret_cast<OrvexEngine::BoxCollider2D*>(collider2D)->set_size(OrvexEngine::Vector2{v.x, v.y});
    else if (collider == nullptr && collider2D == nullptr)
        TargetingTexts::RaiseNullReference("The detection area has no collider to size.");
    else if (!Object::op_Implicit(collider) && !Object::op_Implicit(collider2D))
    {
        // A rebuild has destroyed the old collider and sizes the one it adds at its end.
    }
    else
    {
        // Reached only with a live collider of a class not handled above, including a subclass of
        // a supported one. It is named in the warning and keeps its size.
        Object* unsupported = Object::op_Implicit(collider) ? static_cast<Object*>(collider) : static_cast<Object*>(collider2D);
        PoolTexts::LogWarning(std::string("The area tracker cannot size a ") + reinterpret_cast<XelcorObject*>(unsupported)->klass->name +
                              " on '" + PoolTexts::NameOf(unsupported) + "'.");
    }
}
}
