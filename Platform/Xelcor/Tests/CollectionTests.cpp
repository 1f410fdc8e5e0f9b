/*
 * Exercises the managed collections from C++: lists, dictionaries, sets, queues, stacks and the
 * older untyped ones. Contents are copied into standard containers for comparison, and expected
 * errors are turned into class names that can be compared as text. Beyond ordinary use, the tests
 * pin down the field layout of List, the survival of references across a garbage collection, and
 * sorting with comparisons that break the rules. Some calls go through interfaces, to check
 * dispatch as well as results.
 */
#include <set>
#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Collections/ArrayList.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/HashSet.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Queue.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Stack.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorCollectionTest = XelcorTest;
using namespace System::Collections::Generic;

namespace
{
// Runs the body and returns the unqualified class name of the managed exception it raises. A body
// that returns normally gives a text that matches no class name, so a missing exception shows up
// in the failed comparison. Other C++ exceptions are not caught and pass through.
template <typename Body>
std::string RaisedClass(Body body)
{
    try
    {
        body();
    }
    catch (const xelcor::ManagedException& raised)
    {
        return raised.Exception()->klass->name;
    }
    return "(nothing raised)";
}

System::String* Text(const char* text)
{
    return System::String::FromUtf8(text);
}
}

TEST_F(XelcorCollectionTest, ListItemArrayIsTheSecondFieldAndFirstAfterTheHeader)
{
    XelcorClass* list = List<XelcorFixture::Asset*>::Class();
    EXPECT_STREQ(xelcor_api_class_get_name(list), "List`1");
    EXPECT_EQ(xelcor_api_class_get_image(list), xelcor_api_get_corlib());
    EXPECT_TRUE(xelcor_api_class_is_inflated(list));
    EXPECT_EQ(xelcor_api_type_get_type(xelcor_api_class_get_type(list)), kTypeGenericInstance);
    EXPECT_EQ(xelcor_api_class_get_generic_argument(list, 0), FixtureClass("Asset"));

    // The iterator keeps the position between calls, so the four calls give four successive
    // fields.
    void* iterator = nullptr;
    XelcorField* first = xelcor_api_class_get_fields(list, &iterator);
    XelcorField* second = xelcor_api_class_get_fields(list, &iterator);
    XelcorField* third = xelcor_api_class_get_fields(list, &iterator);
    XelcorField* fourth = xelcor_api_class_get_fields(list, &iterator);
    ASSERT_NE(fourth, nullptr);
    // The first field is static and takes no room in the instance, which is why the second field
    // can be the first one after the object header.
    EXPECT_NE(xelcor_api_field_get_flags(first) & kFieldStatic, 0u);
    EXPECT_STREQ(xelcor_api_field_get_name(second), "_items");
    // Readers of the raw layout depend on these offsets: a 16-byte header, then the 8-byte array
    // reference, then the size at 24. They hold for 64-bit pointers.
    EXPECT_EQ(xelcor_api_field_get_offset(second), 16);
    EXPECT_EQ(xelcor_api_type_get_type(xelcor_api_field_get_type(second)), kTypeSZArray);
    EXPECT_EQ(xelcor_api_type_get_class_or_element_class(xelcor_api_field_get_type(second)), FixtureClass("Asset"));
    EXPECT_STREQ(xelcor_api_field_get_name(third), "_size");
    EXPECT_EQ(xelcor_api_field_get_offset(third), 24);
    EXPECT_STREQ(xelcor_api_field_get_name(fourth), "_version");

    // Every instantiation is its own class; the definition is found by name.
    EXPECT_NE(List<int32_t>::Class(), list);
    // The definition is the open generic class, as opposed to the inflated one above whose
    // argument is Asset.
    XelcorClass* definition = xelcor_api_class_from_name(xelcor_api_get_corlib(), "System.Collections.Generic", "List`1");
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(xelcor_api_class_is_generic(definition));
}

