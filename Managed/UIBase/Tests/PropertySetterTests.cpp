// Change-only storage: each setter stores and reports true only for a real change.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/Tests/UIBaseFixtures.h"
#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIBase/UIBaseClasses.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::UI::PropertySetter;

class PropertySetterTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite()
    {
        UITest::StartWorld(UIBaseFixtures::kImage, {&UIBaseFixtures::EnableRecorder::Class, &UIBaseFixtures::TweenValues::Class},
                           &RegisterUIBaseClasses);
    }
};

TEST_F(PropertySetterTest, ValuesChangeOnlyWhenTheyDiffer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct FloatCase
    {
        float stored, assigned;
        bool changed;
    };
    const FloatCase kFloats[] = {{1.0f, 1.0f, false}, {1.0f, 2.0f, true}, {nan, nan, false}, {nan, 0.0f, true}, {0.0f, nan, true}};
    for (const FloatCase& c : kFloats)
    {
        float field = c.stored;
        EXPECT_EQ(PropertySetter::SetValue(field, c.assigned), c.changed) << c.stored << " <- " << c.assigned;
        EXPECT_TRUE(c.changed ? (std::isnan(c.assigned) ? std::isnan(field) : field == c.assigned)
                              : (std::isnan(c.stored) ? std::isnan(field) : field == c.stored));
    }

    int32_t count = 3;
    EXPECT_FALSE(PropertySetter::SetValue(count, 3));
    EXPECT_TRUE(PropertySetter::SetValue(count, 4));
    EXPECT_EQ(count, 4);
    bool flag = false;
    EXPECT_FALSE(PropertySetter::SetValue(flag, false));
    EXPECT_TRUE(PropertySetter::SetValue(flag, true));
}

TEST_F(PropertySetterTest, ColoursCompareEveryChannelExactly)
{
    Color field{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_FALSE(PropertySetter::SetColor(field, Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(PropertySetter::SetColor(field, Color{0.5f, 0.5f, 0.5f, 0.99f}));
    EXPECT_EQ(field.a, 0.99f);
    EXPECT_TRUE(PropertySetter::SetColor(field, Color{0.5f, 0.5f, 0.5000001f, 0.99f}));
}

TEST_F(PropertySetterTest, ReferencesTestNullByReferenceAndEqualityByTheStoredObject)
{
    GameObject& firstObject = MakeGameObject("First");
    GameObject& secondObject = MakeGameObject("Second");
    auto* first = UITest::Managed<OrvexEngine::Object>(&firstObject);
    auto* second = UITest::Managed<OrvexEngine::Object>(&secondObject);

    OrvexEngine::Object* field = nullptr;
    EXPECT_FALSE(PropertySetter::SetReference<OrvexEngine::Object>(field, nullptr));
    EXPECT_TRUE(PropertySetter::SetReference(field, first));
    EXPECT_FALSE(PropertySetter::SetReference(field, first));
    EXPECT_TRUE(PropertySetter::SetReference<OrvexEngine::Object>(field, nullptr));
    EXPECT_EQ(field, nullptr);

    // A destroyed object in the field still gives way to a live one, and to null.
    field = second;
    DestroyObjectImmediate(&secondObject, false);
    EXPECT_TRUE(PropertySetter::SetReference(field, first));
    EXPECT_EQ(field, first);
    field = second;
    EXPECT_TRUE(PropertySetter::SetReference<OrvexEngine::Object>(field, nullptr));
    EXPECT_EQ(field, nullptr);
}
}
