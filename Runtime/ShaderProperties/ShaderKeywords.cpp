/*
 * Gives shader keyword texts an index from 0 to 127 and converts between space-separated text and
 * bit masks. One process-wide registry holds the map; start-up creates it, and
 * LookupOrAddShaderKeyword and GetShaderKeywordText create it too if they run earlier. Parsing
 * registers each word and sets the bit of its index; formatting goes back from the set bits to
 * sorted texts.
 */
#include "Runtime/ShaderProperties/ShaderKeywords.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
// Position is index: the constructor registers the table in order, so it must follow
// BuiltinShaderKeyword entry by entry and hold no text twice, or later indices shift.
const char* const kBuiltinKeywords[kBuiltinShaderKeywordCount] = {
    "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE", "SHADOWS_OFF", "SHADOWS_DEPTH",
    "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "SHADOWS_SINGLE_CASCADE", "LIGHTMAP_OFF", "LIGHTMAP_ON", "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_COMBINED",
    "DIRLIGHTMAP_SEPARATE", "DYNAMICLIGHTMAP_OFF", "DYNAMICLIGHTMAP_ON", "FOG_LINEAR", "FOG_EXP", "FOG_EXP2",
    "_EMISSION", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON", "ENABLE_LOD_FADE",
    "ORVEX_HDR_ON", "LOD_FADE_PERCENTAGE", "LOD_FADE_CROSSFADE", "ETC1_EXTERNAL_ALPHA",
};

// Texts this long and longer are cut in a temporary block, shorter ones on the stack.
constexpr size_t kStackScratchLimit = 1999;

ShaderKeywordRegistry* gKeywordRegistry = nullptr;

// Part of the shader system's start-up: the registry exists before any shader loads.
InitCleanupRegistrar gKeywordRegistration([](void*) { RegisterBuiltinShaderKeywords(); },
                                          [](void*) { DestroyShaderKeywordRegistry(); }, 0, nullptr);
}

// Orders by content, as the keys are pointers.
bool ShaderKeywordRegistry::TextLess::operator()(const char* a, const char* b) const
{
    return strcmp(a, b) < 0;
}

ShaderKeywordRegistry::ShaderKeywordRegistry()
{
    for (const char* keyword : kBuiltinKeywords)
        LookupOrAdd(keyword);
}

ShaderKeywordRegistry::~ShaderKeywordRegistry()
{
    for (auto& entry : m_Map)
        FreeLabeled(const_cast<char*>(entry.first), kMemShader);
}

int ShaderKeywordRegistry::LookupOrAdd(const char* text)
{
    // Looked up before the limit is tested, so known texts still resolve when the registry is
    // full.
    auto found = m_Map.find(text);
    if (found != m_Map.end())
        return found->second;
    if (Count() >= kMaxShaderKeywords)
    {
        ReportLimit(text);
        return kMaxShaderKeywords - 1;
    }
    const size_t length = strlen(text);
    char* copy = static_cast<char*>(AllocateLabeled(length + 1, kMemShader, 16, "", __LINE__));
    if (copy == nullptr)
        return kMaxShaderKeywords - 1;
    memcpy(copy, text, length + 1);
    // Entries are never removed, so the count is the next free index; the first keyword after the
    // built-ins gets 32.
    const int index = Count();
    m_Map.emplace(copy, index);
    return index;
}

const char* ShaderKeywordRegistry::GetText(int index) const
{
    // The map is ordered by text, so an index needs a scan. A refused text is not in the map: 127
    // gives the keyword that was registered there.
    for (const auto& entry : m_Map)
    {
        if (entry.second == index)
            return entry.first;
    }
    return "";
}

void ShaderKeywordRegistry::ReportLimit(const char* refused) const
{
    std::string message = FormatString(
        "Maximum number (%i) of shader keywords exceeded, keyword %s will be ignored.\n"
        "You will have to delete some shaders or make them use less keywords.\nKeywords used in project now:",
        kMaxShaderKeywords, refused);
    for (const auto& entry : m_Map)
    {
        message += ' ';
        message += entry.first;
    }
    PostLogEntryOnce(message, kLogModeErrorOnce, 0);
}

void RegisterBuiltinShaderKeywords()
{
    if (gKeywordRegistry == nullptr)
        gKeywordRegistry = NewLabeled<ShaderKeywordRegistry>(kMemShader);
}

void DestroyShaderKeywordRegistry()
{
    DeleteLabeled(gKeywordRegistry, kMemShader);
    // Null again, so that a later call can create a new registry.
    gKeywordRegistry = nullptr;
}

ShaderKeywordRegistry* GetShaderKeywordRegistry()
{
    return gKeywordRegistry;
}

int LookupOrAddShaderKeyword(const char* text)
{
    RegisterBuiltinShaderKeywords();
    return gKeywordRegistry != nullptr ? gKeywordRegistry->LookupOrAdd(text) : kMaxShaderKeywords - 1;
}

const char* GetShaderKeywordText(int index)
{
    RegisterBuiltinShaderKeywords();
    return gKeywordRegistry != nullptr ? gKeywordRegistry->GetText(index) : "";
}

void ParseShaderKeywordList(const char* text, ShaderKeywordMask& mask)
{
    // Reset first: a null text, or a failed allocation, leaves an empty mask.
    mask.Reset();
    if (text == nullptr)
        return;
    const size_t length = strlen(text);
    char stackScratch[kStackScratchLimit];
    char* scratch = stackScratch;
    // The longest single word is the whole text, so length + 1 bytes hold any of them. A length of
    // 1983 stays on the stack, 1984 is allocated.
    if (length + 16 > kStackScratchLimit)
    {
        scratch = static_cast<char*>(AllocateLabeled(length + 1, kMemTempAlloc, 16, "", __LINE__));
        if (scratch == nullptr)
            return;
    }
    size_t start = 0;
    while (start < length)
    {
        size_t end = start;
        while (end < length && text[end] != ' ')
            ++end;
        // Leading, trailing and doubled spaces give empty words, which are skipped here instead of
        // being registered.
        if (end > start)
        {
            memcpy(scratch, text + start, end - start);
            scratch[end - start] = '\0';
            mask.Enable(LookupOrAddShaderKeyword(scratch));
        }
        start = end + 1;
    }
    if (scratch != stackScratch)
        FreeLabeled(scratch, kMemTempAlloc);
}

void ListShaderKeywordNames(const ShaderKeywordMask& mask, std::vector<std::string>& names)
{
    names.clear();
    names.reserve(static_cast<size_t>(mask.Count()));
    for (int index = 0; index < kMaxShaderKeywords; ++index)
    {
        if (mask.IsEnabled(index))
            names.emplace_back(GetShaderKeywordText(index));
    }
    // Bits come out in index order, which depends on what was registered first; sorting makes
    // equal sets list alike.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcmp(a.c_str(), b.c_str()) < 0; });
}

void FormatShaderKeywordList(const ShaderKeywordMask& mask, std::string& text)
{
    std::vector<std::string> names;
    ListShaderKeywordNames(mask, names);
    text.clear();
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i > 0)
            text += ' ';
        text += names[i];
    }
}
