/*
 * Checks managed engine objects whose data is kept in a native record behind m_Ptr: curves,
 * gradients and rect offsets. A constructor makes the record, accessors work through it, and
 * Finalize frees it and clears the pointer. Tests call the managed methods and then read either
 * the accessors or the native record itself. Objects can also be made without running a
 * constructor, which gives the state in which there is no record and accessors must raise a
 * managed exception.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "Managed/EngineAPI/AnimationCurve.h"
#include "Managed/EngineAPI/Gradient.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/RectOffset.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

namespace
{
// "Class: message" of the managed exception the call raised.
std::string RaisedDescription(const std::function<void()>& call)
{
    // A managed exception travels through native code as a C++ exception that carries the managed
    // object. Other C++ exceptions are not caught here and fail the test.
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& exception)
    {
        XelcorObject* raised = exception.Exception();
        // The cast relies on the raised object being a System::Exception, whose message is read
        // straight from its field.
        return std::string(xelcor_api_class_get_name(xelcor_api_object_get_class(raised))) + ": " +
               System::String::ToUtf8(reinterpret_cast<System::Exception*>(raised)->_message);
    }
    // Returned as text, so a call that raised nothing fails the comparison with a clear message.
    return "(no exception)";
}
}  // namespace

class NativeRecordInternalCallTest : public ScriptingTest
{
protected:
    // A managed object of the engine class, with its constructor run only when asked.
    template <class T>
    static T* NewEngineObject(const char* className, bool construct = true)
    {
        // Creating the object does not run its constructor. Without that second step m_Ptr is
        // still null, which the tests on missing records depend on.
        ScriptingObjectPtr object = ScriptingObjectNew(EngineClass(className));
        if (construct)
            ScriptingRunDefaultConstructor(object);
        return reinterpret_cast<T*>(object);
    }
};

TEST_F(NativeRecordInternalCallTest, CurveKeysDropNonFiniteOnesAndSortByTime)
{
    // Two usable keys in the wrong order, one with a time that is not a number and one with an
    // infinite value.
    auto* keys = System::SZArray<OrvexEngine::Keyframe>::New(4);
    keys->At(0) = OrvexEngine::Keyframe{2.0f, 20.0f, 0.0f, 0.0f};
    keys->At(1) = OrvexEngine::Keyframe{1.0f, 10.0f, 0.5f, -0.5f};
    keys->At(2) = OrvexEngine::Keyframe{NAN, 30.0f, 0.0f, 0.0f};
    keys->At(3) = OrvexEngine::Keyframe{3.0f, INFINITY, 0.0f, 0.0f};
    // The default constructor is skipped because the one that takes the keys is called next and
    // makes the record.
    auto* curve = NewEngineObject<OrvexEngine::AnimationCurve>("AnimationCurve", false);
    curve->_ctor(keys);

    // The leading colons pick the native curve. The managed class has the same name in its own
    // namespace.
    const auto& native = *static_cast<const ::AnimationCurve*>(curve->m_Ptr);
    // Four keys went in and the two that are not finite are dropped. Stops here on another count,
    // as the keys are read by index below.
    ASSERT_EQ(native.GetKeyCount(), 2);
    // The key passed in second has the earliest time, so it comes first, and its slopes must have
    // moved with it.
    EXPECT_EQ(native.GetKey(0).time, 1.0f);
    EXPECT_EQ(native.GetKey(0).outSlope, -0.5f) << "keys move whole";
    EXPECT_EQ(native.GetKey(1).time, 2.0f);
    EXPECT_EQ(native.GetKey(1).value, 20.0f);
    EXPECT_EQ(native.m_PreInfinity, 2);
    EXPECT_EQ(native.m_PostInfinity, 2);
    EXPECT_EQ(native.m_RotationOrder, 4);
}

TEST_F(NativeRecordInternalCallTest, NewCurveAndGradientHoldTheirDefaults)
{
    auto* curve = NewEngineObject<OrvexEngine::AnimationCurve>("AnimationCurve");
    ASSERT_NE(curve->m_Ptr, nullptr);
    EXPECT_EQ(static_cast<const ::AnimationCurve*>(curve->m_Ptr)->GetKeyCount(), 0);

    auto* gradient = NewEngineObject<OrvexEngine::Gradient>("Gradient");
    ASSERT_NE(gradient->m_Ptr, nullptr);
    const auto& native = *static_cast<const ::Gradient*>(gradient->m_Ptr);
    EXPECT_EQ(native.m_NumColorKeys, 2);
    EXPECT_EQ(native.m_NumAlphaKeys, 2);
    // The two keys in use have all their bits set. Entries beyond the key count stay zero.
    EXPECT_EQ(native.key[0].Packed(), 0xFFFFFFFFu);
    EXPECT_EQ(native.key[1].Packed(), 0xFFFFFFFFu);
    EXPECT_EQ(native.key[2].Packed(), 0u);
    // 65535 is the largest 16-bit value, so the second default key lies at the far end of the
    // range.
    EXPECT_EQ(native.ctime[1], 65535);
    EXPECT_EQ(native.atime[1], 65535);
}

TEST_F(NativeRecordInternalCallTest, RectOffsetSidesAndSums)
{
    struct Case
    {
        int32_t left, right, top, bottom;
        int32_t horizontal, vertical;
    };
    // The last two columns are left + right and top + bottom: 3 + 4 = 7 and 10 + -2 = 8. In the
    // last row INT_MAX + 1 becomes INT_MIN and INT_MIN - 1 becomes INT_MAX.
    const Case kCases[] = {
        {0, 0, 0, 0, 0, 0},
        {3, 4, 10, -2, 7, 8},
        {INT_MAX, 1, INT_MIN, -1, INT_MIN, INT_MAX},  // 32-bit wrap-around, no overflow trap
    };
    auto* fresh = NewEngineObject<OrvexEngine::RectOffset>("RectOffset");
    // Joined with a bitwise or, the four sides give 0 only when each of them is 0.
    EXPECT_EQ(fresh->get_left() | fresh->get_right() | fresh->get_top() | fresh->get_bottom(), 0) << "a new offset is all zeros";
    for (const Case& c : kCases)
    {
        auto* offset = NewEngineObject<OrvexEngine::RectOffset>("RectOffset");
        offset->set_left(c.left);
        offset->set_right(c.right);
        offset->set_top(c.top);
        offset->set_bottom(c.bottom);
        EXPECT_EQ(offset->get_left(), c.left);
        EXPECT_EQ(offset->get_bottom(), c.bottom);
        EXPECT_EQ(offset->get_horizontal(), c.horizontal) << c.left << " + " << c.right;
        EXPECT_EQ(offset->get_vertical(), c.vertical) << c.top << " + " << c.bottom;
    }
}

TEST_F(NativeRecordInternalCallTest, AccessorsWithoutARecordRaiseGetRef)
{
    auto* unconstructed = NewEngineObject<OrvexEngine::RectOffset>("RectOffset", false);
    auto* finalized = NewEngineObject<OrvexEngine::RectOffset>("RectOffset");
    finalized->Finalize();
    EXPECT_EQ(finalized->m_Ptr, nullptr) << "a finalized offset no longer points at freed memory";
    // One object never had a record and the other has lost it. Both must answer alike, since
    // accessors can only see that the pointer is null.
    for (OrvexEngine::RectOffset* offset : {unconstructed, finalized})
    {
        EXPECT_EQ(RaisedDescription([&] { offset->get_left(); }), "NullReferenceException: GetRef");
        // Setters check for the record just as getters do, so nothing is written through a null
        // pointer.
        EXPECT_EQ(RaisedDescription([&] { offset->set_top(1); }), "NullReferenceException: GetRef");
        EXPECT_EQ(RaisedDescription([&] { offset->get_horizontal(); }), "NullReferenceException: GetRef");
        EXPECT_EQ(RaisedDescription([&] { offset->get_vertical(); }), "NullReferenceException: GetRef");
    }
    // Cleaning up twice, or an object that never had a record, is harmless.
    finalized->Finalize();
    unconstructed->Finalize();
}
