// The dropdown over a real canvas of 320 x 240: its caption and value, the list cloned from its
// template (items, layout, sorting, the blocker, the flips that keep it on the canvas), the
// fades and the delayed destruction in unscaled and real time, choosing and cancelling, and the
// template checks.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UIDrawing/DropdownTestSupport.h"

namespace
{
using DropdownFixtures::BuiltDropdown;
using DropdownFixtures::DropdownValues;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::EventSystems::EventSystem;
using OrvexEngine::UI::Dropdown;
using OrvexEngine::UI::DropdownItem;
using OrvexEngine::UI::Toggle;
using Values = std::vector<int32_t>;

// Each test gets a fresh overlay canvas and event system. Layout, fades and delayed destruction
// advance only when a test calls FitCanvases or RunFrame, so a check can sit between two steps.
class DropdownTest : public DropdownFixtures::DropdownTestBase<UIDrawingTest>
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        // The screen size has to be set before FitCanvases at the end, which fits the canvas to
        // it. The bounds of the flip test rest on these 320 x 240.
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(320, 240, 3);
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeUIObject("canvas");
        // The object stays inactive while the canvas is added and given its render mode, so that
        // the canvas first becomes active already as an overlay.
        m_Canvas->SetActive(false);
        auto* canvas = static_cast<::UI::Canvas*>(AddComponent(*m_Canvas, ::UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
        m_Canvas->SetActive(true);
        m_EventSystem = Add<EventSystem>(MakeUIObject("events"));
        FitCanvases();
    }

    void TearDown() override
    {
        // The time scale outlives a test, and the fade test sets it to 0. Restoring it here also
        // covers a test that ended early at a failed ASSERT.
        Time().SetTimeScale(1.0f);
        DropdownTestBase::TearDown();
    }

    static void FitCanvases()
    {
        ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
        // The canvases take the screen's size first, so that the work done before rendering sees
        // the final size.
        manager->FitAllToScreen();
        manager->WillRenderCanvases();
    }

    // The list's canvas group alpha, or -1 without a list.
    static float ListAlpha(Dropdown* dropdown)
    {
        // Tests whether the engine object is still alive, not whether the pointer is null: a
        // managed reference can stay set after its object was destroyed.
        if (!OrvexEngine::Object::op_Implicit(dropdown->m_Dropdown))
            return -1.0f;
        return dropdown->m_Dropdown->GetComponent<OrvexEngine::CanvasGroup>()->get_alpha();
    }

    static bool Exists(OrvexEngine::Object* object) { return OrvexEngine::Object::op_Implicit(object); }

    // The rect's world corners in the canvas's space.
    std::vector<Vector3> CornersInCanvas(OrvexEngine::RectTransform* rect)
    {
        // GetWorldCorners fills a caller-supplied array of four, starting with the lower-left
        // corner. The canvas's space has its origin at the centre, so the 320 x 240 canvas spans
        // -160 to 160 and -120 to 120.
        auto* corners = System::SZArray<Vector3>::New(4);
        rect->GetWorldCorners(corners);
        std::vector<Vector3> local;
        for (int32_t i = 0; i < 4; ++i)
            local.push_back(RectOf(*m_Canvas)->InverseTransformPoint(corners->Get(i)));
        return local;
    }

    GameObject* m_Canvas = nullptr;
    EventSystem* m_EventSystem = nullptr;
};

TEST_F(DropdownTest, TheCaptionShowsTheValuesOptionOrTheEmptyTextWithoutOptions)
{
    // No value is set here, so the caption shows option 0. Neither building the dropdown nor
    // clearing its options may reach the listener.
    BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Red", "Green", "Blue"});
    EXPECT_EQ(System::String::ToUtf8(built.caption->get_text()), "Red");
    EXPECT_FALSE(built.captionImage->get_enabled()) << "an option without image hides the caption image";

    built.dropdown->ClearOptions();
    EXPECT_EQ(System::String::ToUtf8(built.caption->get_text()), "");
    EXPECT_FALSE(built.captionImage->get_enabled());
    EXPECT_EQ(built.captionImage->get_sprite(), nullptr);
    EXPECT_EQ(DropdownValues(), Values{});
}

TEST_F(DropdownTest, AValuePastTheOptionsSelectsTheLastAndTheCurrentValueRaisesNothing)
{
    BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Red", "Green", "Blue"});
    // Values are clamped to the options: 7 becomes 2, the last of three, and -3 becomes 0. The
    // set_value(2) in between changes nothing and so adds no record, which leaves {2, 0}.
    built.dropdown->set_value(7);
    EXPECT_EQ(built.dropdown->get_value(), 2);
    EXPECT_EQ(System::String::ToUtf8(built.caption->get_text()), "Blue");
    built.dropdown->set_value(2);
    built.dropdown->set_value(-3);
    EXPECT_EQ(built.dropdown->get_value(), 0);
    EXPECT_EQ(DropdownValues(), (Values{2, 0}));

    built.dropdown->ClearOptions();
    built.dropdown->set_value(1);
    EXPECT_EQ(built.dropdown->get_value(), 0) << "without options the value is left alone while playing";
    EXPECT_EQ(DropdownValues(), (Values{2, 0}));
}

TEST_F(DropdownTest, ShowClonesTheTemplateIntoSortedItemsTopToBottomAndABlockerBelowThem)
{
    BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Red", "Green", "Blue"});
    // Choosing Green records a 1. The record is emptied afterwards so that the last check sees
    // only what Show itself raises.
    built.dropdown->set_value(1);
    DropdownValues().clear();
    built.dropdown->Show();
    OrvexEngine::GameObject* list = built.dropdown->m_Dropdown;
    ASSERT_TRUE(Exists(list));
    EXPECT_EQ(NameOf(list), "Dropdown List");
    EXPECT_TRUE(list->get_activeSelf());
    EXPECT_FALSE(built.templateObject->IsActive()) << "the template stays inactive";
    EXPECT_EQ(list->get_transform()->get_parent(), built.dropdown->get_transform());

    auto* listCanvas = list->GetComponent<OrvexEngine::Canvas>();
    ASSERT_TRUE(Exists(listCanvas));
    EXPECT_TRUE(listCanvas->get_overrideSorting());
    EXPECT_EQ(listCanvas->get_sortingOrder(), 30000);
    EXPECT_TRUE(Exists(list->GetComponent<OrvexEngine::UI::GraphicRaycaster>()));

    // The content's first child is the cloned item template, inactive; then one item per option.
    ASSERT_EQ(built.dropdown->m_Items->get_Count(), 3);
    const char* names[] = {"Item 0: Red", "Item 1: Green", "Item 2: Blue"};
    // Heights of the item centres above the content's lower edge. The template item is 20 high in
    // a content of 28, which leaves a margin of 4 above and below. The last item is centred at 4 +
    // 10 = 14, and those above it at 34 and 54.
    const float centres[] = {54.0f, 34.0f, 14.0f};
    for (int32_t i = 0; i < 3; ++i)
    {
        DropdownItem* item = built.dropdown->m_Items->get_Item(i);
        EXPECT_EQ(NameOf(item->get_gameObject()), names[i]);
        // The offset of one skips the inactive item template, which stays the content's first
        // child.
        EXPECT_EQ(item->get_transform()->get_parent()->GetChild(i + 1), item->get_transform());
        EXPECT_EQ(item->get_toggle()->get_isOn(), i == 1);
        // The clone's references were remapped to its own label.
        ASSERT_TRUE(Exists(item->get_text()));
        EXPECT_TRUE(item->get_text()->get_transform()->IsChildOf(item->get_transform()));
        // "Item 0: " has 8 characters, so the rest of the name is the option's text.
        EXPECT_EQ(System::String::ToUtf8(item->get_text()->get_text()), std::string(names[i]).substr(8));
        EXPECT_EQ(item->get_rectTransform()->get_anchoredPosition().y, centres[i]);
        EXPECT_EQ(item->get_rectTransform()->get_sizeDelta().y, 20.0f);
    }
    OrvexEngine::Transform* content = built.dropdown->m_Items->get_Item(0)->get_transform()->get_parent();
    EXPECT_FALSE(content->GetChild(0)->get_gameObject()->get_activeSelf());
    auto* contentRect = xelcor::IsInstance<OrvexEngine::RectTransform>(content);
    EXPECT_EQ(contentRect->get_sizeDelta().y, 68.0f) << "three items of 20 and the item's margins of 4";
    auto* listRect = xelcor::IsInstance<OrvexEngine::RectTransform>(list->get_transform());
    // The template is 150 high but the content only 68, so the list loses the 82 left over.
    EXPECT_EQ(listRect->get_rect().m_Height, 68.0f) << "the list's surplus below its content is cut";
    // The item of the current value is selected on opening, so navigation starts from the chosen
    // option.
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), built.dropdown->m_Items->get_Item(1)->get_gameObject());

    // Explicit navigation between neighbours.
    Toggle* first = built.dropdown->m_Items->get_Item(0)->get_toggle();
    Toggle* second = built.dropdown->m_Items->get_Item(1)->get_toggle();
    EXPECT_EQ(first->get_navigation().m_Mode, OrvexEngine::UI::Navigation::Mode::Explicit);
    EXPECT_EQ(first->get_navigation().m_SelectOnDown, second);
    EXPECT_EQ(second->get_navigation().m_SelectOnUp, first);

    OrvexEngine::GameObject* blocker = built.dropdown->m_Blocker;
    ASSERT_TRUE(Exists(blocker));
    EXPECT_EQ(NameOf(blocker), "Blocker");
    EXPECT_EQ(blocker->get_transform()->get_parent(), RectOf(*m_Canvas));
    auto* blockerCanvas = blocker->GetComponent<OrvexEngine::Canvas>();
    EXPECT_TRUE(blockerCanvas->get_overrideSorting());
    // One below the list's 30000: the blocker covers what is sorted lower, yet the list's items
    // stay above it and can be clicked.
    EXPECT_EQ(blockerCanvas->get_sortingOrder(), 29999);
    // Fully transparent, so the image does not show although it spans a click target for the
    // button.
    EXPECT_EQ(blocker->GetComponent<OrvexEngine::UI::Image>()->get_color().a, 0.0f);
    EXPECT_TRUE(Exists(blocker->GetComponent<OrvexEngine::UI::Button>()));
    EXPECT_EQ(DropdownValues(), Values{}) << "showing the chosen item raises nothing";
}

