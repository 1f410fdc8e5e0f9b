/*
 * Keeps the baked clip, its stored size, its bindings and the blob allocator they depend on in
 * step, and answers length, speed and looping queries from the baked clip, with zero or false when
 * there is none. Loading, renaming and deletion notify the clip's users, so that they can react to
 * the change. Outside records hang on an intrusive ring of nodes which the clip unlinks before it
 * is destroyed. Rotation curves are converted to and from their packed form, with the counts
 * checked before unpacking.
 */
#include "Runtime/AnimationClips/Clips/AnimationClip.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/MeshesRenderers/CompressedAnimationCurve.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"

using kinetra::animation::ClipMuscleConstant;

namespace
{
// Rows 0 to 13 of the built-in bindings are the motion and root curves, which generic clips
// carry as well.
constexpr int32_t kLastRootCurveRow = 13;
// Start times a hair below zero pass as rounding noise: -0.000005 gives no warning, -0.001 does.
constexpr float kNegativeKeyTimeTolerance = -0.00001f;

// Stored packed vectors must hold the items they claim, and every key its value and slopes: a
// vector of zero-bit items (equal values) takes no bytes, so only the values, 32 bits each,
// bound how many keys and slopes (four in and four out a key) a curve can make.
bool IsDecodableRotationCurve(const CompressedAnimationCurve& compressed)
{
    // Counted in 64 bits so that the product with 8 cannot wrap. With 10 values, up to 10 times
    // and 80 slopes are accepted, while 81 slopes make the curve undecodable.
    const uint64_t values = compressed.m_Values.m_NumItems;
    return compressed.m_Times.HoldsItsItems() && compressed.m_Values.HoldsItsItems() &&
           compressed.m_Slopes.HoldsItsItems() && compressed.m_Times.m_NumItems <= values &&
           compressed.m_Slopes.m_NumItems <= values * 8;
}
}  // namespace

AnimationClip::AnimationClip(MemoryLabel label, ObjectCreationMode mode) : Motion(label, mode)
{
    // The member node is the ring's sentinel. Empty means that it points at itself, which lets
    // attaching and detaching work without null checks.
    m_AttachedNodes.previous = &m_AttachedNodes;
    m_AttachedNodes.next = &m_AttachedNodes;
}

AnimationClip::~AnimationClip()
{
    ReleaseBakedClip();
}

