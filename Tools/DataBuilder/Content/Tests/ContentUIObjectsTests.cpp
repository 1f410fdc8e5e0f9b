// The content's UI lines: the components they write with the stored field names the UI reads
// (former names on request), the references between them, and the faults they refuse.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/Content/Tests/ContentReadBack.h"

namespace
{
// A menu of every UI line, its options given; `extra` goes on every UI component line.
std::string MenuScene(const std::string& extra)
{
    return "object Menu\n"
           "    rectTransform\n"
           "    canvas mode=overlay order=3\n"
           "    canvasScaler mode=scaleWithScreenSize referenceResolution=320,240 match=0.5 " + extra + "\n"
           "    graphicRaycaster ignoreReversed=no blocking=all " + extra + "\n"
           "    toggleGroup allowAllOff=yes\n"
           "object Play\n"
           "    parent Menu\n"
           "    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=100,80 size=120,80\n"
           "    image color=1,1,1,1 " + extra + "\n"
           "    button fade=0.25 onClick=Game.ClickReporter.Clicked onClick=Play.ClickReporter.Clicked " + extra + "\n"
           "    script ClickReporter\n"
           "object Label\n"
           "    parent Play\n"
           "    rectTransform anchorMin=0,0 anchorMax=1,1 size=0,0\n"
           "    text Play now size=20 align=middleCenter " + extra + "\n"
           "object Sound\n"
           "    parent Menu\n"
           "    rectTransform\n"
           "    toggle isOn=yes group=Menu checkmark=Check " + extra + "\n"
           "object Check\n"
           "    parent Sound\n"
           "    rectTransform\n"
           "    image\n"
           "object Volume\n"
           "    parent Menu\n"
           "    rectTransform\n"
           "    image\n"
           "    slider fill=Knob handle=Knob direction=rightToLeft min=1 max=5 wholeNumbers=yes value=2 "
           "onValueChanged=Game.ClickReporter.Clicked " + extra + "\n"
           "object Knob\n"
           "    parent Volume\n"
           "    rectTransform\n"
           "    image\n"
           "object Plain\n"
           "    parent Menu\n"
           "    rectTransform\n"
           "    selectable interactable=no navigation=none\n"
           "object EventSystem\n"
           "    eventSystem firstSelected=Play dragThreshold=8 " + extra + "\n"
           "    standaloneInputModule forceModuleActive=yes " + extra + "\n"
           "object Game\n"
           "    script ClickReporter\n";
}

// Walks the type tree depth first and flattens it: a nested field's name lands in the same set as
// its parent's, so a test can ask for either without giving a path. The starting node's own name
// is left out, and a name that occurs at several depths is kept once.
void CollectNames(const TypeTreeIterator& node, std::set<std::string>& names)
{
    // A leaf's first child tests false, which ends the recursion.
    for (TypeTreeIterator child = node.FirstChild(); child; child = child.NextSibling())
    {
        names.insert(child.GetName());
        CollectNames(child, names);
    }
}

// The tests that read a level back call Build first and stop on its failure, so OpenLevel runs
// only on a level that was written. The type trees stored in that level, not the scene text,
// supply the names that are compared.
class ContentUIObjectsTest : public ContentReadBackTest
{
protected:
    SerializedFile& OpenLevel() { return Open("level0"); }

