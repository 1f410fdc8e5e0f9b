// The controls' stored fields as a scene stores them, also under their former names, read
// through the engine's checked script-field read into components on an inactive object.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"
#include "Tools/DataBuilder/StoredUIControls.h"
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
        UIDrawingTest::SetUpTestSuite();
        RegisterAllFieldConversions();
    }

    // Reads the stored value's fields into the component, the way a scene load does.
    template <class Stored>
    static void ReadInto(XelcorObject* component, XelcorClass* klass, Stored& stored)
    {
        const std::vector<uint8_t> seed = StoredUISeedOf(0, stored);
        TypeTree tree(kMemTypeTree);
        const uint8_t* cursor = seed.data() + 1;
        const uint8_t* end = seed.data() + seed.size();
        ASSERT_TRUE(ReadTypeTree(tree, cursor, end, 15, false));
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        bytes.resize(size_t(end - cursor));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = cursor[i];
        MemoryCacheReader source(bytes);
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, bytes.size());
        ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), CheckedReadTransfer::kNotStored);
        TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(component), klass, nullptr);
        transfer.EndTransfer();
    }
};

TEST_F(StoredControlsTest, FormerNamesLoadIntoTheSelectableFieldsAndTheToggleState)
{
    for (bool formerNames : {false, true})
    {
        GameObject& object = MakeUIObject(formerNames ? "former" : "current");
        object.SetActive(false);
        Toggle* toggle = Add<Toggle>(object);
        StoredUIToggle stored;
        stored.selectable.formerNames = formerNames;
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
        ASSERT_NE(toggle->m_AnimationTriggers, nullptr);
        EXPECT_EQ(System::String::ToUtf8(toggle->m_AnimationTriggers->m_PressedTrigger), "Push");
        EXPECT_FALSE(toggle->m_Interactable);
        EXPECT_EQ(toggle->checkTransition, Toggle::CheckTransition::None);
        EXPECT_TRUE(toggle->m_IsOn);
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
    stored.value = 9.5f;
    ReadInto(reinterpret_cast<XelcorObject*>(slider), Slider::Class(), stored);

    EXPECT_EQ(slider->m_Direction, Slider::SliderDirection::TopToBottom);
    EXPECT_EQ(slider->m_MinValue, 1.0f);
    EXPECT_EQ(slider->m_MaxValue, 6.0f);
    EXPECT_TRUE(slider->m_WholeNumbers);
    EXPECT_EQ(slider->m_Value, 9.5f);
    ASSERT_NE(slider->get_onValueChanged(), nullptr);
    object.SetActive(true);
    EXPECT_EQ(slider->get_value(), 6.0f);
    EXPECT_EQ(slider->get_normalizedValue(), 1.0f);
}
}