void AnimationClip::InitializeClass()
{
    RegisterRenamedField("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterRenamedField("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::ReleaseBakedClip()
{
    // The baked clip lives in the blob allocator, so the pointer is dropped together with the
    // memory behind it. The stored size goes back to 0, and the bindings go too because they
    // describe the baked values.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_BlobAllocator.Reset();
    m_GenericBindings = dynamic_array<GenericBinding>(kMemDynamicArray);
    m_PPtrCurveMapping = dynamic_array<PPtr<Object>>(kMemDynamicArray);
}

// Links the node in at the tail, just before the sentinel: with A attached, adding B gives
// sentinel, A, B, sentinel. The clip does not own the node, which must stay alive while linked and
// must not already be in a ring.
void AnimationClip::AttachNode(AnimationClipAttachedNode& node)
{
    node.previous = m_AttachedNodes.previous;
    node.next = &m_AttachedNodes;
    // The old tail is reached through the sentinel's previous link, so this has to run before that
    // link is moved to the new node.
    m_AttachedNodes.previous->next = &node;
    m_AttachedNodes.previous = &node;
}

void AnimationClip::DetachAllNodes()
{
    AnimationClipAttachedNode* node = m_AttachedNodes.next;
    while (node != &m_AttachedNodes)
    {
        // Read before the links are cleared, since the walk could not go on otherwise.
        AnimationClipAttachedNode* next = node->next;
        node->previous = nullptr;
        node->next = nullptr;
        node = next;
    }
    m_AttachedNodes.previous = &m_AttachedNodes;
    m_AttachedNodes.next = &m_AttachedNodes;
}

void AnimationClip::CleanupBeforeDestroy()
{
    // Users are told while the baked clip still exists, as it is released only in the destructor.
    // The base cleanup comes last.
    DetachAllNodes();
    NotifyUsers(kOnDidDeleteMotion);
    Super::CleanupBeforeDestroy();
}

void AnimationClip::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    NotifyUsers(kOnDidModifyMotion);
}

void AnimationClip::SetName(const char* name)
{
    // A copy, because the base call may replace m_Name. Setting the same name again notifies
    // nobody.
    const std::string previous = m_Name;
    Super::SetName(name);
    if (previous != m_Name)
        NotifyUsers(kOnDidModifyMotion);
}

float AnimationClip::GetLength() const
{
    return m_MuscleClip != nullptr ? m_MuscleClip->GetLength() : 0.0f;
}

float AnimationClip::GetAverageAngularSpeed() const
{
    return m_MuscleClip != nullptr ? m_MuscleClip->m_AverageAngularSpeed : 0.0f;
}

Vector3f AnimationClip::GetAverageSpeed() const
{
    if (m_MuscleClip == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    // Only x, y and z carry the speed; the fourth component is dropped.
    const kinetra::math::float4& speed = m_MuscleClip->m_AverageSpeed;
    return Vector3f(speed.x, speed.y, speed.z);
}

// Scales the linear speed by 1 plus the square of half the angular speed. A speed of 2 with an
// angular speed of 1 gives 2 * (1 + 0.25) = 2.5; a clip that turns on the spot has speed 0 and
// stays at 0.
float AnimationClip::GetApparentSpeed() const
{
    const Vector3f v = GetAverageSpeed();
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    const double turn = double(GetAverageAngularSpeed()) * 0.5;
    return float(double(length) * (1.0 + turn * turn));
}

// Looks at the keyframed float curves first and then at the bindings of the baked clip, so a clip
// holding only one of the two forms can still be recognised.
bool AnimationClip::IsHumanMotion() const
{
    for (const FloatCurve& curve : m_FloatCurves)
    {
        if (curve.classID != kClassIDAnimator)
            continue;
        const int32_t row = kinetra::animation::FindBuiltInBindingIndex(
            kinetra::animation::AnimationNameHash(curve.attribute.data(), curve.attribute.size()));
        // Row 14 is the first that marks human motion; a root curve such as row 13 leaves the
        // search going.
        if (row > kLastRootCurveRow)
            return true;
    }
    if (m_MuscleClip == nullptr)
        return false;
    for (const GenericBinding& binding : m_GenericBindings)
    {
        if (binding.classID == kClassIDAnimator)
            return true;
    }
    return false;
}

bool AnimationClip::IsLooping() const
{
    return m_MuscleClip != nullptr && m_MuscleClip->m_LoopTime;
}

dynamic_array<PPtr<AnimationClip>> AnimationClip::GetAnimationClips() const
{
    dynamic_array<PPtr<AnimationClip>> clips(kMemDynamicArray);
    clips.push_back(PPtr<AnimationClip>(this));
    return clips;
}

const ClipMuscleConstant* AnimationClip::GetMuscleClip() const
{
    // A clip just made by GetOrCreateMuscleClip stays hidden here while the size is still 0,
    // although GetLength and the other queries already read it.
    return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

ClipMuscleConstant* AnimationClip::GetOrCreateMuscleClip()
{
    if (m_MuscleClip == nullptr)
    {
        // Reserves room for the stored size before the constant is created, so a size that is
        // already known has to be set before this call.
        m_BlobAllocator.Reserve(m_MuscleClipSize);
        m_MuscleClip = kinetra::animation::CreateClipMuscleConstant(m_BlobAllocator);
    }
    return m_MuscleClip;
}

// Records the pointer and size without copying or freeing anything. A constant it replaces keeps
// its room in the blob allocator until ReleaseBakedClip resets it.
void AnimationClip::SetMuscleClip(ClipMuscleConstant* constant, uint32_t size)
{
    m_MuscleClip = constant;
    m_MuscleClipSize = size;
}

void AnimationClip::CompressRotationCurves(CompressedRotationCurves& out) const
{
    out.clear();
    out.reserve(m_RotationCurves.size());
    // One warning per call is enough, however many curves start early; the curves are all
    // converted regardless.
    bool warned = false;
    for (const QuaternionCurve& rotation : m_RotationCurves)
    {
        out.emplace_back();
        out.back().curve.CompressQuatCurve(rotation.curve);
        const auto& keys = rotation.curve.m_Curve;
        // Only the first key is tested, which is the earliest when the keys are in time order. An
        // empty curve has none to test.
        if (!warned && !keys.empty() && keys[0].time < kNegativeKeyTimeTolerance)
        {
            warned = true;
            const std::string message = FormatString(
                "Animation Clip %s contains negative time keys. This may cause your animation to look wrong, as "
                "negative time keys are not supported in compressed animation clips!",
                GetName());
            PostLogEntry(message.c_str(), 0, "", __LINE__, kLogModeLog, GetInstanceID());
        }
    }
}

// Replaces the current rotation curves; entry i of the input becomes curve i, so a damaged entry
// still keeps its place.
void AnimationClip::DecompressRotationCurves(const CompressedRotationCurves& in)
{
    m_RotationCurves.clear();
    m_RotationCurves.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        AnimationCurveQuat& curve = m_RotationCurves[i].curve;
        const CompressedAnimationCurve& compressed = in[i].curve;
        // A damaged curve keeps its path and wrap modes but no keys.
        if (IsDecodableRotationCurve(compressed))
            compressed.DecompressQuatCurve(curve);
        curve.m_Path = compressed.m_Path;
        curve.m_PreInfinity = compressed.m_PreInfinity;
        curve.m_PostInfinity = compressed.m_PostInfinity;
        // The keys were replaced underneath the curve, so anything cached from earlier keys must
        // not be used.
        curve.InvalidateCache();
    }
}
