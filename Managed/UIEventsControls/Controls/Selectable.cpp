/*
 * Tracks how a control is being used and shows it by tint, sprite or animation trigger, and finds
 * the next control for directional moves. Pointer and selection events set three flags,
 * RefreshState turns them into a selection state, and ApplySelectionState passes that on to
 * TransitionToState, putting Disabled in its place while the control cannot be used. Enabled
 * controls register in one shared list, which the neighbour search scans. Overridable steps go
 * through virtual calls, so derived controls such as the scrollbar can take part.
 */
#include "Managed/UIEventsControls/Controls/Selectable.h"

#include <limits>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/RuntimeAnimatorController.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

// m_Transition is serialized, so these numbers are what stored controls hold; renumbering would
// change how they react.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::Selectable::Transition, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Selectable/Transition")
{
    c.EnumValue("None", 0);
    c.EnumValue("ColorTint", 1);
    c.EnumValue("SpriteSwap", 2);
    c.EnumValue("Animation", 3);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::Selectable::SelectionState, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "Selectable/SelectionState")
{
    c.EnumValue("Normal", 0);
    c.EnumValue("Highlighted", 1);
    c.EnumValue("Pressed", 2);
    c.EnumValue("Disabled", 3);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Selectable, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Selectable",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using S = OrvexEngine::UI::Selectable;
    using namespace OrvexEngine::EventSystems;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Selectable", 70);
    c.Implements<IMoveHandler>();
    c.Implements<IPointerDownHandler>();
    c.Implements<IPointerUpHandler>();
    c.Implements<IPointerEnterHandler>();
    c.Implements<IPointerExitHandler>();
    c.Implements<ISelectHandler>();
    c.Implements<IDeselectHandler>();
    // The former name lets data saved under it still load into this field. Removing the attribute
    // would drop those values; the same goes for the fields below that carry one.
    c.Field<&S::m_Navigation>("m_Navigation", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("navigation");
    c.Field<&S::m_Transition>("m_Transition", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("transition");
    c.Field<&S::m_Colors>("m_Colors", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("colors");
    c.Field<&S::m_SpriteState>("m_SpriteState", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("spriteState");
    c.Field<&S::m_AnimationTriggers>("m_AnimationTriggers", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("animationTriggers");
    c.Field<&S::m_Interactable>("m_Interactable", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::InspectorTooltipAttribute>("Can the Selectable be interacted with?");
    c.Field<&S::m_TargetGraphic>("m_TargetGraphic", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("m_HighlightGraphic")
        .Attribute<FormerlySerializedAsAttribute>("highlightGraphic");
    c.Field<&S::m_CanvasGroupsAllow>("m_CanvasGroupsAllow", kFieldPrivate);
    c.Field<&S::m_SelectionState>("m_SelectionState", kFieldPrivate);
    c.Field<&S::m_CanvasGroupBuffer>("m_CanvasGroupBuffer", kFieldPrivate | kFieldInitOnly);
    c.Field<&S::m_PointerInside>("m_PointerInside", kFieldPrivate);
    c.Field<&S::m_PointerDown>("m_PointerDown", kFieldPrivate);
    c.Field<&S::m_IsSelected>("m_IsSelected", kFieldPrivate);
    c.StaticField<&S::s_List>("s_List", kFieldPrivate);
    c.Constructor<&S::_ctor>();
    c.Virtual<&S::Awake>("Awake", kMethodFamily);
    c.Virtual<&S::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&S::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&S::OnCanvasGroupChanged>("OnCanvasGroupChanged", kMethodFamily);
    c.Virtual<&S::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Virtual<&S::IsInteractable>("IsInteractable");
    c.Virtual<&S::ClearStateInstantly>("ClearStateInstantly", kMethodFamily);
    c.Virtual<&S::TransitionToState>("TransitionToState", kMethodFamily);
    c.Virtual<&S::FindLeftNeighbour>("FindLeftNeighbour");
    c.Virtual<&S::FindRightNeighbour>("FindRightNeighbour");
    c.Virtual<&S::FindUpNeighbour>("FindUpNeighbour");
    c.Virtual<&S::FindDownNeighbour>("FindDownNeighbour");
    c.Virtual<&S::OnMove>("OnMove");
    c.Virtual<&S::OnPointerDown>("OnPointerDown");
    c.Virtual<&S::OnPointerUp>("OnPointerUp");
    c.Virtual<&S::OnPointerEnter>("OnPointerEnter");
    c.Virtual<&S::OnPointerExit>("OnPointerExit");
    c.Virtual<&S::OnSelect>("OnSelect");
    c.Virtual<&S::OnDeselect>("OnDeselect");
    c.Virtual<&S::Select>("Select");
    c.Method<&S::FindNeighbourInDirection>("FindNeighbourInDirection");
    c.Method<&S::IsPressed>("IsPressed", kMethodFamily);
    c.Method<&S::IsPressedObsolete>("IsPressed", kMethodFamily)
        .Attribute<System::ObsoleteAttribute>("Is Pressed no longer requires eventData");
    c.Method<&S::IsHighlighted>("IsHighlighted", kMethodFamily);
    c.Method<&S::ApplySelectionState>("ApplySelectionState", kMethodPrivate);
    c.Method<&S::EdgePointInDirection>("EdgePointInDirection", kMethodPrivate);
    c.Property<&S::get_enabledSelectables>("enabledSelectables");
    c.Property<&S::get_navigation, &S::set_navigation>("navigation");
    c.Property<&S::get_transition, &S::set_transition>("transition");
    c.Property<&S::get_colors, &S::set_colors>("colors");
    c.Property<&S::get_spriteState, &S::set_spriteState>("spriteState");
    c.Property<&S::get_animationTriggers, &S::set_animationTriggers>("animationTriggers");
    c.Property<&S::get_targetGraphic, &S::set_targetGraphic>("targetGraphic");
    c.Property<&S::get_interactable, &S::set_interactable>("interactable");
    c.Property<&S::get_image, &S::set_image>("image");
    c.Property<&S::get_animator>("animator");
    c.Property<&S::get_selectionState>("selectionState", kMethodFamily);
    c.Property<&S::get_pointerInside, &S::set_pointerInside>("pointerInside", kMethodFamily);
    c.Property<&S::get_pointerDown, &S::set_pointerDown>("pointerDown", kMethodFamily);
    c.Property<&S::get_isSelected, &S::set_isSelected>("isSelected", kMethodFamily);
}

namespace OrvexEngine::UI
{
// Created on first use, so code should go through get_enabledSelectables and not read this
// directly.
Selectable::SelectableList* Selectable::s_List = nullptr;

namespace
{
using EventSystems::AxisEventData;
using EventSystems::BaseEventData;
using EventSystems::EventSystem;
using EventSystems::InputButton;
using EventSystems::MoveDirection;
using EventSystems::PointerEventData;

constexpr float kEdgeDirectionEpsilon = 9.9999994e-11f;

// Only lets go of the list. The next get_enabledSelectables makes an empty one and registers this
// reset again.
void ForgetEnabledSelectables() { Selectable::s_List = nullptr; }

// Callers ask this before they use the current event system, since a scene may have none.
bool EventSystemExists() { return OrvexEngine::Object::op_Implicit(EventSystem::get_current()); }

bool IsLeftButton(PointerEventData* eventData) { return eventData->get_button() == InputButton::Left; }

template <typename T>
bool SetAndReport(T& field, T value)
{
    return PropertySetter::SetValue(field, value);
}
}

void Selectable::_ctor()
{
    m_Navigation = Navigation::get_defaultNavigation();
    m_Transition = Transition::ColorTint;
    m_Colors = ColorBlock::get_defaultColorBlock();
    m_SpriteState = SpriteState{};
    m_AnimationTriggers = AnimationTriggers::New();
    m_Interactable = true;
    m_TargetGraphic = nullptr;
    // Matches what the walk in OnCanvasGroupChanged yields when no group stands above the control,
    // so in that case the first walk finds no change.
    m_CanvasGroupsAllow = true;
    m_SelectionState = SelectionState::Normal;
    // One list kept for the control's lifetime and refilled at every level of the canvas group
    // walk, which saves allocating on each change.
    m_CanvasGroupBuffer = xelcor::New<CanvasGroupList>();
}

Selectable::SelectableList* Selectable::get_enabledSelectables()
{
    if (s_List == nullptr)
    {
        s_List = xelcor::New<SelectableList>();
        RegisterUIStaticReset(&ForgetEnabledSelectables);
    }
    return s_List;
}

// Like the setters after it that go through the property helpers, this redraws only on a real
// change, and without the instant flag, so a tint fades over to its new colour.
void Selectable::set_navigation(Navigation value)
{
    if (SetAndReport(m_Navigation, value))
        ApplySelectionState(false);
}

void Selectable::set_transition(Transition value)
{
    if (SetAndReport(m_Transition, value))
        ApplySelectionState(false);
}

void Selectable::set_colors(ColorBlock value)
{
    if (SetAndReport(m_Colors, value))
        ApplySelectionState(false);
}

void Selectable::set_spriteState(SpriteState value)
{
    if (SetAndReport(m_SpriteState, value))
        ApplySelectionState(false);
}

void Selectable::set_animationTriggers(AnimationTriggers* value)
{
    if (PropertySetter::SetReference(m_AnimationTriggers, value))
        ApplySelectionState(false);
}

void Selectable::set_targetGraphic(Graphic* value)
{
    if (PropertySetter::SetReference(m_TargetGraphic, value))
        ApplySelectionState(false);
}

void Selectable::set_interactable(bool value)
{
    // Setting the value it already has ends here, so assigning true over and over does not take
    // the selection away from a control in use.
    if (!SetAndReport(m_Interactable, value))
        return;
    // A control that becomes usable again starts unselected, so its first press selects it anew.
    if (value && EventSystemExists() &&
        OrvexEngine::Object::op_Equality(EventSystem::get_current()->get_currentSelectedGameObject(), get_gameObject()))
        EventSystem::get_current()->SetSelectedGameObject(nullptr);
    ApplySelectionState(false);
}

// Null when the target graphic is of another kind, such as text; SwapSprite relies on that to
// leave such graphics alone.
Image* Selectable::get_image() { return xelcor::IsInstance<Image>(reinterpret_cast<XelcorObject*>(m_TargetGraphic)); }

void Selectable::set_image(Image* value) { m_TargetGraphic = value; }

Animator* Selectable::get_animator() { return GetComponent<Animator>(this); }

void Selectable::Awake()
{
    // Fills in a graphic from the same object only when none was set, so one that was chosen
    // explicitly stays.
    if (m_TargetGraphic == nullptr)
        m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    get_enabledSelectables()->Add(this);
    // OnDisable clears the selected flag, so a control normally comes back as Normal. OnSelect
    // sets the flag even on an inactive control, though, and one selected in that time comes up
    // highlighted.
    m_SelectionState = m_IsSelected ? SelectionState::Highlighted : SelectionState::Normal;
    // Instant, so the control appears in its state straight away and does not fade into it.
    ApplySelectionState(true);
}

void Selectable::OnDisable()
{
    get_enabledSelectables()->Remove(this);
    // A virtual call, so a derived control that overrides the clearing also gets its turn when the
    // base is disabled.
    xelcor::CallVirtual<&Selectable::ClearStateInstantly>(this);
}

// Judges the canvas groups on one transform. A group that blocks interaction settles the answer,
// so the walk can stop; one that ignores its parents also stops it, but leaves the answer to the
// groups on this level. The loop still visits the whole level, because a later group may block.
bool Selectable::GroupsAllowAt(Transform* level, bool& stopWalk)
{
    level->GetComponents(m_CanvasGroupBuffer);
    bool allow = true;
    const int32_t count = m_CanvasGroupBuffer->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        CanvasGroup* group = m_CanvasGroupBuffer->get_Item(i);
        if (!group->get_interactable())
        {
            allow = false;
            stopWalk = true;
        }
        if (group->get_ignoreParentGroups())
            stopWalk = true;
    }
    return allow;
}

void Selectable::OnCanvasGroupChanged()
{
    bool allow = true;
    bool stopWalk = false;
    // Climbs from the control to the root until a level stops the walk. If the control's own group
    // is interactable and ignores its parents, a blocking group further up is never reached and
    // the control stays usable.
    for (Transform* level = get_transform(); level != nullptr && !stopWalk; level = level->get_parent())
        allow = GroupsAllowAt(level, stopWalk) && allow;
    // Group changes that leave the result as it was cause no redraw.
    if (allow == m_CanvasGroupsAllow)
        return;
    m_CanvasGroupsAllow = allow;
    ApplySelectionState(false);
}

// Goes through the managed virtual table, as the C++ methods are not virtual themselves: a direct
// call would run this class's version and miss an override.
bool Selectable::IsInteractableVirtual(Selectable* self) { return xelcor::CallVirtual<&Selectable::IsInteractable>(self); }

void Selectable::TransitionToStateVirtual(Selectable* self, SelectionState state, bool instant)
{
    xelcor::CallVirtual<&Selectable::TransitionToState>(self, state, instant);
}

void Selectable::ApplySelectionState(bool instant)
{
    // Disabled is only put in for display and never written to m_SelectionState. When the control
    // becomes usable again, the state it really has is still there to show.
    SelectionState shown = m_SelectionState;
    if (IsActiveVirtual(this) && !IsInteractableVirtual(this))
        shown = SelectionState::Disabled;
    TransitionToStateVirtual(this, shown, instant);
}

// Shows a neutral look whatever the state was: a white tint, no replacement sprite, or the normal
// trigger. It does so directly, because TransitionToState does nothing once the object is inactive
// in the hierarchy, as it can be while being disabled. m_SelectionState is left alone; OnEnable
// sets it afresh.
void Selectable::ClearStateInstantly()
{
    m_PointerInside = false;
    m_PointerDown = false;
    m_IsSelected = false;
    switch (m_Transition)
    {
        case Transition::ColorTint: TintTo(Color::get_white(), true); break;
        case Transition::SpriteSwap: SwapSprite(nullptr); break;
        case Transition::Animation: FireTrigger(TriggerOf(SelectionState::Normal)); break;
        default: break;
    }
}

void Selectable::TransitionToState(SelectionState state, bool instant)
{
    Color tint = Color::get_black();
    Sprite* sprite = nullptr;
    switch (state)
    {
        // Normal has no sprite of its own: the null goes on to SwapSprite, which removes the
        // override so that the image's own sprite shows again.
        case SelectionState::Normal: tint = m_Colors.m_NormalColor; break;
        case SelectionState::Highlighted:
            tint = m_Colors.m_HighlightedColor;
            sprite = m_SpriteState.m_HighlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = m_Colors.m_PressedColor;
            sprite = m_SpriteState.m_PressedSprite;
            break;
        case SelectionState::Disabled:
            tint = m_Colors.m_DisabledColor;
            sprite = m_SpriteState.m_DisabledSprite;
            break;
        default: break;
    }
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    switch (m_Transition)
    {
        // The multiplier can brighten the tint beyond the chosen colour: a channel of 0.5 with a
        // multiplier of 2 becomes 1.
        case Transition::ColorTint: TintTo(Color::op_Multiply(tint, m_Colors.m_ColorMultiplier), instant); break;
        case Transition::SpriteSwap: SwapSprite(sprite); break;
        case Transition::Animation: FireTrigger(TriggerOf(state)); break;
        default: break;
    }
}

// A stored control may carry no trigger block at all; it then has no names to fire.
System::String* Selectable::TriggerOf(SelectionState state)
{
    if (m_AnimationTriggers == nullptr)
        return nullptr;
    switch (state)
    {
        case SelectionState::Normal: return m_AnimationTriggers->m_NormalTrigger;
        case SelectionState::Highlighted: return m_AnimationTriggers->m_HighlightedTrigger;
        case SelectionState::Pressed: return m_AnimationTriggers->m_PressedTrigger;
        case SelectionState::Disabled: return m_AnimationTriggers->m_DisabledTrigger;
        default: return nullptr;
    }
}

void Selectable::FireTrigger(System::String* trigger)
{
    Animator* animator = get_animator();
    // The empty-trigger test also protects the lines below: without a trigger block TriggerOf
    // returns null, so m_AnimationTriggers is not read past this point unless it exists.
    if (!OrvexEngine::Object::op_Implicit(animator) || !animator->get_isActiveAndEnabled() ||
        !OrvexEngine::Object::op_Implicit(animator->get_runtimeAnimatorController()) || System::String::IsNullOrEmpty(trigger))
        return;
    // A trigger stays set until a transition uses it up. When states change quickly an older one
    // could still be pending and fire late, so the four are reset before the new one is set.
    animator->ResetTrigger(m_AnimationTriggers->m_NormalTrigger);
    animator->ResetTrigger(m_AnimationTriggers->m_PressedTrigger);
    animator->ResetTrigger(m_AnimationTriggers->m_HighlightedTrigger);
    animator->ResetTrigger(m_AnimationTriggers->m_DisabledTrigger);
    animator->SetTrigger(trigger);
}

void Selectable::TintTo(Color target, bool instant)
{
    if (m_TargetGraphic == nullptr)
        return;
    // A duration of 0 puts the colour on at once; otherwise the fade time comes from the colour
    // block.
    m_TargetGraphic->CrossFadeColor(target, instant ? 0.0f : m_Colors.m_FadeDuration, true, true);
}

void Selectable::SwapSprite(Sprite* sprite)
{
    if (Image* target = get_image())
        target->set_overrideSprite(sprite);
}

// Shared by the four neighbour lookups. An explicit neighbour is returned as it was set, even if
// null or inactive, and MoveSelectionTo does the checking. Otherwise the mode must include the
// axis for a search to happen.
Selectable* Selectable::FindAlong(Selectable* explicitNeighbour, Navigation::Mode axisBit, Vector3 localDirection)
{
    if (m_Navigation.m_Mode == Navigation::Mode::Explicit)
        return explicitNeighbour;
    if (m_Navigation.HasModeBit(axisBit))
        return FindNeighbourInDirection(Quaternion::op_Multiply(get_transform()->get_rotation(), localDirection));
    return nullptr;
}

Selectable* Selectable::FindLeftNeighbour()
{
    return FindAlong(m_Navigation.m_SelectOnLeft, Navigation::Mode::Horizontal, Vector3{-1.0f, 0.0f, 0.0f});
}

Selectable* Selectable::FindRightNeighbour()
{
    return FindAlong(m_Navigation.m_SelectOnRight, Navigation::Mode::Horizontal, Vector3{1.0f, 0.0f, 0.0f});
}

Selectable* Selectable::FindUpNeighbour()
{
    return FindAlong(m_Navigation.m_SelectOnUp, Navigation::Mode::Vertical, Vector3{0.0f, 1.0f, 0.0f});
}

Selectable* Selectable::FindDownNeighbour()
{
    return FindAlong(m_Navigation.m_SelectOnDown, Navigation::Mode::Vertical, Vector3{0.0f, -1.0f, 0.0f});
}

namespace
{
// The middle of the rect, which differs from the transform's position when the pivot is off
// centre: with a left edge at -20 and a width of 100 the centre is at x = 30. Transforms without a
// rect use their own origin.
Vector3 LocalCentreOf(Transform* transform)
{
    RectTransform* rect = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(transform));
    if (rect == nullptr)
        return Vector3{0.0f, 0.0f, 0.0f};
    const Rect r = rect->get_rect();
    return Vector3{r.m_XMin + r.m_Width * 0.5f, r.m_YMin + r.m_Height * 0.5f, 0.0f};
}
}

Selectable* Selectable::FindNeighbourInDirection(Vector3 direction)
{
    const Vector3 worldDirection = Vector3::Normalize(direction);
    Transform* own = get_transform();
    // Turned back into the control's own space, since EdgePointInDirection works on the unrotated
    // rect.
    const Vector3 localDirection = Quaternion::op_Multiply(Quaternion::Inverse(own->get_rotation()), worldDirection);
    RectTransform* ownRect = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(own));
    // Distances count from the edge facing the move, not from the centre, so the extent of a wide
    // control does not add to the distance of its neighbours.
    const Vector3 origin = own->TransformPoint(EdgePointInDirection(ownRect, Vector2{localDirection.x, localDirection.y}));

    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    SelectableList* candidates = get_enabledSelectables();
    const int32_t count = candidates->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Selectable* candidate = candidates->get_Item(i);
        // The control itself and entries whose object has been destroyed are passed over.
        if (candidate == this || OrvexEngine::Object::op_Equality(candidate, nullptr))
            continue;
        // A control that cannot be used, or that takes no part in navigation, is not offered as a
        // target.
        if (!IsInteractableVirtual(candidate) || candidate->m_Navigation.m_Mode == Navigation::Mode::None)
            continue;
        Transform* candidateTransform = candidate->get_transform();
        const Vector3 offset = Vector3::op_Subtraction(candidateTransform->TransformPoint(LocalCentreOf(candidateTransform)), origin);
        const float dot = Vector3::Dot(worldDirection, offset);
        // Behind or exactly sideways is never a neighbour.
        if (dot <= 0.0f)
            continue;
        // The score is the cosine of the angle divided by the distance, so near and straight ahead
        // wins. A candidate 100 straight ahead scores 100 / 10000 = 0.01, and one at 50 ahead and
        // 50 aside scores 50 / 5000, also 0.01. The check above rules out a zero offset, so the
        // division holds.
        const float score = dot / Vector3::SqrMagnitude(offset);
        // On equal scores the control that comes first in the list stays, so the order of enabling
        // decides a tie.
        if (score > bestScore)
        {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Vector3 Selectable::EdgePointInDirection(RectTransform* rect, Vector2 direction)
{
    if (rect == nullptr)
        return Vector3{0.0f, 0.0f, 0.0f};
    // A direction close to zero is left as it is, since scaling it would divide by almost nothing;
    // the point then lies practically at the centre.
    if (direction.get_sqrMagnitude() >= kEdgeDirectionEpsilon)
    {
        // Scales the larger component to 1 or -1, which puts the point on the rect's border. For a
        // 100 by 40 rect centred on 0, direction (0.6, 0.8) becomes (0.75, 1) and gives the point
        // (37.5, 20).
        const float larger = std::max(std::fabs(direction.x), std::fabs(direction.y));
        direction = Vector2{direction.x / larger, direction.y / larger};
    }
    Rect r = rect->get_rect();
    const Vector2 centre = r.get_center();
    return Vector3{centre.x + r.m_Width * direction.x * 0.5f, centre.y + r.m_Height * direction.y * 0.5f, 0.0f};
}

// Without a usable target the event is left untouched, so the selection stays where it is.
void Selectable::MoveSelectionTo(AxisEventData* eventData, Selectable* selectable)
{
    // An explicit neighbour comes unchecked and may have been destroyed: that counts as none.
    if (OrvexEngine::Object::op_Implicit(selectable) && IsActiveVirtual(selectable))
        eventData->set_selectedObject(selectable->get_gameObject());
}

void Selectable::OnMove(AxisEventData* eventData)
{
    Selectable* found = nullptr;
    switch (eventData->get_moveDir())
    {
        // Looked up through virtual calls, so a derived control can hold back a direction by
        // returning null, as the scrollbar does along its own axis in automatic mode.
        case MoveDirection::Left: found = xelcor::CallVirtual<&Selectable::FindLeftNeighbour>(this); break;
        case MoveDirection::Up: found = xelcor::CallVirtual<&Selectable::FindUpNeighbour>(this); break;
        case MoveDirection::Right: found = xelcor::CallVirtual<&Selectable::FindRightNeighbour>(this); break;
        case MoveDirection::Down: found = xelcor::CallVirtual<&Selectable::FindDownNeighbour>(this); break;
        default: return;
    }
    MoveSelectionTo(eventData, found);
}

// Needs both flags: sliding off with the button held ends the pressed look, and coming back before
// the release restores it.
bool Selectable::IsPressed() { return IsActiveVirtual(this) && m_PointerInside && m_PointerDown; }

bool Selectable::IsPointerPressedHere(BaseEventData* eventData)
{
    // The cast is unchecked and requires a pointer event; IsHighlighted has tested the type before
    // it asks.
    auto* pointer = reinterpret_cast<PointerEventData*>(eventData);
    return OrvexEngine::Object::op_Equality(pointer->get_pointerPress(), get_gameObject());
}

bool Selectable::IsHighlighted(BaseEventData* eventData)
{
    if (!IsActiveVirtual(this) || IsPressed())
        return false;
    auto* pointer = xelcor::IsInstance<PointerEventData>(reinterpret_cast<XelcorObject*>(eventData));
    // Selection changes can arrive with an event that says nothing about a press, so the control's
    // own flags decide alone.
    if (pointer == nullptr)
        return m_IsSelected || m_PointerInside;
    const bool pressedHere = IsPointerPressedHere(eventData);
    // A control keeps its highlight while a press that began on it is dragged outside, and after
    // the release if the pointer is still over it.
    const bool draggedOut = m_PointerDown && !m_PointerInside && pressedHere;
    const bool releasedInside = !m_PointerDown && m_PointerInside && pressedHere;
    // Hovering counts only while nothing is pressed. When a press on control A is dragged across
    // control B, B does not light up, unless it is the selected one.
    const bool hovering = !m_PointerDown && m_PointerInside && OrvexEngine::Object::op_Equality(pointer->get_pointerPress(), nullptr);
    return m_IsSelected || draggedOut || releasedInside || hovering;
}

// Pressed takes precedence over highlighted. Disabled is never a result here; ApplySelectionState
// chooses it at display time.
void Selectable::ComputeSelectionState(BaseEventData* eventData)
{
    if (IsPressed())
        m_SelectionState = SelectionState::Pressed;
    else
        m_SelectionState = IsHighlighted(eventData) ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::RefreshState(BaseEventData* eventData)
{
    // The handlers change their flag before calling this, so on an inactive control the flag is
    // still recorded and only the state and the redraw are skipped.
    if (!IsActiveVirtual(this))
        return;
    ComputeSelectionState(eventData);
    ApplySelectionState(false);
}

void Selectable::OnPointerDown(PointerEventData* eventData)
{
    if (!IsLeftButton(eventData))
        return;
    // A control with navigation mode None is not selected by a press, though it still shows the
    // pressed state.
    if (IsInteractableVirtual(this) && m_Navigation.m_Mode != Navigation::Mode::None && EventSystemExists())
        EventSystem::get_current()->SetSelectedGameObject(get_gameObject(), eventData);
    // Raised after the selection call, which may already refresh this control through OnSelect;
    // the refresh below then settles on Pressed. The flag also rises on a control that is not
    // interactable, where Disabled is still what shows.
    m_PointerDown = true;
    RefreshState(eventData);
}

void Selectable::OnPointerUp(PointerEventData* eventData)
{
    if (!IsLeftButton(eventData))
        return;
    // The button test mirrors OnPointerDown, so releasing another button does not end a left press
    // that is still held.
    m_PointerDown = false;
    RefreshState(eventData);
}

void Selectable::OnPointerEnter(PointerEventData* eventData)
{
    // Entering counts whatever button is down, since the highlight rules look at the press
    // themselves.
    m_PointerInside = true;
    RefreshState(eventData);
}

void Selectable::OnPointerExit(PointerEventData* eventData)
{
    m_PointerInside = false;
    RefreshState(eventData);
}

void Selectable::OnSelect(BaseEventData* eventData)
{
    // The highlight that follows lasts until OnDeselect or until the control is disabled, wherever
    // the pointer goes.
    m_IsSelected = true;
    RefreshState(eventData);
}

void Selectable::OnDeselect(BaseEventData* eventData)
{
    m_IsSelected = false;
    RefreshState(eventData);
}

void Selectable::Select()
{
    // A call made while the event system is already changing the selection, for instance from a
    // select handler, is dropped and not nested inside that change.
    if (!EventSystemExists() || EventSystem::get_current()->get_alreadySelecting())
        return;
    EventSystem::get_current()->SetSelectedGameObject(get_gameObject());
}
}
