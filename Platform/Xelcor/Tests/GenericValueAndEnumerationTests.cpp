/*
 * Checks nullable integers and generic enumeration from C++. A countdown sequence and its
 * enumerator are set up as managed classes, each registering a typed member next to an untyped one
 * for the same job. The enumeration test starts from the sequence object, asks it for an
 * interface, and follows virtual calls from there to the enumerator and its current value. The
 * nullable tests cover the empty and the filled state, boxing, unboxing and the exceptions raised
 * on misuse.
 */
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/GenericEnumeration.h"
#include "Platform/Xelcor/ClassLibrary/System/Nullable.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

namespace GenericFixture
{
// Counts down from a start value: the typed enumerator of the fixture sequence.
struct CountdownEnumerator : System::Object
{
    int32_t current;
    int32_t next;
    bool disposed;

    XELCOR_MANAGED_CLASS();

    bool MoveNext()
    {
        // Tested before the decrement, so a start of 3 gives 3, 2, 1 and then false, with current
        // left at 1. A start of zero or less gives an empty sequence.
        if (next <= 0)
            return false;
        current = next--;
        return true;
    }
    int32_t get_Current() { return current; }
    System::Object* get_CurrentUntyped() { return System::Boxed(current); }
    void Reset() {}
    void Dispose() { disposed = true; }
};

struct CountdownSequence : System::Object
{
    int32_t start;

    XELCOR_MANAGED_CLASS();

    CountdownEnumerator* GetEnumerator()
    {
        auto* enumerator = xelcor::New<CountdownEnumerator>();
        // Each call makes its own enumerator, so advancing one leaves the sequence and other
        // enumerators as they were.
        enumerator->next = start;
        return enumerator;
    }
    System::Collections::IEnumerator* GetEnumeratorUntyped()
    {
        // The C++ struct does not derive from the interface, so the cast only relabels the
        // pointer; calls find their target through the interfaces registered for the class.
        return reinterpret_cast<System::Collections::IEnumerator*>(GetEnumerator());
    }
};
}

XELCOR_DEFINE_CLASS(GenericFixture::CountdownEnumerator, "GenericFixture.dll", "GenericFixture", "CountdownEnumerator", System::Object)
{
    using GenericFixture::CountdownEnumerator;
    c.Implements<System::Collections::Generic::IEnumerator<int32_t>>();
    c.Field<&CountdownEnumerator::current>("current");
    c.Field<&CountdownEnumerator::next>("next");
    c.Field<&CountdownEnumerator::disposed>("disposed");
    c.Virtual<&CountdownEnumerator::MoveNext>("MoveNext");
    c.Virtual<&CountdownEnumerator::get_Current>("get_Current");
    // Two getters serve one property with different results, a plain int32 and a box. The
    // interface-qualified name keeps the untyped one apart from get_Current.
    c.Virtual<&CountdownEnumerator::get_CurrentUntyped>("System.Collections.IEnumerator.get_Current", kMethodPrivate);
    c.Virtual<&CountdownEnumerator::Reset>("Reset");
    c.Virtual<&CountdownEnumerator::Dispose>("Dispose");
}

XELCOR_DEFINE_CLASS(GenericFixture::CountdownSequence, "GenericFixture.dll", "GenericFixture", "CountdownSequence", System::Object)
{
    using GenericFixture::CountdownSequence;
    c.Implements<System::Collections::Generic::IEnumerable<int32_t>>();
    c.Field<&CountdownSequence::start>("start");
    c.Virtual<&CountdownSequence::GetEnumerator>("GetEnumerator");
    c.Virtual<&CountdownSequence::GetEnumeratorUntyped>("System.Collections.IEnumerable.GetEnumerator", kMethodPrivate);
}

using XelcorGenericTest = XelcorTest;

using NullableInt = System::Nullable<int32_t>;