// Each case moves the control so that a list 250 wide and 68 high, opening 2 below it, fits or
// overshoots. At x 100 the right edge would be at 350, past 320. At y 10 the list would run from 8
// down to -60. At (20, 180) it ends at 270 and 110 and stays as it is.
TEST_F(DropdownTest, AListThatWouldLeaveTheCanvasIsFlippedOnThatAxis)
{
    struct Case
    {
        const char* name;
        float x, y;
        bool flipX, flipY;
    };
    for (const Case& c : {Case{"near the bottom", 20, 10, false, true}, Case{"in the middle", 20, 180, false, false},
                          Case{"near the right edge", 100, 180, true, false}})
    {
        BuiltDropdown built = MakeDropdown(*m_Canvas, c.x, c.y, {"Red", "Green", "Blue"});
        // From the control's left edge, 250 wide: past the right edge from x 70 on.
        DropdownFixtures::Place(built.templateRect, {0, 0}, {0, 0}, {0, 1}, {0, -2}, {250, 150});
        FitCanvases();
        built.dropdown->Show();
        ASSERT_TRUE(Exists(built.dropdown->m_Dropdown)) << c.name;
        auto* listRect = xelcor::IsInstance<OrvexEngine::RectTransform>(built.dropdown->m_Dropdown->get_transform());
        // A flip mirrors the pivot on its axis: x goes from 0 to 1 and y from 1 to 0. The other
        // axis has to keep the template's value.
        EXPECT_EQ(listRect->get_pivot().x, c.flipX ? 1.0f : 0.0f) << c.name;
        EXPECT_EQ(listRect->get_pivot().y, c.flipY ? 0.0f : 1.0f) << c.name;
        for (const Vector3& corner : CornersInCanvas(listRect))
        {
            EXPECT_GE(corner.x, -160.0f) << c.name;
            EXPECT_LE(corner.x, 160.0f) << c.name;
            EXPECT_GE(corner.y, -120.0f) << c.name;
            EXPECT_LE(corner.y, 120.0f) << c.name;
        }
        // Corner 0 is the lower-left one. The control's top is at c.y + 30 from the canvas's
        // bottom, and subtracting 120 moves that into the centred space: 10 + 30 - 120 = -80.
        if (c.flipY)
            EXPECT_GE(CornersInCanvas(listRect)[0].y, c.y + 30.0f - 120.0f) << "it opens above the control";
        // The frames outlast the fade, so this list is gone before the next case builds its
        // dropdown on the same canvas.
        built.dropdown->Hide();
        RunFrame(0.2);
        RunFrame(0.1);
    }
}

