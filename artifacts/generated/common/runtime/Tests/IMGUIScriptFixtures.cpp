/*
 * Registers a handful of GUI scripts and one exception class with the managed runtime, and lets
 * tests look the scripts up by name. Registration has to come before the lookups, since both go by
 * the same image name. The two painters append a line per OnGUI call to one process-wide list,
 * while the skin painter draws and bumps a counter instead. How a pass ends, whether the button is
 * hovered and the repaint count are static members, so they carry over from one test to the next
 * unless the test sets them again.
 */
#include "artifacts/generated/common/runtime/Tests/IMGUIScriptFixtures.h"

#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUITargetAttribute.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/Mono/ScriptingManager.h"

XELCOR_DEFINE_CLASS(IMGUIScriptFixture::DerivedExitGUIException, "EngineBindingsFixture.dll", "IMGUIScriptFixture",
                    "DerivedExitGUIException", OrvexEngine::ExitGUIException)
{
}

XELCOR_DEFINE_CLASS(IMGUIScriptFixture::GUIPainter, "EngineBindingsFixture.dll", "IMGUIScriptFixture", "GUIPainter",
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&IMGUIScriptFixture::GUIPainter::OnGUI>("OnGUI");
}

XELCOR_DEFINE_CLASS(IMGUIScriptFixture::SecondDisplayPainter, "EngineBindingsFixture.dll", "IMGUIScriptFixture",
                    "SecondDisplayPainter", OrvexEngine::MonoBehaviour)
{
    c.Method<&IMGUIScriptFixture::SecondDisplayPainter::OnGUI>("OnGUI").Attribute<OrvexEngine::GUITargetAttribute>(2);
}

XELCOR_DEFINE_CLASS(IMGUIScriptFixture::StyleHolder, "EngineBindingsFixture.dll", "IMGUIScriptFixture", "StyleHolder",
                    OrvexEngine::MonoBehaviour)
{
    using IMGUIScriptFixture::StyleHolder;
    c.Field<&StyleHolder::style>("style");
    c.Field<&StyleHolder::styles>("styles");
    c.Field<&StyleHolder::after>("after");
}

XELCOR_DEFINE_CLASS(IMGUIScriptFixture::SkinPainter, "EngineBindingsFixture.dll", "IMGUIScriptFixture", "SkinPainter",
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&IMGUIScriptFixture::SkinPainter::OnGUI>("OnGUI");
}

namespace IMGUIScriptFixture
{
namespace
{
constexpr const char* kFixtureImage = "EngineBindingsFixture.dll";

// Joins the caller's tag, the event type as a number and the skin's name with single spaces.
// Without a current event and without a skin, "second" gives "second none null", so a missing
// object shows up in the note instead of crashing the pass.
std::string PassNote(const char* who)
{
    OrvexEngine::Event* current = OrvexEngine::Event::get_current();
    OrvexEngine::GUISkin* skin = OrvexEngine::GUI::get_skin();
    std::string note = std::string(who) + " " + (current != nullptr ? std::to_string(int(current->get_type())) : "none");
    return note + " " + (skin != nullptr ? System::String::ToUtf8(skin->get_name()) : "null");
}

// Allocates the object from its class alone and then runs the System::Exception constructor by
// hand, so every class raised through here has the same message. Being noreturn, it must end in a
// raise.
[[noreturn]] void RaiseNew(XelcorClass* klass, System::Exception* inner = nullptr)
{
    auto* exception = reinterpret_cast<System::Exception*>(xelcor::NewObject(klass));
    exception->_ctor(System::String::FromUtf8("painting stopped"), inner);
    xelcor::Raise(reinterpret_cast<XelcorObject*>(exception));
}
}  // namespace

std::vector<std::string>& Passes()
{
    // Built on first use and kept until the process ends; a test that counts entries clears the
    // list first.
    static std::vector<std::string> passes;
    return passes;
}

void GUIPainter::OnGUI()
{
    // Recorded before the switch, so a pass that ends in an exception still leaves its note.
    Passes().push_back(PassNote("painter"));
    switch (s_Ending)
    {
        case PainterEnding::kReturn: return;
        // No break is needed here or in the raising cases below, because RaiseNew does not come
        // back.
        case PainterEnding::kExitGUI: RaiseNew(xelcor::ClassOf<OrvexEngine::ExitGUIException*>());
        case PainterEnding::kExitGUIInside:
        {
            // The outer class has nothing to do with ending a pass; what matters is the class of
            // the inner exception, on which no constructor is called here.
            auto* inner = reinterpret_cast<System::Exception*>(xelcor::NewObject(xelcor::ClassOf<OrvexEngine::ExitGUIException*>()));
            RaiseNew(xelcor::ClassOf<System::Reflection::TargetInvocationException*>(), inner);
        }
        case PainterEnding::kDerivedExitGUI: RaiseNew(xelcor::ClassOf<DerivedExitGUIException*>());
        case PainterEnding::kOtherException: RaiseNew(xelcor::ClassOf<System::InvalidOperationException*>());
    }
}

void SecondDisplayPainter::OnGUI() { Passes().push_back(PassNote("second")); }

void RegisterIMGUIScriptFixtures()
{
    // A fixture class left out of this list cannot be found by the lookup functions below.
    xelcor::RegisterAssembly(kFixtureImage, {&DerivedExitGUIException::Class, &GUIPainter::Class, &SecondDisplayPainter::Class,
                                            &StyleHolder::Class, &SkinPainter::Class});
}

ScriptingClassPtr GUIPainterClass() { return FindScriptingClass(kFixtureImage, "IMGUIScriptFixture", "GUIPainter"); }
ScriptingClassPtr SecondDisplayPainterClass()
{
    return FindScriptingClass(kFixtureImage, "IMGUIScriptFixture", "SecondDisplayPainter");
}
}

namespace IMGUIScriptFixture
{
ScriptingClassPtr StyleHolderClass() { return FindScriptingClass(kFixtureImage, "IMGUIScriptFixture", "StyleHolder"); }
}

namespace IMGUIScriptFixture
{
void SkinPainter::OnGUI()
{
    // Runs with an event current and, on repaint, a skin set, as both pointers are used directly.
    if (OrvexEngine::Event::get_current()->get_type() != OrvexEngine::EventType::Repaint)
        return;
    // Counted before drawing, so a repaint that raises halfway is still counted.
    ++s_Repaints;
    OrvexEngine::GUISkin* skin = OrvexEngine::GUI::get_skin();
    skin->get_box()->Draw(OrvexEngine::Rect{10, 10, 200, 100}, false, false, false, false);
    auto* play = xelcor::New<OrvexEngine::GUIContent>(System::String::FromUtf8("Play"));
    // The first flag is the hover state, the one a test can switch; the other three stay false.
    skin->get_button()->Draw(OrvexEngine::Rect{20, 20, 120, 40}, play, s_Hover, false, false, false);
}

ScriptingClassPtr SkinPainterClass() { return FindScriptingClass(kFixtureImage, "IMGUIScriptFixture", "SkinPainter"); }
}
