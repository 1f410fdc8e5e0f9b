// The dropdown end to end on llvmpipe with real touches: a tap opens the list, which its own
// canvas (sort order 30000) draws over a control that comes later in the hierarchy; a tap on an
// item chooses it and the list fades out and goes; a tap beside the list hits the blocker.

#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Tests/UIDrawing/DropdownTestSupport.h"
#include "Tests/UIDrawing/PicturesCanvasTest.h"

namespace
{
using DropdownFixtures::BuiltDropdown;
using DropdownFixtures::DropdownValues;
using Values = std::vector<int32_t>;

class DropdownPicturesGLES : public DropdownFixtures::DropdownTestBase<PicturesCanvasTest>
{
protected:
    void SetUp() override
    {
        PicturesCanvasTest::SetUp();
        if (m_Device == nullptr)
            return;
        AddEventSystem();
        m_Built = MakeDropdown(*m_CanvasObject, 20, 150, {"Red", "Green", "Blue"}, UIMaterial());
        // A green panel after the dropdown in the hierarchy, under where the list opens
        // (x 20-180, y 84-152: the template's top 2 above the control's bottom edge).
        GameObject& panel = MakeUIObject("panel", m_CanvasObject);
        PlaceAt(panel, 20, 40, 160, 70);
        auto* image = MakeImage(panel, UIMaterial());
        image->set_color(OrvexEngine::Color{0.0f, 1.0f, 0.0f, 1.0f});
        Frame();
        DrawFrame("UIDropdownClosed.png");
    }

    void Tap(float x, float y)
    {
        HostTouchRef finger = TouchDown(x, y);
        TouchUp(finger);
    }

    // Opens the list with a tap on the control. The blocker draws nothing; it gets the tests'
    // "UI/Default" because this program's default canvas material outlives the shaders of the
    // test that made it.
    void OpenByTap()
    {
        Tap(100, 165);
        ASSERT_TRUE(Exists(m_Built.dropdown->m_Blocker));
        m_Built.dropdown->m_Blocker->GetComponent<OrvexEngine::UI::Image>()->set_material(UIMaterial());
        Frame();
    }

    bool Exists(OrvexEngine::Object* object) { return OrvexEngine::Object::op_Implicit(object); }

    BuiltDropdown m_Built{};
};

TEST_F(DropdownPicturesGLES, ATapOpensTheListOverTheLaterPanelAndATapOnAnItemChoosesItAndFadesTheListOut)
{
    OpenByTap();
    ASSERT_TRUE(Exists(m_Built.dropdown->m_Dropdown));
    std::vector<uint8_t> open = DrawFrame("UIDropdownOpen.png");
    // The item rows (blue, centred at y 138, 118, 98) and the list's grey margin of 4 at its
    // bottom, over the green panel where they overlap it.
    EXPECT_TRUE(Near(PixelAt(open, 100, 98), 0, 0, 255)) << "the third item over the panel";
    EXPECT_TRUE(Near(PixelAt(open, 100, 85), 51, 51, 51)) << "the list's margin over the panel";
    EXPECT_TRUE(Near(PixelAt(open, 100, 60), 0, 255, 0)) << "the panel below the list";
    EXPECT_TRUE(Near(PixelAt(open, 100, 138), 0, 0, 245)) << "the chosen first item, selected and so highlighted";
    EXPECT_TRUE(Near(PixelAt(open, 250, 20), 0, 0, 64)) << "the transparent blocker";

    Tap(100, 118);
    EXPECT_EQ(m_Built.dropdown->get_value(), 1);
    EXPECT_EQ(DropdownValues(), Values{1});
    EXPECT_FALSE(Exists(m_Built.dropdown->m_Blocker));
    OrvexEngine::GameObject* list = m_Built.dropdown->m_Dropdown;
    ASSERT_TRUE(Exists(list));
    const float fading = list->GetComponent<OrvexEngine::CanvasGroup>()->get_alpha();
    EXPECT_LT(fading, 1.0f);
    Frame(0.1);
    EXPECT_TRUE(Exists(list)) << "0.1 s after hiding began";
    Frame(0.1);
    Frame(0.01);
    EXPECT_FALSE(Exists(list)) << "0.2 s after hiding began";
    std::vector<uint8_t> closed = DrawFrame("UIDropdownChosen.png");
    EXPECT_TRUE(Near(PixelAt(closed, 100, 98), 0, 255, 0)) << "the panel shows again";
    EXPECT_EQ(System::String::ToUtf8(m_Built.caption->get_text()), "Green");
}

TEST_F(DropdownPicturesGLES, ATapBesideTheOpenListHitsTheBlockerAndClosesItWithoutAChange)
{
    OpenByTap();
    DrawFrame("UIDropdownBeforeBlocker.png");
    Tap(280, 30);
    EXPECT_FALSE(Exists(m_Built.dropdown->m_Blocker));
    EXPECT_EQ(m_Built.dropdown->get_value(), 0);
    EXPECT_EQ(DropdownValues(), Values{});
    Frame(0.2);
    Frame(0.01);
    EXPECT_FALSE(Exists(m_Built.dropdown->m_Dropdown));
}
}