TEST_F(XelcorCollectionTest, ListAddInsertRemoveAndBounds)
{
    auto* list = List<int32_t>::New();
    for (int32_t i = 0; i < 10; ++i)
        list->Add(i * i);
    list->Insert(0, -1);
    // The squares 0 to 81 have moved up by one after the insertion, so index 5 holds 4 * 4.
    list->RemoveAt(5);  // removes 16
    EXPECT_TRUE(list->Remove(81));
    EXPECT_FALSE(list->Remove(1000));
    std::vector<int32_t> items(list->begin(), list->end());
    EXPECT_EQ(items, (std::vector<int32_t>{-1, 0, 1, 4, 9, 25, 36, 49, 64}));
    // Ten squares plus -1, less the two removed, leave nine items. Index 9 is therefore the first
    // one that get_Item rejects, while Insert is tried with 10 because 9 would be the append
    // position.
    EXPECT_EQ(list->IndexOf(49), 7);
    EXPECT_EQ(RaisedClass([&] { list->get_Item(9); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClass([&] { list->get_Item(-1); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClass([&] { list->Insert(10, 0); }), "ArgumentOutOfRangeException");
    list->Clear();
    EXPECT_EQ(list->get_Count(), 0);
    // An empty list still gives an array object, of length zero.
    EXPECT_EQ(list->ToArray()->Length(), 0);
}

TEST_F(XelcorCollectionTest, ListOfReferencesComparesWithEqualsAndEnumeratesThroughTheInterface)
{
    auto* names = List<System::String*>::New();
    names->Add(Text("alpha"));
    names->Add(nullptr);
    names->Add(Text("beta"));
    EXPECT_TRUE(names->Contains(Text("beta")));  // a different object with equal text
    // Null is an ordinary element of a list of references and can be searched for.
    EXPECT_EQ(names->IndexOf(nullptr), 1);

    // The cast keeps the address: an interface reference is the object pointer itself, and the
    // virtual call finds the implementation through the object's class.
    auto* enumerable = reinterpret_cast<System::Collections::IEnumerable*>(names);
    System::Collections::IEnumerator* enumerator = enumerable->GetEnumeratorVirtual();
    std::vector<std::string> seen;
    while (enumerator->MoveNextVirtual())
        seen.push_back(System::String::ToUtf8(reinterpret_cast<System::String*>(enumerator->CurrentVirtual())));
    // The null element comes back as an empty text from ToUtf8, so the two cannot be told apart in
    // this vector.
    EXPECT_EQ(seen, (std::vector<std::string>{"alpha", "", "beta"}));

    // This enumerator is already under way when the list changes, and its next step must raise
    // instead of reading on.
    System::Collections::IEnumerator* stale = enumerable->GetEnumeratorVirtual();
    EXPECT_TRUE(stale->MoveNextVirtual());
    names->Add(Text("gamma"));
    EXPECT_EQ(RaisedClass([&] { stale->MoveNextVirtual(); }), "InvalidOperationException");
}

TEST_F(XelcorCollectionTest, DictionaryAddLookupReplaceRemoveAndGrowth)
{
    auto* ages = Dictionary<System::String*, int32_t>::New();
    ages->Add(Text("ann"), 31);
    ages->Add(Text("bob"), 42);
    // Add refuses a key that is present, while set_Item replaces its value. The key is a newly
    // made string each time, so it has to be matched by its text.
    EXPECT_EQ(RaisedClass([&] { ages->Add(Text("ann"), 1); }), "ArgumentException");
    ages->set_Item(Text("ann"), 32);
    EXPECT_EQ(ages->get_Item(Text("ann")), 32);
    EXPECT_EQ(RaisedClass([&] { ages->get_Item(Text("carl")); }), "KeyNotFoundException");
    EXPECT_EQ(RaisedClass([&] { ages->ContainsKey(nullptr); }), "ArgumentNullException");
    // Starts at a value other than 0 to show that a failed lookup overwrites it with the default.
    int32_t value = -1;
    EXPECT_FALSE(ages->TryGetValue(Text("carl"), &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(ages->Remove(Text("bob")));
    EXPECT_FALSE(ages->Remove(Text("bob")));
    EXPECT_EQ(ages->get_Count(), 1);

    auto* squares = Dictionary<int32_t, int64_t>::New();
    for (int32_t i = 0; i < 1000; ++i)
        squares->Add(i, int64_t{i} * i);
    // Removes the 500 even keys. With the 100 keys added next, 1000 - 500 + 100 = 600 remain.
    for (int32_t i = 0; i < 1000; i += 2)
        squares->Remove(i);
    for (int32_t i = 1000; i < 1100; ++i)
        squares->Add(i, int64_t{i} * i);  // reuses the freed entries
    EXPECT_EQ(squares->get_Count(), 600);
    EXPECT_EQ(squares->get_Item(999), 998001);
    // 998 was the last even key removed; its odd neighbour 999 must still be found after the
    // removals and additions.
    EXPECT_FALSE(squares->ContainsKey(998));
    EXPECT_EQ(squares->get_Item(1099), 1099 * 1099);
}

TEST_F(XelcorCollectionTest, DictionaryKeepsItsReferencesAliveAndEnumeratesPairs)
{
    auto* byId = Dictionary<int32_t, XelcorFixture::Asset*>::New();
    // The handle keeps the dictionary alive. The assets have no handle of their own, so after the
    // loop they depend on the collector following the references in the dictionary's entries.
    uint32_t handle = xelcor_api_gchandle_new(byId, true);
    for (int32_t i = 0; i < 50; ++i)
    {
        auto* asset = xelcor::New<XelcorFixture::Asset>();
        asset->id = i;
        byId->Add(i, asset);
    }
    xelcor_api_gc_collect(-1);
    // Allocates many objects of the same class after the collection, so that the memory of an
    // asset freed by mistake is likely to be reused. Its id would then read -1 and no longer match
    // its key.
    for (int k = 0; k < 2000; ++k)
        xelcor::New<XelcorFixture::Asset>()->id = -1;
    int32_t sum = 0;
    System::Collections::IEnumerator* pairs = byId->GetEnumerator();
    while (pairs->MoveNextVirtual())
    {
        // The enumerator hands out each pair as a boxed object, so it is unboxed to a copy before
        // use.
        auto pair = xelcor::Unbox<KeyValuePair<int32_t, XelcorFixture::Asset*>>(pairs->CurrentVirtual());
        EXPECT_EQ(pair.key, pair.value->id);
        sum += pair.value->id;
    }
    // The ids 0 to 49 add up to 1225, which also catches a pair that is skipped or visited twice.
    EXPECT_EQ(sum, 49 * 50 / 2);
    // Freed only after the enumeration, because the dictionary must stay rooted while it is read.
    xelcor_api_gchandle_free(handle);
}

namespace
{
// Comparison functions for the sort test. They are static members of a managed class so that
// delegates can be created for them.
struct SortRules : System::Object
{
    XELCOR_MANAGED_CLASS();
    // Words of equal length compare as equal, which leaves their order entirely to the stability
    // of the sort.
    static int32_t ByLengthThenNothing(System::String* a, System::String* b) { return a->m_length - b->m_length; }
    // Claims that the first argument is greater for every pair, even for a value and itself. No
    // consistent order satisfies this, and a sort that trusts the comparison could run out of
    // bounds.
    static int32_t Liar(int32_t, int32_t) { return 1; }
    static int32_t Raiser(int32_t a, int32_t b)
    {
        // Raises as soon as 3 takes part, so the sort is interrupted part way through.
        if (a == 3 || b == 3)
            xelcor::RaiseCorlibException("System", "InvalidOperationException", "cannot compare 3");
        return a - b;
    }
};
}

// Each function used as a delegate target in the sort test is registered here as a method of the
// class.
XELCOR_DEFINE_CLASS(SortRules, XelcorFixture::kImageName, "XelcorFixture", "SortRules", System::Object)
{
    c.Method<&SortRules::ByLengthThenNothing>("ByLengthThenNothing");
    c.Method<&SortRules::Liar>("Liar");
    c.Method<&SortRules::Raiser>("Raiser");
}

TEST_F(XelcorCollectionTest, ListSortIsStableAndSafeWithBadComparisons)
{
    SortRules::Class();  // static methods are known once their class is described
    auto* words = List<System::String*>::New();
    for (const char* word : {"pear", "fig", "apple", "kiwi", "date", "plum"})
        words->Add(Text(word));
    // The four-letter words pear, kiwi, date and plum must keep the order in which they were
    // added, between fig and apple.
    words->Sort(System::Comparison<System::String*>::Create<&SortRules::ByLengthThenNothing>());
    std::vector<std::string> sorted;
    for (System::String* word : *words)
        sorted.push_back(System::String::ToUtf8(word));
    EXPECT_EQ(sorted, (std::vector<std::string>{"fig", "pear", "kiwi", "date", "plum", "apple"}));

    auto* numbers = List<int32_t>::New();
    for (int32_t value : {5, 3, 9, 1, 7, 2, 8})
        numbers->Add(value);
    numbers->Sort(System::Comparison<int32_t>::Create<&SortRules::Liar>());
    // The order after a contradictory comparison is not specified, so only the contents are
    // compared: nothing may be lost or duplicated.
    std::multiset<int32_t> afterLiar(numbers->begin(), numbers->end());
    EXPECT_EQ(afterLiar, (std::multiset<int32_t>{1, 2, 3, 5, 7, 8, 9}));

    // The exception must pass out of Sort to the caller, and the list must still hold every number
    // afterwards.
    EXPECT_EQ(RaisedClass([&] { numbers->Sort(System::Comparison<int32_t>::Create<&SortRules::Raiser>()); }),
              "InvalidOperationException");
    std::multiset<int32_t> afterRaise(numbers->begin(), numbers->end());
    EXPECT_EQ(afterRaise, (std::multiset<int32_t>{1, 2, 3, 5, 7, 8, 9}));

    // Sorting without a comparison uses the natural order, and shows that the list is still usable
    // after the interrupted sort.
    numbers->Sort();
    EXPECT_EQ(std::vector<int32_t>(numbers->begin(), numbers->end()), (std::vector<int32_t>{1, 2, 3, 5, 7, 8, 9}));
}

TEST_F(XelcorCollectionTest, HashSetQueueAndStack)
{
    auto* set = HashSet<System::String*>::New();
    EXPECT_TRUE(set->Add(Text("a")));
    // A second string with the same text counts as a duplicate, and Add reports it with false.
    EXPECT_FALSE(set->Add(Text("a")));
    EXPECT_TRUE(set->Add(Text("b")));
    EXPECT_TRUE(set->Contains(Text("b")));
    EXPECT_TRUE(set->Remove(Text("a")));
    EXPECT_EQ(set->get_Count(), 1);

    auto* queue = Queue<int32_t>::New();
    for (int32_t i = 1; i <= 6; ++i)
        queue->Enqueue(i);
    // Removing two items moves the front of the queue forward, so later additions can reuse the
    // space before it.
    EXPECT_EQ(queue->Dequeue(), 1);
    EXPECT_EQ(queue->Dequeue(), 2);
    for (int32_t i = 7; i <= 12; ++i)
        queue->Enqueue(i);  // wraps around, then grows
    std::vector<int32_t> drained;
    while (queue->get_Count() > 0)
        drained.push_back(queue->Dequeue());
    // Four items were left and six were added; all ten must come out in order, wherever they were
    // stored before the growth.
    EXPECT_EQ(drained, (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(RaisedClass([&] { queue->Peek(); }), "InvalidOperationException");

    auto* stack = Stack<System::String*>::New();
    stack->Push(Text("first"));
    stack->Push(Text("second"));
    EXPECT_EQ(System::String::ToUtf8(stack->Pop()), "second");
    EXPECT_EQ(System::String::ToUtf8(stack->Peek()), "first");
    EXPECT_TRUE(stack->Contains(Text("first")));
    // Takes the last item, so the next Pop meets an empty stack.
    stack->Pop();
    EXPECT_EQ(RaisedClass([&] { stack->Pop(); }), "InvalidOperationException");
}

TEST_F(XelcorCollectionTest, CoreLibraryHasEveryClassTheEngineLooksUp)
{
    struct Lookup
    {
        const char* namespaze;
        const char* name;
    };
    const Lookup kLookups[] = {
        {"System.Collections", "IEnumerator"}, {"System", "Object"},  {"System", "String"},   {"System", "Int32"},
        {"System", "Single"},  {"System", "Double"}, {"System", "Byte"}, {"System", "Char"},     {"System", "IntPtr"},
        {"System", "UInt16"},  {"System", "UInt32"}, {"System", "Int16"}, {"System", "Int64"},  {"System", "Boolean"},
        {"System", "MulticastDelegate"}, {"System.Collections", "Hashtable"}, {"System.Collections", "ArrayList"},
        {"System.Collections", "IList"}, {"System.Collections", "IDictionary"}, {"System", "DateTime"}, {"System", "Enum"},
        {"System", "IDisposable"},
    };
    // Goes on after a failure and prints the name, so that one run reports every class that is
    // missing.
    for (const Lookup& lookup : kLookups)
        EXPECT_NE(CorlibClass(lookup.namespaze, lookup.name), nullptr) << lookup.namespaze << "." << lookup.name;
    XelcorClass* enumerator = CorlibClass("System.Collections", "IEnumerator");
    // No method has -1 parameters; these lookups go by name alone.
    EXPECT_NE(xelcor_api_class_get_method_from_name(enumerator, "MoveNext", -1), nullptr);
    EXPECT_NE(xelcor_api_class_get_method_from_name(enumerator, "get_Current", -1), nullptr);
    EXPECT_NE(xelcor_api_class_get_method_from_name(CorlibClass("System", "IDisposable"), "Dispose", -1), nullptr);
    EXPECT_NE(xelcor_api_array_class_get(CorlibClass("System", "Single"), 1), nullptr);
}

TEST_F(XelcorCollectionTest, ArrayListAndHashtableWorkThroughTheirInterfaces)
{
    auto* list = xelcor::New<System::Collections::ArrayList>();
    auto* asList = reinterpret_cast<System::Collections::IList*>(list);
    // Add returns the index of the new element, hence 0 and then 1.
    EXPECT_EQ((xelcor::CallVirtual<&System::Collections::IList::Add>(asList, System::Boxed(4))), 0);
    EXPECT_EQ((xelcor::CallVirtual<&System::Collections::IList::Add>(asList, Text("x"))), 1);
    EXPECT_EQ(xelcor::CallVirtual<&System::Collections::IList::get_Count>(asList), 2);
    // The list holds plain objects, so the number has to come back as the box that was put in.
    EXPECT_EQ(xelcor::Unbox<int32_t>(xelcor::CallVirtual<&System::Collections::IList::get_Item>(asList, 0)), 4);

    auto* table = xelcor::New<System::Collections::Hashtable>();
    auto* asDictionary = reinterpret_cast<System::Collections::IDictionary*>(table);
    xelcor::CallVirtual<&System::Collections::IDictionary::set_Item>(asDictionary, Text("k"), System::Boxed(1.5f));
    EXPECT_EQ(xelcor::Unbox<float>(xelcor::CallVirtual<&System::Collections::IDictionary::get_Item>(asDictionary, Text("k"))), 1.5f);
    // A missing key gives null here, whereas the generic Dictionary raises KeyNotFoundException.
    EXPECT_EQ(xelcor::CallVirtual<&System::Collections::IDictionary::get_Item>(asDictionary, Text("missing")), nullptr);
    EXPECT_TRUE(xelcor::CallVirtual<&System::Collections::IDictionary::Contains>(asDictionary, Text("k")));
    xelcor::CallVirtual<&System::Collections::IDictionary::Remove>(asDictionary, Text("k"));
    EXPECT_EQ(xelcor::CallVirtual<&System::Collections::IDictionary::get_Count>(asDictionary), 0);

    // The clock moves, so only a lower bound can be checked. Ticks counted from 1970 instead of
    // year 1 would fall far below it.
    int64_t ticks = System::DateTime::get_UtcNow().m_ticks;
    EXPECT_GT(ticks, 638000000000000000);  // after 2022
}
