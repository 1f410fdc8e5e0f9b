/*
 * Finds objects inside factory-built control trees by name and takes those trees down again after
 * a test. Path lookup goes one level at a time through direct children, while the subtree listing
 * recurses over all of them. Clean-up works from instance IDs, so an object a test has already
 * destroyed is skipped. Scripts created for the control classes outlive single tests and go once,
 * when the whole test program ends.
 */
#include "Tests/UIDrawing/DefaultControlsTestSupport.h"

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/UINativeHalves.h"

namespace
{
// The factory adds script components itself, so the engine makes their scripts at run time.
class DefaultControlsScriptsEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        using namespace OrvexEngine::UI;
        // A class that no test in this run used may have no script, hence the null check.
        for (XelcorClass* klass : {Image::Class(), RawImage::Class(), Text::Class(), Mask::Class(), Button::Class(), Toggle::Class(),
                                   Slider::Class(), Scrollbar::Class(), ScrollRect::Class(), Dropdown::Class(), InputField::Class()})
            if (MonoScript* script = FindScriptByClass(klass))
                DeleteObject(script);
    }
};

// Registration happens during static initialisation, before the tests run; the variable exists
// only to trigger it. GoogleTest owns the environment and deletes it.
testing::Environment* const gDefaultControlsScriptsEnvironment = testing::AddGlobalTestEnvironment(new DefaultControlsScriptsEnvironment);

void CollectSubtree(OrvexEngine::GameObject* gameObject, std::vector<OrvexEngine::GameObject*>& into)
{
    // Parents come before their children, and siblings keep their transform order.
    into.push_back(gameObject);
    OrvexEngine::Transform* transform = gameObject->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        CollectSubtree(transform->GetChild(i)->get_gameObject(), into);
}

OrvexEngine::GameObject* ChildNamed(OrvexEngine::GameObject* parent, const std::string& name)
{
    OrvexEngine::Transform* transform = parent->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
    {
        OrvexEngine::GameObject* child = transform->GetChild(i)->get_gameObject();
        if (DefaultControlsFixtures::NameOf(child) == name)
            return child;
    }
    return nullptr;
}
}

namespace DefaultControlsFixtures
{
// Returns null as soon as one name has no match; an empty path gives the root itself. For
// "Viewport/Content" the first pass cuts at 8 and resumes at 9, the second finds no slash and sets
// start to 16, the path's length, which ends the loop. Among siblings of the same name the first
// wins.
OrvexEngine::GameObject* ObjectAt(OrvexEngine::GameObject* root, const std::string& path)
{
    OrvexEngine::GameObject* current = root;
    size_t start = 0;
    while (current != nullptr && start < path.size())
    {
        const size_t end = path.find('/', start);
        const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        current = ChildNamed(current, name);
        start = end == std::string::npos ? path.size() : end + 1;
    }
    return current;
}

std::vector<OrvexEngine::GameObject*> SubtreeOf(OrvexEngine::GameObject* root)
{
    std::vector<OrvexEngine::GameObject*> objects;
    CollectSubtree(root, objects);
    return objects;
}

std::string NameOf(OrvexEngine::Object* object) { return System::String::ToUtf8(object->get_name()); }

// The marker keeps a null string distinguishable from an empty one in comparisons and failure
// messages.
std::string TextOf(System::String* text) { return text != nullptr ? System::String::ToUtf8(text) : std::string("<null>"); }

void DestroyFactoryRoots(std::vector<int32_t>& rootIDs)
{
    for (auto it = rootIDs.rbegin(); it != rootIDs.rend(); ++it)
    {
        ::Object* root = ::Object::IDToPointer(*it);
        if (root == nullptr)
            continue;
        // Text generators are disposed while the root still exists, since the texts are reached
        // through it. Passing true includes texts on inactive objects, such as a dropdown's hidden
        // template.
        auto* texts = UITest::Managed<OrvexEngine::GameObject>(root)->GetComponentsInChildren<OrvexEngine::UI::Text>(true);
        for (int32_t i = 0; i < texts->Length(); ++i)
            DisposeTextGenerators(*texts->Get(i));
        DestroyObjectImmediate(root, true);
    }
    // Emptying the list makes a repeated call harmless.
    rootIDs.clear();
}

void DestroyNatives(std::vector<int32_t>& ids)
{
    // Newest first, so an object goes before the older ones it may refer to, such as a sprite
    // recorded after its texture.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (::Object* object = ::Object::IDToPointer(*it))
            DestroyObjectImmediate(object, true);
    ids.clear();
}
}
