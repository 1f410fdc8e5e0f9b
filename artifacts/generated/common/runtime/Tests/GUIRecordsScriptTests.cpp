// The plain records of the managed API: handles to native objects compared by pointer, the legacy
// network's host entry with its flags stored as ints, a humanoid bone entry, and a text field's
// starting state.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/HostData.h"
#include "Managed/EngineAPI/IMGUI/HumanBone.h"
#include "Managed/EngineAPI/IMGUI/NativeHandleReference.h"
#include "Managed/EngineAPI/IMGUI/TextEditState.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/AnimationStateMachines/Behaviours/AnimationScriptingClasses.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace GUIRecordsScriptTesting
{
using OrvexEngine::NativeHandleReference;

// Adds nothing to BindingTest. The tests build their own records and read or write raw fields
// beside the accessors, which pins down how each value is stored as well as what the accessor
// returns.
class GUIRecordsScriptTest : public BindingTest
{
};

TEST_F(GUIRecordsScriptTest, HandlesCompareByTheirNativePointerAndAnEmptyOneEqualsNothing)
{
    // Only the address of this int is used. Both handles take it, so a and b are different managed
    // objects that hold the same pointer.
    int native = 0;
    auto* a = xelcor::New<NativeHandleReference>();
    auto* b = xelcor::New<NativeHandleReference>();
    a->m_Ptr = b->m_Ptr = &native;
    EXPECT_TRUE(NativeHandleReference::op_Equality(a, b)) << "two handles of one native object";
    EXPECT_TRUE(a->Equals(b));
    // The hash is the pointer cut to 32 bits, so equal handles hash alike, while on a 64-bit
    // platform different pointers can share a hash.
    EXPECT_EQ(a->GetHashCode(), static_cast<int32_t>(reinterpret_cast<uintptr_t>(&native)));
    EXPECT_FALSE(NativeHandleReference::op_Equality(a, nullptr));
    // A string counts as a null handle, and a holds a pointer, so the two differ. The same
    // comparison gives true for the empty handle below.
    EXPECT_FALSE(a->Equals(Text("a string")));

    // With m_Ptr left unset, the handle equals null on either side of the operator, so a null
    // check on a handle also covers one that exists but is empty.
    auto* empty = xelcor::New<NativeHandleReference>();
    EXPECT_TRUE(NativeHandleReference::op_Equality(empty, nullptr));
    EXPECT_TRUE(NativeHandleReference::op_Equality(nullptr, empty));
    EXPECT_TRUE(NativeHandleReference::op_Equality(nullptr, nullptr));
    EXPECT_TRUE(empty->Equals(Text("a string"))) << "another type is seen as no handle";
    EXPECT_TRUE(NativeHandleReference::op_Inequality(empty, a));
}

TEST_F(GUIRecordsScriptTest, TheHostsFlagsAreIntsThatReadTrueWhenNotZero)
{
    auto* host = xelcor::New<OrvexEngine::HostData>();
    host->set_useNat(true);
    EXPECT_EQ(host->m_Nat, 1);
    // The setter stores 1 for true. Writing 5 past it shows that the getter tests for non-zero and
    // does not compare with 1.
    host->m_Nat = 5;
    EXPECT_TRUE(host->get_useNat());
    host->set_passwordProtected(false);
    EXPECT_EQ(host->m_PasswordProtected, 0);
    EXPECT_NE(GetCoreScriptingClasses().hostData, nullptr) << "the core class cache finds it";
}

// A bone entry is a value type holding its limit inline, and the animation class cache finds it.
TEST_F(GUIRecordsScriptTest, AHumanBoneCarriesItsNamesAndItsLimitAndTheLimitsFlagIsAnInt)
{
    OrvexEngine::HumanBone bone{};
    bone.set_boneName(Text("mixamorig:LeftArm"));
    bone.set_humanName(Text("LeftUpperArm"));
    // limit is a field inside bone, not a copy returned by an accessor, so these setters change
    // the bone itself.
    bone.limit.set_min(OrvexEngine::Vector3{-60, -100, -90});
    bone.limit.set_useDefaultValues(true);
    EXPECT_EQ(System::String::ToUtf8(bone.get_boneName()), "mixamorig:LeftArm");
    EXPECT_EQ(System::String::ToUtf8(bone.get_humanName()), "LeftUpperArm");
    EXPECT_EQ(bone.limit.get_min().y, -100.0f);
    EXPECT_EQ(bone.limit.m_UseDefaultValues, 1);
    ScriptingClassPtr klass = kinetra::animation::GetAnimationScriptingClasses().humanBone;
    // The next check inspects the class, so a null here has to end the test first.
    ASSERT_NE(klass, nullptr);
    EXPECT_TRUE(ScriptingClassIsValueType(klass));
}

TEST_F(GUIRecordsScriptTest, ATextEditStateStartsWithTheEmptyStyleAnEmptyContentAndNoControl)
{
    auto* state = xelcor::New<OrvexEngine::TextEditState>();
    // Compares pointers: the state refers to the shared empty style and not to a copy with the
    // same settings.
    EXPECT_EQ(state->style, OrvexEngine::GUIStyle::get_none());
    ASSERT_NE(state->content, nullptr);
    EXPECT_EQ(System::String::ToUtf8(state->content->text), "");
    EXPECT_EQ(state->controlID, -1);
    EXPECT_EQ(state->m_NativeEditor, nullptr);
    // Comes last because state->style still points at the shared style that is released here.
    OrvexEngine::GUIStyle::ReleaseNoneStyle();
}
}  // namespace GUIRecordsScriptTesting
