// The event system's frame: which module is current and processed, the selection change and its
// guard, and the order of raycast hits.

#include <cstdint>

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/InputModules/TouchInputModule.h"
#include "Managed/UIEventsControls/Tests/UIEventTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Events = std::vector<std::string>;
using OrvexEngine::EventSystems::BaseInputModule;
using OrvexEngine::EventSystems::EventSystem;
using OrvexEngine::EventSystems::MoveDirection;
using OrvexEngine::EventSystems::RaycastResult;
using UIEventFixtures::SelectionRecorder;
using UIEventFixtures::TestModule;
using UIEventFixtures::TestRaycaster;

// Fixture for tests that need several input modules on one event system. Each test module records
// its calls under its tag, as in "M1.activate", and TakeEvents hands out what was recorded since
// it was last called.
class EventSystemTest : public UIEventTest
{
protected:
    // Dereferences m_EventSystemObject, so MakeEventSystem has to run first. Modules are added in
    // call order, which the tests rely on for who is earlier.
    TestModule* AddModule(int32_t tag, bool wants, bool supported = true)
    {
        auto* module = Add<TestModule>(*m_EventSystemObject);
        module->m_Tag = tag;
        module->m_Wants = wants;
        module->m_Supported = supported;
        return module;
    }
};

// The second module asks during the first three frames as well, yet never appears in the events
// while the first still asks.
TEST_F(EventSystemTest, OfTwoModulesThatWantToActivateTheEarlierWinsAndRunsFromTheNextFrame)
{
    MakeEventSystem(false);
    TestModule* first = AddModule(1, true);
    AddModule(2, true);
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"M1.activate"}));
    Frame();
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"M1.process", "M1.process"}));

    // The first stops asking, the second asks: it takes over, and is processed a frame later.
    first->m_Wants = false;
    // The switch takes a whole frame: the old module is deactivated before the new one is
    // activated, and neither is processed.
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"M1.deactivate", "M2.activate"}));
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"M2.process"}));
}

TEST_F(EventSystemTest, WithNoModuleAskingTheFirstSupportedOneIsTakenAndProcessedFromTheNextFrame)
{
    MakeEventSystem(false);
    // Neither asking nor supported, this module must be passed over although it comes first.
    AddModule(1, false, false);
    AddModule(2, false);
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"M2.activate"}));
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"M2.process"}));
}

// Both passes set the same kind of first selected object; only the module differs. The touch
// module must leave the selection empty, the standalone one must select the object.
TEST_F(EventSystemTest, OnlyTheStandaloneModuleSelectsOnActivation)
{
    for (bool touchModule : {true, false})
    {
        MakeEventSystem(false);
        GameObject& first = MakeTarget("First");
        Add<SelectionRecorder>(first);
        m_EventSystem->set_firstSelectedGameObject(ManagedObject(first));
        if (touchModule)
        {
            auto* module = Add<OrvexEngine::EventSystems::TouchInputModule>(*m_EventSystemObject);
            // Since it does not ask to be activated, it can become current only as the first
            // supported module, which the check for a current module below relies on.
            EXPECT_FALSE(module->ShouldActivateModule()) << "no touches and not forced";
        }
        else
            Add<OrvexEngine::EventSystems::StandaloneInputModule>(*m_EventSystemObject);
        // The first frame activates the module and the second processes it, so the selection is
        // checked after both.
        Frame();
        Frame();
        EXPECT_NE(m_EventSystem->get_currentInputModule(), nullptr);
        if (touchModule)
            EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), nullptr);
        else
            EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), ManagedObject(first));
        // Disabled so that this pass's event system does not stay active beside the next one.
        // Taking the events drops the selection calls recorded in this pass.
        m_EventSystem->set_enabled(false);
        TakeEvents();
    }
}

TEST_F(EventSystemTest, SelectionChangesOnlyForAnotherObjectAndRefusesAChangeFromItsHandlers)
{
    MakeEventSystem();
    GameObject& a = MakeTarget("A");
    GameObject& b = MakeTarget("B");
    GameObject& c = MakeTarget("C");
    for (GameObject* object : {&a, &b, &c})
        Add<SelectionRecorder>(*object);

    m_EventSystem->SetSelectedGameObject(ManagedObject(a));
    // Selecting the same object again must send nothing, hence the single A.select below.
    m_EventSystem->SetSelectedGameObject(ManagedObject(a));
    EXPECT_EQ(TakeEvents(), (Events{"A.select"}));

    LogCapture logs;
    // Makes the recorder try to select C from inside A's deselect handler, while the change from A
    // to B is still running. That attempt must be refused with one log message, and B must still
    // end up selected.
    SelectionRecorder::SelectOnDeselect() = ManagedObject(c);
    m_EventSystem->SetSelectedGameObject(ManagedObject(b));
    EXPECT_EQ(TakeEvents(), (Events{"A.deselect", "B.select"}));
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), ManagedObject(b));
    EXPECT_EQ(logs.Count(), 1u);
    EXPECT_TRUE(logs.ContainsSubstring("while already selecting"));
    // The guard has to be lifted once the outer change ends, or every later selection would be
    // refused too.
    EXPECT_FALSE(m_EventSystem->get_alreadySelecting());
    EXPECT_EQ(m_EventSystem->get_lastSelectedGameObject(), nullptr);
}

