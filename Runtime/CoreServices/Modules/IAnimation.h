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

class IAnimationBinding;

// One animated value bound to its target: kinds 5 (float field), 6 (boolean byte field) and 9
// (object reference in a script's managed instance) keep the value's address in the value word;
// kind 7 is the active state of a game object; the custom kinds 21 to 25 keep the word their
// binding stored. Kind 0 is unbound.
struct BoundProperty
{
    uintptr_t valueWord = 0;
    int32_t kind = 0;
    IAnimationBinding* binding = nullptr;
    Object* targetObject = nullptr;
};

// What a binding reports about itself through the two optional operations; empty by default.
struct AnimationBindingRecord
{
    std::string text;
    int32_t classID = 0;
};

// Bind results: not bound, a discrete value (boolean, integer, active state), a float value;
// any other result is the class ID an object-reference value must have.
constexpr int32_t kBindFailed = -1;
constexpr int32_t kBindBoolValue = 100001;
constexpr int32_t kBindFloatValue = 100002;

// How curves of one custom binding type read and write the state of objects of one class. The
// animation binding cache makes a binding from a curve's attribute name, binds it to a
// component, then reads and writes values through it every frame.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float ReadFloat(const BoundProperty& bound) const = 0;
    virtual void WriteFloat(const BoundProperty& bound, float value) const = 0;
    virtual void WriteObjectReference(const BoundProperty& bound, int32_t instanceID) const = 0;
    virtual int32_t ReadObjectReference(const BoundProperty& bound) const = 0;
    // Fills the binding's attribute; false when the name is not one this binding animates.
    virtual bool MakeBindingFromName(const std::string& attribute, bool isObjectReference, GenericBinding& out) const = 0;
    // Stores the value word and returns a bind result.
    virtual int32_t BindToComponent(Object& target, const GenericBinding& binding, uintptr_t& valueWord) const = 0;
    virtual AnimationBindingRecord DescribeBinding(const GenericBinding& binding) const
    {
        (void)binding;
        return {};
    }
    virtual AnimationBindingRecord DescribeBoundProperty(const BoundProperty& bound) const
    {
        (void)bound;
        return {};
    }
};

// One skinned renderer's matrices from its animator's skeleton pose: out[i] = the rigid inverse
// of the pose of node rootSkeletonIndex (the renderer's own node) x pose of skeleton node
// skeletonIndices[i] x bindPoses[i]. The bind poses stay the mesh's.
struct SkinMatricesTask
{
    Object* animator = nullptr;
    const int32_t* skeletonIndices = nullptr;
    int32_t rootSkeletonIndex = 0;
    const Matrix4x4f* bindPoses = nullptr;
    int32_t boneCount = 0;
    Matrix4x4f* outMatrices = nullptr;
    bool raw = false;  // the pose matrices as they are: no inverse root, no bind poses
};

// What the core asks of the animation module (KinetraAnimation), in slot order.
class IAnimation
{
public:
    IAnimation() = default;
    IAnimation(const IAnimation&) = delete;
    IAnimation& operator=(const IAnimation&) = delete;

    // Maps bone path hashes to the nodes of the animator's skeleton, as 16-bit indices; false
    // when the animator keeps its transforms, has no skeleton or a hash is not in it.
    virtual bool GetBoneIndicesFromHashes(Object& animator, const uint32_t* hashes, int32_t count,
                                          int16_t* outIndices) = 0;
    // Curves of `bindingType` on objects of `classID` (and its subclasses) go through `binding`,
    // which stays owned by the caller.
    virtual void RegisterCustomBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) = 0;
    // The animator's fence: work that reads the animator's pose depends on it and stores its own
    // handle there, so that the animator waits for that work before it changes its data. Null
    // for an object that is no animator.
    virtual JobWaitHandle* GetAnimatorFence(Object& animator) = 0;
    virtual ~IAnimation() = default;

    // The skin-matrix job of skinned renderers driven by an animator without transforms:
    // fills task.outMatrices; any thread once the animator's fence has passed. False when the
    // module has no such job.
    virtual bool CalculateSkinMatrices(const SkinMatricesTask& task)
    {
        (void)task;
        return false;
    }
};
