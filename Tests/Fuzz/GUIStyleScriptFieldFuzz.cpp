// Links: EngineBindings TextCanvasGUI Mono SceneGraph ObjectModel AssetLoading CoreServices Xelcor EngineAPI
// Stored bytes of a script's GUIStyle field and GUIStyle array read back through the streamed, the
// byte-swapping and the type-tree readers into a managed object, each stored style then running
// its after-load hook; every style read is then measured and laid out as the GUI would.
#include <cstddef>
#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutEntry.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace GUIStyleFieldFuzz
{
struct StyleFields : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GUIStyle* style;
    System::SZArray<OrvexEngine::GUIStyle*>* styles;
    int32_t after;

    XELCOR_MANAGED_CLASS();
};
}  // namespace GUIStyleFieldFuzz

XELCOR_DEFINE_CLASS(GUIStyleFieldFuzz::StyleFields, "GUIStyleFieldFuzz.dll", "GUIStyleFieldFuzz", "StyleFields",
                    OrvexEngine::MonoBehaviour)
{
    using GUIStyleFieldFuzz::StyleFields;
    c.Field<&StyleFields::style>("style");
    c.Field<&StyleFields::styles>("styles");
    c.Field<&StyleFields::after>("after");
}

namespace
{
using GUIStyleFieldFuzz::StyleFields;

void StartGUIScripting()
{
    // As the player does: the internal call tables first, then the runtime; the GUI module brings
    // the native style behind the fields.
    RegisterEngineBindings();
    StartStandaloneScripting("GUIStyleScriptFieldFuzz", "GUIStyleFieldFuzz.dll", {&StyleFields::Class});
    CreateIMGUIModule();
}

template <class Reader>
void ReadWith(StyleFields* fields, dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader source(bytes);
    Reader transfer;
    transfer.GetStream().Init(source, 0, bytes.size());
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(fields), StyleFields::Class(), nullptr);
    transfer.GetStream().End();
}

void ReadChecked(StyleFields* fields, dynamic_array<uint8_t>& bytes)
{
    static TypeTree tree = [] {
        TypeTree described;
        TypeTreeTransfer transfer(described, 0);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
        TransferScriptData(transfer, nullptr, StyleFields::Class(), nullptr);
        transfer.EndTransfer();
        return described;
    }();
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    if (transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true) == CheckedReadTransfer::kNotStored)
        return;
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(fields), StyleFields::Class(), nullptr);
    transfer.EndTransfer();
}

// What the GUI does with a style: measure a content in it and take its layout settings; then its
// native part is freed.
void UseAndRelease(OrvexEngine::GUIStyle* style)
{
    if (style == nullptr)
        return;
    try
    {
        auto* content = xelcor::New<OrvexEngine::GUIContent>(System::String::FromUtf8("Fuzz"));
        style->CalcSize(content);
        style->CalcHeight(content, 40.0f);
        style->get_lineHeight();
        xelcor::New<OrvexEngine::GUILayoutEntry>(0.0f, 0.0f, 0.0f, 0.0f, style);
    }
    catch (const xelcor::ManagedException&)
    {
    }
    style->Finalize();
}

void ReleaseStyles(StyleFields* fields)
{
    UseAndRelease(fields->style);
    if (fields->styles != nullptr)
        for (int32_t i = 0; i < fields->styles->Length(); ++i)
            UseAndRelease(fields->styles->Get(i));
    fields->style = nullptr;
    fields->styles = nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartGUIScripting();
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes;
    bytes.resize(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = data[i];
    auto* fields = reinterpret_cast<StyleFields*>(xelcor::NewObject(StyleFields::Class()));
    ReadWith<StreamReadTransfer>(fields, bytes);
    ReleaseStyles(fields);
    ReadWith<SwappedStreamReadTransfer>(fields, bytes);
    ReleaseStyles(fields);
    ReadChecked(fields, bytes);
    ReleaseStyles(fields);
    return 0;
}
