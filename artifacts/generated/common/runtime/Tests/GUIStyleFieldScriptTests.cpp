// Scripts' GUIStyle fields and arrays through the script-data visitors, over the GUI module's
// native style: what a load brings back, the after-load hook once per style, the remap of the
// font and backgrounds, the type tree of the native layout, and stored values made safe.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "artifacts/generated/common/runtime/Tests/IMGUIScriptFixtures.h"
#include "artifacts/generated/common/runtime/Tests/IMGUITestSupport.h"

namespace GUIStyleFieldScriptTesting
{
using IMGUIScriptFixture::StyleHolder;
using ManagedStyle = OrvexEngine::GUIStyle;
using LoadingFontCall = OrvexEngine::InternalCalls::GUIStyle_GetFontInternalDuringLoadingThread;

// The script's serialized fields as the script component transfers them.
struct HolderFields
{
    // Not owned here. The fixture's list of holders is what TearDown uses to release the styles.
    StyleHolder* holder;

    static const char* GetTypeString() { return "MonoBehaviour"; }
    // One body serves writing, reading, remapping and building a type tree; which of them happens
    // depends on the transfer type passed in.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The class is taken from the instance, so the visited fields are those of the script
        // class and not a list kept in this struct.
        auto* instance = reinterpret_cast<ScriptingObjectPtr>(holder);
        TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), nullptr);
    }
};

// Every style's after-load hook asks for its font once.
int gHookRuns = 0;
// Counts the font queries. The tests set the counter back to 0 wherever they want to count a
// single pass.
XelcorObject* CountingLoadingFont(XelcorObject*)
{
    ++gHookRuns;
    return nullptr;
}

// Hands every ID back unchanged, so the remap alters nothing and only leaves a record. Since a set
// holds an ID once, a count of 1 means that it was visited, not how often.
class RecordingRemap : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        seen.insert(oldInstanceID);
        return oldInstanceID;
    }
    std::set<int32_t> seen;
};

class GUIStyleFieldScriptTest : public IMGUIScriptTestBase
{
protected:
    void SetUp() override
    {
        IMGUIScriptTestBase::SetUp();
        // The module must exist before style fields are transferred; without it they are skipped,
        // as the last test of this fixture shows.
        CreateIMGUIModule();
        LoadingFontCall::s_Slot.store(&CountingLoadingFont);
        gHookRuns = 0;
    }
    void TearDown() override
    {
        LoadingFontCall::s_Slot.store(nullptr);
        // The styles are released while the GUI module still exists, and the list is cleared
        // before the module is destroyed.
        for (StyleHolder* holder : m_Holders)
            ReleaseStylesOf(holder);
        m_Holders.clear();
        DestroyIMGUIModule();
        IMGUIScriptTestBase::TearDown();
    }

    // Adds the holder to m_Holders, so that TearDown releases whatever styles it has by then. The
    // style and array fields are null until a test or a read fills them.
    StyleHolder* NewHolder()
    {
        auto* holder = reinterpret_cast<StyleHolder*>(xelcor::NewObject(IMGUIScriptFixture::StyleHolderClass()));
        m_Holders.push_back(holder);
        return holder;
    }
    // The field, the array and single elements may be null; FilledHolder leaves element 1 empty on
    // purpose.
    void ReleaseStylesOf(StyleHolder* holder)
    {
        if (holder->style != nullptr)
            Release(holder->style);
        if (holder->styles != nullptr)
            for (int32_t i = 0; i < holder->styles->Length(); ++i)
                if (ManagedStyle* style = holder->styles->Get(i))
                    Release(style);
    }
    static ::GUIStyle& NativeOf(ManagedStyle* style) { return *static_cast<::GUIStyle*>(style->m_Ptr); }

