/*
 * Reads and writes the properties of a Keyframe by name through the runtime API, so that the
 * registered accessors are tested and not just the C++ members. ScriptedKey keeps its own copy of
 * the key, Set and Get find a property with FindProperty and invoke its accessor on that copy, and
 * Key lets the test compare the stored fields.
 */
#include <cstring>
#include <string>

#include "Managed/EngineAPI/Keyframe.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/XelcorApi.h"

using KeyframeTest = ManagedMathTest;

namespace
{
XelcorProperty* FindProperty(XelcorClass* klass, const char* name)
{
    // The iterator has to start as null; the runtime moves it on with each call and returns null
    // after the last property, which ends the loop.
    void* iterator = nullptr;
    while (XelcorProperty* property = xelcor_api_class_get_properties(klass, &iterator))
        if (std::string(xelcor_api_property_get_name(property)) == name)
            return property;
    return nullptr;
}

// Calls a property's accessor on the key as scripts do, through the runtime.
class ScriptedKey
{
public:
    explicit ScriptedKey(OrvexEngine::Keyframe key) : m_Key(key) {}

    template <class T>
    void Set(const char* name, T value)
    {
        XelcorProperty* property = FindProperty(OrvexEngine::Keyframe::Class(), name);
        ASSERT_NE(property, nullptr) << name;
        XelcorMethod* setter = xelcor_api_property_get_set_method(property);
        ASSERT_NE(setter, nullptr) << name << " has a setter";
        // A value-type argument is passed by address, so T must have the size and layout of the
        // property's type.
        void* arguments[] = {&value};
        XelcorObject* exception = nullptr;
        xelcor_api_runtime_invoke(setter, &m_Key, arguments, &exception);
        EXPECT_EQ(exception, nullptr);
    }
    template <class T>
    T Get(const char* name)
    {
        XelcorProperty* property = FindProperty(OrvexEngine::Keyframe::Class(), name);
        XelcorMethod* getter = property != nullptr ? xelcor_api_property_get_get_method(property) : nullptr;
        // Marks a missing getter with -1, which differs from the values the test expects.
        if (getter == nullptr)
            return T(-1);
        XelcorObject* exception = nullptr;
        XelcorObject* boxed = xelcor_api_runtime_invoke(getter, &m_Key, nullptr, &exception);
        T value{};
        if (boxed != nullptr)
            std::memcpy(&value, xelcor_api_object_unbox(boxed), sizeof(T));
        return value;
    }
    const OrvexEngine::Keyframe& Key() const { return m_Key; }

private:
    OrvexEngine::Keyframe m_Key;
};
}  // namespace

TEST_F(KeyframeTest, EveryFieldHasASetterAndTheSlopeModeIgnoresWrites)
{
    ScriptedKey key(OrvexEngine::Keyframe{1.0f, 2.0f, 3.0f, 4.0f});
    key.Set("time", 5.0f);
    key.Set("value", 6.0f);
    key.Set("inTangent", 7.0f);
    key.Set("outTangent", 8.0f);
    key.Set("slopeMode", int32_t(3));
    EXPECT_EQ(key.Key().m_Time, 5.0f);
    EXPECT_EQ(key.Key().m_Value, 6.0f);
    EXPECT_EQ(key.Key().m_InTangent, 7.0f);
    EXPECT_EQ(key.Key().m_OutTangent, 8.0f);
    EXPECT_EQ(key.Get<float>("time"), 5.0f);
    EXPECT_EQ(key.Get<int32_t>("slopeMode"), 0);
}
