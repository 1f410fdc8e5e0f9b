#pragma once

#include <vector>

#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"

// Stands in for the animation clip (the "AnimationClip" row): a user list, a length, and a
// count of the controller notifications it received as a user.
class TestAnimationClip : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(TestAnimationClip, NamedObject, 74)
public:
    TestAnimationClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) { users.SetOwner(this); }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    static void InitializeClass();

    TwoWayLinkList users;
    float length = 1.0f;
    int controllerNotifications = 0;
};

// The clip and playable layer as the controller sees it: records every bindings build.
class RecordingAnimationServices : public kinetra::animation::AnimationRuntimeServices
{
public:
    struct BindingsBuild
    {
        const kinetra::animation::ControllerConstant* constant;
        std::vector<Object*> clips;
    };

    void* CreateAnimationSetBindings(const kinetra::animation::ControllerConstant& constant, Object* const* clips,
                                     uint32_t clipCount, kinetra::memory::Allocator& allocator) override;
    TwoWayLinkList* GetClipUserList(Object& clip) override;
    const kinetra::animation::ClipMuscleConstant* GetClipMuscleConstant(Object&) override { return nullptr; }
    float GetClipLength(Object& clip) override;

    std::vector<BindingsBuild> builds;
};

// Installs the recording services for the scope of a test.
struct ScopedRecordingServices
{
    ScopedRecordingServices() { kinetra::animation::SetAnimationRuntimeServices(&services); }
    ~ScopedRecordingServices() { kinetra::animation::SetAnimationRuntimeServices(nullptr); }
    RecordingAnimationServices services;
};
