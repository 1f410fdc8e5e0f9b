// The controls' stored fields as a scene stores them, also under their former names, read
// through the engine's checked script-field read into components on an inactive object.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/UIEventsControls/Controls/Button.h"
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
#include "Tools/DataBuilder/StoredUISeed.h"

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
        ReadStoredFieldsInto(component, klass, stored);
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
}
