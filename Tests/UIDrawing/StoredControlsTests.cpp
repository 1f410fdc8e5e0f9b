// The controls' stored fields as a scene stores them, also under their former names, read
// through the engine's checked script-field read into components on an inactive object.

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/UIDrawing/StoredFieldReading.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"
#include "Tools/DataBuilder/StoredUIControls.h"
#include "Tools/DataBuilder/StoredUIScrollControls.h"
#include "Tools/DataBuilder/StoredUISeed.h"
#include "Tools/DataBuilder/StoredUISlider.h"

namespace
{
using OrvexEngine::UI::Navigation;
using OrvexEngine::UI::Selectable;
using OrvexEngine::UI::Toggle;

class StoredControlsTest : public UIDrawingTest
{
protected:
    // A stored bool reaches a bool field through the registered field conversions, as in a
    // player that loads scenes.
    static void SetUpTestSuite()
    {
        // The base class's suite setup runs first because this static method hides it and it would
        // otherwise not be called. The conversions are registered once for the suite, not before
        // each test.
        UIDrawingTest::SetUpTestSuite();
        RegisterAllFieldConversions();
    }

    // Reads the stored value's fields into the component, the way a scene load does.
    template <class Stored>
    static void ReadInto(XelcorObject* component, XelcorClass* klass, Stored& stored)
    {
        ReadStoredFieldsInto(component, klass, stored);
    }
};

TEST_F(StoredControlsTest, FormerNamesLoadIntoTheSelectableFieldsAndTheToggleState)
{
    // The same values go through both sets of field names, and the checks below are shared, so a
    // name that is not recognised in either set shows up as a field without its stored value.
    for (bool formerNames : {false, true})
    {
        GameObject& object = MakeUIObject(formerNames ? "former" : "current");
        // Kept inactive while its fields are read, so the component is enabled with the stored
        // values already in place, not with its defaults.
        object.SetActive(false);
        Toggle* toggle = Add<Toggle>(object);
        StoredUIToggle stored;
        stored.selectable.formerNames = formerNames;
        // Enums are stored as plain integers. The checks below tie the numbers to their names:
        // mode 4 is Explicit, transition 2 is SpriteSwap and checkTransition 0 is None. Reordering
        // one of those enums would change what stored data means.
        stored.selectable.navigation.mode = 4;
        stored.selectable.transition = 2;
        stored.selectable.colors.highlighted = ColorRGBA(0.5f, 0.25f, 0.125f, 1.0f);
        stored.selectable.colors.fadeDuration = 0.5f;
        stored.selectable.animationTriggers.pressed = "Push";
        stored.selectable.interactable = false;
        stored.checkTransition = 0;
        stored.isOn = true;
        ReadInto(reinterpret_cast<XelcorObject*>(toggle), Toggle::Class(), stored);

        SCOPED_TRACE(formerNames ? "former names" : "current names");
        EXPECT_EQ(toggle->m_Navigation.m_Mode, Navigation::Mode::Explicit);
        EXPECT_EQ(toggle->m_Transition, Selectable::Transition::SpriteSwap);
        EXPECT_FLOAT_EQ(toggle->m_Colors.m_HighlightedColor.g, 0.25f);
        EXPECT_FLOAT_EQ(toggle->m_Colors.m_FadeDuration, 0.5f);
        // The triggers are reached through a pointer, so the test has to stop here if it is null,
        // before the next line reads through it.
        ASSERT_NE(toggle->m_AnimationTriggers, nullptr);
        EXPECT_EQ(System::String::ToUtf8(toggle->m_AnimationTriggers->m_PressedTrigger), "Push");
        EXPECT_FALSE(toggle->m_Interactable);
        EXPECT_EQ(toggle->checkTransition, Toggle::CheckTransition::None);
        EXPECT_TRUE(toggle->m_IsOn);
        // Enabling runs the toggle's own start-up, which must leave the stored state as it was
        // read.
        object.SetActive(true);
        EXPECT_TRUE(toggle->get_isOn());
    }
}

TEST_F(StoredControlsTest, AStoredSliderLoadsItsRangeAndDirectionAndIsConstrainedWhenEnabled)
{
    using OrvexEngine::UI::Slider;
    GameObject& object = MakeUIObject("slider");
    object.SetActive(false);
    Slider* slider = Add<Slider>(object);
    StoredUISlider stored;
    stored.direction = 3;
    stored.minValue = 1.0f;
    stored.maxValue = 6.0f;
    stored.wholeNumbers = true;
    // Both above the maximum and not whole, so the value cannot come through the constraint
    // unchanged.
    stored.value = 9.5f;
    ReadInto(reinterpret_cast<XelcorObject*>(slider), Slider::Class(), stored);

    EXPECT_EQ(slider->m_Direction, Slider::SliderDirection::TopToBottom);
    EXPECT_EQ(slider->m_MinValue, 1.0f);
    EXPECT_EQ(slider->m_MaxValue, 6.0f);
    EXPECT_TRUE(slider->m_WholeNumbers);
    // The read copies the field as it is. The value is brought into the range when the object is
    // activated below, giving 6 and a normalized value of (6 - 1) / (6 - 1) = 1.
    EXPECT_EQ(slider->m_Value, 9.5f);
    ASSERT_NE(slider->get_onValueChanged(), nullptr);
    object.SetActive(true);
    EXPECT_EQ(slider->get_value(), 6.0f);
    EXPECT_EQ(slider->get_normalizedValue(), 1.0f);
}

// The scroll controls' fuzz seeds load whole into their components; with ORVEX_UI_SEED_FOLDER
// set they are also written there (the fuzz corpus is made so).
TEST_F(StoredControlsTest, TheScrollControlsSeedsLoadIntoTheirComponents)
{
    using OrvexEngine::UI::ScrollRect;
    using OrvexEngine::UI::Scrollbar;
    const char* folder = std::getenv("ORVEX_UI_SEED_FOLDER");
    const auto seeds = StoredUIScrollControlsSeeds();
    // Without this check an empty list would skip the loop and the test would pass having read
    // nothing.
    ASSERT_EQ(seeds.size(), 4u);
    for (const auto& [name, bytes] : seeds)
    {
        SCOPED_TRACE(name);
        GameObject& object = MakeUIObject(name.c_str());
        object.SetActive(false);
        // The seed's first byte picks the component: this value means a Scrollbar, and any other
        // is read as a ScrollRect. A seed therefore needs at least one byte, and a further kind of
        // control would need its own branch here.
        if (bytes[0] == 0x51)
        {
            Scrollbar* bar = Add<Scrollbar>(object);
            ReadStoredSeedInto(reinterpret_cast<XelcorObject*>(bar), Scrollbar::Class(), bytes);
            // The checks ask for something other than zero, not for exact numbers, so they hold
            // for seeds with different contents as long as these fields are filled.
            EXPECT_NE(bar->m_NumberOfSteps, 0);
            EXPECT_NE(bar->m_Value, 0.0f);
        }
        else
        {
            ScrollRect* scroll = Add<ScrollRect>(object);
            ReadStoredSeedInto(reinterpret_cast<XelcorObject*>(scroll), ScrollRect::Class(), bytes);
            EXPECT_NE(int(scroll->m_HorizontalBarVisibility), 0);
            EXPECT_TRUE(scroll->m_Vertical);
        }
        if (folder != nullptr)
        {
            // The folder must already exist, since a file stream does not create one. Binary mode
            // keeps the bytes from being changed by newline translation on platforms that do it.
            std::ofstream file(std::string(folder) + "/" + name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
}

TEST_F(StoredControlsTest, TheScrollControlsStoredFieldsLandInTheirComponents)
{
    using OrvexEngine::UI::ScrollRect;
    using OrvexEngine::UI::Scrollbar;
    StoredUIScrollbar stored;
    stored.direction = 3;
    stored.value = 0.75f;
    stored.size = 0.5f;
    stored.numberOfSteps = 4;
    GameObject& object = MakeUIObject("bar");
    object.SetActive(false);
    Scrollbar* bar = Add<Scrollbar>(object);
    ReadInto(reinterpret_cast<XelcorObject*>(bar), Scrollbar::Class(), stored);
    EXPECT_EQ(bar->get_direction(), Scrollbar::ScrollbarDirection::TopToBottom);
    // Read while the object is still inactive, so these checks cover what the read stored, before
    // enabling has had a chance to adjust anything.
    EXPECT_FLOAT_EQ(bar->get_size(), 0.5f);
    EXPECT_EQ(bar->get_numberOfSteps(), 4);
    object.SetActive(true);
    // Four steps leave three intervals: 0.75 * 3 = 2.25 rounds to 2, and 2 / 3 is the value
    // reported.
    EXPECT_NEAR(bar->get_value(), 2.0f / 3.0f, 1e-6f) << "0.75 in three intervals";

    StoredUIScrollRect storedScroll;
    storedScroll.horizontal = false;
    storedScroll.movementType = 2;
    storedScroll.decelerationRate = 0.5f;
    // A negative spacing is a valid stored value and has to arrive with its sign.
    storedScroll.verticalScrollbarSpacing = -3.0f;
    GameObject& scrollObject = MakeUIObject("scroll");
    scrollObject.SetActive(false);
    ScrollRect* scroll = Add<ScrollRect>(scrollObject);
    ReadInto(reinterpret_cast<XelcorObject*>(scroll), ScrollRect::Class(), storedScroll);
    EXPECT_FALSE(scroll->get_horizontal());
    // The test does not set this one, so it comes from the stored struct's own default. Together
    // with the horizontal flag above it shows that the two are not mixed up.
    EXPECT_TRUE(scroll->get_vertical());
    EXPECT_EQ(scroll->get_movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->get_decelerationRate(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->get_verticalScrollbarSpacing(), -3.0f);
    // Nothing is checked afterwards; the step is there so that the scroll rect is also enabled
    // with the fields it has just read.
    scrollObject.SetActive(true);
}
}
