#pragma once

#include <cstdint>

#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace OrvexEngine::EventSystems
{
// The event an event-trigger entry answers. Stored scenes hold these numbers: the order of the
// handler list is part of the scene format.
enum class EventTriggerType : int32_t
{
#define ORVEX_UI_EVENT_TRIGGER_TYPE(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) TriggerName,
    ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_EVENT_TRIGGER_TYPE)
#undef ORVEX_UI_EVENT_TRIGGER_TYPE
};
static_assert(static_cast<int32_t>(EventTriggerType::PointerClick) == 4, "a new entry starts at a click");
static_assert(static_cast<int32_t>(EventTriggerType::Cancel) == 16, "seventeen events");
}
XELCOR_MANAGED_ENUM(OrvexEngine::EventSystems::EventTriggerType);
