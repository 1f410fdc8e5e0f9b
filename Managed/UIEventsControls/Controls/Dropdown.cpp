/*
 * Registers the dropdown and its item listener with the managed runtime, then implements the
 * caption, the options and the life of the pop-up list. Changes to options, value or caption
 * targets end in RefreshShownValue, which redraws the caption. Show validates the template, clones
 * it, fills and lays out the clone, then adds the blocker. A toggle change travels through its
 * listener to OnSelectItem, which calls set_value and then Hide. An open list lives in m_Dropdown,
 * m_Items and m_Blocker; m_Dropdown stays set during the fade-out, so Show refuses to open a
 * second list until the delayed teardown clears it.
 */
#include "Managed/UIEventsControls/Controls/Dropdown.h"

#include <string>

#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Dropdown::ItemToggleListener, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "Dropdown/ItemToggleListener", System::Object)
{
    using L = OrvexEngine::UI::Dropdown::ItemToggleListener;
    c.DeclaringClass<OrvexEngine::UI::Dropdown>();
    c.Flags(kTypeAttributeSealed);
    c.Field<&L::m_Dropdown>("m_Dropdown");
    c.Field<&L::m_Toggle>("m_Toggle");
    c.Constructor<&L::_ctor>();
    c.Method<&L::OnToggleChanged>("OnToggleChanged");
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Dropdown, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Dropdown", OrvexEngine::UI::Selectable)
{
    using D = OrvexEngine::UI::Dropdown;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Sprite;
    using namespace OrvexEngine::EventSystems;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Dropdown", 35);
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Implements<IPointerClickHandler>();
    c.Implements<ISubmitHandler>();
    c.Implements<ICancelHandler>();
    // The fields marked SerializeField hold the stored setup; the ones from m_Dropdown down to
    // validTemplate carry no such mark and are filled in while the control runs.
    c.Field<&D::m_Template>("m_Template", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_CaptionText>("m_CaptionText", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_CaptionImage>("m_CaptionImage", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_ItemText>("m_ItemText", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_ItemImage>("m_ItemImage", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_Value>("m_Value", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_Options>("m_Options", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_OnValueChanged>("m_OnValueChanged", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&D::m_Dropdown>("m_Dropdown", kFieldPrivate);
    c.Field<&D::m_Blocker>("m_Blocker", kFieldPrivate);
    c.Field<&D::m_Items>("m_Items", kFieldPrivate);
    c.Field<&D::m_AlphaTweenRunner>("m_AlphaTweenRunner", kFieldPrivate);
    c.Field<&D::validTemplate>("validTemplate", kFieldPrivate);
    c.StaticField<&D::s_NoOptionData>("s_NoOptionData", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&D::_ctor>();
    c.Virtual<&D::Awake>("Awake", kMethodFamily);
    c.Method<&D::RefreshShownValue>("RefreshShownValue");
    // The three overloads share one managed name, so each needs a cast to pick the member function
    // being bound.
    c.Method<static_cast<void (D::*)(D::List<OrvexEngine::UI::OptionData*>*)>(&D::AddOptions)>("AddOptions");
    c.Method<static_cast<void (D::*)(D::List<System::String*>*)>(&D::AddOptions)>("AddOptions");
    c.Method<static_cast<void (D::*)(D::List<Sprite*>*)>(&D::AddOptions)>("AddOptions");
    c.Method<&D::ClearOptions>("ClearOptions");
    c.Method<&D::SetupTemplate>("SetupTemplate", kMethodPrivate);
    c.Virtual<&D::OnPointerClick>("OnPointerClick");
    c.Virtual<&D::OnSubmit>("OnSubmit");
    c.Virtual<&D::OnCancel>("OnCancel");
    c.Method<&D::Show>("Show");
    // The build and teardown steps are registered as virtual, and the code below reaches them
    // through CallVirtual, so a derived class's override runs in place of the default body here.
    c.Virtual<&D::CreateBlocker>("CreateBlocker", kMethodFamily);
    c.Virtual<&D::DestroyBlocker>("DestroyBlocker", kMethodFamily);
    c.Virtual<&D::CreateDropdownList>("CreateDropdownList", kMethodFamily);
    c.Virtual<&D::DestroyDropdownList>("DestroyDropdownList", kMethodFamily);
    c.Virtual<&D::CreateItem>("CreateItem", kMethodFamily);
    c.Virtual<&D::DestroyItem>("DestroyItem", kMethodFamily);
    c.Method<&D::AddItem>("AddItem", kMethodPrivate);
    c.Method<static_cast<void (D::*)(float, float)>(&D::AlphaFadeList)>("AlphaFadeList", kMethodPrivate);
    c.Method<static_cast<void (D::*)(float, float, float)>(&D::AlphaFadeList)>("AlphaFadeList", kMethodPrivate);
    c.Method<&D::SetAlpha>("SetAlpha", kMethodPrivate);
    c.Method<&D::Hide>("Hide");
    c.Method<&D::OnSelectItem>("OnSelectItem", kMethodPrivate);
    c.Property<&D::get_template, &D::set_template>("template");
    c.Property<&D::get_captionText, &D::set_captionText>("captionText");
    c.Property<&D::get_captionImage, &D::set_captionImage>("captionImage");
    c.Property<&D::get_itemText, &D::set_itemText>("itemText");
    c.Property<&D::get_itemImage, &D::set_itemImage>("itemImage");
    c.Property<&D::get_options, &D::set_options>("options");
    c.Property<&D::get_onValueChanged, &D::set_onValueChanged>("onValueChanged");
    c.Property<&D::get_value, &D::set_value>("value");
}

namespace OrvexEngine::UI
{
OptionData* Dropdown::s_NoOptionData = nullptr;

namespace
{
constexpr const char* kDropdownListName = "Dropdown List";
constexpr const char* kDropdownItemPrefix = "Item ";
constexpr const char* kDropdownItemSeparator = ": ";
constexpr const char* kDropdownBlockerName = "Blocker";

// Uses the engine's own existence test instead of comparing with nullptr, because a reference can
// still be non-null after the engine object behind it has been destroyed.
bool DropdownObjectExists(OrvexEngine::Object* object) { return OrvexEngine::Object::op_Implicit(object); }

// Clears the cached placeholder, so the next NoOptionData call creates a new one and registers
// this reset again.
void ForgetNoOptionData() { Dropdown::s_NoOptionData = nullptr; }

// Gives null when the object's transform is not a RectTransform; ListIsUsable and KeepInsideCanvas
// rely on that to reject such objects.
RectTransform* RectTransformOf(Component* component) { return xelcor::IsInstance<RectTransform>(component->get_transform()); }
RectTransform* RectTransformOf(GameObject* gameObject) { return xelcor::IsInstance<RectTransform>(gameObject->get_transform()); }

float AxisOf(Vector3 v, int32_t axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }
}

OptionData* Dropdown::NoOptionData()
{
    // Created on first use and then shared by all dropdowns. The reset is registered only in the
    // branch that creates the object, so repeated calls do not register it again.
    if (s_NoOptionData == nullptr)
    {
        s_NoOptionData = xelcor::New<OptionData>();
        RegisterUIStaticReset(&ForgetNoOptionData);
    }
    return s_NoOptionData;
}

void Dropdown::_ctor()
{
    // The option holder, event and item list are created before the base constructor runs, so
    // nothing called from there finds them null.
    m_Options = OptionDataList::New();
    m_OnValueChanged = DropdownEvent::New();
    m_Items = ItemList::New();
    Selectable::_ctor();
}

// Stored data or a script may leave the list or one of its options null: both count as empty.
int32_t Dropdown::OptionCount()
{
    OptionDataList::Options* options = get_options();
    return options != nullptr ? options->get_Count() : 0;
}

// The index must lie in 0 to OptionCount() - 1. There is no null check here, so callers ask
// OptionCount first, which is 0 for a missing list.
OptionData* Dropdown::OptionAt(int32_t index) { return get_options()->get_Item(index); }

OptionDataList::Options* Dropdown::get_options() { return m_Options != nullptr ? m_Options->get_options() : nullptr; }

void Dropdown::set_options(OptionDataList::Options* value)
{
    // The holder itself can be null, so it is recreated before the new list is stored in it.
    if (m_Options == nullptr)
        m_Options = OptionDataList::New();
    m_Options->set_options(value);
    RefreshShownValue();
}

void Dropdown::set_template(RectTransform* value)
{
    m_Template = value;
    RefreshShownValue();
}

void Dropdown::set_captionText(Text* value)
{
    m_CaptionText = value;
    RefreshShownValue();
}

void Dropdown::set_captionImage(Image* value)
{
    m_CaptionImage = value;
    RefreshShownValue();
}

void Dropdown::set_itemText(Text* value)
{
    m_ItemText = value;
    RefreshShownValue();
}

void Dropdown::set_itemImage(Image* value)
{
    m_ItemImage = value;
    RefreshShownValue();
}

void Dropdown::set_value(int32_t value)
{
    const int32_t count = OptionCount();
    // While playing, setting the current value again or setting any value on an empty list does
    // nothing and raises no event. Outside play mode this shortcut is skipped, so the caption is
    // redrawn even for an equal value.
    if (Application::get_isPlaying() && (value == m_Value || count == 0))
        return;
    // With three options, a request for 7 is stored as 2 and a request for -1 as 0.
    m_Value = Mathf::Clamp(value, 0, count - 1);
    // The caption is updated before the event is raised, so listeners see the new value and the
    // new caption together.
    RefreshShownValue();
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->InvokeWith(m_Value);
}

void Dropdown::Awake()
{
    Selectable::Awake();
    // The tween runner exists only from here on; AlphaFadeList checks for null and skips the fade
    // without it.
    m_AlphaTweenRunner = AlphaTweenRunner::New();
    m_AlphaTweenRunner->Init(this);
    // An image without a sprite is disabled rather than left to draw as a plain block.
    if (DropdownObjectExists(m_CaptionImage))
        m_CaptionImage->set_enabled(DropdownObjectExists(m_CaptionImage->get_sprite()));
    if (DropdownObjectExists(m_Template))
        m_Template->get_gameObject()->SetActive(false);
}

void Dropdown::RefreshShownValue()
{
    // Starting from the shared placeholder gives an empty list a blank caption instead of the text
    // of the last option shown.
    OptionData* data = NoOptionData();
    const int32_t count = OptionCount();
    // The clamp affects only what is shown and does not write m_Value. If m_Value is 5 and three
    // options remain, the caption shows option 2 while m_Value stays 5.
    if (count > 0)
        data = OptionAt(Mathf::Clamp(m_Value, 0, count - 1));
    if (DropdownObjectExists(m_CaptionText))
    {
        System::String* text = data != nullptr ? data->get_text() : nullptr;
        // An option may have an image and no text; the caption then receives an empty string
        // rather than null.
        m_CaptionText->set_text(text != nullptr ? text : System::String::FromUtf8(""));
    }
    if (DropdownObjectExists(m_CaptionImage))
    {
        m_CaptionImage->set_sprite(data != nullptr ? data->get_image() : nullptr);
        m_CaptionImage->set_enabled(DropdownObjectExists(m_CaptionImage->get_sprite()));
    }
}

void Dropdown::AddOptions(List<OptionData*>* options)
{
    // Options are appended to the existing ones, and the caption is refreshed once after the loop
    // rather than for each entry.
    for (int32_t i = 0; i < xelcor::NullCheck(options)->get_Count(); ++i)
        get_options()->Add(options->get_Item(i));
    RefreshShownValue();
}

void Dropdown::AddOptions(List<System::String*>* options)
{
    // Each string becomes an option with text and no image.
    for (int32_t i = 0; i < xelcor::NullCheck(options)->get_Count(); ++i)
        get_options()->Add(OptionData::New(options->get_Item(i), nullptr));
    RefreshShownValue();
}

void Dropdown::AddOptions(List<Sprite*>* options)
{
    // Each sprite becomes an option with an image and no text, so its caption text is blank.
    for (int32_t i = 0; i < xelcor::NullCheck(options)->get_Count(); ++i)
        get_options()->Add(OptionData::New(nullptr, options->get_Item(i)));
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    // Clearing leaves m_Value as it was; the refresh blanks the caption because the count is now
    // 0.
    if (OptionDataList::Options* options = get_options())
        options->Clear();
    RefreshShownValue();
}

// Returns false in every case, so a caller can log the problem and mark the template invalid in
// one assignment.
bool Dropdown::FailTemplate(const char* message, OrvexEngine::Object* context)
{
    Debug::LogError(reinterpret_cast<System::Object*>(System::String::FromUtf8(message)), context);
    return false;
}

void Dropdown::SetupTemplate()
{
    // Invalid until proven otherwise: the early return below leaves the flag false, so the next
    // Show runs the whole check again.
    validTemplate = false;
    if (!DropdownObjectExists(m_Template))
    {
        FailTemplate("Dropdown has no template to build its list from.", this);
        return;
    }
    GameObject* templateObject = m_Template->get_gameObject();
    // The template is active only while it is searched and prepared. Every path after this line
    // reaches the SetActive(false) at the end.
    templateObject->SetActive(true);
    Toggle* itemToggle = m_Template->GetComponentInChildren<Toggle>();
    validTemplate = true;
    // The order of the checks matters, since the later ones dereference the toggle that this one
    // proves to exist. The toggle must also sit below the root, because it is cloned per option
    // while the root is cloned once as the whole list.
    if (!DropdownObjectExists(itemToggle) || itemToggle->get_transform() == m_Template->get_transform())
        validTemplate = FailTemplate("Dropdown template has no Toggle below its root object to serve as the item.", m_Template);
    else if (xelcor::IsInstance<RectTransform>(itemToggle->get_transform()->get_parent()) == nullptr)
        validTemplate = FailTemplate("Dropdown template's item Toggle has no RectTransform parent to hold the items.", m_Template);
    else if (DropdownObjectExists(m_ItemText) && !m_ItemText->get_transform()->IsChildOf(itemToggle->get_transform()))
        validTemplate = FailTemplate("Dropdown item text lies outside the template's item Toggle.", m_Template);
    else if (DropdownObjectExists(m_ItemImage) && !m_ItemImage->get_transform()->IsChildOf(itemToggle->get_transform()))
        validTemplate = FailTemplate("Dropdown item image lies outside the template's item Toggle.", m_Template);

    if (validTemplate)
    {
        // The item component is added to the template itself, so each cloned list carries its own
        // copy for Show to find. Show skips this method once validTemplate is true, which keeps a
        // second component from being added.
        DropdownItem* item = itemToggle->get_gameObject()->AddComponent<DropdownItem>();
        item->set_text(m_ItemText);
        item->set_image(m_ItemImage);
        item->set_toggle(itemToggle);
        item->set_rectTransform(RectTransformOf(itemToggle));
        // Components already on the template are kept and only missing ones are added. The canvas
        // lets the list sort on its own, the raycaster lets that canvas receive pointer input, and
        // the group carries the alpha used for fading.
        Canvas* popupCanvas = GetOrAddComponent<Canvas>(templateObject);
        popupCanvas->set_overrideSorting(true);
        popupCanvas->set_sortingOrder(kListSortingOrder);
        GetOrAddComponent<GraphicRaycaster>(templateObject);
        GetOrAddComponent<CanvasGroup>(templateObject);
    }
    templateObject->SetActive(false);
}

Canvas* Dropdown::FindRootCanvas()
{
    // The list is borrowed from a pool, so the result is read out before Release hands the list
    // back. Inactive parents are left out of the search, and null means no canvas was found.
    auto* list = ListPool<Canvas*>::Get();
    get_gameObject()->GetComponentsInParent<Canvas>(false, list);
    Canvas* rootCanvas = list->get_Count() > 0 ? list->get_Item(0) : nullptr;
    ListPool<Canvas*>::Release(list);
    return rootCanvas;
}

void Dropdown::Show()
{
    // m_Dropdown still exists while an old list fades out, so a click during that time is ignored
    // too.
    if (!IsActiveVirtual(this) || !IsInteractableVirtual(this) || DropdownObjectExists(m_Dropdown))
        return;
    if (!validTemplate)
    {
        SetupTemplate();
        if (!validTemplate)
            return;
    }
    Canvas* rootCanvas = FindRootCanvas();
    if (rootCanvas == nullptr)
        return;

    GameObject* templateObject = m_Template->get_gameObject();
    // The template is switched on before cloning so that the clone starts active and its item can
    // be found by the search below.
    templateObject->SetActive(true);
    m_Dropdown = xelcor::CallVirtual<&Dropdown::CreateDropdownList>(this, templateObject);
    DropdownItem* itemTemplate = DropdownObjectExists(m_Dropdown) ? m_Dropdown->GetComponentInChildren<DropdownItem>() : nullptr;
    // An unusable clone is destroyed and the template hidden again, leaving the control closed and
    // ready for another attempt.
    if (!ListIsUsable(itemTemplate))
    {
        if (DropdownObjectExists(m_Dropdown))
            xelcor::CallVirtual<&Dropdown::DestroyDropdownList>(this, m_Dropdown);
        m_Dropdown = nullptr;
        templateObject->SetActive(false);
        return;
    }
    m_Dropdown->set_name(System::String::FromUtf8(kDropdownListName));
    m_Dropdown->SetActive(true);
    RectTransform* listRect = RectTransformOf(m_Dropdown);
    // Passing false keeps the local layout values, so the list takes the place the template has
    // under the same parent.
    listRect->SetParent(m_Template->get_parent(), false);

    RectTransform* itemRect = itemTemplate->get_rectTransform();
    RectTransform* contentRect = xelcor::IsInstance<RectTransform>(itemRect->get_parent());
    itemRect->get_gameObject()->SetActive(true);

    // Measured before any item is added or the content resized, because these rects describe the
    // margins of the template as designed.
    Rect content = contentRect->get_rect();
    Rect item = itemRect->get_rect();
    const Vector2 itemPosition = Vector2::op_Implicit(itemRect->get_localPosition());
    // The margins between the item's edges and the content's edges. If the content spans -15 to 15
    // vertically and the item -10 to 10 at local position 0, offsetMin.y is -10 + 15 = 5 and
    // offsetMax.y is 10 - 15 = -5.
    const Vector2 offsetMin = Vector2::op_Addition(Vector2::op_Subtraction(item.get_min(), content.get_min()), itemPosition);
    const Vector2 offsetMax = Vector2::op_Addition(Vector2::op_Subtraction(item.get_max(), content.get_max()), itemPosition);
    const Vector2 itemSize = item.get_size();

    AddItemsFor(itemTemplate);

    Vector2 contentSize = contentRect->get_sizeDelta();
    // Height of all items plus the bottom and top margins. Three items of height 20 with the
    // offsets 5 and -5 give 60 + 5 + 5 = 70.
    contentSize.y = itemSize.y * float(m_Items->get_Count()) + offsetMin.y - offsetMax.y;
    contentRect->set_sizeDelta(contentSize);

    // A short list shrinks to fit its content: a list 150 high around content 70 high loses 80.
    // When the content is taller, the difference is not positive and the list keeps its size.
    const float extraSpace = listRect->get_rect().m_Height - contentRect->get_rect().m_Height;
    if (extraSpace > 0.0f)
        listRect->set_sizeDelta(Vector2{listRect->get_sizeDelta().x, listRect->get_sizeDelta().y - extraSpace});

    // Runs after the list has its final height, since the corner test depends on it.
    KeepInsideCanvas(listRect, rootCanvas);
    PlaceItems(offsetMin, itemSize.y);
    AlphaFadeList(kFadeDuration, 0.0f, 1.0f);

    templateObject->SetActive(false);
    // The item template is hidden but stays as a child of the content, which OnSelectItem counts
    // on when it subtracts one from the sibling index.
    itemTemplate->get_gameObject()->SetActive(false);
    // Created last because CreateBlocker reads the sorting layer and order from the list's canvas
    // through m_Dropdown.
    m_Blocker = xelcor::CallVirtual<&Dropdown::CreateBlocker>(this, rootCanvas);
}

// A list to lay out has a rect transform and an item with a rect inside a content rect. A clone
// can lack them when an override made the list, or when the template already carried an item
// component of its own whose references are empty.
bool Dropdown::ListIsUsable(DropdownItem* itemTemplate)
{
    return DropdownObjectExists(itemTemplate) && RectTransformOf(m_Dropdown) != nullptr &&
           DropdownObjectExists(itemTemplate->get_rectTransform()) &&
           xelcor::IsInstance<RectTransform>(itemTemplate->get_rectTransform()->get_parent()) != nullptr;
}

void Dropdown::AddItemsFor(DropdownItem* itemTemplate)
{
    m_Items->Clear();
    Toggle* previous = nullptr;
    for (int32_t i = 0; i < OptionCount(); ++i)
    {
        DropdownItem* item = AddItem(OptionAt(i), m_Value == i, itemTemplate, m_Items);
        // A CreateItem override may yield nothing; such an option gets no row, and the navigation
        // chain joins the rows on either side of it.
        if (item == nullptr)
            continue;
        Toggle* toggle = item->get_toggle();
        if (!DropdownObjectExists(toggle))
            continue;
        // The initial state is set before the listener is attached. In the other order, marking
        // the current option would count as a choice and close the list while it is being built.
        toggle->set_isOn(m_Value == i);
        auto* listener = xelcor::New<ItemToggleListener>();
        listener->m_Dropdown = this;
        listener->m_Toggle = toggle;
        if (toggle->onValueChanged != nullptr)
            toggle->onValueChanged->AddListener(Events::EventAction<bool>::Create<&ItemToggleListener::OnToggleChanged>(listener));
        if (toggle->get_isOn())
            toggle->Select();
        // The first toggle has no predecessor, so linking starts with the second.
        if (previous != nullptr)
            LinkNavigation(previous, toggle);
        previous = toggle;
    }
}

void Dropdown::LinkNavigation(Toggle* previous, Toggle* next)
{
    // Navigation is copied, changed and written back. For rows A, B and C, the first call gives B
    // its up link to A; the second reads that back and adds B's down link to C, so both links
    // survive.
    Navigation previousNavigation = previous->get_navigation();
    Navigation nextNavigation = next->get_navigation();
    previousNavigation.m_Mode = Navigation::Mode::Explicit;
    nextNavigation.m_Mode = Navigation::Mode::Explicit;
    previousNavigation.m_SelectOnDown = next;
    previousNavigation.m_SelectOnRight = next;
    nextNavigation.m_SelectOnLeft = previous;
    nextNavigation.m_SelectOnUp = previous;
    previous->set_navigation(previousNavigation);
    next->set_navigation(nextNavigation);
}

// A list with any corner outside the root canvas on an axis is mirrored on that axis, which
// typically opens it above or to the left of the control instead.
void Dropdown::KeepInsideCanvas(RectTransform* list, Canvas* rootCanvas)
{
    auto* corners = System::SZArray<Vector3>::New(4);
    list->GetWorldCorners(corners);
    RectTransform* canvasRect = RectTransformOf(rootCanvas);
    if (canvasRect == nullptr)
        return;
    Rect bounds = canvasRect->get_rect();
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        bool outside = false;
        for (int32_t i = 0; i < 4 && !outside; ++i)
        {
            // World corners are converted to the canvas's local space, where its rect is
            // expressed. With a canvas spanning -300 to 300, a corner at -340 counts as outside
            // and one at exactly -300 does not.
            const float corner = AxisOf(canvasRect->InverseTransformPoint(corners->Get(i)), axis);
            outside = corner < AxisOf(bounds.get_min(), axis) || corner > AxisOf(bounds.get_max(), axis);
        }
        if (outside)
            RectTransformUtility::MirrorLayoutOnAxis(list, axis, false, false);
    }
}

void Dropdown::PlaceItems(Vector2 offsetMin, float itemHeight)
{
    const int32_t count = m_Items->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        RectTransform* rect = m_Items->get_Item(i)->get_rectTransform();
        if (!DropdownObjectExists(rect))
            continue;
        // Both vertical anchors are put on the content's bottom edge, so the position below is
        // measured from there and sizeDelta.y equals the item's height.
        rect->set_anchorMin(Vector2{rect->get_anchorMin().x, 0.0f});
        rect->set_anchorMax(Vector2{rect->get_anchorMax().x, 0.0f});
        // The first option goes on top. With three items of height 20, offsetMin.y of 5 and a
        // pivot of 0.5, the positions are 55, 35 and 15.
        rect->set_anchoredPosition(Vector2{rect->get_anchoredPosition().x,
                                           offsetMin.y + itemHeight * float(count - 1 - i) + itemHeight * rect->get_pivot().y});
        rect->set_sizeDelta(Vector2{rect->get_sizeDelta().x, itemHeight});
    }
}

DropdownItem* Dropdown::AddItem(OptionData* data, bool, DropdownItem* itemTemplate, ItemList* items)
{
    DropdownItem* item = xelcor::CallVirtual<&Dropdown::CreateItem>(this, itemTemplate);
    if (!DropdownObjectExists(item))
        return nullptr;
    // Items join the template's parent in option order, and that order lets OnSelectItem turn a
    // sibling index back into an option index.
    if (RectTransform* rect = item->get_rectTransform(); DropdownObjectExists(rect))
        rect->SetParent(itemTemplate->get_rectTransform()->get_parent(), false);
    item->get_gameObject()->SetActive(true);
    System::String* text = data != nullptr ? data->get_text() : nullptr;
    // The count is read before the item is added, so numbering starts at 0: a first option with
    // the text Red is named "Item 0: Red", and one without text "Item 0".
    std::string name = kDropdownItemPrefix + std::to_string(items->get_Count());
    if (text != nullptr)
        name += kDropdownItemSeparator + System::String::ToUtf8(text);
    item->get_gameObject()->set_name(System::String::FromUtf8(name));
    // Switched off whatever the template's state was; AddItemsFor turns on the one that matches
    // m_Value.
    if (Toggle* toggle = item->get_toggle(); DropdownObjectExists(toggle))
        toggle->set_isOn(false);
    if (Text* itemText = item->get_text(); DropdownObjectExists(itemText))
        itemText->set_text(text);
    if (Image* itemImage = item->get_image(); DropdownObjectExists(itemImage))
    {
        itemImage->set_sprite(data != nullptr ? data->get_image() : nullptr);
        itemImage->set_enabled(DropdownObjectExists(itemImage->get_sprite()));
    }
    items->Add(item);
    return item;
}

GameObject* Dropdown::CreateDropdownList(GameObject* templateObject)
{
    return xelcor::CastClass<GameObject>(OrvexEngine::Object::Instantiate(templateObject));
}

DropdownItem* Dropdown::CreateItem(DropdownItem* itemTemplate)
{
    return xelcor::CastClass<DropdownItem>(OrvexEngine::Object::Instantiate(itemTemplate));
}

GameObject* Dropdown::CreateBlocker(Canvas* rootCanvas)
{
    auto* blocker = xelcor::New<GameObject>(System::String::FromUtf8(kDropdownBlockerName));
    RectTransform* blockerRect = blocker->AddComponent<RectTransform>();
    blockerRect->SetParent(rootCanvas->get_transform(), false);
    // Anchors at opposite corners with a zero size delta stretch the blocker over the whole parent
    // canvas.
    blockerRect->set_anchorMin(Vector2{0.0f, 0.0f});
    blockerRect->set_anchorMax(Vector2{1.0f, 1.0f});
    blockerRect->set_sizeDelta(Vector2{0.0f, 0.0f});

    Canvas* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->set_overrideSorting(true);
    Canvas* listCanvas = DropdownObjectExists(m_Dropdown) ? m_Dropdown->GetComponent<Canvas>() : nullptr;
    if (DropdownObjectExists(listCanvas))
    {
        // The layer is copied along with the order, since orders compare only within one sorting
        // layer. One less than the list's order, 29999 for the default 30000, puts the blocker
        // under the list.
        blockerCanvas->set_sortingLayerID(listCanvas->get_sortingLayerID());
        blockerCanvas->set_sortingOrder(listCanvas->get_sortingOrder() - 1);
    }
    else
        blockerCanvas->set_sortingOrder(kListSortingOrder - 1);

    blocker->AddComponent<GraphicRaycaster>();
    // Fully transparent, yet still a graphic that the raycaster can hit, so the button receives
    // clicks made outside the list.
    blocker->AddComponent<Image>()->set_color(Color{0.0f, 0.0f, 0.0f, 0.0f});
    Button* blockerButton = blocker->AddComponent<Button>();
    blockerButton->get_onClick()->AddListener(Events::EventAction<>::Create<&Dropdown::Hide>(this));
    return blocker;
}

void Dropdown::AlphaFadeList(float duration, float alpha)
{
    if (!DropdownObjectExists(m_Dropdown))
        return;
    CanvasGroup* group = m_Dropdown->GetComponent<CanvasGroup>();
    if (!DropdownObjectExists(group))
        return;
    // Starting from the current alpha avoids a jump when the list is closed during its fade-in: at
    // 0.4 it fades from 0.4 to the target.
    AlphaFadeList(duration, group->get_alpha(), alpha);
}

void Dropdown::AlphaFadeList(float duration, float start, float end)
{
    if (end == start || m_AlphaTweenRunner == nullptr)
        return;
    FloatTween tween{};
    tween.set_duration(duration);
    tween.set_startValue(start);
    tween.set_targetValue(end);
    // Unscaled time keeps the fade moving while the game is paused and in step with the real-time
    // wait in DelayedDestroyDropdownList.
    tween.set_ignoreTimeScale(true);
    tween.AddOnChangedCallback(Events::EventAction<float>::Create<&Dropdown::SetAlpha>(this));
    m_AlphaTweenRunner->StartTween(tween);
}

void Dropdown::SetAlpha(float alpha)
{
    // The list is looked up again on each tween step because it may be destroyed before the tween
    // ends.
    if (!DropdownObjectExists(m_Dropdown))
        return;
    if (CanvasGroup* group = m_Dropdown->GetComponent<CanvasGroup>(); DropdownObjectExists(group))
        group->set_alpha(alpha);
}

void Dropdown::Hide()
{
    if (DropdownObjectExists(m_Dropdown))
    {
        AlphaFadeList(kFadeDuration, 0.0f);
        // The coroutine is started only on an active control, since an inactive one cannot run it.
        if (IsActiveVirtual(this))
            StartCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(
                System::Collections::IteratorEnumerator::Create(DelayedDestroyDropdownList(this, kFadeDuration))));
    }
    // The blocker goes at once instead of after the fade, so the rest of the interface takes input
    // again immediately.
    if (DropdownObjectExists(m_Blocker))
        xelcor::CallVirtual<&Dropdown::DestroyBlocker>(this, m_Blocker);
    m_Blocker = nullptr;
    // Selection may rest on an item that is about to be destroyed, so it is moved back to the
    // dropdown.
    Select();
}

XELCOR_ITERATOR xelcor::Iterator Dropdown::DelayedDestroyDropdownList(Dropdown* dropdown, float delay)
{
    const float endTime = Time::get_realtimeSinceStartup() + delay;
    // Yields once per frame until the real-time deadline. A wait begun at 10.00 with a delay of
    // 0.15 ends on the first resume at or after 10.15.
    while (Time::get_realtimeSinceStartup() < endTime)
        co_yield nullptr;
    // The items are handed to DestroyItem before the list object goes, so an override can still
    // use them; the default does nothing, as they are destroyed along with their parent list.
    for (int32_t i = 0; i < dropdown->m_Items->get_Count(); ++i)
        if (DropdownItem* item = dropdown->m_Items->get_Item(i); item != nullptr)
            xelcor::CallVirtual<&Dropdown::DestroyItem>(dropdown, item);
    dropdown->m_Items->Clear();
    if (DropdownObjectExists(dropdown->m_Dropdown))
        xelcor::CallVirtual<&Dropdown::DestroyDropdownList>(dropdown, dropdown->m_Dropdown);
    // Clearing the reference ends the closing phase and lets Show open a new list.
    dropdown->m_Dropdown = nullptr;
}

// The first child of the content is the inactive item template, so an item's option is its
// sibling index less one.
void Dropdown::OnSelectItem(Toggle* toggle)
{
    // Clicking the option already chosen switches its toggle off, so it is switched back on to
    // keep showing as chosen.
    if (!toggle->get_isOn())
        toggle->set_isOn(true);
    Transform* itemTransform = toggle->get_transform();
    Transform* parent = itemTransform->get_parent();
    int32_t selectedIndex = -1;
    for (int32_t i = 0; parent != nullptr && i < parent->get_childCount(); ++i)
    {
        if (OrvexEngine::Object::op_Equality(parent->GetChild(i), itemTransform))
        {
            selectedIndex = i;
            break;
        }
    }
    // -1 means the toggle was not found among its siblings and 0 is the item template; neither
    // stands for an option. A toggle at index 3 gives value 2.
    if (selectedIndex <= 0)
        return;
    set_value(selectedIndex - 1);
    Hide();
}
}
