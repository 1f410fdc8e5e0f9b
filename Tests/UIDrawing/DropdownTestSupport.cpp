/*
 * Registers the listener class of the value-changed event and holds the shared helpers behind the
 * dropdown fixture. The listener appends to the one vector that DropdownValues() returns, which
 * MakeDropdown empties last, so a test reads only what it caused itself. Scripts live until a
 * global test environment deletes them, while texts are finalized after each test.
 */
#include "Tests/UIDrawing/DropdownTestSupport.h"

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/Object.h"

XELCOR_DEFINE_CLASS(DropdownFixtures::ValueRecorder, GraphicsLayoutFixtures::kImage, "DropdownFixtures", "ValueRecorder",
                    System::Object)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&DropdownFixtures::ValueRecorder::Store>("Store");
}

namespace
{
// The dropdown adds script components itself, so the engine makes their scripts at run time;
// they are deleted when the program's tests end.
class DropdownScriptsEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        using namespace OrvexEngine::UI;
        for (XelcorClass* klass : {DropdownItem::Class(), GraphicRaycaster::Class(), Button::Class(), Image::Class()})
            if (MonoScript* script = FindScriptByClass(klass))
                DeleteObject(script);
    }
};

// Initialized before main, so the environment is registered by the time the tests run. GoogleTest
// takes ownership of it and deletes it.
testing::Environment* const gDropdownScriptsEnvironment = testing::AddGlobalTestEnvironment(new DropdownScriptsEnvironment);
}

namespace DropdownFixtures
{
std::vector<int32_t>& DropdownValues()
{
    static std::vector<int32_t> values;
    return values;
}

void FinalizeUnreachableTexts()
{
    // The collection has to come first: it finds the unreachable texts whose finalizers the next
    // call runs.
    xelcor_api_gc_collect(0);
    xelcor::RunPendingFinalizers();
}

void Place(OrvexEngine::RectTransform* rect, OrvexEngine::Vector2 anchorMin, OrvexEngine::Vector2 anchorMax,
           OrvexEngine::Vector2 pivot, OrvexEngine::Vector2 position, OrvexEngine::Vector2 size)
{
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
    rect->set_pivot(pivot);
    rect->set_anchoredPosition(position);
    rect->set_sizeDelta(size);
}
}
