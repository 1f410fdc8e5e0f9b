#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <zlib.h>

#include "Runtime/AnimationClips/Bindings/AnimatedPropertyTable.h"
#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

using kinetra::animation::AppendPathHash;
using kinetra::animation::ComputeCRC32;
using kinetra::animation::kEmptyPathRegister;
using kinetra::animation::PathHashFromRegister;

namespace
{
// Starts from zlib's initial value of 0 and takes the length from the string, so an empty text
// gives 0.
uint32_t ZlibCrc(const std::string& text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

// Records what the cache hands a custom binding.
class RecordingBinding : public IAnimationBinding
{
public:
    // Returns the value word itself, so the 7 stored by BindToComponent comes back as 7.0 and
    // proves that the bound property reached this object.
    float ReadFloat(const BoundProperty& bound) const override { return float(bound.valueWord); }
    void WriteFloat(const BoundProperty&, float value) const override { written.push_back(value); }
    void WriteObjectReference(const BoundProperty&, int32_t instanceID) const override { references.push_back(instanceID); }
    int32_t ReadObjectReference(const BoundProperty&) const override { return 42; }
    bool MakeBindingFromName(const std::string& attribute, bool, GenericBinding& out) const override
    {
        out.attribute = ComputeCRC32(attribute.c_str());
        return true;
    }
    // An attribute of 0 is the agreed way for a test to make this binding refuse; anything else
    // binds as a float with value word 7.
    int32_t BindToComponent(Object& target, const GenericBinding& binding, uintptr_t& valueWord) const override
    {
        boundTo = &target;
        valueWord = binding.attribute == 0 ? 0 : 7;
        return binding.attribute == 0 ? kBindFailed : kBindFloatValue;
    }

    // Mutable because the interface's methods are const, yet the recorder has to note what they
    // were given.
    mutable std::vector<float> written;
    mutable std::vector<int32_t> references;
    mutable Object* boundTo = nullptr;
};

}  // namespace

class AnimationBindingCacheTest : public testing::Test
{
protected:
    ~AnimationBindingCacheTest() override
    {
        for (GameObject* object : m_Objects)
            DestroyObjectImmediate(object, true);
    }
    // Creates an object the fixture will destroy and hands back two results: the component as
    // return value and the object's transform through the reference. The cast keeps a null from
    // AddComponent null, so callers can assert on it.
    template <class T>
    T* WithComponent(Transform*& transform)
    {
        GameObject* object = CreateGameObjectWithTransform("Bound");
        m_Objects.push_back(object);
        std::string error;
        T* component = static_cast<T*>(AddComponent(*object, T::kClassID, &error));
        transform = GetTransformOf(*object);
        return component;
    }
    // The path is the hash of "Body", which is not 0, so these bindings count as lying below the
    // animated root. A test that wants the root sets the path to 0 itself.
    static GenericBinding Property(int32_t classID, const char* attribute, bool objectReference = false)
    {
        GenericBinding binding;
        binding.path = ComputeCRC32("Body");
        binding.attribute = ComputeCRC32(attribute);
        binding.classID = uint16_t(classID);
        binding.isPPtrCurve = objectReference ? 1 : 0;
        return binding;
    }
    AnimationBindingCache& Cache() { return *GetAnimationBindingCache(); }
    std::vector<GameObject*> m_Objects;
};

TEST(AnimationNameHash, NamesAndPathsHashAsTheirJoinedTextDoesUnderZlib)
{
    EXPECT_EQ(ComputeCRC32("abc"), 0x352441C2u);
    for (const char* text : {"abc", "m_IsActive", "RootT.x", "LeftHand.Thumb.1 Stretched", ""})
        EXPECT_EQ(ComputeCRC32(text), ZlibCrc(text)) << text;

    // The separator is given with each part but must appear only between parts: "Hips" then
    // "Spine" has to hash as "Hips/Spine", with no slash at either end.
    uint32_t path = AppendPathHash(kEmptyPathRegister, "Hips", '/');
    path = AppendPathHash(path, "Spine", '/');
    EXPECT_EQ(PathHashFromRegister(path), ZlibCrc("Hips/Spine"));
    const uint32_t field = AppendPathHash(AppendPathHash(kEmptyPathRegister, "a", '.'), "b", '.');
    EXPECT_EQ(PathHashFromRegister(field), ZlibCrc("a.b"));
    // The empty register is a running state and not a hash; finishing it without any text must
    // give 0, the path value that stands for the root.
    EXPECT_EQ(PathHashFromRegister(kEmptyPathRegister), 0u);
}

TEST_F(AnimationBindingCacheTest, NativeFloatAndBoolFieldsBindAtTheirOffsets)
{
    ASSERT_NE(GetAnimationBindingCache(), nullptr);
    Transform* transform = nullptr;
    DepthBehaviourStandIn* camera = WithComponent<DepthBehaviourStandIn>(transform);
    ASSERT_NE(camera, nullptr);

    BoundProperty depth;
    EXPECT_EQ(Cache().BindFloat(Property(20, "m_Depth"), *transform, depth), kBindFloatValue);
    EXPECT_EQ(depth.kind, 5);
    // For a native field the value word is the address of the field inside the component, so later
    // access needs no name lookup.
    EXPECT_EQ(depth.valueWord, reinterpret_cast<uintptr_t>(&camera->m_Depth));
    EXPECT_EQ(depth.targetObject, camera);

    BoundProperty orthographic;
    EXPECT_EQ(Cache().BindFloat(Property(20, "m_Orthographic"), *transform, orthographic), kBindBoolValue);
    EXPECT_EQ(orthographic.kind, 6);
    EXPECT_EQ(orthographic.valueWord, reinterpret_cast<uintptr_t>(&camera->m_Orthographic));

    // Values that are not floats or booleans, unknown names and the object-reference flag do
    // not bind, and leave the property unbound.
    for (const GenericBinding& refused :
         {Property(20, "m_Label"), Property(20, "m_Missing"), Property(20, "m_Depth", true), Property(108, "m_Glow")})
    {
        BoundProperty bound;
        // Starts from a kind that no bind here produces, so the 0 expected below shows that a
        // refusal resets the property instead of leaving it untouched.
        bound.kind = 99;
        EXPECT_EQ(Cache().BindFloat(refused, *transform, bound), kBindFailed);
        EXPECT_EQ(bound.kind, 0);
        EXPECT_EQ(bound.valueWord, 0u);
    }
}

TEST_F(AnimationBindingCacheTest, BoundValuesReadAndWriteWithChangeReports)
{
    Transform* transform = nullptr;
    DepthBehaviourStandIn* camera = WithComponent<DepthBehaviourStandIn>(transform);
    BoundProperty depth;
    BoundProperty orthographic;
    Cache().BindFloat(Property(20, "m_Depth"), *transform, depth);
    Cache().BindFloat(Property(20, "m_Orthographic"), *transform, orthographic);

    EXPECT_TRUE(WriteBoundFloat(depth, 2.5f));
    // Writing the value already stored reports no change.
    EXPECT_FALSE(WriteBoundFloat(depth, 2.5f));
    EXPECT_EQ(camera->m_Depth, 2.5f);
    EXPECT_EQ(ReadBoundFloat(depth), 2.5f);
    // NaN never compares equal to itself, so writing it twice reports a change both times.
    EXPECT_TRUE(WriteBoundFloat(depth, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(WriteBoundFloat(depth, std::numeric_limits<float>::quiet_NaN()));

    struct Case
    {
        float written;
        bool stored;
    };
    // A bool is stored as true when the float's magnitude is clearly above zero: 0.0005 counts as
    // false and 0.002 as true, so the cut lies between them. The sign does not matter, as -0.5
    // gives true. Expected results alternate, so a write that did nothing would show up.
    for (const Case& c : {Case{0.0005f, false}, Case{-0.5f, true}, Case{0.0f, false}, Case{0.002f, true}})
    {
        WriteBoundFloat(orthographic, c.written);
        EXPECT_EQ(camera->m_Orthographic, c.stored) << c.written;
        EXPECT_EQ(ReadBoundFloat(orthographic), c.stored ? 1.0f : 0.0f);
    }
    // Relies on the last case above having left the field true.
    EXPECT_FALSE(WriteBoundFloat(orthographic, 1.0f)) << "already true";
}

TEST_F(AnimationBindingCacheTest, TheActiveStateBindsOnlyBelowTheAnimatedRoot)
{
    Transform* transform = nullptr;
    WithComponent<DepthBehaviourStandIn>(transform);
    GameObject* object = transform->GetGameObject();
    GenericBinding active = Property(1, "m_IsActive");

    BoundProperty atRoot;
    GenericBinding rootBinding = active;
    // Path 0 names the animated root itself, whose active state must not be bound; the same
    // binding with the "Body" path succeeds below.
    rootBinding.path = 0;
    EXPECT_EQ(Cache().BindFloat(rootBinding, *transform, atRoot), kBindFailed);
    EXPECT_EQ(atRoot.kind, 0);

    BoundProperty bound;
    EXPECT_EQ(Cache().BindFloat(active, *transform, bound), kBindBoolValue);
    EXPECT_EQ(bound.kind, 7);
    EXPECT_EQ(bound.targetObject, object);
    EXPECT_EQ(ReadBoundFloat(bound), object->IsActive() ? 1.0f : 0.0f);
    // The near-zero rule for bools holds here too: 0.0005 switches the object off and -1 switches
    // it on. The state is checked on the object, since the return value here is false.
    EXPECT_FALSE(WriteBoundFloat(bound, 0.0005f));
    EXPECT_FALSE(object->IsActive());
    WriteBoundFloat(bound, -1.0f);
    EXPECT_TRUE(object->IsActive());

    BoundProperty other;
    EXPECT_EQ(Cache().BindFloat(Property(1, "m_Layer"), *transform, other), kBindFailed);
}

TEST_F(AnimationBindingCacheTest, AnimatorValuesCustomSlotsAndObjectReferences)
{
    Transform* transform = nullptr;
    DepthBehaviourStandIn* camera = WithComponent<DepthBehaviourStandIn>(transform);

    BoundProperty animator;
    EXPECT_EQ(Cache().BindFloat(Property(95, "Speed"), *transform, animator), kBindFloatValue);
    // Class 95 reports success as a float but points at nothing: the kind stays 0 and there is no
    // target, so success alone does not mean there is a field to write.
    EXPECT_EQ(animator.kind, 0);
    EXPECT_EQ(animator.targetObject, nullptr);

    GenericBinding custom = Property(20, "m_Anything");
    // A custom type sends the bind to the slot registered for the pair of class and type, here 20
    // and 19. With that slot empty, both kinds of bind are refused.
    custom.customType = 19;
    BoundProperty empty;
    EXPECT_EQ(Cache().BindFloat(custom, *transform, empty), kBindFailed);
    EXPECT_EQ(Cache().BindObjectReference(custom, *transform, empty), kBindFailed);

    RecordingBinding recording;
    Cache().RegisterCustomBinding(20, 19, &recording);
    BoundProperty bound;
    EXPECT_EQ(Cache().BindFloat(custom, *transform, bound), kBindFloatValue);
    // The bound kind is the custom type number itself, and the binding pointer is kept for later
    // reads and writes.
    EXPECT_EQ(bound.kind, 19);
    EXPECT_EQ(bound.valueWord, 7u);
    EXPECT_EQ(bound.binding, &recording);
    EXPECT_EQ(recording.boundTo, camera);
    EXPECT_EQ(ReadBoundFloat(bound), 7.0f);
    // A write through a custom binding returns false even though the value was delivered, as the
    // recorded 0.5 shows.
    EXPECT_FALSE(WriteBoundFloat(bound, 0.5f));
    EXPECT_EQ(recording.written, std::vector<float>{0.5f});
    EXPECT_EQ(ReadBoundObjectReference(bound), 42);
    EXPECT_FALSE(WriteBoundObjectReference(bound, 5));
    EXPECT_EQ(recording.references, std::vector<int32_t>{5});

    // A refusal from the binding is a refusal of the cache.
    GenericBinding refused = custom;
    refused.attribute = 0;
    BoundProperty notBound;
    EXPECT_EQ(Cache().BindFloat(refused, *transform, notBound), kBindFailed);
    EXPECT_EQ(notBound.binding, nullptr);
    // The recorder is a local and the cache outlives this test, so the slot has to be emptied
    // before the pointer goes stale.
    Cache().RegisterCustomBinding(20, 19, nullptr);

    // Native components never take object-reference curves.
    BoundProperty reference;
    EXPECT_EQ(Cache().BindObjectReference(Property(20, "m_Depth", true), *transform, reference), kBindFailed);
}

TEST_F(AnimationBindingCacheTest, ClassTablesBelongToTheExactClassOfTheComponent)
{
    Transform* depthTransform = nullptr;
    Transform* glowTransform = nullptr;
    DepthBehaviourStandIn* depth = WithComponent<DepthBehaviourStandIn>(depthTransform);
    GlowBehaviourStandIn* glow = WithComponent<GlowBehaviourStandIn>(glowTransform);
    // Both components are asked for through the same class ID, 8, which is neither of their own,
    // so the table used must come from the component found and not from the ID in the binding.
    constexpr int32_t kBehaviourBase = 8;

    BoundProperty depthBound;
    EXPECT_EQ(Cache().BindFloat(Property(kBehaviourBase, "m_Depth"), *depthTransform, depthBound), kBindFloatValue);
    EXPECT_EQ(depthBound.valueWord, reinterpret_cast<uintptr_t>(&depth->m_Depth));

    BoundProperty glowBound;
    EXPECT_EQ(Cache().BindFloat(Property(kBehaviourBase, "m_Glow"), *glowTransform, glowBound), kBindFloatValue);
    EXPECT_EQ(glowBound.valueWord, reinterpret_cast<uintptr_t>(&glow->m_Glow));
    EXPECT_EQ(glowBound.targetObject, glow);

    BoundProperty foreign;
    EXPECT_EQ(Cache().BindFloat(Property(kBehaviourBase, "m_Depth"), *glowTransform, foreign), kBindFailed);
    EXPECT_EQ(foreign.kind, 0);

    // The engine event that drops the script tables keeps the class tables.
    GetGlobalCallbacks().registeredNotInvoked1.Invoke();
    EXPECT_EQ(Cache().GetScriptTableCount(), 0u);
    // Both tables were put to use by the binds above, so finding them now shows that the event
    // left them in place.
    EXPECT_NE(Cache().GetClassTable(20), nullptr);
    EXPECT_NE(Cache().GetClassTable(108), nullptr);
}
