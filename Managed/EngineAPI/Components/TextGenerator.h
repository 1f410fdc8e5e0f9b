#pragma once

// OrvexEngine.TextGenerator: lays a string out with the engine's text layout and hands out the
// glyph quads, caret positions and lines. It remembers the last string and settings and skips
// the layout when neither changed, and copies each layout's results into its own lists only when
// they are first read.

#include <cstdint>

#include "Managed/EngineAPI/Components/TextGenerationSettings.h"
#include "Managed/EngineAPI/Components/UICharInfo.h"
#include "Managed/EngineAPI/Components/UILineInfo.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct TextGenerator : System::Object
{
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    void* m_Ptr;
    System::String* m_LastString;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated;
    bool m_LastValid;
    List<UIVertex>* m_Verts;
    List<UICharInfo>* m_Characters;
    List<UILineInfo>* m_Lines;
    bool m_CachedVerts;
    bool m_CachedCharacters;
    bool m_CachedLines;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(int32_t initialCapacity);
    // Releases the native generator once; later calls, and the finalizer after them, do nothing.
    void Dispose();
    void Finalize();

    void Invalidate() { m_HasGenerated = false; }
    bool Populate(System::String* str, TextGenerationSettings settings);
    float GetPreferredWidth(System::String* str, TextGenerationSettings settings);
    float GetPreferredHeight(System::String* str, TextGenerationSettings settings);

    List<UIVertex>* get_verts();
    List<UICharInfo>* get_characters();
    List<UILineInfo>* get_lines();
    void GetVertices(List<UIVertex>* vertices);
    void GetCharacters(List<UICharInfo>* characters);
    void GetLines(List<UILineInfo>* lines);

    Rect get_rectExtents();
    int32_t get_vertexCount();
    int32_t get_characterCount();
    int32_t get_lineCount();
    // The characters the last layout drew, leaving out its closing quad: 0 for no text.
    int32_t get_characterCountVisible();

    // Private to scripts.
    bool PopulateAlways(System::String* str, TextGenerationSettings settings);
    TextGenerationSettings ValidatedSettings(TextGenerationSettings settings);
};
static_assert(XELCOR_OFFSETOF(TextGenerator, m_Ptr) == 16, "the engine finds the native generator right after the header");
}
