/*
 * Checks the exact bytes and the type tree that a transform produces when stored, and that reading
 * those bytes gives back the same values. The fixture builds a parent, one transform with distinct
 * local values and two children below it. Its tests serialize the middle transform, then compare
 * the result with bytes assembled by TransformExpectedBytes, load it into a fresh object, or walk
 * the type tree field by field. A separate test covers rect transforms, whose own fields follow
 * the ten transform floats in the stream.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"

namespace
{
// Little-endian bytes laid out by hand, as the stream format defines them.
class TransformExpectedBytes
{
public:
    // Copies the value's memory as it is, so T alone decides how many bytes are appended. Callers
    // spell T out where the width matters: Add<int32_t>(2) appends four bytes, 02 00 00 00 on a
    // little-endian machine.
    template <class T>
    TransformExpectedBytes& Add(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        m_Bytes.insert(m_Bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    // A reference without file references: the instance ID as file ID, 0 as path ID.
    TransformExpectedBytes& Reference(const Object* object)
    {
        // A null object is written as ID 0, so a reference takes 12 bytes either way: 4 for the
        // file ID and 8 for the path ID.
        Add<int32_t>(object ? object->GetInstanceID() : 0);
        return Add<int64_t>(0);
    }
    TransformExpectedBytes& Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            Add<float>(value);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

class TransformStoredFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        parent = NewTransformObject("parent");
        transform = NewTransformObject("stored", parent);
        first = NewTransformObject("first", transform);
        second = NewTransformObject("second", transform);
        // The rotation has unit length (0.36 + 0.64 = 1), and the three unequal scale factors are
        // what the scale type check in the read-back test depends on.
        transform->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(4, 5, 6));
    }
    void TearDown() override { DestroyTransformObject(parent); }

    Transform* parent = nullptr;
    Transform* transform = nullptr;
    Transform* first = nullptr;
    Transform* second = nullptr;
};
}

TEST_F(TransformStoredFormTest, WritesTheLocalValuesThenChildrenAndFather)
{
    TransformExpectedBytes expected;
    // Rotation comes before position here, although SetLocalTRS takes position first. The int32_t
    // 2 is the child count that precedes the child references. In all: 12 + 40 + 4 + 24 + 12 = 92
    // bytes.
    expected.Reference(transform->GetGameObject())
        .Floats({0, 0.6f, 0, 0.8f})
        .Floats({1, 2, 3})
        .Floats({4, 5, 6})
        .Add<int32_t>(2)
        .Reference(first)
        .Reference(second)
        .Reference(parent);
    EXPECT_EQ(WriteTransferBytes(*transform), expected.Bytes());
}

TEST_F(TransformStoredFormTest, SkippingHierarchyReferencesLeavesOnlyTheLocalValues)
{
    TransformExpectedBytes expected;
    // The child count goes away together with the references, leaving ten floats, or 40 bytes.
    expected.Floats({0, 0.6f, 0, 0.8f}).Floats({1, 2, 3}).Floats({4, 5, 6});
    EXPECT_EQ(WriteTransferBytes(*transform, kTransferOptionSkipHierarchyReferences), expected.Bytes());
}

TEST_F(TransformStoredFormTest, ReadingBackResolvesReferencesAndRecomputesTheScaleType)
{
    const std::vector<uint8_t> bytes = WriteTransferBytes(*transform);
    Transform* copy = NewSceneGraphObject<Transform>();
    // The returned count must equal the whole buffer, so a reader that stops early fails even if
    // the values it did read are right.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*copy, bytes), bytes.size());

    EXPECT_EQ(copy->GetLocalRotation(), Quaternionf(0, 0.6f, 0, 0.8f));
    EXPECT_EQ(copy->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy->GetLocalScale(), Vector3f(4, 5, 6));
    // The stream holds no scale type, so this value has to be worked out from the scale (4, 5, 6)
    // while reading.
    EXPECT_EQ(copy->GetScaleType(), kTransformNonUniformScale);
    // The IDs in the stream belong to the fixture's live objects, so the copy ends up pointing at
    // the same parent, children and game object as the original.
    EXPECT_EQ(copy->GetParent(), parent);
    ASSERT_EQ(copy->GetChildrenCount(), 2);
    EXPECT_EQ(&copy->GetChild(0), first);
    EXPECT_EQ(&copy->GetChild(1), second);
    EXPECT_EQ(copy->GetGameObject(), transform->GetGameObject());

    // The copy is not in its parent's list; consistency repair would add it. Detach by hand.
    const_cast<Transform::TransformList&>(copy->GetChildren()).clear();
    // The links to the fixture's objects are cut before the copy is deleted, because those objects
    // stay in use until TearDown.
    copy->ClearParentLink();
    copy->SetGameObjectInternal(nullptr);
    DeleteObject(copy);
}

TEST_F(TransformStoredFormTest, TypeTreeNamesTheFieldsWithTheirTypesAndFlags)
{
    TypeTree tree;
    GenerateTypeTree(*transform, "Transform", tree, 0);
    struct Field
    {
        std::string name;
        std::string type;
        uint32_t metaFlags;
    };
    std::vector<Field> fields;
    // Stepping by sibling visits top-level fields only, not the nodes nested inside the vector or
    // the references. Bit 0x8000 is masked out, so a field matches whether or not it is set; the
    // other flag bits must agree exactly.
    for (TypeTreeIterator it = tree.Root().FirstChild(); it; it = it.NextSibling())
        fields.push_back({it.GetName(), it.GetType(), it.GetNode().m_MetaFlag & ~0x8000u});
    // The loop below indexes kExpected by the size of fields, so a wrong count has to end the test
    // here.
    ASSERT_EQ(fields.size(), 6u);
    const Field kExpected[] = {
        {"m_GameObject", "PPtr<GameObject>", 0x10041}, {"m_LocalRotation", "Quaternionf", 0x800},
        {"m_LocalPosition", "Vector3f", 0x800},        {"m_LocalScale", "Vector3f", 0x800},
        {"m_Children", "vector", 0x10041},             {"m_Father", "PPtr<Transform>", 0x10001},
    };
    for (size_t i = 0; i < fields.size(); ++i)
    {
        EXPECT_EQ(fields[i].name, kExpected[i].name);
        EXPECT_EQ(fields[i].type, kExpected[i].type) << fields[i].name;
        EXPECT_EQ(fields[i].metaFlags, kExpected[i].metaFlags) << fields[i].name;
    }
}

TEST(RectTransformStoredForm, RoundTripsTheRectFieldsAfterTheTransformFields)
{
    RectTransform* rect = NewRectTransformObject("rect");
    rect->SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect->SetAnchorMax(Vector2f(0.9f, 0.8f));
    rect->SetAnchoredPosition(Vector2f(5, -6));
    rect->SetSizeDelta(Vector2f(30, 40));
    rect->SetPivot(Vector2f(0, 1));

    const std::vector<uint8_t> bytes = WriteTransferBytes(*rect, kTransferOptionSkipHierarchyReferences);
    // Ten transform floats (4 + 3 + 3) and ten rect floats (five pairs) make 80 bytes, so the rect
    // part starts at byte 40.
    ASSERT_EQ(bytes.size(), (10u + 10u) * sizeof(float));
    float tail[10];
    std::memcpy(tail, bytes.data() + 10 * sizeof(float), sizeof(tail));
    // The order is anchor minimum, anchor maximum, anchored position, size delta, pivot. All ten
    // numbers differ, so two swapped fields would show.
    const float kExpectedTail[10] = {0.1f, 0.2f, 0.9f, 0.8f, 5, -6, 30, 40, 0, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tail[i], kExpectedTail[i]) << i;

    RectTransform* copy = NewSceneGraphObject<RectTransform>();
    // Reading needs the same option as writing: the bytes contain no references, and a reader
    // expecting them would take floats for IDs.
    ReadTransferBytes<StreamReadTransfer>(*copy, bytes, kTransferOptionSkipHierarchyReferences);
    EXPECT_EQ(copy->GetAnchorMin(), Vector2f(0.1f, 0.2f));
    EXPECT_EQ(copy->GetAnchorMax(), Vector2f(0.9f, 0.8f));
    EXPECT_EQ(copy->GetAnchoredPosition(), Vector2f(5, -6));
    EXPECT_EQ(copy->GetSizeDelta(), Vector2f(30, 40));
    EXPECT_EQ(copy->GetPivot(), Vector2f(0, 1));
    EXPECT_EQ(copy->GetLocalPosition(), rect->GetLocalPosition());
    DeleteObject(copy);
    DestroyTransformObject(rect);

    EXPECT_TRUE(IsRenamedField("RectTransform", "m_AnchoredPosition", "m_Position"));
}
