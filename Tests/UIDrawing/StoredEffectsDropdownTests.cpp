// The raw image's, the shadow's and the dropdown's stored fields as a scene stores them (the raw
// image's texture also under its former name), read through the engine's checked script-field
// read; stored values past what the setters allow stay loadable and drawable.

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Tests/UIDrawing/DropdownTestSupport.h"
#include "Tests/UIDrawing/StoredFieldReading.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"
#include "Tools/DataBuilder/StoredUIDropdown.h"
#include "Tools/DataBuilder/StoredUIEffects.h"

namespace
{
using OrvexEngine::UI::Dropdown;
using OrvexEngine::UI::RawImage;
using OrvexEngine::UI::Shadow;

// Each test reads stored fields into a component on an inactive object and activates it only
// afterwards, so enabling and the first rebuild start from the stored values. Reading into an
// active object would let the component enable itself with its defaults first.
class StoredEffectsDropdownTest : public UIDrawingTest
{
protected:
    static void SetUpTestSuite()
    {
        UIDrawingTest::SetUpTestSuite();
        // The conversions are registered once for the suite, ahead of any test's field read.
        RegisterAllFieldConversions();
    }

    void SetUp() override
    {
        UIDrawingTest::SetUp();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
    }

    void TearDown() override
    {
        UIDrawingTest::TearDown();
        DropdownFixtures::FinalizeUnreachableTexts();
    }

    GameObject* m_Canvas = nullptr;
};

TEST_F(StoredEffectsDropdownTest, TheRawImagesUVRectLoadsUnderEitherName)
{
    for (bool formerNames : {false, true})
    {
        // Each pass gets a new object, so a value left by the first naming cannot satisfy the
        // checks of the second.
        GameObject& object = MakeUIObject("raw", m_Canvas);
        object.SetActive(false);
        auto* image = Add<RawImage>(object);
        StoredUIRawImage stored;
        stored.graphic.formerNames = formerNames;
        stored.uvRect = Rectf(0.5f, 0.25f, 2.0f, -1.0f);
        ReadStoredFieldsInto(reinterpret_cast<XelcorObject*>(image), RawImage::Class(), stored);
        EXPECT_EQ(image->get_uvRect().m_XMin, 0.5f);
        EXPECT_EQ(image->get_uvRect().m_YMin, 0.25f);
        EXPECT_EQ(image->get_uvRect().m_Width, 2.0f);
        // The negative height must come back as stored; the load neither flips nor normalises the
        // rectangle.
        EXPECT_EQ(image->get_uvRect().m_Height, -1.0f);
        object.SetActive(true);
        RunFrameRebuild();
    }
}

TEST_F(StoredEffectsDropdownTest, AStoredShadowDistancePastTheSettersClampIsKeptAndDrawn)
{
    GameObject& object = MakeUIObject("shadowed", m_Canvas);
    object.SetActive(false);
    Add<OrvexEngine::UI::Image>(object);
    auto* shadow = Add<Shadow>(object);
    StoredUIShadow stored;
    // The read writes the field without going through the setter, so 1e9 reaches the mesh code
    // unclamped and the rebuild below has to cope with it.
    stored.effectDistance = Vector2f(1e9f, -2.0f);
    stored.effectColor = ColorRGBA(1.0f, 0.0f, 0.0f, 0.25f);
    stored.useGraphicAlpha = false;
    ReadStoredFieldsInto(reinterpret_cast<XelcorObject*>(shadow), Shadow::Class(), stored);
    EXPECT_EQ(shadow->get_effectDistance().x, 1e9f);
    EXPECT_EQ(shadow->get_effectColor().a, 0.25f);
    EXPECT_FALSE(shadow->get_useGraphicAlpha());
    object.SetActive(true);
    RunFrameRebuild();
    // The shared helper still holds the last mesh built, here the only graphic's. Twelve fits a
    // quad drawn as two separate triangles, 6 vertices, once for the shadow and once for the
    // image.
    EXPECT_EQ(OrvexEngine::UI::Graphic::SharedVertexHelper()->get_currentVertCount(), 12);
}

TEST_F(StoredEffectsDropdownTest, TheDropdownsOptionsAndValueLoadAndAStoredValuePastThemIsShownClamped)
{
    GameObject& object = MakeUIObject("dropdown", m_Canvas);
    object.SetActive(false);
    auto* dropdown = Add<Dropdown>(object);
    StoredUIDropdown stored;
    // Two options give the valid indices 0 and 1, so 7 lies well past the end. Loading keeps the
    // 7; only the option that is shown gets clamped, from 7 to index 1, "Second".
    stored.value = 7;
    stored.options.options.resize(2);
    stored.options.options[0].text = "First";
    stored.options.options[1].text = "Second";
    ReadStoredFieldsInto(reinterpret_cast<XelcorObject*>(dropdown), Dropdown::Class(), stored);
    // These two are fatal because the next line dereferences the list and takes its item 1.
    ASSERT_NE(dropdown->get_options(), nullptr);
    ASSERT_EQ(dropdown->get_options()->get_Count(), 2);
    EXPECT_EQ(System::String::ToUtf8(dropdown->get_options()->get_Item(1)->get_text()), "Second");
    EXPECT_EQ(dropdown->get_value(), 7) << "stored as it was";
    object.SetActive(true);

    GameObject& caption = MakeUIObject("caption", &object);
    auto* text = Add<OrvexEngine::UI::Text>(caption);
    // Assigning the caption refreshes it at once, so the clamped option can be read without
    // running a frame.
    dropdown->set_captionText(text);
    EXPECT_EQ(System::String::ToUtf8(text->get_text()), "Second");
    dropdown->Show();  // no template: refused with an error, nothing opens
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(dropdown->m_Dropdown));
}
}
