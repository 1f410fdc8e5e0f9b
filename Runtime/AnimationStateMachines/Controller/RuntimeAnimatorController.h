#pragma once

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"

class MonoBehaviour;

namespace kinetra
{
namespace animation
{
struct ControllerConstant;
struct StateMachineBehaviourVectorDescription;
}  // namespace animation
}  // namespace kinetra

// A stored reference to an animation clip (class 74), resolved through the object registry.
struct AnimationClipReference
{
    int32_t m_InstanceID = 0;

    static const char* GetTypeString() { return "PPtr<AnimationClip>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(m_InstanceID, transfer);
    }
    // The live clip, or null.
    Object* Resolve() const;
};

// Pairs of {clip instance ID, replacement} a controller may hand the state machines.
struct AnimationClipOverride
{
    int32_t originalInstanceID;
    AnimationClipReference replacement;
};
struct AnimationClipOverrideMap
{
    const AnimationClipOverride* pairs = nullptr;
    uint32_t count = 0;
};

// The common base an Animator refers to: who uses the controller and which clips it depends
// on, and the queries the animation runtime asks.
class RuntimeAnimatorController : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, 93)
public:
    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;

    virtual const kinetra::animation::ControllerConstant* GetControllerConstant() const = 0;
    virtual void* GetAnimationSetBindings() const = 0;
    virtual const dynamic_array<AnimationClipReference>& GetAnimationClipList() const = 0;
    virtual std::string StringFromID(uint32_t id) const = 0;
    virtual const dynamic_array<PPtr<MonoBehaviour>>& GetStateMachineBehaviours() const = 0;
    virtual const kinetra::animation::StateMachineBehaviourVectorDescription&
    GetStateMachineBehaviourVectorDescription() const = 0;
    virtual const AnimationClipOverrideMap* GetClipOverrideMap() const { return nullptr; }
    virtual void RebuildClipDependencies();
    virtual dynamic_array<AnimationClipReference> GetAnimationClips() const = 0;

    TwoWayLinkList& GetUsers() { return m_Users; }
    TwoWayLinkList& GetClipDependencies() { return m_ClipDependencies; }

    // "OnDidModifyAnimatorController" to every user.
    void NotifyUsers();

protected:
    TwoWayLinkList m_Users;
    TwoWayLinkList m_ClipDependencies;
};