    // A style with a font, a background and a text colour in two states, and its offsets set.
    ManagedStyle* FilledStyle(const char* name, int32_t font, int32_t background)
    {
        ManagedStyle* style = NewStyle(name);
        ::GUIStyle& native = NativeOf(style);
        native.font = font;
        native.states[::GUIStyle::kNormal].background = background;
        // The hover background is one above the normal one, so "single" has 800 and 801 and a swap
        // of the two states can be seen.
        native.states[::GUIStyle::kHover].background = background + 1;
        native.states[::GUIStyle::kHover].textColor = ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f);
        native.offsets[::GUIStyle::kPadding] = RectOffset{1, 2, 3, 4};
        native.fixedWidth = 48;
        return style;
    }
    // Builds the holder the tests share: a single style, an array of three whose middle element is
    // null, and an integer behind them. The filled styles use different font and background IDs,
    // so each ID points to one place.
    StyleHolder* FilledHolder()
    {
        StyleHolder* holder = NewHolder();
        holder->style = FilledStyle("single", 700, 800);
        holder->styles = System::SZArray<ManagedStyle*>::New(3);
        holder->styles->Set(0, FilledStyle("first", 701, 810));
        holder->styles->Set(2, FilledStyle("third", 702, 820));
        holder->after = 99;
        return holder;
    }

    std::vector<StyleHolder*> m_Holders;
};

TEST_F(GUIStyleFieldScriptTest, StylesAndArraysOfStylesLoadBackWithTheirReferencesColoursAndOffsets)
{
    StyleHolder* stored = FilledHolder();
    HolderFields storedFields{stored};
    const std::vector<uint8_t> bytes = WriteTransferBytes(storedFields);
    EXPECT_EQ(gHookRuns, 0) << "writing calls no hook";

    StyleHolder* loaded = NewHolder();
    HolderFields loadedFields{loaded};
    // The read returns the number of bytes it used. Equality with the whole size shows that reader
    // and writer agree on the layout to the last byte.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(loadedFields, bytes), bytes.size());
    ASSERT_NE(loaded->style, nullptr);
    ASSERT_NE(loaded->styles, nullptr);
    ASSERT_EQ(loaded->styles->Length(), 3);
    EXPECT_EQ(loaded->after, 99) << "the fields after the styles are where they belong";
    EXPECT_EQ(gHookRuns, 4) << "once per style, the array's null element included";

    const ::GUIStyle& single = NativeOf(loaded->style);
    EXPECT_EQ(single.name, "single");
    EXPECT_EQ(single.font, 700);
    EXPECT_EQ(single.states[::GUIStyle::kNormal].background, 800);
    EXPECT_EQ(single.states[::GUIStyle::kHover].background, 801);
    EXPECT_FLOAT_EQ(single.states[::GUIStyle::kHover].textColor.g, 0.5f);
    EXPECT_EQ(single.offsets[::GUIStyle::kPadding].bottom, 4);
    EXPECT_EQ(single.fixedWidth, 48.0f);
    EXPECT_NE(loaded->style->m_Normal, nullptr) << "the hook built the state views";
    EXPECT_EQ(NativeOf(loaded->styles->Get(2)).font, 702);
    // The null element does not come back as null: it loads as a real style with an empty name,
    // which is why its hook ran too.
    EXPECT_EQ(NativeOf(loaded->styles->Get(1)).name, "") << "a null element was written as a default style";

    // Counts the second read by itself; without the reset the total would be 8.
    gHookRuns = 0;
    StyleHolder* checked = NewHolder();
    HolderFields checkedFields{checked};
    // The same fields, read through CheckedReadTransferBytes, must give the same references and
    // again four hook runs.
    CheckedReadTransferBytes(storedFields, checkedFields);
    EXPECT_EQ(NativeOf(checked->styles->Get(0)).states[::GUIStyle::kNormal].background, 810);
    EXPECT_EQ(gHookRuns, 4);
}

TEST_F(GUIStyleFieldScriptTest, TheRemapVisitsTheFontAndEveryBackgroundAndRunsTheHook)
{
    StyleHolder* holder = FilledHolder();
    RecordingRemap remap;
    RemapTransfer transfer(remap, 0, true);
    HolderFields fields{holder};
    fields.Transfer(transfer);
    // Nine IDs are the font and two backgrounds of the three filled styles, for instance 701, 810
    // and 811 for "first".
    for (int32_t id : {700, 800, 801, 701, 810, 811, 702, 820, 821})
        EXPECT_EQ(remap.seen.count(id), 1u) << id;
    // The array's null element is counted here as well, though it adds none of the IDs above.
    EXPECT_EQ(gHookRuns, 4);
}

