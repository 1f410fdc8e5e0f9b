#pragma once

// The option-picking control. It shows the chosen option as a caption and, when clicked or
// submitted, clones its inactive template into a pop-up list: one toggle per option, laid out
// top to bottom on a canvas sorted above everything else, faded in, and guarded by a
// full-canvas blocker just below it that closes the list when tapped. Choosing an item sets the
// value and closes the list, which fades out and is destroyed a fade's length later in real
// time; until then the dropdown does not open again.

#include <cstdint>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIBase/Tweens/FloatTween.h"
#include "Managed/UIBase/Tweens/TweenRunner.h"
#include "Managed/UIEventsControls/Controls/DropdownEvent.h"
#include "Managed/UIEventsControls/Controls/DropdownItem.h"
#include "Managed/UIEventsControls/Controls/OptionDataList.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Canvas;
}

namespace OrvexEngine::UI
{
struct Text;
struct Toggle;

struct Dropdown : Selectable
{
    using ItemList = System::Collections::Generic::List<DropdownItem*>;
    using AlphaTweenRunner = TweenRunner<FloatTween>;
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    static constexpr int32_t kListSortingOrder = 30000;
    static constexpr float kFadeDuration = 0.15f;

    // What an item's toggle calls when it changes: the dropdown chooses that item.
    struct ItemToggleListener : System::Object
    {
        Dropdown* m_Dropdown;
        Toggle* m_Toggle;

        XELCOR_MANAGED_CLASS();

        void _ctor() {}
        void OnToggleChanged(bool) { m_Dropdown->OnSelectItem(m_Toggle); }
    };

    RectTransform* m_Template;
    Text* m_CaptionText;
    Image* m_CaptionImage;
    Text* m_ItemText;
    Image* m_ItemImage;
    int32_t m_Value;
    OptionDataList* m_Options;
    DropdownEvent* m_OnValueChanged;
    GameObject* m_Dropdown;
    GameObject* m_Blocker;
    ItemList* m_Items;
    AlphaTweenRunner* m_AlphaTweenRunner;
    bool validTemplate;

    static OptionData* s_NoOptionData;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    RectTransform* get_template() { return m_Template; }
    void set_template(RectTransform* value);
    Text* get_captionText() { return m_CaptionText; }
    void set_captionText(Text* value);
    Image* get_captionImage() { return m_CaptionImage; }
    void set_captionImage(Image* value);
    Text* get_itemText() { return m_ItemText; }
    void set_itemText(Text* value);
    Image* get_itemImage() { return m_ItemImage; }
    void set_itemImage(Image* value);
    OptionDataList::Options* get_options();
    void set_options(OptionDataList::Options* value);
    DropdownEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(DropdownEvent* value) { m_OnValueChanged = value; }
    int32_t get_value() { return m_Value; }
    void set_value(int32_t value);

    void Awake();
    void RefreshShownValue();
    void AddOptions(List<OptionData*>* options);
    void AddOptions(List<System::String*>* options);
    void AddOptions(List<Sprite*>* options);
    void ClearOptions();
    void Show();
    void Hide();

    void OnPointerClick(EventSystems::PointerEventData*) { Show(); }
    void OnSubmit(EventSystems::BaseEventData*) { Show(); }
    void OnCancel(EventSystems::BaseEventData*) { Hide(); }

    // The overridable steps of building and tearing down the list.
    GameObject* CreateBlocker(Canvas* rootCanvas);
    void DestroyBlocker(GameObject* blocker) { OrvexEngine::Object::Destroy(blocker); }
    GameObject* CreateDropdownList(GameObject* templateObject);
    void DestroyDropdownList(GameObject* dropdownList) { OrvexEngine::Object::Destroy(dropdownList); }
    DropdownItem* CreateItem(DropdownItem* itemTemplate);
    void DestroyItem(DropdownItem*) {}

    template <typename T>
    static T* GetOrAddComponent(GameObject* gameObject)
    {
        T* component = gameObject->GetComponent<T>();
        if (!OrvexEngine::Object::op_Implicit(component))
            component = gameObject->AddComponent<T>();
        return component;
    }

    void SetupTemplate();
    DropdownItem* AddItem(OptionData* data, bool selected, DropdownItem* itemTemplate, ItemList* items);
    void AlphaFadeList(float duration, float alpha);
    void AlphaFadeList(float duration, float start, float end);
    void SetAlpha(float alpha);
    void OnSelectItem(Toggle* toggle);

    static OptionData* NoOptionData();

private:
    int32_t OptionCount();
    OptionData* OptionAt(int32_t index);
    bool FailTemplate(const char* message, OrvexEngine::Object* context);
    Canvas* FindRootCanvas();
    bool ListIsUsable(DropdownItem* itemTemplate);
    void AddItemsFor(DropdownItem* itemTemplate);
    void LinkNavigation(Toggle* previous, Toggle* next);
    void KeepInsideCanvas(RectTransform* list, Canvas* rootCanvas);
    void PlaceItems(Vector2 offsetMin, float itemHeight);
    XELCOR_ITERATOR static xelcor::Iterator DelayedDestroyDropdownList(Dropdown* dropdown, float delay);
};
}
