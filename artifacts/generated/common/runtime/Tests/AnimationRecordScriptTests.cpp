// The animation records scripts read: the state and transition queries over the name hash, and
// the animation event's fields, accessors and hash.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>

#include "Managed/EngineAPI/Components/AnimationEvent.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/Components/AnimatorTransitionInfo.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
// Computes the expected hash with zlib itself, independently of the engine. The terminating zero
// is left out, and the cast keeps the 32 bits, so a checksum above 2147483647 appears as a
// negative number.
int32_t NameHash(const char* name)
{
    return int32_t(crc32(0L, reinterpret_cast<const Bytef*>(name), uInt(std::char_traits<char>::length(name))));
}

TEST(AnimationRecordScripts, TheLayerPathOfAStateHashesAsZlibsCrc)
{
    // The other tests fill their records with NameHash, so they depend on this equality.
    EXPECT_EQ(OrvexEngine::Animator::StringToHash(Text("Base Layer.Jump")), NameHash("Base Layer.Jump"));
}

TEST(AnimationRecordScripts, StateNamesMatchTheFullPathThenTheNameThenThePath)
{
    // Zero-initialised, then each field gets the hash of a different name, so a match shows which
    // field was compared.
    OrvexEngine::AnimatorStateInfo info{};
    info.m_FullPath = NameHash("Base Layer.Jump");
    info.m_Name = NameHash("Jump");
    info.m_Path = NameHash("Air.Jump");
    info.m_Tag = NameHash("Moving");
    info.m_Loop = 1;
    for (const char* name : {"Base Layer.Jump", "Jump", "Air.Jump"})
        EXPECT_TRUE(info.IsName(Text(name))) << name;
    EXPECT_FALSE(info.IsName(Text("Idle")));
    EXPECT_FALSE(info.IsName(nullptr)) << "a null name hashes to 0, which no field holds";
    EXPECT_TRUE(info.IsTag(Text("Moving")));
    // "Jump" is the state's name but not its tag, so IsTag must look at the tag field alone.
    EXPECT_FALSE(info.IsTag(Text("Jump")));
    EXPECT_TRUE(info.get_loop());
    EXPECT_EQ(info.get_stateNameHash(), info.m_Name);
    // The two getters are easily confused: stateNameHash returns the name, while nameHash returns
    // the path.
    EXPECT_EQ(info.get_nameHash(), info.m_Path);
}

TEST(AnimationRecordScripts, TransitionsMatchTheirNameThenTheFullPathAndReadEntryAndExitFromTheirType)
{
    OrvexEngine::AnimatorTransitionInfo info{};
    info.m_Name = NameHash("Idle -> Jump");
    info.m_FullPath = NameHash("Base Layer.Idle -> Base Layer.Jump");
    info.m_UserName = NameHash("Leap");
    EXPECT_TRUE(info.IsName(Text("Idle -> Jump")));
    EXPECT_TRUE(info.IsName(Text("Base Layer.Idle -> Base Layer.Jump")));
    // The user name is kept apart: "Leap" is found by IsUserName but not by IsName.
    EXPECT_FALSE(info.IsName(Text("Leap")));
    EXPECT_TRUE(info.IsUserName(Text("Leap")));
    struct Case
    {
        int32_t type;
        bool entry;
        bool exit;
    };
    // The type behaves as a set of bits: 2 marks entry and 4 marks exit, so 6, being 2 + 4, is
    // both, while 0 and 1 are neither.
    for (const Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, false}, Case{4, false, true},
                         Case{6, true, true}})
    {
        info.m_TransitionType = c.type;
        EXPECT_EQ(info.get_entry(), c.entry) << c.type;
        EXPECT_EQ(info.get_exit(), c.exit) << c.type;
    }
}

// Counts errors alone. Tests set it beside Count, which covers every entry, so 1 and 1 together
// mean one error and nothing else.
size_t ErrorsIn(const LogCapture& log)
{
    size_t errors = 0;
    for (const CapturedLog& entry : log.Entries())
        errors += entry.type == kLogTypeError ? 1 : 0;
    return errors;
}

