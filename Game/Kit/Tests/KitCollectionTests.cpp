// The kit's ordered table and read-only view: order, positions, refused inserts and writes.

#include <gtest/gtest.h>

#include "Game/Kit/Collections/OrderedTable.h"
#include "Game/Kit/Collections/ReadOnlyTable.h"
#include "Game/Kit/KitAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
using System::String;
using Table = Quillomar::OrderedTable<String*, int32_t>;
using Pair = Table::Pair;
using View = Quillomar::ReadOnlyTable<String*, int32_t>;
using Dictionary = System::Collections::Generic::Dictionary<String*, int32_t>;

// The tests make a key again for each lookup instead of keeping the pointer, so finding an entry
// rests on the content of the string.
String* Text(const char* text) { return String::FromUtf8(text); }

class KitCollectionTest : public testing::Test
{
protected:
    // Runs once for the whole suite. The runtime must be up before the assembly is registered with
    // it.
    static void SetUpTestSuite()
    {
        xelcor_api_init("XELCOR Root Domain");
        RegisterKitAssembly();
    }

    // b = 2, a = 1, c = 3, in that order.
    static Table* TableOfBAC()
    {
        // The keys are out of alphabetical order, so a table that sorted them would be noticed.
        // The last entry goes in through set_Item, which appends a key the table does not hold
        // yet.
        Table* table = Table::New();
        table->Add(Text("b"), 2);
        table->Add(Text("a"), 1);
        table->set_Item(Text("c"), 3);
        return table;
    }

    // Takes the untyped enumerator, whose current item is boxed, so that one helper serves both
    // the table and the view. MoveNext has to run before the first item is read.
    static std::string Enumerated(System::Collections::IEnumerator* pairs)
    {
        std::string text;
        while (pairs->MoveNextVirtual())
        {
            Pair pair = xelcor::Unbox<Pair>(pairs->CurrentVirtual());
            text += String::ToUtf8(pair.key) + "=" + std::to_string(pair.value) + " ";
        }
        return text;
    }

    static std::string KeysOf(Table* table)
    {
        // Reads the table's key list itself instead of enumerating, which shows the stored order
        // directly.
        std::string keys;
        for (int32_t i = 0; i < table->get_Count(); ++i)
            keys += String::ToUtf8(table->keys->get_Item(i));
        return keys;
    }
};

TEST_F(KitCollectionTest, AnOrderedTableEnumeratesAndPrintsInInsertionOrderAndAStoreKeepsThePosition)
{
    Table* table = TableOfBAC();
    EXPECT_EQ(Enumerated(table->GetEnumerator()), "b=2 a=1 c=3 ");
    EXPECT_EQ(String::ToUtf8(table->ToString()), "[b: 2, a: 1, c: 3]");

    // Storing under a key already held replaces the value in place: a stays at position 1 and the
    // count at 3.
    table->set_Item(Text("a"), 10);
    EXPECT_EQ(Enumerated(table->GetEnumerator()), "b=2 a=10 c=3 ");
    EXPECT_EQ(table->IndexOfKey(Text("a")), 1);
    EXPECT_EQ(table->GetValueAt(1), 10);
    EXPECT_EQ(table->get_Count(), 3);
    EXPECT_EQ(RaisedBy([&] { xelcor::CallVirtual<&System::Collections::IEnumerator::Reset>(table->GetEnumerator()); }).className, "NotSupportedException");
}

TEST_F(KitCollectionTest, RemovingShiftsTheLaterPositionsDown)
{
    Table* byKey = TableOfBAC();
    // With b gone from position 0, a moves from 1 to 0 and c from 2 to 1, and the values move
    // along with their keys.
    EXPECT_TRUE(byKey->Remove(Text("b")));
    EXPECT_EQ(KeysOf(byKey), "ac");
    EXPECT_EQ(byKey->IndexOfKey(Text("c")), 1);
    EXPECT_EQ(byKey->GetValueAt(1), 3);
    EXPECT_EQ(byKey->IndexOfKey(Text("b")), -1);

    Table* byPosition = TableOfBAC();
    byPosition->RemoveAt(1);
    EXPECT_EQ(KeysOf(byPosition), "bc");
    EXPECT_EQ(byPosition->get_Item(Text("c")), 3);
}

TEST_F(KitCollectionTest, InsertingAKeyTheTableHoldsRaisesTheFixedExceptionAndChangesNothing)
{
    // These positions are the front, the place the key a already has, and the end. Both overloads
    // refuse at each of them before anything is written, so the table prints as it did before.
    for (int32_t index : {0, 1, 3})
    {
        Table* table = TableOfBAC();
        RaisedException raised = RaisedBy([&] { table->Insert(index, Text("a"), 7); });
        EXPECT_EQ(raised.className, "ArgumentException") << index;
        EXPECT_EQ(raised.message, "The ordered table holds this key already.");
        EXPECT_EQ(RaisedBy([&] { table->Insert(index, Pair{Text("c"), 7}); }).className, "ArgumentException");
        EXPECT_EQ(String::ToUtf8(table->ToString()), "[b: 2, a: 1, c: 3]") << index;
    }
    Table* table = TableOfBAC();
    // A new key is accepted: d takes position 1, and a and c move up to 2 and 3.
    table->Insert(1, Pair{Text("d"), 4});
    EXPECT_EQ(KeysOf(table), "bdac");
    EXPECT_EQ(table->values->get_Item(1), 4);
}

