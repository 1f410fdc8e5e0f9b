#pragma once

// The dropdown the dropdown tests share, built without a scroll view: a white control with a
// caption text and image, and an inactive template below it (anchored to the control's bottom
// edge, 150 high) whose content (28 high, at the template's top) holds one item 20 high: a
// toggle over a background image with a checkmark image and a label text. Value changes are
// recorded in DropdownValues().

#include <initializer_list>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace DropdownFixtures
{
std::vector<int32_t>& DropdownValues();

// The listener target of the value-changed events.
struct ValueRecorder : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void Store(int32_t value) { DropdownValues().push_back(value); }
};

struct BuiltDropdown
{
    OrvexEngine::UI::Dropdown* dropdown;
    OrvexEngine::UI::Text* caption;
    OrvexEngine::UI::Image* captionImage;
    OrvexEngine::RectTransform* templateRect;
    GameObject* templateObject;
    GameObject* itemObject;
};

// The texts of the dropdowns and their clones hold native layouts until they are finalized: the
// collector runs and finalizes them after each test, so that none outlives the program.
void FinalizeUnreachableTexts();

void Place(OrvexEngine::RectTransform* rect, OrvexEngine::Vector2 anchorMin, OrvexEngine::Vector2 anchorMax,
           OrvexEngine::Vector2 pivot, OrvexEngine::Vector2 position, OrvexEngine::Vector2 size);

template <typename Base>
class DropdownTestBase : public Base
{
protected:
    void TearDown() override
    {
        Base::TearDown();
        FinalizeUnreachableTexts();
    }

    // A dropdown of 160 x 30 with its lower-left corner at (x, y) of the parent, and the options.
    BuiltDropdown MakeDropdown(GameObject& parent, float x, float y, std::initializer_list<const char*> options,
                               OrvexEngine::Material* material = nullptr)
    {
        using OrvexEngine::Vector2;
        using namespace OrvexEngine::UI;
        BuiltDropdown built{};
        GameObject& root = this->MakeUIObject("dropdown", &parent);
        Place(this->RectOf(root), {0, 0}, {0, 0}, {0, 0}, {x, y}, {160, 30});
        Image* background = MakeImage(root, material);
        built.dropdown = this->template Add<Dropdown>(root);
        built.dropdown->set_targetGraphic(background);

        GameObject& label = this->MakeUIObject("Label", &root);
        Place(this->RectOf(label), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
        built.caption = this->template Add<Text>(label);
        GameObject& captionImage = this->MakeUIObject("Caption Image", &root);
        Place(this->RectOf(captionImage), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-2, 0}, {16, 16});
        built.captionImage = MakeImage(captionImage, material);

        GameObject& templateObject = this->MakeUIObject("Template", &root);
        Place(this->RectOf(templateObject), {0, 0}, {1, 0}, {0.5f, 1}, {0, 2}, {0, 150});
        MakeImage(templateObject, material)->set_color(OrvexEngine::Color{0.2f, 0.2f, 0.2f, 1.0f});
        GameObject& content = this->MakeUIObject("Content", &templateObject);
        Place(this->RectOf(content), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 28});
        GameObject& item = this->MakeUIObject("Item", &content);
        Place(this->RectOf(item), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 20});
        Image* itemBackground = MakeImage(item, material);
        itemBackground->set_color(OrvexEngine::Color{0.0f, 0.0f, 1.0f, 1.0f});
        Toggle* toggle = this->template Add<Toggle>(item);
        toggle->set_targetGraphic(itemBackground);
        GameObject& checkmark = this->MakeUIObject("Item Checkmark", &item);
        Place(this->RectOf(checkmark), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {2, 0}, {16, 16});
        toggle->checkGraphic = MakeImage(checkmark, material);
        GameObject& itemLabel = this->MakeUIObject("Item Label", &item);
        Place(this->RectOf(itemLabel), {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-20, 0});
        built.dropdown->set_itemText(this->template Add<Text>(itemLabel));

        built.dropdown->set_template(this->RectOf(templateObject));
        built.dropdown->set_captionText(built.caption);
        built.dropdown->set_captionImage(built.captionImage);
        templateObject.SetActive(false);
        auto* strings = System::Collections::Generic::List<System::String*>::New();
        for (const char* option : options)
            strings->Add(System::String::FromUtf8(option));
        built.dropdown->AddOptions(strings);
        ValueRecorder::Class();  // the listener's method record
        auto* onChanged = OrvexEngine::Events::EventAction<int32_t>::Create<&ValueRecorder::Store>();
        built.dropdown->get_onValueChanged()->AddListener(onChanged);
        built.templateRect = this->RectOf(templateObject);
        built.templateObject = &templateObject;
        built.itemObject = &item;
        DropdownValues().clear();
        return built;
    }

    OrvexEngine::UI::Image* MakeImage(GameObject& object, OrvexEngine::Material* material)
    {
        auto* image = this->template Add<OrvexEngine::UI::Image>(object);
        if (material != nullptr)
            image->set_material(material);
        return image;
    }

    static std::string NameOf(OrvexEngine::Object* object) { return System::String::ToUtf8(object->get_name()); }
};
}
