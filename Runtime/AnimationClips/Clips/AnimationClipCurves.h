/*
 * Defines the curve and event records of a clip together with how each is read and written through
 * a transfer visitor. The curves built on keyframe curve types pass through one shared helper,
 * which reads the keys in bulk for the plain stream reader and hands the whole curve to other
 * visitors. Each record then transfers its own remaining fields. The order of the calls matters to
 * a reader that takes bytes in sequence.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Curves/AnimationCurveVariants.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

// The curve containers of an animation clip. A rotation or vector curve holds its path in the
// curve; float and object-reference curves name the animated property by path, attribute,
// component class and (for script properties) the script.

template <class T>
using AnimationVector = std::vector<T, FixedLabelStlAllocator<T, kMemAnimation>>;

// A declaration is enough for the type comparison below; the full class is needed only where the
// stream reader is actually used with these templates.
class StreamReadTransfer;

// The bulk read copies stored bytes straight over the keys. A new member or padding would shift
// every key after the first, so a change of size stops the build here.
static_assert(sizeof(Keyframe) == 16 && std::is_trivially_copyable_v<Keyframe>);
static_assert(sizeof(QuaternionKeyframe) == 52 && std::is_trivially_copyable_v<QuaternionKeyframe>);
static_assert(sizeof(Vector3Keyframe) == 40 && std::is_trivially_copyable_v<Vector3Keyframe>);

// The plain reader takes a curve's keys as one block, since their stored bytes are their memory
// bytes; the other visitors go key by key. A count the bytes left cannot hold reads no keys.
template <class TransferFunction, class Curve, class Keys>
void TransferCurveKeys(TransferFunction& transfer, Curve& curve, Keys& keys)
{
    // The branch not taken is discarded at compile time, so other visitors need neither GetStream
    // nor ReadDirect.
    if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer>)
    {
        using Key = typename Keys::value_type;
        uint32_t count = 0;
        transfer.Transfer(count, "size");
        keys.clear();
        // Multiplied in 64 bits: a count of 268435456 keys of 16 bytes is 4294967296 bytes, which
        // would wrap to 0 in 32 bits and pass the check.
        if (transfer.GetStream().CheckBytesLeft(uint64_t(count) * sizeof(Key)))
        {
            keys.resize(count);
            // Reading into a container that did not reach the full count would write past its end,
            // so the keys are dropped instead.
            if (keys.size() == count)
                transfer.ReadDirect(keys.data(), sizeof(Key) * size_t(count));
            else
                keys.clear();
        }
        // These calls take the place of the curve's own transfer, so their fields and order must
        // stay in line with it.
        transfer.Transfer(curve.m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(curve.m_PostInfinity, "m_PostInfinity");
        transfer.Transfer(curve.m_RotationOrder, "m_RotationOrder");
        // The keys were filled in directly, without the curve noticing, so its cached state has to
        // be discarded.
        curve.InvalidateCache();
    }
    else
    {
        transfer.Transfer(curve, "curve");
    }
}

struct QuaternionCurve
{
    AnimationCurveQuat curve;

    static const char* GetTypeString() { return "QuaternionCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferCurveKeys(transfer, curve, curve.m_Curve);
        // The path lives inside the curve object but is stored beside it, after the curve, which
        // is why the shared helper leaves it to the caller.
        transfer.Transfer(curve.m_Path, "path");
    }
};

// Serves Euler, position and scale curves alike. Nothing in the record tells which; that depends
// on the clip's list holding it.
struct Vector3Curve
{
    AnimationCurveVec3 curve;

    static const char* GetTypeString() { return "Vector3Curve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferCurveKeys(transfer, curve, curve.m_Curve);
        transfer.Transfer(curve.m_Path, "path");
    }
};

struct FloatCurve
{
    AnimationCurve curve;
    std::string attribute;
    std::string path;
    // Class of the animated component. AnimationClip::IsHumanMotion considers only the float
    // curves whose class is the Animator.
    int32_t classID = 0;
    PPtr<MonoScript> script;

    static const char* GetTypeString() { return "FloatCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferCurveKeys(transfer, curve, curve.GetKeys());
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

// A key that holds an object reference at a time, with no slopes.
struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

struct PPtrCurve
{
    // A bare list of keys rather than a curve object, so there are no infinity modes, rotation
    // order or cache, and it transfers without TransferCurveKeys.
    AnimationVector<PPtrKeyframe> curve;
    std::string attribute;
    std::string path;
    int32_t classID = 0;
    PPtr<MonoScript> script;

    static const char* GetTypeString() { return "PPtrCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

// An event at a time of the clip: the script method to call with its parameters.
struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        // The two strings vary in length, so a field left out or moved here would shift everything
        // a sequential reader takes after it.
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};