OrvexEngine::AnimationEvent* NewEvent()
{
    return xelcor::New<OrvexEngine::AnimationEvent>();
}

TEST(AnimationRecordScripts, ANewEventHasEmptyNamesAndDataIsTheStringParameter)
{
    OrvexEngine::AnimationEvent* event = NewEvent();
    EXPECT_EQ(System::String::ToUtf8(event->get_functionName()), "");
    // Checks the pointer itself: a new event holds an empty string here, not null.
    ASSERT_NE(event->get_stringParameter(), nullptr);
    EXPECT_FALSE(event->get_isFiredByAnimator());
    // Both properties share one value, so the test writes through each and reads through the
    // other.
    event->set_data(Text("hello"));
    EXPECT_EQ(System::String::ToUtf8(event->get_stringParameter()), "hello");
    event->set_stringParameter(Text("bye"));
    EXPECT_EQ(System::String::ToUtf8(event->get_data()), "bye");
}

TEST(AnimationRecordScripts, TheInfoAccessorsOfTheOtherKindOfPlayerLogOneErrorAndReturnWhatTheyHave)
{
    OrvexEngine::AnimationEvent* event = NewEvent();
    event->m_Source = OrvexEngine::AnimationEvent::kFiredByAnimator;
    event->m_AnimatorStateInfo.m_FullPath = 7;
    event->m_AnimatorClipInfo.m_ClipInstanceID = 3;
    {
        // Each block has its own capture, so the messages of one case are not counted in the next.
        LogCapture log;
        EXPECT_EQ(event->get_animationState(), nullptr);
        EXPECT_EQ(ErrorsIn(log), 1u);
        EXPECT_EQ(log.Count(), 1u);
    }
    {
        LogCapture log;
        // These getters fit an event fired by an animator, so they return the stored values and
        // log nothing.
        EXPECT_EQ(event->get_animatorStateInfo().m_FullPath, 7);
        EXPECT_EQ(event->get_animatorClipInfo().m_ClipInstanceID, 3);
        EXPECT_EQ(log.Count(), 0u);
    }
    event->m_Source = OrvexEngine::AnimationEvent::kFiredByLegacy;
    // The reset replaces the 7 stored above. The getter hands back what the event holds even after
    // logging its error, so the zeros below come from this line.
    event->m_AnimatorStateInfo = OrvexEngine::AnimatorStateInfo{};
    {
        LogCapture log;
        // Read once into a copy, because every call logs an error and a second call would break
        // the count of one.
        const OrvexEngine::AnimatorStateInfo info = event->get_animatorStateInfo();
        EXPECT_EQ(info.m_FullPath, 0);
        EXPECT_EQ(info.m_Name, 0);
        EXPECT_EQ(info.m_NormalizedTime, 0.0f);
        EXPECT_EQ(ErrorsIn(log), 1u);
        EXPECT_EQ(log.Count(), 1u);
    }
}

TEST(AnimationRecordScripts, TheEventHashIsTheNamesTimes33PlusTheTimesAndNeedsAName)
{
    OrvexEngine::AnimationEvent* event = NewEvent();
    event->set_functionName(Text("OnStep"));
    event->set_time(0.5f);
    System::Single time{0.5f};
    // Worked out in unsigned arithmetic, where overflow wraps; in signed arithmetic it would be
    // undefined. Only the final result is cast back.
    const uint32_t expected = uint32_t(Text("OnStep")->GetHashCode()) * 33u + uint32_t(time.GetHashCode());
    EXPECT_EQ(event->GetHash(), int32_t(expected));
    // The time is still set, so the exception comes from the missing name.
    event->set_functionName(nullptr);
    EXPECT_EQ(RaisedBy([&] { event->GetHash(); }).className, "NullReferenceException");
}
}  // namespace
