/*
 * Describes the marker and the event-handler interfaces to the runtime and gives each operation a
 * body that raises NotImplementedException. One macro, run over the handler list from the header,
 * produces both, so the list alone decides which interfaces exist.
 */
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::IEventSystemHandler, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "IEventSystemHandler", void)
{
    c.Interface().Flags(kTypeAttributePublic);
}

// For the ISelectHandler row this yields an interface that implements the marker and has one
// abstract operation, OnSelect, plus the raising body of ISelectHandler::OnSelect. The last two
// parameters go unused, but the list passes five values, so a macro given to it must accept five.
#define ORVEX_UI_DEFINE_EVENT_HANDLER(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty)                                       \
    XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::HandlerType, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems", \
                        #HandlerType, void)                                                                             \
    {                                                                                                                 \
        c.Interface().Flags(kTypeAttributePublic);                                                                    \
        c.Implements<OrvexEngine::EventSystems::IEventSystemHandler>();                                               \
        c.Abstract<&OrvexEngine::EventSystems::HandlerType::HandlerOperation>(#HandlerOperation);                                     \
    }                                                                                                                 \
    void OrvexEngine::EventSystems::HandlerType::HandlerOperation(HandlerData*)                                                       \
    {                                                                                                                 \
        xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented."); \
    }
// Expanded at global scope, which is why the macro spells out its namespaces.
ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_DEFINE_EVENT_HANDLER)
#undef ORVEX_UI_DEFINE_EVENT_HANDLER
