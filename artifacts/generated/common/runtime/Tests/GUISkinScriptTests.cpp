// Managed GUI skins over the engine's native styles: the style table and its name rules, the
// error style, the current skin and its handlers, the GUI's skin inside and outside a GUI pass,
// and a style named through the current skin.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/IMGUITestSupport.h"

namespace GUISkinFixture
{
// The list is a function-local static, built on the first call. The handlers are static and have
// no instance to write to, so they and the tests share this one list, which lasts for the whole
// process and has to be cleared between tests.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Subscribers of the skin-changed handler, recording the order they ran in.
struct SkinListener : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void First() { Calls().push_back("first"); }
    static void Second() { Calls().push_back("second"); }
};
}  // namespace GUISkinFixture

// The assembly name given here is the same one the fixture passes to RegisterAssembly along with
// this class.
XELCOR_DEFINE_CLASS(GUISkinFixture::SkinListener, "GUISkinFixture.dll", "GUISkinFixture", "SkinListener", System::Object)
{
    c.Method<&GUISkinFixture::SkinListener::First>("First");
    c.Method<&GUISkinFixture::SkinListener::Second>("Second");
}

namespace GUISkinScriptTesting
{
using OrvexEngine::GUI;
using OrvexEngine::GUISkin;
using ManagedStyle = OrvexEngine::GUIStyle;
// Turns a null string into "<null>", so a missing name shows up as a readable mismatch and never
// reaches ToUtf8.
std::string SkinText(System::String* text) { return text == nullptr ? "<null>" : System::String::ToUtf8(text); }

// Adds three things to the shared IMGUI fixture: a single registration of the listener's assembly,
// an empty call list for each test, and a helper that builds style arrays.
class GUISkinScriptTest : public IMGUIScriptTestBase
{
protected:
    GUISkinScriptTest()
    {
        // gtest constructs a new fixture object for each test, but a static initialiser runs only
        // once, so the assembly is registered a single time per process.
        static const bool registered = [] {
            xelcor::RegisterAssembly("GUISkinFixture.dll", {&GUISkinFixture::SkinListener::Class});
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        IMGUIScriptTestBase::SetUp();
        GUISkinFixture::Calls().clear();
    }
    // Builds a managed array of exactly the given length, keeping order and null entries. The
    // custom style tests depend on both.
    static System::SZArray<ManagedStyle*>* Styles(std::initializer_list<ManagedStyle*> styles)
    {
        auto* array = System::SZArray<ManagedStyle*>::New(static_cast<int32_t>(styles.size()));
        int32_t index = 0;
        for (ManagedStyle* style : styles)
            array->Set(index++, style);
        return array;
    }
};

TEST_F(GUISkinScriptTest, BuiltinSlotsAreFoundByTheirNameInAnyLetterCase)
{
    GUISkin* skin = NewSkin("Skin");
    EXPECT_EQ(skin->GetStyle(Text("BuTtOn")), skin->get_button());
    EXPECT_EQ(skin->FindStyle(Text("box")), skin->get_box());
    EXPECT_EQ(SkinText(skin->get_window()->get_name()), "window");
    // FindStyle answers null for an unknown name, whereas GetStyle warns and hands back the error
    // style.
    EXPECT_EQ(skin->FindStyle(Text("nothing")), nullptr);

    // Twenty distinct slots, each under its own name.
    std::vector<ManagedStyle*> seen;
    // The name lookup has to lead back to the slot's own style, and the count of earlier matches
    // has to be 0, so no two slots may share one style object.
    for (int32_t slot = 0; slot < GUISkin::kBuiltinStyleCount; ++slot)
    {
        ManagedStyle* style = skin->GetSlot(slot);
        EXPECT_EQ(skin->FindStyle(Text(GUISkin::BuiltinStyleName(slot))), style) << GUISkin::BuiltinStyleName(slot);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), style), 0);
        seen.push_back(style);
    }
}

