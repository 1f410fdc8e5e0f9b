/*
 * Checks how an Animator is stored and read back: its defaults, what Reset restores, the exact
 * bytes of its stream, its type tree and the reading of version 2 data. The fixture keeps a list
 * of the objects its tests make and destroys them at the end, while a small stand-alone struct
 * plays the older writer. Two further tests need no Animator object: they check the composed names
 * of muscles and bones and the hash of names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Animator/AnimatorHumanNames.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
// Calls neither Reset nor AfterLoad, so the test of the defaults sees the object just as Produce
// leaves it.
Animator* NewAnimator()
{
    return static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// An Animator as a build before the update mode stored it: one physics switch.
struct VersionTwoAnimator
{
    // When false, the switch is left out of the stored data altogether, which differs from storing
    // it as false.
    bool storesAnimatePhysics = true;
    bool animatePhysics = true;
    int32_t cullingMode = 2;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version is declared ahead of the fields. It tells the reader that this data has a
        // physics switch in place of an update mode.
        transfer.SetVersion(2);
        transfer.Transfer(cullingMode, "m_CullingMode");
        if (storesAnimatePhysics)
            transfer.Transfer(animatePhysics, "m_AnimatePhysics");
        // The switch takes a single byte, so the stream is padded after it.
        transfer.Align();
    }
};

// Looks at direct children only and returns the first match. Without one, the result is a default
// iterator, for which IsNull holds.
TypeTreeIterator ChildNamed(const TypeTreeIterator& parent, const char* name)
{
    for (TypeTreeIterator child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (std::strcmp(child.GetName(), name) == 0)
            return child;
    return TypeTreeIterator();
}

class AnimatorStoredFormTest : public ::testing::Test
{
protected:
    ~AnimatorStoredFormTest() override
    {
        for (Object* object : m_Objects)
            DestroyTestObject(object);
    }
    // Lists the object at once, so it is destroyed even when a test stops at a failed ASSERT.
    Animator* Make()
    {
        Animator* animator = NewAnimator();
        m_Objects.push_back(animator);
        return animator;
    }
    std::vector<Object*> m_Objects;
};

TEST_F(AnimatorStoredFormTest, ANewAnimatorAnimatesAlwaysAndKeepsItsHierarchy)
{
    Animator* animator = Make();
    EXPECT_EQ(animator->GetCullingMode(), kAnimatorCullAlwaysAnimate);
    EXPECT_EQ(animator->GetUpdateMode(), kAnimatorUpdateNormal);
    EXPECT_FALSE(animator->GetApplyRootMotion());
    EXPECT_FALSE(animator->GetLinearVelocityBlending());
    EXPECT_TRUE(animator->HasTransformHierarchy());
    EXPECT_TRUE(animator->GetAllowConstantClipSamplingOptimization());
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 1.0f);
    EXPECT_FALSE(animator->IsVisible());
    EXPECT_TRUE(animator->IsDerivedFrom(DirectorPlayer::kClassID));
}

// The modes and root motion are first moved away from their defaults, so the checks can pass only
// if Reset puts them back.
TEST_F(AnimatorStoredFormTest, ResetRestoresTheModesAndKeepsTheController)
{
    Animator* animator = Make();
    animator->SetCullingMode(kAnimatorCullCompletely);
    animator->SetUpdateMode(kAnimatorUpdateUnscaledTime);
    animator->SetApplyRootMotion(true);
    // A bare instance ID with no object made for it; the test only compares the number.
    animator->SetControllerReference(PPtr<RuntimeAnimatorController>(1234));
    animator->Reset();
    EXPECT_EQ(animator->GetCullingMode(), kAnimatorCullAlwaysAnimate);
    EXPECT_EQ(animator->GetUpdateMode(), kAnimatorUpdateNormal);
    EXPECT_FALSE(animator->GetApplyRootMotion());
    EXPECT_EQ(animator->GetControllerReference().GetInstanceID(), 1234);
}

// Compares the stream byte for byte, so a change in the order, width or padding of a field fails
// here. Culling mode, update mode and root motion are set to values other than the defaults to
// make them visible in the bytes.
TEST_F(AnimatorStoredFormTest, TheStreamAlignsAfterTheSecondAndTheFourthSwitch)
{
    Animator* animator = Make();
    animator->SetCullingMode(kAnimatorCullCompletely);
    animator->SetUpdateMode(kAnimatorUpdateAnimatePhysics);
    animator->SetApplyRootMotion(true);
    // Numbers are stored with the low byte first, and a switch takes one byte. The first pair of
    // switches is 1 and 0 plus two bytes of padding, the second pair 1 and 1 plus two; the whole
    // comes to 56 bytes.
    const std::vector<uint8_t> expected = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // m_GameObject: file 0, path 0
        1, 0, 0, 0,                          // m_Enabled, aligned
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // m_Avatar
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // m_Controller
        2, 0, 0, 0,                          // m_CullingMode
        1, 0, 0, 0,                          // m_UpdateMode
        1, 0, 0, 0,                          // m_ApplyRootMotion, m_LinearVelocityBlending, aligned
        1, 1, 0, 0,                          // m_HasTransformHierarchy, m_AllowConstant..., aligned
    };
    const std::vector<uint8_t> written = WriteTransferBytes(*animator);
    EXPECT_EQ(written, expected);

    // Reads the bytes into a fresh animator, which still has the defaults. The returned count must
    // equal the size, so no byte is left over.
    Animator* read = Make();
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*read, written), written.size());
    EXPECT_EQ(read->GetCullingMode(), kAnimatorCullCompletely);
    EXPECT_EQ(read->GetUpdateMode(), kAnimatorUpdateAnimatePhysics);
    EXPECT_TRUE(read->GetApplyRootMotion());
}

// The tree is generated from the Animator's own transfer code, so a renamed or retyped field shows
// up here.
TEST_F(AnimatorStoredFormTest, TheTypeTreeIsVersionThreeWithTheSwitchesMarkedAsToggles)
{
    TypeTree tree;
    GenerateTypeTree(*Make(), "Animator", tree, 0);
    const TypeTreeIterator root = tree.Root();
    EXPECT_EQ(root.GetNode().m_Version, 3);
    struct Field
    {
        const char* name;
        const char* type;
        bool toggle;
    };
    const Field fields[] = {
        {"m_Avatar", "PPtr<Avatar>", false},
        {"m_Controller", "PPtr<RuntimeAnimatorController>", false},
        {"m_CullingMode", "int", false},
        {"m_UpdateMode", "int", false},
        {"m_ApplyRootMotion", "bool", true},
        {"m_LinearVelocityBlending", "bool", true},
        {"m_HasTransformHierarchy", "bool", true},
        {"m_AllowConstantClipSamplingOptimization", "bool", true},
    };
    for (const Field& f : fields)
    {
        // A missing field ends the test before its node is used, and the message names the field.
        const TypeTreeIterator node = ChildNamed(root, f.name);
        ASSERT_FALSE(node.IsNull()) << f.name;
        EXPECT_STREQ(node.GetType(), f.type) << f.name;
        // Only the one bit that marks a toggle is compared; other flags on the node do not matter.
        // It has to be clear on the fields that are not switches.
        EXPECT_EQ(node.GetNode().m_MetaFlag & 0x800000u, f.toggle ? 0x800000u : 0u) << f.name;
    }
}

// Covers the switch stored as on, stored as off and not stored at all. The last two both lead to
// the normal mode.
TEST_F(AnimatorStoredFormTest, VersionTwoDataTakesTheUpdateModeFromThePhysicsSwitch)
{
    struct Case
    {
        bool stored, animatePhysics;
        int32_t expected;
    };
    for (const Case& c : {Case{true, true, kAnimatorUpdateAnimatePhysics}, Case{true, false, kAnimatorUpdateNormal},
                          Case{false, false, kAnimatorUpdateNormal}})
    {
        VersionTwoAnimator stored;
        stored.storesAnimatePhysics = c.stored;
        stored.animatePhysics = c.animatePhysics;
        Animator* animator = Make();
        // Starts from a mode that none of the cases expects, so a mode left untouched by the read
        // would fail, also where the switch is missing.
        animator->SetUpdateMode(kAnimatorUpdateUnscaledTime);
        CheckedReadTransferBytes(stored, *animator, 0, "Animator");
        EXPECT_EQ(animator->GetUpdateMode(), c.expected) << c.stored << " " << c.animatePhysics;
        // The older struct stores its culling mode as the plain number 2, which must still read as
        // this mode.
        EXPECT_EQ(animator->GetCullingMode(), kAnimatorCullCompletely);
        EXPECT_TRUE(animator->HasTransformHierarchy()) << "fields the data lacks keep their values";
    }
}

TEST(AnimatorHumanNames, HandNamesAreComposedFromSideFingerAndPart)
{
    // The totals follow from the hands: 52 muscles come before them and each hand has 5 fingers of
    // 4, so 52 + 2 * 20 = 92. For bones it is 24 + 2 * 5 * 3 = 54.
    const std::vector<std::string>& muscles = GetAnimatorMuscleNames();
    const std::vector<std::string>& bones = GetAnimatorBoneNames();
    ASSERT_EQ(muscles.size(), 92u);
    ASSERT_EQ(bones.size(), 54u);
    struct Case
    {
        // A reference, so the cases do not copy the lists.
        const std::vector<std::string>& list;
        size_t index;
        const char* name;
    };
    // The indices sit at the seams of the composed part. Muscle 52 opens the left thumb, 55 closes
    // it and 56 = 52 + 4 opens the next finger; 91 is the last of all. Bones 24 to 38 are the left
    // hand's fifteen, so 39 starts the right one.
    for (const Case& c : {Case{muscles, 0, "Spine Front-Back"}, Case{muscles, 51, "Right Hand In-Out"},
                          Case{muscles, 52, "Left Thumb 1 Stretched"}, Case{muscles, 55, "Left Thumb 3 Stretched"},
                          Case{muscles, 56, "Left Index 1 Stretched"}, Case{muscles, 91, "Right Little 3 Stretched"},
                          Case{bones, 23, "Jaw"}, Case{bones, 24, "Left Thumb Proximal"},
                          Case{bones, 38, "Left Little Distal"}, Case{bones, 39, "Right Thumb Proximal"}})
        EXPECT_EQ(c.list[c.index], c.name) << c.index;
}

TEST(AnimatorNameHash, NamesHashToTheirCrcAndEmptyNamesToZero)
{
    // The known CRC-32 of "abc". The hash is returned as a signed number, hence the cast for the
    // comparison.
    EXPECT_EQ(uint32_t(Animator::StringToHash("abc")), 0x352441C2u);
    EXPECT_EQ(Animator::StringToHash(""), 0);
    // A null name is accepted and counts as an empty one.
    EXPECT_EQ(Animator::StringToHash(nullptr), 0);
}
}  // namespace
