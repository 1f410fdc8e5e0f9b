/*
 * Checks the type tree that describes how script fields are stored: names, type names, sizes,
 * versions and flags of its nodes. A test calls DescribeScriptFields for a fixture class, with or
 * without an object, and then goes down from the root by child name. The last two tests tie the
 * pieces together: a tree made without an object equals one made with it, and walking a tree over
 * written bytes ends exactly at their end. The tree therefore has to change together with the
 * writer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;

namespace
{
// Flag of nodes whose data is followed by padding to a multiple of four.
constexpr uint32_t kAlign = 0x4000;
// Checked on a root that has children carrying kAlign, which need not carry that flag itself.
constexpr uint32_t kChildAligns = 0x8000;

// Looks at direct children only and returns the first match, so deeper nodes are reached by
// nesting calls. Without a match the result is an empty iterator, which tests as false.
TypeTreeIterator Child(const TypeTreeIterator& parent, const char* name)
{
    for (TypeTreeIterator child = parent.FirstChild(); child; child = child.NextSibling())
    {
        if (std::strcmp(child.GetName(), name) == 0)
            return child;
    }
    return {};
}

// Puts name, type and byte size into one string, so that one comparison covers all three and a
// failure prints them together. A size of -1 stands for data whose length varies, such as a string
// or an array.
std::string Shape(const TypeTreeIterator& node)
{
    return std::string(node.GetName()) + " : " + node.GetType() + " [" + std::to_string(node.GetNode().m_ByteSize) + "]";
}
}  // namespace

class ScriptFieldTypeTreeTest : public ScriptSerializationTest
{
};

TEST_F(ScriptFieldTypeTreeTest, BoolIntAndStringGiveTheirNodesAndAlignFlags)
{
    TypeTree tree;
    DescribeScriptFields(tree, NewScriptObject("Trio"), SerializationClass("Trio"));
    TypeTreeIterator root = tree.Root();
    EXPECT_TRUE(root.GetNode().m_MetaFlag & kChildAligns);

    TypeTreeIterator enabled = Child(root, "enabled");
    ASSERT_TRUE(enabled);
    EXPECT_EQ(Shape(enabled), "enabled : UInt8 [1]");
    // The flags are compared as a whole here, so an extra flag fails too. Other checks mask out
    // the bits they care about.
    EXPECT_EQ(enabled.GetNode().m_MetaFlag, 0x800u | 0x100u | kAlign);
    EXPECT_EQ(Shape(Child(root, "count")), "count : int [4]");
    TypeTreeIterator title = Child(root, "title");
    EXPECT_EQ(Shape(title), "title : string [-1]");
    TypeTreeIterator array = Child(title, "Array");
    ASSERT_TRUE(array);
    EXPECT_TRUE(array.GetNode().m_IsArray);
    EXPECT_EQ(array.GetNode().m_MetaFlag & (0x1 | kAlign), 0x1u | kAlign);
}

TEST_F(ScriptFieldTypeTreeTest, ArraysOfSmallValuesCarryTheStreamsAlignment)
{
    TypeTree tree;
    // No object is given, so the nodes come from the class alone.
    DescribeScriptFields(tree, nullptr, SerializationClass("SmallArrays"));
    TypeTreeIterator root = tree.Root();

    TypeTreeIterator ints = Child(root, "ints");
    EXPECT_EQ(Shape(ints), "ints : vector [-1]");
    TypeTreeIterator intArray = Child(ints, "Array");
    EXPECT_EQ(Shape(Child(intArray, "size")), "size : int [4]");
    EXPECT_EQ(Shape(Child(intArray, "data")), "data : int [4]");
    // Four bytes of count and four for each int always end on a multiple of four, so there is
    // nothing to pad.
    EXPECT_EQ((ints.GetNode().m_MetaFlag | intArray.GetNode().m_MetaFlag) & kAlign, 0u) << "no alignment for an int array";

    TypeTreeIterator bytes = Child(root, "bytes");
    EXPECT_TRUE(bytes.GetNode().m_MetaFlag & kAlign);
    EXPECT_TRUE(Child(bytes, "Array").GetNode().m_MetaFlag & kAlign);
    // Signed bytes differ from unsigned ones: the outer node is aligned, but the Array node inside
    // it is not. Both checks are needed to keep the two forms apart.
    TypeTreeIterator signedBytes = Child(root, "signedBytes");
    EXPECT_TRUE(signedBytes.GetNode().m_MetaFlag & kAlign);
    EXPECT_FALSE(Child(signedBytes, "Array").GetNode().m_MetaFlag & kAlign);

    TypeTreeIterator letter = Child(root, "letter");
    EXPECT_EQ(Shape(letter), "letter : UInt16 [2]");
    EXPECT_EQ(letter.GetNode().m_MetaFlag & (0x2000000 | kAlign), 0x2000000u | kAlign);
    TypeTreeIterator letters = Child(root, "letters");
    TypeTreeIterator letterArray = Child(letters, "Array");
    // For a character array the flag is expected on each of the four nodes, down to the size, and
    // not just on the data.
    for (const TypeTreeIterator& node : {letters, letterArray, Child(letterArray, "size"), Child(letterArray, "data")})
        EXPECT_TRUE(node.GetNode().m_MetaFlag & 0x2000000) << node.GetName();
    EXPECT_TRUE(letters.GetNode().m_MetaFlag & kAlign);
}

TEST_F(ScriptFieldTypeTreeTest, ReferencesNameTheirClassAndColor32IsVersionTwo)
{
    TypeTree tree;
    DescribeScriptFields(tree, nullptr, SerializationClass("EveryField"));
    TypeTreeIterator root = tree.Root();
    TypeTreeIterator target = Child(root, "target");
    // The twelve bytes match the stream, where a reference is a four-byte ID and eight more bytes.
    EXPECT_EQ(Shape(target), "target : PPtr<$Object> [12]");
    EXPECT_EQ(Shape(Child(target, "m_PathID")), "m_PathID : SInt64 [8]");
    TypeTreeIterator shade = Child(root, "shade");
    EXPECT_EQ(Shape(shade), "shade : ColorRGBA [4]");
    EXPECT_EQ(shade.GetNode().m_Version, 2);
    EXPECT_EQ(Shape(Child(shade, "rgba")), "rgba : unsigned int [4]");
    // An array of a serializable class carries the name of its element class where other arrays
    // say vector, and the element node has the type Generic Mono. The element size is fixed at 8
    // here because a Point has no part that varies in length.
    EXPECT_EQ(Shape(Child(root, "points")), "points : Point [-1]");
    EXPECT_EQ(Shape(Child(Child(Child(root, "points"), "Array"), "data")), "data : Generic Mono [8]");
}

TEST_F(ScriptFieldTypeTreeTest, EngineRecordsAreDescribedByTheirNativeLayouts)
{
    TypeTree tree;
    DescribeScriptFields(tree, nullptr, SerializationClass("EngineRecords"));
    TypeTreeIterator root = tree.Root();

    TypeTreeIterator curve = Child(root, "curve");
    EXPECT_EQ(Shape(curve), "curve : AnimationCurve [-1]");
    EXPECT_EQ(curve.GetNode().m_Version, 2);
    TypeTreeIterator keys = Child(curve, "m_Curve");
    EXPECT_EQ(Shape(keys), "m_Curve : vector [-1]");
    EXPECT_EQ(keys.GetNode().m_MetaFlag & 0x1, 0x1u);
    TypeTreeIterator key = Child(Child(keys, "Array"), "data");
    // One key has a fixed size of 16, but the number of keys varies, so the vector around it and
    // the curve as a whole are -1.
    EXPECT_EQ(Shape(key), "data : Keyframe [16]");
    EXPECT_EQ(Shape(Child(key, "outSlope")), "outSlope : float [4]");
    EXPECT_EQ(Shape(Child(curve, "m_RotationOrder")), "m_RotationOrder : int [4]");

    TypeTreeIterator gradient = Child(root, "gradient");
    EXPECT_EQ(std::string(gradient.GetType()), "GradientNEW");
    TypeTreeIterator key7 = Child(gradient, "key7");
    EXPECT_EQ(Shape(key7), "key7 : ColorRGBA [4]");
    EXPECT_EQ(key7.GetNode().m_Version, 2);
    EXPECT_EQ(Shape(Child(gradient, "atime7")), "atime7 : UInt16 [2]");
    TypeTreeIterator alphaCount = Child(gradient, "m_NumAlphaKeys");
    EXPECT_EQ(Shape(alphaCount), "m_NumAlphaKeys : UInt8 [1]");
    // The count is a single byte, so the alignment on it brings whatever follows back to a
    // multiple of four.
    EXPECT_TRUE(alphaCount.GetNode().m_MetaFlag & kAlign);

    EXPECT_EQ(Shape(Child(root, "offset")), "offset : RectOffset [16]");
    EXPECT_EQ(Shape(Child(Child(root, "offset"), "m_Bottom")), "m_Bottom : int [4]");

    // Arrays of these engine classes stay vector and name the class on the data node. That is the
    // reverse of script classes, where the array node has the class name and the data node does
    // not.
    const struct
    {
        const char* field;
        const char* element;
    } kArrays[] = {{"curves", "AnimationCurve"}, {"gradients", "GradientNEW"}, {"offsets", "RectOffset"}};
    for (const auto& array : kArrays)
    {
        TypeTreeIterator vector = Child(root, array.field);
        EXPECT_EQ(std::string(vector.GetType()), "vector") << array.field;
        EXPECT_EQ(vector.GetNode().m_MetaFlag & 0x800, 0x800u) << array.field;
        TypeTreeIterator elements = Child(vector, "Array");
        EXPECT_TRUE(elements.GetNode().m_IsArray) << array.field;
        EXPECT_EQ(Shape(Child(elements, "size")), "size : int [4]") << array.field;
        EXPECT_EQ(std::string(Child(elements, "data").GetType()), array.element) << array.field;
    }
}

TEST_F(ScriptFieldTypeTreeTest, RectIsVersionTwoAndBoundsHasCentreAndExtent)
{
    TypeTree tree;
    DescribeScriptFields(tree, nullptr, SerializationClass("CurrentBox"));
    TypeTreeIterator rect = Child(tree.Root(), "rect");
    // Four floats make the 16 bytes of the rectangle; the bounds below are two vectors of 12
    // bytes, so 24.
    EXPECT_EQ(Shape(rect), "rect : Rectf [16]");
    EXPECT_EQ(rect.GetNode().m_Version, 2);
    EXPECT_EQ(Shape(Child(rect, "height")), "height : float [4]");
    TypeTreeIterator bounds = Child(tree.Root(), "bounds");
    EXPECT_EQ(Shape(bounds), "bounds : AABB [24]");
    EXPECT_EQ(Shape(Child(bounds, "m_Extent")), "m_Extent : Vector3f [12]");
}

TEST_F(ScriptFieldTypeTreeTest, ColourChildrenAreHidden)
{
    TypeTree tree;
    DescribeScriptFields(tree, nullptr, SerializationClass("EveryField"));
    TypeTreeIterator tint = Child(tree.Root(), "tint");
    // This colour is four floats and takes 16 bytes. The type name is the same as that of the
    // four-byte colour, so only size, version and children tell the two apart.
    EXPECT_EQ(Shape(tint), "tint : ColorRGBA [16]");
    for (const char* channel : {"r", "g", "b", "a"})
    {
        TypeTreeIterator child = Child(tint, channel);
        ASSERT_TRUE(child) << channel;
        EXPECT_EQ(Shape(child), std::string(channel) + " : float [4]");
        EXPECT_EQ(child.GetNode().m_MetaFlag & 0x1u, 0x1u) << channel;
    }
}

TEST_F(ScriptFieldTypeTreeTest, AClassArrayIsTypedByItsElementClassAndItsDataIsGenericMono)
{
    // Describes the same field once without and once with an array of two elements, both still
    // null. The result must not depend on what the array holds, since elements of any content
    // share one data node.
    for (bool withElements : {false, true})
    {
        auto* every = NewScript<EveryField>("EveryField");
        if (withElements)
            every->inners = System::SZArray<Inner*>::New(2);
        TypeTree tree;
        DescribeScriptFields(tree, reinterpret_cast<ScriptingObjectPtr>(every), SerializationClass("EveryField"));
        TypeTreeIterator inners = Child(tree.Root(), "inners");
        EXPECT_EQ(Shape(inners), "inners : Inner [-1]") << withElements;
        TypeTreeIterator data = Child(Child(inners, "Array"), "data");
        // The size is -1, unlike the 8 of a Point, because an Inner contains a string.
        EXPECT_EQ(Shape(data), "data : Generic Mono [-1]") << withElements;
        EXPECT_TRUE(Child(data, "value")) << withElements;
        EXPECT_EQ(Shape(Child(tree.Root(), "numbers")), "numbers : vector [-1]") << "other arrays stay vectors";
    }
}

// Compares whole trees, so a node that depended on a value or on a null field of the object would
// show up anywhere in the tree.
TEST_F(ScriptFieldTypeTreeTest, DescribingWithoutAnInstanceGivesTheSameNodes)
{
    for (const char* className : {"EveryField", "Trio", "SmallArrays", "RemapFixture", "CurrentLayout", "EngineRecords"})
    {
        TypeTree withInstance;
        TypeTree withoutInstance;
        DescribeScriptFields(withInstance, NewScriptObject(className), SerializationClass(className));
        DescribeScriptFields(withoutInstance, nullptr, SerializationClass(className));
        EXPECT_TRUE(TypeTreeEqual(withInstance.Root(), withoutInstance.Root())) << className;
    }
}

// The walk uses nothing but the tree to find its way through the bytes. If a node had the wrong
// size or lacked its alignment, the position would drift from what was written and would normally
// miss the end.
TEST_F(ScriptFieldTypeTreeTest, WalkingTheTreeConsumesExactlyTheWrittenBytes)
{
    TextAsset* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* every = NewScript<EveryField>("EveryField");
    // Seven bytes of text after a four-byte length give 11, so one byte of padding is needed; the
    // five bools below need three.
    every->text = reinterpret_cast<System::String*>(ScriptingStringNew("seven!!"));
    every->numbers = System::SZArray<int32_t>::New(3);
    every->flags = System::SZArray<bool>::New(5);
    every->words = System::SZArray<System::String*>::New(2);
    every->words->At(0) = reinterpret_cast<System::String*>(ScriptingStringNew("a"));
    every->inners = System::SZArray<Inner*>::New(2);
    every->points = System::SZArray<Point>::New(1);
    every->target = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
    auto* records = NewScript<EngineRecords>("EngineRecords");
    records->curves = System::SZArray<OrvexEngine::AnimationCurve*>::New(2);
    records->gradients = System::SZArray<OrvexEngine::Gradient*>::New(3);
    records->offsets = System::SZArray<OrvexEngine::RectOffset*>::New(1);
    ReadScriptFields(records, WriteScriptFields(records));  // fills every element with a wrapper
    // Works only after the write and read above have given the elements their native curves. The
    // extra key goes to one curve of the two, so the walk has to take each curve's own key count.
    static_cast<::AnimationCurve*>(records->curves->At(1)->m_Ptr)->AddKey(Keyframe(1.0f, 2.0f));
    auto* arrays = NewScript<SmallArrays>("SmallArrays");
    // Three characters take 4 + 6 = 10 bytes and are padded to 12, five bytes take 9 and are
    // padded to 12, and two signed bytes take 6 and are padded to 8.
    arrays->letters = System::SZArray<char16_t>::New(3);
    arrays->bytes = System::SZArray<uint8_t>::New(5);
    arrays->signedBytes = System::SZArray<int8_t>::New(2);
    const ScriptingObjectPtr kFixtures[] = {
        reinterpret_cast<ScriptingObjectPtr>(every),  reinterpret_cast<ScriptingObjectPtr>(arrays), NewScriptObject("Trio"),
        NewScriptObject("BoolThenInt"),               NewScriptObject("OneMatrix"),                  NewScriptObject("OneList"),
        NewScriptObject("RemapFixture"),              NewScriptObject("CurrentLayout"),              NewScriptObject("StoredLayout"),
        NewScriptObject("DerivedScript"),             NewScriptObject("CycleHolder"),                NewScriptObject("CurrentBox"),
        reinterpret_cast<ScriptingObjectPtr>(records),
    };
    LogCapture quiet;  // the composition cycle reports its depth limit
    for (ScriptingObjectPtr fixture : kFixtures)
    {
        const char* name = ScriptingClassGetName(ScriptingObjectGetClass(fixture));
        std::vector<uint8_t> bytes = WriteScriptFields(fixture);
        TypeTree tree;
        DescribeScriptFields(tree, fixture, ScriptingObjectGetClass(fixture));
        // The false leaves the bytes in native order; the walk is used here only for the position
        // it reaches.
        EXPECT_EQ(WalkStoredScriptFields(tree, bytes, false), bytes.size()) << name;
    }
    DeleteObject(asset);
}