TEST_F(GUISkinScriptTest, ANullSlotGetsAFreshStyleNamedAfterItAndAStylePlacedInASlotTakesItsName)
{
    GUISkin* skin = NewSkin("Skin");
    ManagedStyle* before = skin->get_label();
    skin->set_label(nullptr);
    ManagedStyle* fresh = skin->get_label();
    Release(fresh);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, before);
    EXPECT_EQ(SkinText(fresh->get_name()), "label");

    // Placing a style renames the object itself: the caller's "anything" reads "toggle"
    // afterwards, and the lookup by slot name returns that same object.
    ManagedStyle* placed = NewStyle("anything");
    skin->set_toggle(placed);
    EXPECT_EQ(SkinText(placed->get_name()), "toggle");
    EXPECT_EQ(skin->GetStyle(Text("toggle")), placed);
}

TEST_F(GUISkinScriptTest, CustomStylesSkipNullsAndTheLaterOfOneNameWinsEvenOverASlot)
{
    GUISkin* skin = NewSkin("Skin");
    ManagedStyle* builtinButton = skin->get_button();
    ManagedStyle* title = NewStyle("Title");
    ManagedStyle* firstHeading = NewStyle("heading");
    ManagedStyle* laterHeading = NewStyle("HEADING");
    ManagedStyle* customButton = NewStyle("Button");
    // Of the six entries two are null and skipped. Title and heading add two names, HEADING
    // replaces heading because case is ignored, and Button replaces the built-in button's entry,
    // so the table grows from 20 to 22.
    skin->set_customStyles(Styles({nullptr, title, firstHeading, nullptr, laterHeading, customButton}));

    EXPECT_EQ(skin->GetStyle(Text("title")), title);
    EXPECT_EQ(skin->GetStyle(Text("Heading")), laterHeading);
    EXPECT_EQ(skin->GetStyle(Text("button")), customButton) << "a custom style takes the slot's table entry";
    EXPECT_EQ(skin->get_button(), builtinButton) << "the slot keeps its own style";

    // The enumeration lists every entry once, in the order names first entered the table.
    std::vector<ManagedStyle*> listed;
    // The enumerator starts before the first entry, so MoveNext has to succeed before Current is
    // read.
    System::Collections::IEnumerator* styles = skin->GetEnumerator();
    while (styles->MoveNextVirtual())
        listed.push_back(reinterpret_cast<ManagedStyle*>(styles->CurrentVirtual()));
    // Must stop the test on a wrong size, since the checks below index up to 21.
    ASSERT_EQ(listed.size(), 22u) << "twenty slots and two new names";
    EXPECT_EQ(listed[0], skin->get_box());
    EXPECT_EQ(listed[1], customButton) << "a replacing style stands at the replaced entry's place";
    EXPECT_EQ(listed[4], skin->get_window()) << "the window enters right after the label";
    EXPECT_EQ(listed[20], title);
    EXPECT_EQ(listed[21], laterHeading);
}

TEST_F(GUISkinScriptTest, ANullCustomStyleArrayIsLoggedAndTheBuiltinStylesStillBuild)
{
    GUISkin* skin = NewSkin("Plain");
    // Capturing starts after the skin is made, so only messages from here on are seen. The null
    // array is reported as a plain log, not as a warning or an error.
    LogCapture logs;
    skin->set_customStyles(nullptr);
    EXPECT_TRUE(logs.Contains("GUISkin 'Plain': the custom style array is null; only the built-in styles are used.",
                              kLogTypeLog));
    EXPECT_EQ(skin->GetStyle(Text("box")), skin->get_box());
}

