#pragma once

// OrvexEngine.Transform: place, orientation and scale of a game object in the hierarchy. The
// engine holds every value and each getter reads it fresh; the managed side computes the world
// Euler angles, the axes, translation, rotation and the walk over the children from the native
// operations.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Matrix4x4.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Space.h"

namespace System::Collections
{
struct IEnumerator;
}

namespace OrvexEngine
{
struct Transform : Component
{
    XELCOR_MANAGED_CLASS();

    Vector3 get_position();
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    Vector3 get_eulerAngles() { return get_rotation().get_eulerAngles(); }
    void set_eulerAngles(Vector3 value) { set_rotation(Quaternion::Euler(value)); }
    Vector3 get_localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_up() { return Quaternion::op_Multiply(get_rotation(), Vector3::get_up()); }
    Vector3 get_forward() { return Quaternion::op_Multiply(get_rotation(), Vector3::get_forward()); }
    void set_forward(Vector3 value) { set_rotation(Quaternion::LookRotation(value, Vector3::get_up())); }
    Transform* get_parent();
    void set_parent(Transform* value);
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();
    int32_t get_childCount();

    void SetParent(Transform* parent) { SetParent(parent, true); }
    void SetParent(Transform* parent, bool worldPositionStays);
    void Translate(Vector3 translation) { Translate(translation, Space::Self); }
    void Translate(Vector3 translation, Space relativeTo);
    void Rotate(Vector3 eulerAngles) { Rotate(eulerAngles, Space::Self); }
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    void Rotate(float xAngle, float yAngle, float zAngle) { Rotate(Vector3{xAngle, yAngle, zAngle}, Space::Self); }
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo) { Rotate(Vector3{xAngle, yAngle, zAngle}, relativeTo); }
    void Rotate(Vector3 axis, float angle) { Rotate(axis, angle, Space::Self); }
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    void LookAt(Vector3 worldPosition);
    Vector3 TransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
    Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(Vector3{x, y, z}); }
    Vector3 InverseTransformPoint(Vector3 position);
    void SetAsFirstSibling();
    Transform* Find(System::String* name);
    Transform* FindChild(System::String* name) { return Find(name); }
    bool IsChildOf(Transform* parent);
    Transform* GetChild(int32_t index);
    System::Collections::IEnumerator* GetEnumerator();

private:
    // Angle in radians, handed on unchanged.
    void RotateAroundInternal(Vector3 axis, float angle);
};

// Walks the children by index, reading the child count afresh on every step, so removing a
// child ends the walk early instead of failing.
struct TransformEnumerator : System::Object
{
    Transform* outer;
    int32_t currentIndex;

    XELCOR_MANAGED_CLASS();

    static TransformEnumerator* Create(Transform* outer);
    System::Object* get_Current();
    bool MoveNext();
    void Reset() { currentIndex = -1; }
};
}