TEST_F(DropdownTest, TheListFadesInAndOutInUnscaledTimeAndIsDestroyedAFadeAfterHiding)
{
    // With a scale of 0 scaled time stands still, so a fade that ran on it would never leave its
    // first alpha.
    Time().SetTimeScale(0.0f);
    BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Red", "Green"});
    RunFrame(0.05);
    built.dropdown->Show();
    const float first = ListAlpha(built.dropdown);
    EXPECT_LT(first, 0.5f);
    RunFrame(0.05);
    EXPECT_GT(ListAlpha(built.dropdown), first);
    // With the frame before, these make 0.2 s since Show, enough for the alpha to reach exactly 1.
    RunFrame(0.05);
    RunFrame(0.05);
    RunFrame(0.05);
    EXPECT_EQ(ListAlpha(built.dropdown), 1.0f);

    OrvexEngine::GameObject* list = built.dropdown->m_Dropdown;
    built.dropdown->Hide();
    // Hide removes the blocker at once, so the rest of the canvas can be used while the list is
    // still fading.
    EXPECT_FALSE(Exists(built.dropdown->m_Blocker));
    RunFrame(0.05);
    const float fading = ListAlpha(built.dropdown);
    EXPECT_LT(fading, 1.0f);
    EXPECT_GT(fading, 0.0f);

    // While it fades out the dropdown does not open again.
    built.dropdown->Show();
    // The same pointer and the absent blocker show that Show returned early instead of cloning a
    // second list.
    EXPECT_EQ(built.dropdown->m_Dropdown, list);
    EXPECT_FALSE(Exists(built.dropdown->m_Blocker));

    RunFrame(0.05);
    EXPECT_TRUE(Exists(list)) << "0.1 s after hiding";
    RunFrame(0.1);
    // Compares the field itself, not the object's life: 0.2 s after Hide the dropdown has dropped
    // its reference. The saved pointer then tells when the object really goes, which takes the end
    // of a frame.
    EXPECT_EQ(built.dropdown->m_Dropdown, nullptr);
    RunFrame(0.01);
    EXPECT_FALSE(Exists(list)) << "destroyed at the end of the frame that forgot it";
    EXPECT_EQ(built.dropdown->m_Items->get_Count(), 0);
    built.dropdown->Show();
    EXPECT_TRUE(Exists(built.dropdown->m_Dropdown)) << "it opens again once the list is gone";
    EXPECT_EQ(DropdownValues(), Values{});
}

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndHidesWhileTheBlockerAndCancelOnlyHide)
{
    BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Red", "Green", "Blue"});
    built.dropdown->Show();
    // The blocker's button hides without a value change.
    auto* click = OrvexEngine::EventSystems::PointerEventData::New(m_EventSystem);
    built.dropdown->m_Blocker->GetComponent<OrvexEngine::UI::Button>()->OnPointerClick(click);
    EXPECT_FALSE(Exists(built.dropdown->m_Blocker));
    EXPECT_EQ(built.dropdown->get_value(), 0);
    // Hiding gives the selection back to the dropdown, since the item that held it is about to be
    // destroyed.
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), built.dropdown->get_gameObject());
    RunFrame(0.2);
    RunFrame(0.1);
    ASSERT_FALSE(Exists(built.dropdown->m_Dropdown));

    built.dropdown->Show();
    DropdownItem* third = built.dropdown->m_Items->get_Item(2);
    // Entering an item only selects it; the value changes with the click on its toggle below.
    third->OnPointerEnter(click);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), third->get_gameObject());
    third->get_toggle()->OnPointerClick(click);
    EXPECT_EQ(built.dropdown->get_value(), 2);
    EXPECT_EQ(System::String::ToUtf8(built.caption->get_text()), "Blue");
    EXPECT_EQ(DropdownValues(), Values{2});
    EXPECT_FALSE(Exists(built.dropdown->m_Blocker));
    RunFrame(0.2);
    RunFrame(0.1);
    ASSERT_FALSE(Exists(built.dropdown->m_Dropdown));

    built.dropdown->Show();
    built.dropdown->m_Items->get_Item(0)->OnCancel(click);
    EXPECT_FALSE(Exists(built.dropdown->m_Blocker)) << "a cancel on an item hides its dropdown";
    // The cancel was sent to item 0 while the value was 2, so a cancel that also chose its item
    // would show up here as 0.
    EXPECT_EQ(built.dropdown->get_value(), 2);
    EXPECT_EQ(DropdownValues(), Values{2});
}