TEST_F(GUISkinScriptTest, AMissingStyleWarnsAndGivesTheRedErrorStyleOrNeedsAnEvent)
{
    GUISkin* skin = NewSkin("Skin");
    // Has to run before an event is made current below: with none, building the warning text
    // raises the exception and no error style is returned.
    EXPECT_EQ(RaisedBy([&] { skin->GetStyle(Text("missing")); }).className, "NullReferenceException")
        << "the warning reads the current event's type";

    // The master event is made current and the GUI state's event is set to a repaint, which is
    // where the word Repaint in the expected warning comes from.
    OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
    InputEvent repaint(0);
    repaint.type = InputEvent::kRepaint;
    GetGUIState(0).SetEvent(repaint);
    LogCapture logs;
    ManagedStyle* error = skin->GetStyle(Text("missing"));
    EXPECT_TRUE(logs.Contains("GUISkin.GetStyle: no style named 'missing' in the skin 'Skin' (event Repaint).", kLogTypeWarning));
    EXPECT_EQ(error, GUISkin::get_error());
    EXPECT_TRUE(error->get_stretchHeight());
    // The colour is read from the native style behind the managed one, in the first of its states.
    const ColorRGBA& red = static_cast<::GUIStyle*>(error->m_Ptr)->states[0].textColor;
    EXPECT_EQ((std::vector<float>{red.r, red.g, red.b, red.a}), (std::vector<float>{1, 0, 0, 1}));
}

TEST_F(GUISkinScriptTest, ADestroyedSkinFindsNothingAndSaysSo)
{
    GUISkin* skin = NewSkin("Gone");
    // Destroys the native object only. The managed skin can still be called, and FindStyle has to
    // notice that its native side is gone.
    DestroyObjectImmediate(static_cast<Object*>(skin->GetCachedPtr()), false);
    LogCapture logs;
    // "box" is a built-in name, so the null comes from the destroyed skin and not from an unknown
    // style.
    EXPECT_EQ(skin->FindStyle(Text("box")), nullptr);
    EXPECT_TRUE(logs.Contains("GUISkin.FindStyle: the skin has been destroyed.", kLogTypeError));
}

TEST_F(GUISkinScriptTest, TheFontReachesTheGUIOnlyThroughTheCurrentSkin)
{
    OrvexEngine::Font* font = NewFont(true, "Skin Font");
    const int32_t fontID = font->GetInstanceID();
    GUISkin* other = NewSkin("Other");
    // The font is kept in the skin but not passed on yet. It reaches the GUI when this skin is
    // made current further down.
    other->set_font(font);
    EXPECT_EQ(GetGUIDefaultFontID(), 0) << "a skin that is not current leaves the default font";

    GUISkin* skin = NewSkin("Current");
    skin->MakeCurrent();
    EXPECT_EQ(GUISkin::current, skin);
    // On the current skin the setter updates the GUI's default font at once, with no second
    // MakeCurrent.
    skin->set_font(font);
    EXPECT_EQ(GetGUIDefaultFontID(), fontID);
    other->MakeCurrent();
    EXPECT_EQ(GetGUIDefaultFontID(), fontID) << "the other skin's font";
    // Making a skin without a font current resets the default to 0, so the previous skin's font
    // does not linger.
    NewSkin("No font")->MakeCurrent();
    EXPECT_EQ(GetGUIDefaultFontID(), 0);
}

