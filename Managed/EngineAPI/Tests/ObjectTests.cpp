#include <string>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

using OrvexEngine::Object;

namespace
{
// A destroyed wrapper keeps its ID and loses only m_CachedPtr. For a live one any non-null address
// will do, so it points at itself.
Object* NewWrapper(int32_t instanceID, bool live)
{
    auto* wrapper = reinterpret_cast<Object*>(xelcor::NewObject(Object::Class()));
    wrapper->m_InstanceID = instanceID;
    wrapper->m_CachedPtr = live ? wrapper : nullptr;
    return wrapper;
}

// Stand-ins for the engine's side of the calls these tests reach.
int gCloneCalls = 0;
// Null stands for an engine that returned no array at all, which differs from an empty array.
System::SZArray<Object*>* gFoundObjects = nullptr;

Object* CloneStandIn(Object* source)
{
    ++gCloneCalls;
    // The clone gets the source's ID plus one so that tests can recognise it, and it is a plain
    // Object whatever the source was cast to.
    return NewWrapper(source->m_InstanceID + 1, true);
}

System::String* ToStringStandIn(Object* object)
{
    return System::String::FromUtf8(object->m_CachedPtr == nullptr ? "null" : "thing (OrvexEngine.Object)");
}

// Ignores the requested type, so a test can hand the managed side objects that do not match.
System::SZArray<Object*>* FindStandIn(System::Type*) { return gFoundObjects; }

class EngineObjectTest : public ManagedMathTest
{
protected:
    static void SetUpTestSuite()
    {
        ManagedMathTest::SetUpTestSuite();
        xelcor::AddInternalCall("OrvexEngine.Object::Internal_CloneSingle", reinterpret_cast<const void*>(&CloneStandIn));
        xelcor::AddInternalCall("OrvexEngine.Object::ToString", reinterpret_cast<const void*>(&ToStringStandIn));
        xelcor::AddInternalCall("OrvexEngine.Object::FindObjectsOfType", reinterpret_cast<const void*>(&FindStandIn));
    }
    void SetUp() override
    {
        gCloneCalls = 0;
        gFoundObjects = nullptr;
    }
    static System::SZArray<Object*>* Found(std::initializer_list<Object*> objects)
    {
        auto* array = System::SZArray<Object*>::New(static_cast<int32_t>(objects.size()));
        int32_t i = 0;
        for (Object* object : objects)
            array->Set(i++, object);
        return array;
    }
};
}

TEST_F(EngineObjectTest, ADestroyedWrapperEqualsNullFromEitherSideAndStillEqualsItsOwnID)
{
    Object* live = NewWrapper(5, true);
    Object* destroyed = NewWrapper(6, false);
    // A second wrapper with ID 6 lets the test see that equality goes by ID once neither side is a
    // null reference, even if one of them is destroyed.
    Object* sameIDAsDestroyed = NewWrapper(6, true);

    EXPECT_TRUE(Object::op_Equality(nullptr, nullptr));
    EXPECT_FALSE(Object::op_Equality(live, nullptr));
    EXPECT_FALSE(Object::op_Equality(nullptr, live));
    EXPECT_TRUE(Object::op_Equality(destroyed, nullptr));
    EXPECT_TRUE(Object::op_Equality(nullptr, destroyed));
    EXPECT_FALSE(Object::op_Inequality(destroyed, nullptr));
    EXPECT_TRUE(Object::op_Equality(destroyed, sameIDAsDestroyed));
    // Being destroyed makes a wrapper equal to null, not to any other object: IDs 5 and 6 still
    // differ.
    EXPECT_FALSE(Object::op_Equality(live, destroyed));

    EXPECT_TRUE(Object::op_Implicit(live));
    EXPECT_FALSE(Object::op_Implicit(destroyed));
    EXPECT_FALSE(Object::op_Implicit(nullptr));
    // The ID is kept in the wrapper, so it remains readable after destruction.
    EXPECT_EQ(destroyed->GetInstanceID(), 6);
    EXPECT_EQ(destroyed->GetHashCode(), 6);
}

