#pragma once

// The event tests' scene: an event system object (with a standalone module unless asked
// otherwise), a test raycaster, touches through the engine's touch table on a 400 x 400 pixel
// screen, the mouse and keys through the input manager.

#include <string>
#include <vector>

#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Tests/UIEventFixtures.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"

class UIEventTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The event system with a standalone module, one frame run so the module is current.
    void MakeEventSystem(bool withStandaloneModule = true);
    UIEventFixtures::TestRaycaster* MakeRaycaster(const char* name = "Raycaster");
    GameObject& MakeTarget(const char* name, GameObject* parent = nullptr);
    OrvexEngine::GameObject* ManagedObject(GameObject& native);

    // Touch positions in screen pixels (origin at the bottom left); each call ends the input
    // frame and runs one player frame.
    HostTouchRef BeginTouch(float x, float y, double seconds = 0.1);
    void MoveTouch(const HostTouchRef& touch, float x, float y, double seconds = 0.1);
    void EndTouch(const HostTouchRef& touch, double seconds = 0.1);
    void Frame(double seconds = 0.1);

    static std::vector<std::string> TakeEvents();

    GameObject* m_EventSystemObject = nullptr;
    OrvexEngine::EventSystems::EventSystem* m_EventSystem = nullptr;
    OrvexEngine::EventSystems::StandaloneInputModule* m_Module = nullptr;
    HostView m_View{0, 0, 400, 400};
};