TEST_F(XelcorGenericTest, EmptyNullableBoxesToNullAndRaisesOnValue)
{
    NullableInt empty{};
    EXPECT_FALSE(empty.get_HasValue());
    // Only get_Value insists on a value; the GetValueOrDefault forms answer 0, or the fallback 7,
    // without raising.
    EXPECT_EQ(RaisedClassOf([&] { empty.get_Value(); }), "InvalidOperationException");
    EXPECT_EQ(empty.GetValueOrDefault(), 0);
    EXPECT_EQ(empty.GetValueOrDefault(7), 7);
    EXPECT_EQ(empty.Box(), nullptr);
    EXPECT_TRUE(empty.Equals(nullptr));
    EXPECT_EQ(empty.GetHashCode(), 0);
    EXPECT_EQ(System::String::ToUtf8(empty.ToString()), "");
}

TEST_F(XelcorGenericTest, NullableWithAValueBoxesTheValueItself)
{
    NullableInt five{};
    five._ctor(5);
    EXPECT_EQ(five.get_Value(), 5);
    System::Object* boxed = five.Box();
    ASSERT_NE(boxed, nullptr);
    // The box carries the class of the integer itself, so nothing in it shows that it came from a
    // nullable.
    EXPECT_EQ(boxed->klass, System::Int32::Class());
    EXPECT_TRUE(five.Equals(System::Boxed(5)));
    EXPECT_FALSE(five.Equals(nullptr));
    EXPECT_FALSE(five.Equals(System::Boxed(6)));
    EXPECT_EQ(System::String::ToUtf8(five.ToString()), "5");

    EXPECT_FALSE(NullableInt::Unbox(nullptr).get_HasValue());
    EXPECT_EQ(NullableInt::Unbox(System::Boxed(3)).get_Value(), 3);
    // Unboxing does not convert: a boxed float is refused even though 3.0 is a whole number, while
    // null is accepted as the empty state.
    EXPECT_EQ(RaisedClassOf([] { NullableInt::Unbox(System::Boxed(3.0f)); }), "InvalidCastException");
    EXPECT_STREQ(NullableInt::Class()->name, "Nullable`1");
}

TEST_F(XelcorGenericTest, TypedAndUntypedEnumerationReachTheirOwnCurrent)
{
    using System::Collections::Generic::IEnumerable;
    using System::Collections::Generic::IEnumerator;
    auto* sequence = xelcor::New<GenericFixture::CountdownSequence>();
    sequence->start = 3;

    auto* typed = xelcor::IsInstance<IEnumerable<int32_t>>(sequence);
    ASSERT_NE(typed, nullptr);
    IEnumerator<int32_t>* enumerator = typed->GetEnumeratorVirtual();
    int32_t values[3] = {};
    for (int32_t& value : values)
    {
        ASSERT_TRUE(enumerator->MoveNextVirtual());
        value = enumerator->CurrentVirtual();
    }
    EXPECT_FALSE(enumerator->MoveNextVirtual());
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[2], 1);
    xelcor::CallVirtual<&System::IDisposable::Dispose>(reinterpret_cast<System::IDisposable*>(enumerator));
    EXPECT_TRUE(reinterpret_cast<GenericFixture::CountdownEnumerator*>(enumerator)->disposed);

    auto* untyped = xelcor::IsInstance<System::Collections::IEnumerable>(sequence);
    ASSERT_NE(untyped, nullptr);
    System::Collections::IEnumerator* plain = untyped->GetEnumeratorVirtual();
    ASSERT_TRUE(plain->MoveNextVirtual());
    System::Object* current = plain->CurrentVirtual();
    // The untyped path got a fresh enumerator, so its first value is 3 again although the typed
    // one has run out.
    EXPECT_EQ(xelcor::Unbox<int32_t>(current), 3);
    // The type argument counts: a sequence of int32 is no sequence of float.
    EXPECT_EQ(xelcor::IsInstance<IEnumerable<float>>(sequence), nullptr);
}