TEST_F(GUISkinScriptTest, MakingASkinCurrentRunsEachHandlerOnceInOrder)
{
    using Handler = GUISkin::SkinChangedDelegate;
    auto* first = Handler::Create<&GUISkinFixture::SkinListener::First>();
    auto* second = Handler::Create<&GUISkinFixture::SkinListener::Second>();
    // Combine returns the base delegate type, hence the cast, and keeps its arguments in order, so
    // First runs before Second.
    GUISkin::m_SkinChanged = static_cast<Handler*>(System::Delegate::Combine(first, second));
    NewSkin("Skin")->MakeCurrent();
    // Comparing the whole list checks the order and also that neither handler ran twice.
    EXPECT_EQ(GUISkinFixture::Calls(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(GUISkinScriptTest, TheGUIsSkinNeedsAPassAndFallsBackToTheDefaultForNullOrDestroyedSkins)
{
    // The depth is set by hand to imitate being outside a GUI pass (0) and, further down, inside
    // one (1). The getter and the setter both refuse to work at 0.
    GetGUIState(0).depth = 0;
    EXPECT_EQ(RaisedBy([] { GUI::get_skin(); }).className, "ArgumentException");
    // The exception comes from the depth and not from the null argument, which is accepted below
    // once the depth is 1.
    EXPECT_EQ(RaisedBy([] { GUI::set_skin(nullptr); }).className, "ArgumentException");

    GetGUIState(0).depth = 1;
    GUISkin* skin = NewSkin("Mine");
    // Installing a skin for the GUI also makes it the current skin, so the two are checked
    // together here and again after null.
    GUI::set_skin(skin);
    EXPECT_EQ(GUI::get_skin(), skin);
    EXPECT_EQ(GUISkin::current, skin);
    GUI::set_skin(nullptr);
    EXPECT_EQ(GUI::get_skin(), m_DefaultSkin);
    EXPECT_EQ(GUISkin::current, m_DefaultSkin);

    DestroyObjectImmediate(static_cast<Object*>(skin->GetCachedPtr()), false);
    GUI::set_skin(skin);
    EXPECT_EQ(GUI::get_skin(), m_DefaultSkin) << "a destroyed skin installs the default";
}

TEST_F(GUISkinScriptTest, AStyleNameConvertsThroughTheCurrentSkinOrToTheErrorStyle)
{
    GUISkin* skin = NewSkin("Skin");
    {
        // The block ends this capture before the second one starts, so the count at the end of the
        // test covers only the lookup on the dead skin.
        LogCapture logs;
        EXPECT_EQ(ManagedStyle::op_Implicit(Text("box")), GUISkin::get_error());
        EXPECT_TRUE(logs.Contains("GUIStyle 'box': there is no current GUISkin to find the style in.", kLogTypeError));
    }
    skin->MakeCurrent();
    EXPECT_EQ(ManagedStyle::op_Implicit(Text("BOX")), skin->get_box());
    // GUISkin::current still refers to this skin after its native object is destroyed, so the
    // conversion has to check that the skin is alive as well as that it is not null.
    DestroyObjectImmediate(static_cast<Object*>(skin->GetCachedPtr()), false);
    LogCapture logs;
    EXPECT_EQ(ManagedStyle::op_Implicit(Text("box")), GUISkin::get_error()) << "the current skin is no longer alive";
    // The failed conversion reports once. A second message, for example from a lookup on the dead
    // skin, would break this.
    EXPECT_EQ(logs.Count(), 1u);
}
}  // namespace GUISkinScriptTesting

namespace GUISkinScriptTesting
{
// The runtime runs no finalizers when scripting stops, so the installed skins free their native
// styles with the GUI's other process-wide objects.
TEST_F(GUISkinScriptTest, ReleasingTheGUIsStaticsFreesTheInstalledSkinsStylesAndForgetsTheSkins)
{
    GUISkin* current = NewSkin("Current");
    GUISkin* scripts = NewSkin("Scripts");
    ManagedStyle* custom = NewStyle("Custom");
    // The null entry makes the release walk over a gap in the custom array before it reaches the
    // style.
    scripts->set_customStyles(Styles({nullptr, custom}));
    GUISkin* untouched = NewSkin("Untouched");
    // Two different skins go straight into the two statics, so each place is released in its own
    // right. Direct assignment needs no GUI pass, unlike GUI::set_skin.
    GUISkin::current = current;
    GUI::s_Skin = scripts;

    GUISkin::ReleaseInstalledSkinStyles();
    EXPECT_EQ(GUISkin::current, nullptr);
    EXPECT_EQ(GUI::s_Skin, nullptr);
    // The managed styles remain and only their native pointers are cleared, so the slots can still
    // be read. The skin that was installed nowhere keeps its native styles.
    for (int32_t slot = 0; slot < GUISkin::kBuiltinStyleCount; ++slot)
    {
        EXPECT_EQ(current->GetSlot(slot)->m_Ptr, nullptr) << slot;
        EXPECT_EQ(scripts->GetSlot(slot)->m_Ptr, nullptr) << slot;
        EXPECT_NE(untouched->GetSlot(slot)->m_Ptr, nullptr) << slot;
    }
    EXPECT_EQ(custom->m_Ptr, nullptr);
    GUISkin::ReleaseInstalledSkinStyles();  // nothing left installed
}
}  // namespace GUISkinScriptTesting