    // The stored field names of every script component of the level, one set per component.
    std::vector<std::set<std::string>> ScriptFieldNames()
    {
        std::vector<std::set<std::string>> components;
        // The range expression runs once, so the level is open before the loop body reads through
        // m_File. The path IDs passed to ReadObject come from this same object list.
        for (const SerializedObjectInfo& info : OpenLevel().GetObjects())
        {
            // Rect transforms, the canvas and canvas renderers have class IDs of their own and are
            // passed over, so an index into the result is not an index into the level's object
            // list.
            if (info.classID != ScriptComponentRecord::kClassID)
                continue;
            // The cast holds because the object is produced with the class ID of
            // ScriptComponentRecord itself.
            auto* record = static_cast<ScriptComponentRecord*>(
                Object::Produce(ScriptComponentRecord::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            // Recorded before the read, so the fixture has the pointer whatever the read gives.
            m_ReadObjects.push_back(record);
            const TypeTree* tree = nullptr;
            bool checked = false;
            m_File->ReadObject(info.pathID, false, false, &tree, &checked, *record);
            // The set holds its own strings, so the names stay usable without the tree. A
            // component without a tree still adds an empty set: the number of sets remains the
            // number of script components, while a case that lists fields cannot match it.
            std::set<std::string> names;
            if (tree != nullptr)
                CollectNames(tree->Root(), names);
            components.push_back(names);
        }
        return components;
    }

    // The first component that stores every one of the names.
    static const std::set<std::string>* WithFields(const std::vector<std::set<std::string>>& components,
                                                   const std::vector<const char*>& names)
    {
        // One component has to hold the whole list; names spread over two components do not count.
        // Further fields in the component do no harm. The result points into the caller's vector
        // and is valid only while that vector lives unchanged.
        for (const std::set<std::string>& component : components)
        {
            // Starts true, so an empty name list would match the first component.
            bool all = true;
            for (const char* name : names)
                all = all && component.count(name) != 0;
            if (all)
                return &component;
        }
        return nullptr;
    }

};
}  // namespace

TEST_F(ContentUIObjectsTest, EveryUILineWritesItsComponentWithTheFieldNamesTheUIReads)
{
    std::string error;
    ASSERT_TRUE(Build(MenuScene(""), error)) << error;
    // Filled by a lambda that is called on the spot, so the list can be const; the counter below
    // refers to it instead of copying it.
    const std::vector<int> classIDs = [this] {
        std::vector<int> ids;
        for (const SerializedObjectInfo& info : OpenLevel().GetObjects())
            ids.push_back(info.classID);
        return ids;
    }();
    auto count = [&classIDs](int classID) { return std::count(classIDs.begin(), classIDs.end(), classID); };
    // The eight are Menu, Play, Label, Sound, Check, Volume, Knob and Plain. EventSystem and Game
    // have no rectTransform line and so add none.
    EXPECT_EQ(count(RectTransform::kClassID), 8) << "the canvas and the controls lie out in rect transforms";
    EXPECT_EQ(count(223), 1) << "one canvas";
    // The five graphics are the images of Play, Check, Volume and Knob and the text of Label. The
    // scene has no line for a renderer: the builder adds it with the graphic.
    EXPECT_EQ(count(222), 5) << "a canvas renderer under each graphic";

    // The fourteen are four images, one text, and one each of canvas scaler, raycaster, toggle
    // group, button, toggle, slider, selectable, event system and input module. A component line
    // added to MenuScene changes this sum, and a graphic or rectTransform line changes the counts
    // above too.
    const std::vector<std::set<std::string>> components = ScriptFieldNames();
    // Two click reporters and fourteen UI components.
    EXPECT_EQ(components.size(), 16u);
    struct Case
    {
        const char* what;
        std::vector<const char*> fields;
    };
    // Names are compared exactly, case and prefix included: the toggle stores onValueChanged where
    // the slider stores m_OnValueChanged, and the event system's m_sendNavigationEvents has a
    // small s.
    const Case cases[] = {
        {"canvas scaler", {"m_UiScaleMode", "m_ReferenceResolution", "m_MatchWidthOrHeight", "m_DefaultSpriteDPI"}},
        {"graphic raycaster", {"m_IgnoreReversedGraphics", "m_BlockingObjects", "m_BlockingMask"}},
        {"image", {"m_Material", "m_Color", "m_RaycastTarget", "m_Sprite", "m_FillAmount"}},
        {"text", {"m_FontData", "m_Font", "m_FontSize", "m_Alignment", "m_Text"}},
        {"button", {"m_Navigation", "m_Colors", "m_HighlightedColor", "m_TargetGraphic", "m_OnClick", "m_PersistentListeners"}},
        {"toggle", {"m_Interactable", "checkGraphic", "m_Group", "onValueChanged", "m_IsOn"}},
        {"toggle group", {"m_AllowAllOff"}},
        {"slider", {"m_FillRect", "m_HandleRect", "m_Direction", "m_MinValue", "m_WholeNumbers", "m_OnValueChanged"}},
        {"selectable", {"m_Mode", "m_Transition", "m_SpriteState", "m_AnimationTriggers"}},
        {"event system", {"m_FirstSelected", "m_sendNavigationEvents", "m_DragThreshold"}},
        {"standalone input module", {"m_HorizontalAxis", "m_SubmitButton", "m_ForceModuleActive"}},
    };
    // EXPECT rather than ASSERT, so one run reports every component that lacks a field, by its
    // label.
    for (const Case& c : cases)
        EXPECT_NE(WithFields(components, c.fields), nullptr) << c.what;
}

TEST_F(ContentUIObjectsTest, FormerNamesWriteTheOlderFieldNamesTheUIStillReads)
{
    std::string error;
    ASSERT_TRUE(Build(MenuScene("formerNames=yes"), error)) << error;
    const std::vector<std::set<std::string>> components = ScriptFieldNames();
    // One matching component is enough for a case. That matters for the image, since of the
    // scene's four image lines only Play's takes the extra option.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"graphic raycaster", {"ignoreReversedGraphics", "blockingObjects"}},
        {"image", {"m_Mat", "m_Frame"}},
        {"text", {"font", "fontSize", "alignment"}},
        {"button", {"navigation", "colors", "m_SelectedColor", "highlightGraphic", "onClick"}},
        {"toggle", {"m_IsActive"}},
        {"event system", {"m_Selected"}},
        {"standalone input module", {"m_AllowActivationOnMobileDevice"}},
    };
    for (const auto& [what, fields] : cases)
        EXPECT_NE(WithFields(components, fields), nullptr) << what;
    // The former name has to replace the newer one, not stand beside it: the cases above find
    // onClick, and this loop shows that m_OnClick is gone from all components.
    for (const std::set<std::string>& component : components)
        EXPECT_EQ(component.count("m_OnClick"), 0u) << "no button keeps the newer name";
}

TEST_F(ContentUIObjectsTest, UILinesRefuseWhatTheUICannotUseNamingTheLine)
{
    // Menu exists in every case but has neither a toggleGroup nor a graphic. The cases that point
    // a toggle at Menu therefore fail on the missing component, not on an unknown object name.
    const char* const kHeader = "object Menu\n    rectTransform\n    canvas\n";
    struct Case
    {
        const char* lines;
        const char* messagePart;
    };
    // Each entry adds one object with a single fault after the valid header, so the expected
    // message can come only from that fault. The values nan and inf are here because common number
    // parsers accept them, while the content format has to refuse them.
    const Case cases[] = {
        {"object Bare\n    image\n", "needs a rectTransform line"},
        {"object Cam\n    rectTransform\n    canvas mode=camera\n", "overlay or world"},
        {"object Odd\n    rectTransform\n    canvasScaler mode=stretch\n", "mode is one of"},
        {"object B\n    rectTransform\n    button onClick=broken\n", "<object>.<script class>.<method>"},
        {"object B\n    rectTransform\n    button onClick=Nobody.ClickReporter.Clicked\n", "'Nobody' has no script:ClickReporter"},
        {"object B\n    rectTransform\n    button multiplier=0.5\n", "multiplier is from 1 to 5"},
        {"object T\n    rectTransform\n    toggle group=Menu\n", "'Menu' has no toggleGroup"},
        {"object T\n    rectTransform\n    toggle checkmark=Menu\n", "'Menu' has no graphic"},
        {"object S\n    rectTransform\n    slider fill=Nobody\n", "'Nobody' has no rectTransform"},
        {"object S\n    rectTransform\n    slider value=nan\n", "'nan' is not a number"},
        {"object S\n    rectTransform\n    slider direction=up\n", "direction is one of"},
        {"object L\n    rectTransform\n    text Hi size=0\n", "size is a whole number"},
        {"object R\n    rectTransform size=inf,1\n", "'inf' is not a number"},
        {"object C\n    parent Nowhere\n", "parent 'Nowhere' finds no object"},
        {"object E\n    eventSystem dragThreshold=-1\n", "dragThreshold is a whole number"},
        {"object I\n    rectTransform\n    image raycastTarget=maybe\n", "raycastTarget is yes or no"},
        {"object G\n    rectTransform\n    image\n    text Two\n", "an object holds one graphic"},
        {"object K\n    rectTransform\n    canvas\n    canvas\n", "an object holds one canvas"},
    };
    for (const Case& c : cases)
    {
        // A new folder for each case: the check that no Data folder exists would mean nothing if
        // an earlier case had left one behind.
        TemporaryFolder folder;
        const std::string content = folder.Child("Content");
        // The folders come first because an ofstream does not create them.
        std::filesystem::create_directories(content + "/Scenes");
        // The stream is a temporary, destroyed at the end of this statement, so the scene is
        // flushed and closed before the builder reads it.
        std::ofstream(content + "/Scenes/Main.scene", std::ios::trunc) << kHeader << c.lines;
        std::string error;
        EXPECT_FALSE(WriteContentDataFolder(content, folder.Child("Data"), error)) << c.lines;
        // Asks for the scene's file name and the colon after it; the line number that follows is
        // not compared.
        EXPECT_NE(error.find("Main.scene:"), std::string::npos) << c.lines << ": " << error;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.lines << ": " << error;
        // A refused scene must leave no output folder at all, not even an empty or half-written
        // one.
        EXPECT_FALSE(std::filesystem::exists(folder.Child("Data"))) << c.lines;
    }
}
