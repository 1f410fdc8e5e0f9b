/*
 * Gathers floats sent to a static listener method into one list shared by the whole process, and
 * describes that method to the class system so that a delegate can name it. Listener() hands out
 * the delegate, OnValue appends, Take() empties.
 */
#include "Tests/UIDrawing/FloatEventLog.h"

#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(UIDrawingFixtures::FloatEventLog, GraphicsLayoutFixtures::kImage, "UIDrawingFixtures", "FloatEventLog",
                    System::Object)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&UIDrawingFixtures::FloatEventLog::OnValue>("OnValue");
}

namespace UIDrawingFixtures
{
std::vector<float>& FloatEventLog::Values()
{
    static std::vector<float> values;
    return values;
}

OrvexEngine::Events::EventAction<float>* FloatEventLog::Listener()
{
    // The class is described on first use, which gives its method the record a delegate names.
    Class();
    return OrvexEngine::Events::EventAction<float>::Create<&FloatEventLog::OnValue>();
}

std::vector<float> FloatEventLog::Take()
{
    // Copied before the clear, since Values() returns a reference to the shared list.
    std::vector<float> taken = Values();
    Values().clear();
    return taken;
}
}