TEST_F(EngineObjectTest, EqualsCountsAnythingThatIsNoEngineObjectAsNull)
{
    System::Object* text = System::String::FromUtf8("text");
    // The string is treated as null, so the answer depends only on whether the receiver is
    // destroyed: a live one gives false, a destroyed one true.
    EXPECT_FALSE(NewWrapper(5, true)->EqualsVirtual(text));
    EXPECT_TRUE(NewWrapper(6, false)->EqualsVirtual(text));
    EXPECT_TRUE(NewWrapper(6, false)->EqualsVirtual(nullptr));
    EXPECT_TRUE(NewWrapper(7, true)->EqualsVirtual(NewWrapper(7, false)));
}

TEST_F(EngineObjectTest, HasNativePointerOfNullRaises)
{
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([] { Object::HasNativePointer(nullptr); })), "NullReferenceException");
}

TEST_F(EngineObjectTest, InstantiatingNullIsRefusedBeforeTheEngineIsAsked)
{
    const OrvexEngine::Vector3 position{1, 2, 3};
    const OrvexEngine::Quaternion rotation{0, 0, 0, 1};
    // Covers the plain, the positioned and the typed overload. The casts and the explicit template
    // argument choose the overload, since a bare nullptr has no type.
    for (auto call : {std::function<void()>([] { Object::Instantiate(static_cast<Object*>(nullptr)); }),
                      std::function<void()>([&] { Object::Instantiate(nullptr, position, rotation); }),
                      std::function<void()>([] { Object::Instantiate<OrvexEngine::Component>(nullptr); })})
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf(call)), "ArgumentException");
    // A count of zero proves that all three raised before reaching the clone call.
    EXPECT_EQ(gCloneCalls, 0);

    // A destroyed source passes the check: whether it can be cloned is the engine's business.
    Object* clone = Object::Instantiate(NewWrapper(40, false));
    EXPECT_EQ(gCloneCalls, 1);
    EXPECT_EQ(clone->GetInstanceID(), 41);
}

TEST_F(EngineObjectTest, TypedInstantiateRefusesACloneOfAnotherType)
{
    Object* source = NewWrapper(8, true);
    // The C++ cast only gets the source past the compiler. The clone is a plain Object and no
    // Component, so the check on the returned clone raises.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] {
                  Object::Instantiate(reinterpret_cast<OrvexEngine::Component*>(source));
              })),
              "InvalidCastException");
    EXPECT_EQ(Object::Instantiate<Object>(source)->GetInstanceID(), 9);
}

TEST_F(EngineObjectTest, ToStringOfADestroyedObjectIsNull)
{
    // The texts come from ToStringStandIn, so this shows that the virtual ToString hands even a
    // destroyed receiver on to the engine call.
    EXPECT_EQ(System::String::ToUtf8(NewWrapper(3, false)->ToStringVirtual()), "null");
    EXPECT_EQ(System::String::ToUtf8(NewWrapper(3, true)->ToStringVirtual()), "thing (OrvexEngine.Object)");
}

TEST_F(EngineObjectTest, FindObjectOfTypeTakesTheFirstFoundAndNeedsAnArray)
{
    System::Type* type = System::Type::Of<Object>();
    // SetUp left gFoundObjects null. The single find has to look into the array and raises, while
    // the typed find just passes the null on.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { Object::FindObjectOfType(type); })), "NullReferenceException");
    EXPECT_EQ(Object::FindObjectsOfType<OrvexEngine::Component>(), nullptr);

    // An empty array is a normal answer meaning nothing was found, so it gives null without
    // raising.
    gFoundObjects = Found({});
    EXPECT_EQ(Object::FindObjectOfType(type), nullptr);

    Object* first = NewWrapper(2, true);
    gFoundObjects = Found({first, NewWrapper(3, true)});
    EXPECT_EQ(Object::FindObjectOfType(type), first);
    EXPECT_EQ(Object::FindObjectsOfType<Object>()->Length(), 2);
    // The array still holds the two plain Objects, which cannot be handed out as Components.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([] { Object::FindObjectsOfType<OrvexEngine::Component>(); })),
              "InvalidCastException");
}
