/*
 * Exercises an animator controller mainly through its serialized form. A test fills one
 * controller, writes it to bytes, reads these into a fresh controller and calls AfterLoad on that
 * copy, which asks the recording services to build the animation set bindings. The recorded
 * builds, the clip links and the user notifications are then compared with what the list of clips
 * should cause. Two further tests feed the controller to a remap visitor and to an endian-swapping
 * reader.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"
#include "Runtime/AnimationStateMachines/Tests/ControllerFixture.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
class AnimatorControllerTest : public testing::Test
{
protected:
    // Deletes in reverse order of creation, so a loaded controller goes before the clips it is
    // linked to. The body runs before the members are destroyed, which keeps the recording
    // services alive while the objects are deleted.
    ~AnimatorControllerTest() override
    {
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DeleteObject(*object);
    }
    // The fixture owns what this returns; a test must not delete it itself.
    template <class T>
    T* New()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    // Leaves AfterLoad to the caller, so a test can look at the state between the read and the
    // build or call it more than once.
    AnimatorController* ReadBack(AnimatorController& stored)
    {
        const std::vector<uint8_t> bytes = WriteTransferBytes(stored);
        AnimatorController* loaded = New<AnimatorController>();
        ReadTransferBytes<StreamReadTransfer>(*loaded, bytes);
        return loaded;
    }

    ScopedRecordingServices recording;
    std::vector<Object*> m_Objects;
};

// Shifts each id by 1000, so a rewritten reference can be told from an untouched one: 12 becomes
// 1012.
struct RecordingIDs : GenerateIDFunctor
{
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        seen.push_back(oldInstanceID);
        return oldInstanceID + 1000;
    }
    std::vector<int32_t> seen;
};
}  // namespace

// The read is what arms the build: the first AfterLoad after it builds, and the second finds the
// work done. Even a controller with no clips and no layers gets its bindings.
TEST_F(AnimatorControllerTest, AfterLoadBuildsTheBindingsOnceAfterAnyReadAndNeverWithoutOne)
{
    AnimatorController* neverRead = New<AnimatorController>();
    neverRead->AfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(neverRead->GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(recording.services.builds.empty());

    AnimatorController* loaded = ReadBack(*New<AnimatorController>());
    loaded->AfterLoad(kAfterLoadFromFile);
    loaded->AfterLoad(kAfterLoadFromFile);
    ASSERT_EQ(recording.services.builds.size(), 1u);
    EXPECT_EQ(recording.services.builds[0].constant, loaded->GetControllerConstant());
    EXPECT_TRUE(recording.services.builds[0].clips.empty());
    EXPECT_NE(loaded->GetAnimationSetBindings(), nullptr);
}

TEST_F(AnimatorControllerTest, ClipsArePassedInListOrderWithNullForReferencesThatDoNotResolve)
{
    TestAnimationClip* clip = New<TestAnimationClip>();
    AnimatorController* controller = New<AnimatorController>();
    controller->GetWritableAnimationClips().push_back(AnimationClipReference{clip->GetInstanceID()});
    // No object has this id. Its place in the build list must stay as null, because dropping it
    // would shift the index of every clip after it.
    controller->GetWritableAnimationClips().push_back(AnimationClipReference{123456});
    AnimatorController* loaded = ReadBack(*controller);
    loaded->AfterLoad(kAfterLoadFromFile);
    ASSERT_EQ(recording.services.builds.size(), 1u);
    EXPECT_EQ(recording.services.builds[0].clips, (std::vector<Object*>{clip, nullptr}));
    // Two list entries give one dependency, since only the resolved clip can be linked.
    EXPECT_EQ(loaded->GetClipDependencies().Count(), 1u);
    EXPECT_EQ(clip->users.Count(), 1u);
}

TEST_F(AnimatorControllerTest, ADeletedClipMakesTheControllerNotifyItsUsers)
{
    TestAnimationClip* clip = New<TestAnimationClip>();
    TestAnimationClip* user = New<TestAnimationClip>();
    AnimatorController* controller = New<AnimatorController>();
    controller->GetWritableAnimationClips().push_back(AnimationClipReference{clip->GetInstanceID()});
    AnimatorController* loaded = ReadBack(*controller);
    loaded->AfterLoad(kAfterLoadFromFile);
    // The link is held on both sides, so the controller can reach the user and either end can drop
    // it.
    loaded->GetUsers().AddList(user->users);
    // The clip stays alive; its messages are sent by hand through its user list. The loaded
    // controller receives them as a dependent of the clip and passes each one on to its own users,
    // hence two notifications.
    for (const MessageIdentifier* message : {&kOnDidDeleteMotion, &kOnDidModifyMotion})
    {
        MessageData data;
        clip->users.SendMessage(*message, data);
    }
    EXPECT_EQ(user->controllerNotifications, 2);
}

TEST_F(AnimatorControllerTest, CleanupForgetsTheBlobAndTheTableNotifiesAndEmptiesTheUsersAndKeepsTheSize)
{
    AnimatorController* controller = New<AnimatorController>();
    // The record tree must come from this controller's own allocator, whose blocks are freed
    // together at cleanup. The size is just a recognisable number that must survive the round trip
    // and the cleanup.
    controller->SetControllerConstant(BuildEveryRecordKind(controller->GetBlobAllocator()), 6000);
    controller->GetWritableNameTable()[1] = "Idle";
    AnimatorController* loaded = ReadBack(*controller);
    loaded->AfterLoad(kAfterLoadFromFile);
    TestAnimationClip* user = New<TestAnimationClip>();
    loaded->GetUsers().AddList(user->users);
    loaded->CleanupBeforeDestroy();
    EXPECT_EQ(loaded->GetControllerConstant(), nullptr);
    EXPECT_EQ(loaded->GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(loaded->GetNameTable().empty());
    EXPECT_EQ(loaded->GetUsers().Count(), 0u);
    EXPECT_EQ(user->users.Count(), 0u);
    // One notification together with an empty list shows that the users are told before their
    // links are dropped.
    EXPECT_EQ(user->controllerNotifications, 1);
    EXPECT_EQ(loaded->GetControllerSize(), 6000u);
    EXPECT_EQ(loaded->GetBlobAllocator().GetBlockCount(), 0u);
    EXPECT_TRUE(loaded->GetAnimationClipList().empty());
}

TEST_F(AnimatorControllerTest, TheRemapVisitorSeesOnlyTheClipsAndTheBehaviours)
{
    AnimatorController* controller = New<AnimatorController>();
    // The blob and the name table are filled so that their absence from the visited ids means
    // something.
    controller->SetControllerConstant(BuildEveryRecordKind(controller->GetBlobAllocator()), 0);
    controller->GetWritableNameTable()[5] = "Walk";
    controller->GetWritableAnimationClips().push_back(AnimationClipReference{11});
    controller->GetWritableAnimationClips().push_back(AnimationClipReference{12});
    controller->GetWritableStateMachineBehaviours().push_back(PPtr<MonoBehaviour>(13));
    RecordingIDs ids;
    RemapTransfer remap(ids, 0, true);
    remap.TransferRoot(*controller, "AnimatorController");
    EXPECT_EQ(ids.seen, (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(controller->GetAnimationClipList()[1].m_InstanceID, 1012);
    EXPECT_EQ(controller->GetStateMachineBehaviours()[0].GetInstanceID(), 1013);
}

TEST_F(AnimatorControllerTest, TheSwappedReadOfAByteReversedControllerGivesTheSameFields)
{
    // A controller of one state machine, written and then byte-reversed value by value.
    const std::vector<uint8_t> little = {
        0, 0, 0, 0,              // m_Name ""
        64, 0, 0, 0,             // m_ControllerSize
        0, 0, 0, 0,              // m_LayerArray
        1, 0, 0, 0,              // m_StateMachineArray, one machine:
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // three empty arrays
        3, 0, 0, 0,              // m_DefaultState
        2, 0, 0, 0,              // m_MotionSetCount
        1, 0, 0, 0,              // m_Values: one value
        7, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0,
        2, 0, 0, 0, 1, 0, 0, 0,  // m_BoolValues {true, false} and the pad
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // table, lists
    };
    std::vector<uint8_t> big = little;
    const size_t byteValues[] = {60, 61};
    // Apart from the bools, the values here are four bytes wide and start at multiples of four, so
    // reversing each group of four turns the whole stream big-endian.
    for (size_t at = 0; at + 4 <= big.size(); at += 4)
    {
        // Bytes 60 and 61 are single-byte bools, which have no byte order. Reversing 1, 0, 0, 0
        // would move the true into the padding and the first bool would read as false.
        if (at == byteValues[0])
            continue;
        std::reverse(big.begin() + long(at), big.begin() + long(at) + 4);
    }
    AnimatorController* plain = New<AnimatorController>();
    ReadTransferBytes<StreamReadTransfer>(*plain, little);
    AnimatorController* swapped = New<AnimatorController>();
    ReadTransferBytes<SwappedStreamReadTransfer>(*swapped, big, kTransferOptionSwapEndianess);
    for (AnimatorController* controller : {plain, swapped})
    {
        const auto* constant = controller->GetControllerConstant();
        ASSERT_EQ(constant->m_StateMachineArray.count, 1u);
        EXPECT_EQ(constant->m_StateMachineArray[0]->m_DefaultState, 3u);
        EXPECT_EQ(constant->m_StateMachineArray[0]->m_MotionSetCount, 2u);
        ASSERT_EQ(constant->m_Values->m_ValueArray.count, 1u);
        EXPECT_EQ(constant->m_Values->m_ValueArray[0].m_Type, 9u);
        ASSERT_EQ(constant->m_DefaultValues->m_BoolCount, 2u);
        EXPECT_TRUE(constant->m_DefaultValues->m_BoolValues[0]);
        EXPECT_EQ(controller->GetControllerSize(), 64u);
    }
    // Comparing the rewritten bytes also covers the fields that are not checked one by one above.
    EXPECT_EQ(WriteTransferBytes(*plain), WriteTransferBytes(*swapped));
}