TEST_F(DropdownTest, ABadTemplateLogsItsProblemAndTheDropdownNeverOpens)
{
    struct Case
    {
        const char* name;
        // Damages a finished dropdown in one way. The lambdas capture nothing, as a plain function
        // pointer requires, so the test is handed in as an argument.
        void (*spoil)(BuiltDropdown&, DropdownTest&);
        const char* message;
    };
    const Case cases[] = {
        {"no template", [](BuiltDropdown& b, DropdownTest&) { b.dropdown->set_template(nullptr); }, "no template"},
        {"the toggle on the template itself",
         [](BuiltDropdown& b, DropdownTest& test) {
             // Removed immediately, because a deferred destruction would leave the toggle in place
             // for the Show that follows in the same frame.
             OrvexEngine::Object::DestroyImmediate(UITest::Managed<OrvexEngine::GameObject>(b.itemObject)->GetComponent<Toggle>());
             test.Add<Toggle>(*b.templateObject);
         },
         "no Toggle below its root"},
        {"an item text outside the item",
         [](BuiltDropdown& b, DropdownTest&) { b.dropdown->set_itemText(b.caption); }, "item text lies outside"},
    };
    for (const Case& c : cases)
    {
        BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Red"});
        c.spoil(built, *this);
        // The second attempt shows that a rejected template is checked and reported again, not
        // taken as valid. Each attempt has its own capture, so the count is 1 both times.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            LogCapture logs;
            built.dropdown->Show();
            EXPECT_FALSE(Exists(built.dropdown->m_Dropdown)) << c.name;
            EXPECT_FALSE(Exists(built.dropdown->m_Blocker)) << c.name;
            ASSERT_EQ(logs.Count(), 1u) << c.name;
            EXPECT_EQ(logs.Entries()[0].type, kLogTypeError) << c.name;
            EXPECT_TRUE(logs.ContainsSubstring(c.message)) << c.name;
        }
        // The first case has set the template to null, so this check applies to the other two.
        if (built.dropdown->get_template() != nullptr)
            EXPECT_FALSE(built.templateObject->IsActive()) << c.name;
    }
}
}