TEST_F(GUIStyleFieldScriptTest, TheTypeTreeHasTheNativeStylesLayoutAndCallsNoHook)
{
    TypeTree tree;
    HolderFields fields{FilledHolder()};
    GenerateTypeTree(fields, "Base", tree, 0);
    // Building the tree describes the layout and loads no values, so there is nothing for the hook
    // to follow.
    EXPECT_EQ(gHookRuns, 0);
    std::vector<std::string> nodes;
    // A std::function is used because the lambda calls itself. The root has depth 0, "style" 1,
    // "m_Normal" 2 and "m_Background" 3, so depth 3 is just deep enough; deeper nodes are walked
    // but not recorded.
    std::function<void(const TypeTreeIterator&, int)> walk = [&](const TypeTreeIterator& node, int depth) {
        if (depth <= 3)
            nodes.push_back(std::string(node.GetName()) + ":" + node.GetType());
        for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
            walk(child, depth + 1);
    };
    walk(tree.Root(), 0);
    // Looks for an exact "name:type" entry in the flat list. This proves that such a node exists,
    // not under which parent it stands.
    auto has = [&](const char* entry) { return std::find(nodes.begin(), nodes.end(), entry) != nodes.end(); };
    EXPECT_TRUE(has("style:GUIStyle"));
    EXPECT_TRUE(has("m_Name:string"));
    EXPECT_TRUE(has("m_Normal:GUIStyleState"));
    EXPECT_TRUE(has("m_Background:PPtr<Texture2D>"));
    EXPECT_TRUE(has("m_Font:PPtr<Font>"));
    EXPECT_TRUE(has("m_StretchHeight:bool"));
    EXPECT_TRUE(has("styles:vector"));
}

TEST_F(GUIStyleFieldScriptTest, StoredValuesOutsideTheirEnumerationsLoadAsZeroAndSizesAsStored)
{
    StyleHolder* stored = NewHolder();
    stored->style = FilledStyle("odd", 0, 0);
    ::GUIStyle& odd = NativeOf(stored->style);
    // These four fields hold enumeration values, and the numbers given lie outside what the load
    // accepts, so each is expected back as 0.
    odd.alignment = 42;
    odd.imagePosition = -3;
    odd.clipping = 7;
    odd.fontStyle = 4;
    // A size is not an enumeration, so even a negative number passes through unchanged.
    odd.fixedHeight = -5;
    HolderFields storedFields{stored};
    const std::vector<uint8_t> bytes = WriteTransferBytes(storedFields);
    StyleHolder* loaded = NewHolder();
    HolderFields loadedFields{loaded};
    ReadTransferBytes<StreamReadTransfer>(loadedFields, bytes);
    const ::GUIStyle& safe = NativeOf(loaded->style);
    EXPECT_EQ(safe.alignment, 0);
    EXPECT_EQ(safe.imagePosition, 0);
    EXPECT_EQ(safe.clipping, 0);
    EXPECT_EQ(safe.fontStyle, 0);
    EXPECT_EQ(safe.fixedHeight, -5.0f);

    // Cut short: the field keeps what it had.
    StyleHolder* cut = NewHolder();
    HolderFields cutFields{cut};
    // Forty bytes end before the style is complete. The read then leaves the field as the new
    // holder had it, which is null.
    ReadTransferBytes<StreamReadTransfer>(cutFields, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40));
    EXPECT_EQ(cut->style, nullptr);
}

TEST_F(GUIStyleFieldScriptTest, WithoutTheGUIModuleStyleFieldsAreNotSerializedAtAll)
{
    // The holder is filled before the module goes away, so the missing fields below cannot be put
    // down to null styles.
    HolderFields fields{FilledHolder()};
    DestroyIMGUIModule();
    const std::vector<uint8_t> withoutModule = WriteTransferBytes(fields);
    TypeTree tree;
    GenerateTypeTree(fields, "Base", tree, 0);
    std::vector<std::string> stored;
    // Walks only the direct children of the root, which are the script's own fields.
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        stored.push_back(child.GetName());
    // Brings the module back before the checks, so that TearDown can release the styles and
    // destroy a module that exists, even if a check fails.
    CreateIMGUIModule();
    // The style class is marked serializable, yet it is no nested class: no block, no class array.
    EXPECT_EQ(stored, std::vector<std::string>{"after"});
    EXPECT_EQ(withoutModule.size(), sizeof(int32_t)) << "only the integer after the styles";
}
}  // namespace GUIStyleFieldScriptTesting
