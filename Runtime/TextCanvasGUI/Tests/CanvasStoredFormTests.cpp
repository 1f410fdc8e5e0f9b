/*
 * Pins down how Canvas, CanvasGroup and CanvasRenderer are stored: the exact bytes, the field
 * names with their types and flags, and the repair of a bad value after loading. The tests produce
 * objects that belong to no game object, write them to a byte vector, and either compare it with
 * one built by hand or read it into a second object. The order of the fields is part of the
 * format, so moving one in a class's transfer code breaks the byte and type tree checks together.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"

using namespace UI;

namespace
{
// Owns an object produced on its own, resets it to its defaults and deletes it at the end of the
// scope. It is meant as a local variable, since a copy would delete the same object again.
template <class T>
struct LooseObject
{
    LooseObject() : object(static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault)))
    {
        object->Reset();
    }
    ~LooseObject() { DeleteObject(object); }
    T* object;
};

// Lists direct children only, in stored order. The m_FileID and m_PathID inside m_Camera therefore
// do not appear among the names of a canvas.
std::vector<std::string> ChildNames(const TypeTreeIterator& parent)
{
    std::vector<std::string> names;
    for (TypeTreeIterator child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    return names;
}

// A name that is not found gives a null iterator, so callers ask only for fields they expect to
// exist.
TypeTreeIterator Child(const TypeTreeIterator& parent, const char* name)
{
    for (TypeTreeIterator child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (std::string(child.GetName()) == name)
            return child;
    return TypeTreeIterator();
}

// Appends the value's bytes in host order and adds no padding, so callers append padding
// themselves. The type is spelled out at each call because it decides how many bytes are written.
template <class T>
void Put(std::vector<uint8_t>& bytes, T value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}
}  // namespace

TEST(CanvasStoredForm, CanvasFieldsStreamInTheirStoredOrderWithAlignment)
{
    LooseObject<Canvas> canvas;
    canvas.object->SetStoredRenderMode(kCanvasRenderCamera);
    canvas.object->SetPlaneDistance(42.5f);
    canvas.object->SetPixelPerfectFlag(true);
    canvas.object->SetTargetDisplay(-3);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*canvas.object);
    // Taking the shared base fields from another Behaviour keeps this test independent of their
    // layout. The 8 bytes cut off are 4 for alpha, 3 for the flags and 1 of padding.
    const std::vector<uint8_t> behaviour = [] {
        LooseObject<CanvasGroup> empty;  // the Behaviour part alone is the group's first bytes
        std::vector<uint8_t> all = WriteTransferBytes(*empty.object);
        all.resize(all.size() - 8);      // alpha float and three bytes with padding
        return all;
    }();
    std::vector<uint8_t> expected = behaviour;
    Put<int32_t>(expected, 1);          // m_RenderMode
    Put<int32_t>(expected, 0);          // m_Camera m_FileID
    Put<int64_t>(expected, 0);          // m_Camera m_PathID
    Put<float>(expected, 42.5f);        // m_PlaneDistance
    // The four one-byte flags fill exactly 4 bytes, so the float after them needs no padding.
    expected.insert(expected.end(), {1, 1, 0, 0});  // pixel perfect, receives events, override sorting, override pixel perfect
    Put<float>(expected, 0.0f);         // m_SortingBucketNormalizedSize, then aligned
    Put<int32_t>(expected, 0);          // m_SortingLayerID
    Put<int16_t>(expected, 0);          // m_SortingOrder
    Put<int8_t>(expected, -3);          // m_TargetDisplay
    // After the Behaviour part come 4 + 4 + 8 + 4 + 4 + 4 + 4 + 2 + 1 = 35 bytes. The data ends
    // right after m_TargetDisplay, without padding at the end.
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes, expected);

    LooseObject<Canvas> loaded;
    // The reader must use up exactly what was written, so a field missing on one side shows even
    // when the values agree.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*loaded.object, bytes), bytes.size());
    EXPECT_EQ(loaded.object->GetStoredRenderMode(), 1);
    EXPECT_EQ(loaded.object->GetPlaneDistance(), 42.5f);
    EXPECT_EQ(loaded.object->GetTargetDisplay(), -3);
}

TEST(CanvasStoredForm, TheTypeTreesNameVersionsAndFlags)
{
    LooseObject<Canvas> canvas;
    TypeTree tree;
    GenerateTypeTree(*canvas.object, "Canvas", tree, 0);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> expected = {"m_GameObject", "m_Enabled", "m_RenderMode", "m_Camera",
                                               "m_PlaneDistance", "m_PixelPerfect", "m_ReceivesEvents",
                                               "m_OverrideSorting", "m_OverridePixelPerfect",
                                               "m_SortingBucketNormalizedSize", "m_SortingLayerID", "m_SortingOrder",
                                               "m_TargetDisplay"};
    EXPECT_EQ(ChildNames(tree.Root()), expected);
    EXPECT_STREQ(Child(tree.Root(), "m_Camera").GetType(), "PPtr<Camera>");
    // The flag checks mask a single bit, so other meta flags may change without failing them.
    EXPECT_EQ(Child(tree.Root(), "m_Camera").GetNode().m_MetaFlag & 0x800u, 0x800u);
    EXPECT_STREQ(Child(tree.Root(), "m_SortingOrder").GetType(), "SInt16");
    EXPECT_STREQ(Child(tree.Root(), "m_TargetDisplay").GetType(), "SInt8");
    EXPECT_EQ(Child(tree.Root(), "m_SortingLayerID").GetNode().m_MetaFlag & 0x1u, 0x1u);

    LooseObject<CanvasGroup> group;
    TypeTree groupTree;
    GenerateTypeTree(*group.object, "CanvasGroup", groupTree, 0);
    EXPECT_EQ(ChildNames(groupTree.Root()), (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Alpha",
                                                                      "m_Interactable", "m_BlocksRaycasts",
                                                                      "m_IgnoreParentGroups"}));
    EXPECT_EQ(Child(groupTree.Root(), "m_Alpha").GetNode().m_MetaFlag & 0x800u, 0x800u);

    LooseObject<CanvasRenderer> renderer;
    TypeTree rendererTree;
    GenerateTypeTree(*renderer.object, "CanvasRenderer", rendererTree, 0);
    // The renderer stores only its game object. Its mesh, materials and colour are not saved, and
    // unlike the other two it has no m_Enabled.
    EXPECT_EQ(ChildNames(rendererTree.Root()), std::vector<std::string>{"m_GameObject"});
}

TEST(CanvasStoredForm, TheSwappedReaderSwapsWideValuesAndConsistencyRepairsTheGroup)
{
    LooseObject<CanvasGroup> group;
    group.object->SetAlpha(0.25f);
    std::vector<uint8_t> bytes = WriteTransferBytes(*group.object);
    const size_t alphaAt = bytes.size() - 8;
    // Reversing the four alpha bytes imitates data of the other byte order. On a little-endian
    // host 0.25f is 00 00 80 3E and becomes 3E 80 00 00, so a reader that did not swap would get a
    // different number.
    std::reverse(bytes.begin() + std::ptrdiff_t(alphaAt), bytes.begin() + std::ptrdiff_t(alphaAt + 4));
    LooseObject<CanvasGroup> swapped;
    ReadTransferBytes<SwappedStreamReadTransfer>(*swapped.object, bytes, kTransferOptionSwapEndianess);
    EXPECT_EQ(swapped.object->GetAlpha(), 0.25f);

    // A stored alpha outside 0..1 is clamped when the group is checked.
    const float stored = 7.0f;
    // SetAlpha clamps, so the bad value has to be planted in the bytes. The copy also overwrites
    // the reversed ones, which lets the plain reader be used.
    std::memcpy(bytes.data() + alphaAt, &stored, 4);
    LooseObject<CanvasGroup> loaded;
    ReadTransferBytes<StreamReadTransfer>(*loaded.object, bytes);
    loaded.object->CheckConsistency();
    EXPECT_EQ(loaded.object->GetAlpha(), 1.0f);
}
