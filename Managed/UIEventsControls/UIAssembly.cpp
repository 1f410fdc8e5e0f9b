/*
 * Hands the UI's class descriptions to the managed runtime under one image name. The base and the
 * graphics and layout classes come first, through their own registration functions, followed by
 * the event system, the raycasters, the input modules and the controls. Each entry is the address
 * of a Class function, so this code only says which classes exist; their fields, methods and
 * interfaces are described where each class is defined. A new UI event or control class has to be
 * added to one of these lists to become part of the image.
 */
#include "Managed/UIEventsControls/UIAssembly.h"

#include "Managed/UIBase/UIBaseClasses.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/AnimationTriggers.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/Controls/ColorBlock.h"
#include "Managed/UIEventsControls/Controls/DefaultControls.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/Navigation.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/Controls/SpriteState.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIEventsControls/Controls/ToggleGroup.h"
#include "Managed/UIEventsControls/EventData/AbstractEventData.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventData/RaycastResult.h"
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIEventsControls/Execution/EventTrigger.h"
#include "Managed/UIEventsControls/Execution/ExecuteEvents.h"
#include "Managed/UIEventsControls/InputModules/MouseState.h"
#include "Managed/UIEventsControls/InputModules/PointerInputModule.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/InputModules/TouchInputModule.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIEventsControls/Raycasters/Physics2DRaycaster.h"
#include "Managed/UIEventsControls/Raycasters/PhysicsRaycaster.h"
#include "Managed/UIEventsControls/Raycasters/RaycasterManager.h"
#include "Managed/UIGraphicsLayout/UIGraphicsLayoutClasses.h"
#include "Platform/Xelcor/Runtime.h"

// Works through the image in a fixed order, from the classes others build on to those that use
// them. The same image name is passed to RegisterAssembly three times, so the calls add up to one
// assembly and a class belongs in just one of the lists. The function keeps no flag of its own
// against a second run, so the caller decides that it happens once per runtime start.
void RegisterUIAssembly()
{
    using namespace OrvexEngine::EventSystems;
    // Comes before everything else because later classes name base types as their parents;
    // BaseMeshEffect in the graphics and layout part, for example, derives from UIBehaviour.
    RegisterUIBaseClasses();
    // Graphics and layout types follow the base and precede the controls, which are drawn with
    // them.
    RegisterUIGraphicsLayoutClasses();
    // Nested types stand ahead of the class that holds them, as Navigation::Mode does before
    // Navigation, and new entries should keep to that. Enums such as MoveDirection are reached
    // through xelcor::TypeTraits, because a C++ enum cannot have a static Class member. The
    // handler interfaces are not written out: ORVEX_UI_EVENT_HANDLERS expands the helper macro
    // once per handler, and the macro uses only the first of its five arguments. An interface
    // added to that shared list is therefore registered here without an edit, right after
    // IEventSystemHandler.
    xelcor::RegisterAssembly(OrvexEngine::UI::kUIImageName,
                             {
                                 &AbstractEventData::Class, &BaseEventData::Class, &AxisEventData::Class,
                                 &xelcor::TypeTraits<MoveDirection>::Class, &RaycastResult::Class,
                                 &xelcor::TypeTraits<InputButton>::Class, &PointerEventData::Class,
                                 &BaseRaycaster::Class, &RaycasterManager::Class, &IEventSystemHandler::Class,
#define ORVEX_UI_REGISTER_EVENT_HANDLER(HandlerType, HandlerOperation, HandlerData, TriggerName, FunctionProperty) &HandlerType::Class,
                                 ORVEX_UI_EVENT_HANDLERS(ORVEX_UI_REGISTER_EVENT_HANDLER)
#undef ORVEX_UI_REGISTER_EVENT_HANDLER
                                 &ExecuteEvents::Class, &xelcor::TypeTraits<EventTriggerType>::Class,
                                 &EventTrigger::TriggerEvent::Class, &EventTrigger::Entry::Class, &EventTrigger::Class,
                                 &BaseInputModule::Class, &EventSystem::Class, &xelcor::TypeTraits<FramePressState>::Class,
                                 &MouseButtonEventData::Class, &ButtonState::Class, &MouseState::Class,
                                 &PointerInputModule::Class, &StandaloneInputModule::Class, &TouchInputModule::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::GraphicRaycaster::BlockingObjects>::Class,
                                 &OrvexEngine::UI::GraphicRaycaster::Class,
                                 &PhysicsRaycaster::Class, &Physics2DRaycaster::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::Navigation::Mode>::Class, &OrvexEngine::UI::Navigation::Class,
                                 &OrvexEngine::UI::ColorBlock::Class, &OrvexEngine::UI::SpriteState::Class,
                                 &OrvexEngine::UI::AnimationTriggers::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::Selectable::Transition>::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::Selectable::SelectionState>::Class,
                                 &OrvexEngine::UI::Selectable::Class, &OrvexEngine::UI::Button::ClickEvent::Class,
                                 &OrvexEngine::UI::Button::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::Toggle::CheckTransition>::Class,
                                 &OrvexEngine::UI::Toggle::ToggleChangedEvent::Class, &OrvexEngine::UI::Toggle::Class,
                                 &OrvexEngine::UI::ToggleGroup::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::Slider::SliderDirection>::Class,
                                 &OrvexEngine::UI::Slider::SliderChangedEvent::Class, &OrvexEngine::UI::Slider::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::Scrollbar::ScrollbarDirection>::Class,
                                 &OrvexEngine::UI::Scrollbar::ScrollbarChangedEvent::Class, &OrvexEngine::UI::Scrollbar::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::ScrollRect::MovementType>::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::ScrollRect::BarVisibility>::Class,
                                 &OrvexEngine::UI::ScrollRect::ScrollRectChangedEvent::Class, &OrvexEngine::UI::ScrollRect::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::InputField::ContentType>::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::InputField::InputType>::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::InputField::LineType>::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::InputField::CharacterValidation>::Class,
                                 &xelcor::TypeTraits<OrvexEngine::UI::InputField::EditState>::Class,
                                 &OrvexEngine::UI::InputField::SubmitEvent::Class,
                                 &OrvexEngine::UI::InputField::OnChangeEvent::Class,
                                 &OrvexEngine::UI::InputField::OnValidateInput::Class, &OrvexEngine::UI::InputField::Class,
                             });
    // The dropdown's classes join the same image in a call of their own. Its option, event and
    // item types are separate C++ types and not nested in Dropdown, so each needs its own entry,
    // and Dropdown itself comes last.
    xelcor::RegisterAssembly(OrvexEngine::UI::kUIImageName,
                             {&OrvexEngine::UI::OptionData::Class, &OrvexEngine::UI::OptionDataList::Class,
                              &OrvexEngine::UI::DropdownEvent::Class, &OrvexEngine::UI::DropdownItem::Class,
                              &OrvexEngine::UI::Dropdown::ItemToggleListener::Class, &OrvexEngine::UI::Dropdown::Class});
    // DefaultControls is registered last, after the controls, with its Resources type ahead of it
    // as in the lists above.
    xelcor::RegisterAssembly(OrvexEngine::UI::kUIImageName,
                             {&OrvexEngine::UI::DefaultControls::Resources::Class, &OrvexEngine::UI::DefaultControls::Class});
}
