// The notes scripts see on the event system's members that are kept only for older scripts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIEventsControls/InputModules/TouchInputModule.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"
#include "Managed/UIEventsControls/Tests/UIEventTestSupport.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
// The message of the one obsolete attribute among these, or "" when there is none.
std::string ObsoleteNoteAmong(const std::vector<XelcorAttribute>& attributes)
{
    std::string note;
    // Counted so that the note is given only when exactly one such attribute is present. With two
    // of them the answer is "", and a comparison with the expected text fails.
    int found = 0;
    for (const XelcorAttribute& attribute : attributes)
    {
        if (attribute.klass != System::ObsoleteAttribute::Class())
            continue;
        // The metadata only describes the attribute. An instance has to be created from it before
        // its message can be read.
        auto* instance = reinterpret_cast<System::ObsoleteAttribute*>(xelcor::NewAttributeInstance(attribute));
        note = System::String::ToUtf8(instance->get_Message());
        ++found;
    }
    return found == 1 ? note : "";
}

// Finds the method by name and number of parameters; a property is looked up through its getter,
// such as get_priority with 0 parameters. A method that is not found gives "", just like one
// without a note.
std::string MethodNote(XelcorClass* klass, const char* method, int parameters)
{
    XelcorMethod* found = xelcor_api_class_get_method_from_name(klass, method, parameters);
    return found != nullptr ? ObsoleteNoteAmong(found->attributes) : "";
}

using ObsoleteNoteTest = UIEventTest;

TEST_F(ObsoleteNoteTest, TheMembersKeptForOlderScriptsCarryTheirNotes)
{
    EXPECT_EQ(MethodNote(OrvexEngine::EventSystems::BaseRaycaster::Class(), "get_priority", 0),
              "Please use sortOrderPriority and renderOrderPriority");
    // Here the class itself carries the note, so its own attributes are read and no method is
    // looked up.
    EXPECT_EQ(ObsoleteNoteAmong(OrvexEngine::EventSystems::TouchInputModule::Class()->attributes),
              "TouchInputModule is no longer required as Touch input is now handled in StandaloneInputModule.");
    EXPECT_EQ(MethodNote(OrvexEngine::UI::Selectable::Class(), "IsPressed", 1), "Is Pressed no longer requires eventData");
    EXPECT_EQ(MethodNote(OrvexEngine::EventSystems::BaseRaycaster::Class(), "get_sortOrderPriority", 0), "")
        << "the members that replace it carry none";
}
}  // namespace
