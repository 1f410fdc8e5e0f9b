#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

class Object;

// The script class of a script property, as an instance ID (stored as an object reference).
struct GenericBindingScript
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtrInstanceID(instanceID);
    }
};

// One animated property before it is tied to an object: the hash of the transform path, the
// property (for transforms 1 position, 2 rotation, 3 scale; otherwise the attribute hash), the
// script class of a script property, the class of the component, the custom binding kind and
// whether it animates an object reference.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    GenericBindingScript script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

// A curve tied to one object: the binding's attribute word and the target.
struct BoundCurve
{
    Object* targetObject = nullptr;
    uint32_t attribute = 0;
};

// What a binding reports about itself through the two optional operations; empty by default.
struct AnimationBindingRecord
{
    std::string text;
    int32_t classID = 0;
};

// Value types BindValue answers besides a referenced class ID.
constexpr int32_t kBindFailed = -1;
constexpr int32_t kBindBoolValue = 100001;
constexpr int32_t kBindFloatValue = 100002;

// How curves of one binding type read and write the state of objects of one class. The
// animation module generates a binding from a curve's attribute, binds it to an object, then
// reads and writes values through it every frame.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    virtual void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const BoundCurve& bound) const = 0;
    virtual bool GenerateBinding(const std::string& attribute, bool isObjectReference, GenericBinding& out) const = 0;
    // kBindFloatValue, kBindBoolValue, the referenced class ID, or kBindFailed.
    virtual int32_t BindValue(Object& target, const GenericBinding& generated, BoundCurve& out) const = 0;
    virtual AnimationBindingRecord DescribeBinding(const GenericBinding& generated) const
    {
        (void)generated;
        return {};
    }
    virtual AnimationBindingRecord DescribeBoundCurve(const BoundCurve& bound) const
    {
        (void)bound;
        return {};
    }
};

// One skinned renderer's matrices from its animator's skeleton pose:
// out[i] = rootMatrix x pose of skeleton node skeletonIndices[i] x bindPoses[i].
struct SkinMatricesTask
{
    Object* animator = nullptr;
    const int32_t* skeletonIndices = nullptr;
    int32_t rootSkeletonIndex = 0;
    const Matrix4x4f* bindPoses = nullptr;
    int32_t boneCount = 0;
    Matrix4x4f rootMatrix;
    Matrix4x4f* outMatrices = nullptr;
};

// What the core asks of the animation module (KinetraAnimation). The module adds the operations its
// callers use.
class IAnimation
{
public:
    virtual ~IAnimation() = default;
    // Curves of `bindingType` on objects of `classID` (and its subclasses) go through `binding`,
    // which stays owned by the caller.
    virtual void RegisterBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) = 0;

    // Skinned renderers. The defaults answer as a module without skeletons does.
    // Maps bone name hashes to the animator's skeleton nodes; false when a hash is not in it.
    virtual bool BindBones(Object& animator, const uint32_t* nameHashes, int32_t count, int32_t* outSkeletonIndices)
    {
        (void)animator, (void)nameHashes, (void)count, (void)outSkeletonIndices;
        return false;
    }
    // The fence of the animator's pending work; matrix jobs are scheduled after it.
    virtual JobWaitHandle GetAnimatorJobFence(Object& animator)
    {
        (void)animator;
        return JobWaitHandle();
    }
    // Fills task.outMatrices; any thread once the animator's fence has passed.
    virtual bool CalculateSkinMatrices(const SkinMatricesTask& task)
    {
        (void)task;
        return false;
    }
};
