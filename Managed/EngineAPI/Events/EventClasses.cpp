/*
 * Registers the event system under the engine's assembly name: the listener calls, the persistent
 * listeners with their stored arguments, the event base class and the two enums.
 */
#include "Managed/EngineAPI/Events/EventClasses.h"

#include "Managed/EngineAPI/Events/CachedListenerCall.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

void RegisterEngineEventClasses()
{
    using namespace OrvexEngine::Events;
    // The empty angle brackets name the forms without arguments. Forms such as EventAction<int>
    // are not listed, because every set of type arguments makes a class of its own; EventAction's
    // Class function describes such a form when it is called.
    xelcor::RegisterAssembly(OrvexEngine::kEngineImageName, {
                                                                &ListenerCall::Class,
                                                                &ListenerCallList::Class,
                                                                &ListenerArguments::Class,
                                                                &PersistentListener::Class,
                                                                &PersistentListenerGroup::Class,
                                                                &SerializedEventBase::Class,
                                                                &xelcor::TypeTraits<ListenerMode>::Class,
                                                                &xelcor::TypeTraits<ListenerCallState>::Class,
                                                                &EventAction<>::Class,
                                                                &MethodListenerCall<>::Class,
                                                                &SerializedEvent<>::Class,
                                                            });
}