namespace
{
TEST_F(DropdownTest, AListWhoseCloneHasNoUsableItemIsNotShown)
{
    BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Red", "Green"});
    // An item component with empty references, above the real item in the template.
    auto* content = RectOf(*built.itemObject)->get_parent()->get_gameObject();
    // The content is the item's parent, so a search from the root down meets this empty component
    // before the real item. Its missing references make the clone unusable.
    content->AddComponent<DropdownItem>();
    built.dropdown->Show();
    EXPECT_FALSE(Exists(built.dropdown->m_Dropdown));
    EXPECT_FALSE(Exists(built.dropdown->m_Blocker));
    EXPECT_FALSE(built.templateObject->IsActive());
    // The failed attempt leaves no list, blocker or items behind.
    EXPECT_EQ(built.dropdown->m_Items->get_Count(), 0);
}
}

namespace
{
TEST_F(DropdownTest, AnOptionsImageShowsInTheCaptionAndItsItemOnlyWhenItHasASprite)
{
    BuiltDropdown built = MakeDropdown(*m_Canvas, 20, 150, {"Text only"});
    GameObject& itemImageObject = MakeUIObject("Item Image", built.itemObject);
    // The image sits below the item, so cloning the item also clones it and points the clone at
    // its own copy, as the IsChildOf check below confirms.
    built.dropdown->set_itemImage(Add<OrvexEngine::UI::Image>(itemImageObject));
    auto* native = static_cast<::Sprite*>(::Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* sprite = UITest::Managed<OrvexEngine::Sprite>(native);
    auto* sprites = System::Collections::Generic::List<OrvexEngine::Sprite*>::New();
    sprites->Add(sprite);
    // Appends a second option, which has a sprite and no text, at index 1.
    built.dropdown->AddOptions(sprites);

    built.dropdown->set_value(1);
    EXPECT_EQ(System::String::ToUtf8(built.caption->get_text()), "") << "an image-only option has no text";
    EXPECT_EQ(built.captionImage->get_sprite(), sprite);
    EXPECT_TRUE(built.captionImage->get_enabled());

    built.dropdown->Show();
    ASSERT_EQ(built.dropdown->m_Items->get_Count(), 2);
    DropdownItem* textOnly = built.dropdown->m_Items->get_Item(0);
    DropdownItem* imageOnly = built.dropdown->m_Items->get_Item(1);
    // Without text the name ends after the index, with no colon.
    EXPECT_EQ(NameOf(imageOnly->get_gameObject()), "Item 1");
    EXPECT_FALSE(textOnly->get_image()->get_enabled());
    EXPECT_EQ(imageOnly->get_image()->get_sprite(), sprite);
    EXPECT_TRUE(imageOnly->get_image()->get_enabled());
    EXPECT_TRUE(imageOnly->get_image()->get_transform()->IsChildOf(imageOnly->get_transform()));

    built.dropdown->set_value(0);
    EXPECT_FALSE(built.captionImage->get_enabled());
    built.dropdown->Hide();
    // The list has to be gone before the sprite is destroyed, since an item's image still refers
    // to it.
    RunFrame(0.2);
    RunFrame(0.01);
    DestroyObjectImmediate(native, true);
}
}
