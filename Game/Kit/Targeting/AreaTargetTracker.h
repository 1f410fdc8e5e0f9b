#pragma once

// Quillomar.AreaTargetTracker: the tracker of what is inside a volume. Its wake makes a child
// object, the area, with a kinematic body, a trigger collider of the chosen shape and size and
// a Quillomar.DetectionArea; the area's trigger contacts feed the tracker's assignment.
//
// A shape change rebuilds the area's collider (and, across 2D and 3D, its body, one frame
// later). An undefined shape raises before anything is taken down, and a size with a NaN or
// infinite component never reaches the physics: it is refused with a warning.

#include "Game/Kit/Targeting/TargetTracker.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Quillomar
{
enum class AreaShape : int32_t
{
    Capsule = 0,
    Box = 1,
    Sphere = 2,
    Box2D = 3,
    Circle2D = 4,
};

struct AreaTargetTracker : TargetTracker
{
    OrvexEngine::Vector3 areaSize;
    AreaShape areaShape;
    OrvexEngine::Vector3 areaPositionOffset;
    OrvexEngine::Vector3 areaRotationOffset;
    int32_t areaLayer;
    bool areaColliderEnabledAtStart;
    DetectionArea* area;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    OrvexEngine::Vector3 get_AreaSize() { return areaSize; }
    void set_AreaSize(OrvexEngine::Vector3 value);
    AreaShape get_AreaShape() { return areaShape; }
    void set_AreaShape(AreaShape value);
    OrvexEngine::Vector3 get_AreaPositionOffset() { return areaPositionOffset; }
    void set_AreaPositionOffset(OrvexEngine::Vector3 value);
    OrvexEngine::Vector3 get_AreaRotationOffset() { return areaRotationOffset; }
    void set_AreaRotationOffset(OrvexEngine::Vector3 value);
    int32_t get_AreaLayer() { return areaLayer; }
    void set_AreaLayer(int32_t value);
    DetectionArea* get_Area() { return area; }
    void set_Area(DetectionArea* value) { area = value; }
    bool get_areaColliderEnabled();
    void set_areaColliderEnabled(bool value);

    void Awake();
    void OnEnable();
    void OnDisable();

    System::Collections::IEnumerator* BuildAreaShape(OrvexEngine::GameObject* areaObject);
    // Raises when the object has no collider at all.
    static void SetAreaColliderEnabled(OrvexEngine::GameObject* areaObject, bool value);
    // The size parameters of the current shape: (x, 2y, x) for a capsule, (2x, y, 2z) for a box,
    // (x, x, x) for a sphere, (2x, 2y, 0) for a 2D box, (x, x, 0) for a circle, else zero.
    OrvexEngine::Vector3 ShapeSizeVector();
    static bool IsFinite(OrvexEngine::Vector3 value);

private:
    void CreateArea();
    // Sizes the area's current colliders after the current shape.
    void ApplySizes();
    void ApplySizesTo(OrvexEngine::Collider* collider, OrvexEngine::Collider2D* collider2D);
    XELCOR_ITERATOR static xelcor::Iterator RunBuildAreaShape(AreaTargetTracker* self, OrvexEngine::GameObject* areaObject);
};
}
XELCOR_MANAGED_ENUM(Quillomar::AreaShape);
