/*
 * Counts down by taking a fixed amount off the bar's height each frame. Start works out that
 * amount from the height the bar has at that moment, and Update applies it. The frame that uses up
 * the height starts the menu's cycle and clears `running`, so later frames do nothing.
 */
#include "Game/FrontEnd/Effects/CountdownBar.h"

#include "Game/FrontEnd/Menu/MenuFlowController.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::CountdownBar, GameScripts::kGameAssemblyName, "", "CountdownBar", OrvexEngine::MonoBehaviour)
{
    using Game::CountdownBar;
    c.Flags(kTypeAttributePublic);
    c.Field<&CountdownBar::menuFlow>("menuFlow");
    c.Field<&CountdownBar::duration>("duration");
    c.Field<&CountdownBar::bar>("bar");
    c.Field<&CountdownBar::running>("running");
    c.Field<&CountdownBar::stepPerFrame>("stepPerFrame");
    c.Method<&CountdownBar::Start>("Start", kMethodPrivate);
    c.Method<&CountdownBar::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kCountedFramesPerSecond = 30.0f;
}

void CountdownBar::Start()
{
    running = true;
    // A height of 300 and a duration of 10 give 300 / (10 * 30) = 1 a frame, so 300 frames in all.
    // `duration` must not be zero.
    stepPerFrame = xelcor::NullCheck(bar)->get_sizeDelta().y / (duration * kCountedFramesPerSecond);
}

void CountdownBar::Update()
{
    if (!running)
        return;
    OrvexEngine::RectTransform* shrunk = xelcor::NullCheck(bar);
    OrvexEngine::Vector2 size = shrunk->get_sizeDelta();
    size.y -= stepPerFrame;
    shrunk->set_sizeDelta(size);
    if (size.y > 0.0f)
        return;
    OrvexEngine::Debug::Log(System::String::FromUtf8(kEmptyLog));
    xelcor::NullCheck(menuFlow)->StartCycle();
    running = false;
}
}