TEST_F(KitCollectionTest, PositionsAtOrBeyondTheCountAndMissingKeysAreRefused)
{
    Table* table = TableOfBAC();
    // The count is 3, so these are the first position past the end, one beyond that and a negative
    // one.
    for (int32_t index : {3, 4, -1})
    {
        EXPECT_EQ(RaisedBy([&] { table->GetValueAt(index); }).className, "ArgumentOutOfRangeException") << index;
        EXPECT_EQ(RaisedBy([&] { table->SetValueAt(index, 0); }).className, "ArgumentOutOfRangeException") << index;
        EXPECT_EQ(RaisedBy([&] { table->RemoveAt(index); }).className, "ArgumentOutOfRangeException") << index;
    }
    EXPECT_EQ(RaisedBy([&] { table->get_Item(Text("z")); }).className, "KeyNotFoundException");
    // A missing key raises here, whereas the Remove of a .NET dictionary returns false.
    EXPECT_EQ(RaisedBy([&] { table->Remove(Text("z")); }).className, "KeyNotFoundException");
    // Starts at -1 to show that a failed lookup still writes the default, 0.
    int32_t value = -1;
    EXPECT_FALSE(table->TryGetValue(Text("z"), &value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(table->get_Count(), 3);
}

TEST_F(KitCollectionTest, TheConstructorsAdoptListsOrFillFromADictionaryInItsOrder)
{
    auto* keys = Table::KeyList::New();
    auto* values = Table::ValueList::New();
    auto* adopting = xelcor::New<Table>(keys, values);
    adopting->Add(Text("x"), 5);
    EXPECT_EQ(keys->get_Count(), 1) << "the table writes into the lists it was given";
    EXPECT_EQ(values->get_Item(0), 5);

    // Filled with q before p, so taking over the dictionary's order can be told from sorting.
    Dictionary* source = Dictionary::New();
    source->Add(Text("q"), 1);
    source->Add(Text("p"), 2);
    auto* filled = xelcor::New<Table>(source);
    EXPECT_EQ(KeysOf(filled), "qp");
    EXPECT_TRUE(filled->ContainsValue(2));
    EXPECT_FALSE(filled->get_IsReadOnly());

    auto* copied = System::SZArray<int32_t>::New(4);
    filled->CopyTo(copied, 1);
    EXPECT_EQ(copied->Get(1), 1);
    EXPECT_EQ(copied->Get(2), 2);
    // Two values from index 3 need slots 3 and 4, but the array of four ends at 3. The call above
    // filled slots 1 and 2.
    EXPECT_EQ(RaisedBy([&] { filled->CopyTo(copied, 3); }).className, "IndexOutOfRangeException");
    filled->Clear();
    EXPECT_EQ(filled->get_Count(), 0);
    EXPECT_EQ(filled->keys->get_Count(), 0);
}

TEST_F(KitCollectionTest, AReadOnlyViewFollowsTheWrappedDictionaryAndRefusesEveryWrite)
{
    Dictionary* wrapped = Dictionary::New();
    wrapped->Add(Text("a"), 1);
    // The view is made while the dictionary holds a alone. The entry b and the new value of a come
    // later and are still seen, so the view reads the dictionary and keeps no copy.
    View* view = View::New(wrapped);
    wrapped->Add(Text("b"), 2);
    wrapped->set_Item(Text("a"), 5);

    EXPECT_EQ(view->get_Count(), 2);
    EXPECT_EQ(view->get_Item(Text("a")), 5);
    EXPECT_TRUE(view->ContainsKey(Text("b")));
    EXPECT_TRUE(view->Contains(Pair{Text("b"), 2}));
    EXPECT_FALSE(view->Contains(Pair{Text("b"), 3}));
    EXPECT_EQ(view->get_Keys()->get_Count(), 2);
    EXPECT_EQ(view->get_Values()->get_Item(0), 5);
    EXPECT_TRUE(view->get_IsReadOnly());
    auto* pairs = System::SZArray<Pair>::New(2);
    view->CopyTo(pairs, 0);
    EXPECT_EQ(String::ToUtf8(pairs->Get(1).key), "b");
    EXPECT_EQ(Enumerated(view->GetEnumerator()), "a=5 b=2 ");

    // The removals name entries that are present, so their refusal cannot come from a missing key.
    const std::function<void()> writes[] = {
        [&] { view->set_Item(Text("c"), 3); }, [&] { view->Add(Text("c"), 3); },
        [&] { view->Add(Pair{Text("c"), 3}); }, [&] { view->Remove(Text("a")); },
        [&] { view->Remove(Pair{Text("a"), 5}); }, [&] { view->Clear(); },
    };
    for (const auto& write : writes)
    {
        RaisedException raised = RaisedBy(write);
        EXPECT_EQ(raised.className, "NotSupportedException");
        EXPECT_EQ(raised.message, "The table is read-only.");
    }
    // Checked on the dictionary itself, so a write that got through before its exception would
    // show.
    EXPECT_EQ(wrapped->get_Count(), 2);
    EXPECT_EQ(wrapped->get_Item(Text("a")), 5);
}

TEST_F(KitCollectionTest, BothTablesDescribeThemselvesAsKitGenerics)
{
    // The suffix gives the number of type parameters, as .NET names generic classes.
    EXPECT_EQ(std::string(Table::Class()->name), "OrderedTable`2");
    EXPECT_EQ(std::string(View::Class()->namespaze), "Quillomar");
}
}