// A result of -1 puts the first hit ahead of the second.
TEST_F(EventSystemTest, HitsSortByCameraThenPriorityThenSortingThenDistanceThenIndex)
{
    MakeEventSystem();
    TestRaycaster* overlay = MakeRaycaster("Overlay");  // a canvas without camera, sorting order 3
    overlay->m_SortOrderPriority = 3;
    TestRaycaster* physics = MakeRaycaster("Physics");  // a camera, lowest priorities
    physics->m_Camera = UIEventFixtures::FakeCamera(0.0f);
    TestRaycaster* nearCamera = MakeRaycaster("Near");
    nearCamera->m_Camera = UIEventFixtures::FakeCamera(2.0f);
    nearCamera->m_SortOrderPriority = -5;
    TestRaycaster* farCamera = MakeRaycaster("Far");
    farCamera->m_Camera = UIEventFixtures::FakeCamera(1.0f);
    farCamera->m_SortOrderPriority = 50;

    // The fields not set here stay zero, so the sorting values of two hits are equal and the
    // comparison falls through to distance and index.
    auto hit = [](TestRaycaster* module, float distance, float index) {
        RaycastResult result{};
        result.module = module;
        result.distance = distance;
        result.index = index;
        return result;
    };
    struct Case
    {
        const char* what;
        RaycastResult first, second;
    };
    // The later criteria are set against the expected winner where possible. The hit of the camera
    // at depth 2 wins over depth 1 despite priority -5 against 50, distance 5 against 1 and index
    // 1 against 0.
    const Case kCases[] = {
        {"an overlay canvas hit before a physics hit", hit(overlay, 0, 1), hit(physics, 0, 0)},
        {"the deeper camera whatever the priorities", hit(nearCamera, 5, 1), hit(farCamera, 1, 0)},
        {"one raycaster: nearer first", hit(physics, 1, 1), hit(physics, 2, 0)},
        {"one raycaster, same distance: lower index first", hit(physics, 1, 0), hit(physics, 1, 1)},
    };
    for (const Case& c : kCases)
    {
        // Each pair is compared both ways round, as a sort needs opposite answers for swapped
        // arguments. Equal hits must give 0.
        EXPECT_EQ(EventSystem::RaycastComparer(c.first, c.second), -1) << c.what;
        EXPECT_EQ(EventSystem::RaycastComparer(c.second, c.first), 1) << c.what;
    }
    EXPECT_EQ(EventSystem::RaycastComparer(hit(physics, 1, 1), hit(physics, 1, 1)), 0);
}

TEST_F(EventSystemTest, RaycastAllWithoutRaycastersLeavesAnEmptyList)
{
    MakeEventSystem();
    auto* results = m_Module->m_RaycastResultCache;
    // A stale entry is put in first, so the count of 0 shows that RaycastAll clears the list it is
    // given.
    results->Add(RaycastResult{});
    m_EventSystem->RaycastAll(OrvexEngine::EventSystems::PointerEventData::New(m_EventSystem), results);
    EXPECT_EQ(results->get_Count(), 0);
}

TEST_F(EventSystemTest, MoveDirectionNeedsTheDeadZoneAndTiesGoVertical)
{
    struct Case
    {
        float x, y;
        MoveDirection expected;
    };
    // The input (0.4, 0.4) has a length of about 0.57 and counts as no move, while (0.6, 0.6),
    // about 0.85, does count and its tie goes to Up. In the others the larger component picks the
    // axis and its sign the direction.
    const Case kCases[] = {
        {0.4f, 0.4f, MoveDirection::None}, {0.6f, 0.6f, MoveDirection::Up},    {-0.7f, 0.2f, MoveDirection::Left},
        {0.7f, -0.2f, MoveDirection::Right}, {0.0f, -0.6f, MoveDirection::Down},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(BaseInputModule::DetermineMoveDirection(c.x, c.y), c.expected) << c.x << ", " << c.y;
}
}
