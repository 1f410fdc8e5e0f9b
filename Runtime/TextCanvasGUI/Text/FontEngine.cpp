/*
 * Runs the FreeType library on the engine's allocator and finds which open face can draw a
 * character. A character search walks the font's names, then the shared fallback names, and each
 * step goes through FindFaceWithGlyph and FindFace to FindSystemFontFace when no open face has the
 * key. There the platform's answer is scanned for faces, and the result, found or missing, is
 * cached by family and style for all fonts. Faces belong to the FontFaceMap that opened them,
 * while the library handle and the caches are process-wide. StartFontEngine must run before a face
 * can be opened.
 */
#include "Runtime/TextCanvasGUI/Text/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_BITMAP_H

#include <cstring>
#include <set>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/GlyphScratchBitmap.h"

using TextRenderingPrivate::Font;

namespace
{
void* FreeTypeAlloc(FT_Memory, long size)
{
    return AllocateLabeledWithOptions(size_t(size), 16, kMemFont, 0, "", __LINE__);
}

void FreeTypeFree(FT_Memory, void* block)
{
    FreeLabeled(block, kMemFont);
}

void* FreeTypeRealloc(FT_Memory, long, long newSize, void* block)
{
    return ReallocateLabeled(block, size_t(newSize), 16, kMemFont, 0, "", __LINE__);
}

// The fields follow FreeType's order: user pointer, alloc, free, realloc. The three hooks share
// one label and alignment, because a block obtained through one is resized or released through the
// others.
const FT_MemoryRec_ kFreeTypeMemory = {nullptr, &FreeTypeAlloc, &FreeTypeFree, &FreeTypeRealloc};

FT_Library gFreeType = nullptr;
bool gFreeTypeStarted = false;

// The memory record each library was made on (FreeType keeps it out of its public record).
struct LibraryMemory
{
    FT_Library library;
    FT_Memory memory;
};
// A library made while all eight slots are taken is refused, since its record could not be found
// again at shutdown.
constexpr int kMaximumLibraries = 8;
LibraryMemory gLibraryMemories[kMaximumLibraries] = {};

bool RememberLibraryMemory(FT_Library library, FT_Memory memory)
{
    // A null library marks a free slot, so a slot emptied by ForgetLibraryMemory is used again.
    for (LibraryMemory& entry : gLibraryMemories)
        if (entry.library == nullptr)
        {
            entry = {library, memory};
            return true;
        }
    return false;
}

FT_Memory ForgetLibraryMemory(FT_Library library)
{
    for (LibraryMemory& entry : gLibraryMemories)
        if (entry.library == library)
        {
            FT_Memory memory = entry.memory;
            entry = {nullptr, nullptr};
            return memory;
        }
    return nullptr;
}

using SystemFontCache = std::map<FontFaceKey, SystemFontLocation, std::less<FontFaceKey>,
                                 FixedLabelStlAllocator<std::pair<const FontFaceKey, SystemFontLocation>, kMemFont>>;
using ScannedFontFiles =
    std::set<std::string, std::less<std::string>, FixedLabelStlAllocator<std::string, kMemFont>>;
SystemFontCache* gSystemFontCache = nullptr;
ScannedFontFiles* gScannedFontFiles = nullptr;
std::vector<std::string>* gFallbackFontNames = nullptr;
SystemFontLookupFunction gSystemFontLookup = nullptr;

// Turns FreeType's flags into the style bits that face keys use, so that a face read from a file
// and a style asked for by a text compare equal.
int32_t StyleOfFace(FT_Face face)
{
    int32_t style = 0;
    if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0)
        style |= kFontStyleBold;
    if ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0)
        style |= kFontStyleItalic;
    return style;
}

// Stores an empty location, overwriting what the key held, so that the next lookup ends in the
// cache without asking the platform. The cache must exist already; FindSystemFontFace creates it.
const SystemFontLocation& MarkSystemFontMissing(const FontFaceKey& key)
{
    SystemFontLocation& location = (*gSystemFontCache)[key];
    location = SystemFontLocation();
    return location;
}

// The platform answered another family than asked: the key shares that family's location when
// the cache knows it, else both are remembered as missing.
SystemFontLocation ResolveSystemFontAlias(const FontFaceKey& key, const SystemFontInfo& info)
{
    // Asked for "Foo", the platform may answer "Bar". If the scan registered "Bar" in the answered
    // style, "Foo" gets the same path and face index, and later requests for "Foo" stop at the
    // cache.
    FontFaceKey alias{info.familyName, (info.bold ? kFontStyleBold : 0) | (info.italic ? kFontStyleItalic : 0)};
    auto known = gSystemFontCache->find(alias);
    if (known != gSystemFontCache->end())
    {
        const SystemFontLocation location = known->second;
        (*gSystemFontCache)[key] = location;
        return location;
    }
    MarkSystemFontMissing(alias);
    return MarkSystemFontMissing(key);
}

// Answers from the cache first, then from the platform. Every path leaves an entry for the key, so
// the platform is asked once per family and style until ForgetSystemFonts.
SystemFontLocation LocateSystemFont(const FontFaceKey& key)
{
    auto cached = gSystemFontCache->find(key);
    if (cached != gSystemFontCache->end())
        return cached->second;
    const SystemFontLookupFunction lookup = gSystemFontLookup != nullptr ? gSystemFontLookup : &LookupSystemFont;
    const SystemFontInfo info =
        lookup(key.name, (key.style & kFontStyleBold) != 0, (key.style & kFontStyleItalic) != 0);
    if (info.path.empty())
        return MarkSystemFontMissing(key);
    const bool sameFamily = info.familyName == key.name;
    if (gScannedFontFiles->count(info.path) == 0)
    {
        ScanFontFile(info.path);
        gScannedFontFiles->insert(info.path);
        if (!sameFamily)
            return ResolveSystemFontAlias(key, info);
        // The family matches, but the file may lack the style: asked for bold, a file with only a
        // regular face leaves the bold key missing. FindFaceWithGlyph then tries style 0.
        auto registered = gSystemFontCache->find(key);
        return registered != gSystemFontCache->end() ? registered->second : MarkSystemFontMissing(key);
    }
    // The earlier scan registered every face of that file.
    if (sameFamily)
        return MarkSystemFontMissing(key);
    return ResolveSystemFontAlias(key, info);
}
}  // namespace

FontFaceMap::~FontFaceMap()
{
    // Stopping the library closed every face it had; a font that outlives it has nothing to close.
    if (gFreeType == nullptr)
        return;
    for (auto& entry : m_Faces)
        if (entry.second != nullptr)
            FT_Done_Face(entry.second);
}

FT_Face FontFaceMap::Find(const FontFaceKey& key) const
{
    auto found = m_Faces.find(key);
    return found != m_Faces.end() ? found->second : nullptr;
}

int InitFreeTypeWithMemory(FT_Library* library, const FT_MemoryRec_* memoryTemplate)
{
    void* record = AllocateLabeledWithOptions(sizeof(FT_MemoryRec_), 16, kMemFont,
                                              kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    if (record == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Out_Of_Memory;
    }
    // FreeType keeps this pointer and allocates through it for the library's whole life, so the
    // record is on the heap and is freed only after the library.
    FT_Memory memory = static_cast<FT_Memory>(record);
    *memory = *memoryTemplate;
    const FT_Error error = FT_New_Library(memory, library);
    if (error != 0)
    {
        FreeLabeled(record, kMemFont);
        return error;
    }
    if (!RememberLibraryMemory(*library, memory))
    {
        FT_Done_Library(*library);
        *library = nullptr;
        FreeLabeled(record, kMemFont);
        return FT_Err_Out_Of_Memory;
    }
    // FT_New_Library makes a library without modules; the font drivers and renderers come from
    // this call, and without it no font file could be opened.
    FT_Add_Default_Modules(*library);
    return 0;
}

int ShutdownFreeTypeLibrary(FT_Library library)
{
    if (library == nullptr)
        return 0;
    // The slot is cleared while the handle still identifies it. The record itself must outlast
    // FT_Done_Library, which frees its blocks through the hooks stored there.
    FT_Memory memory = ForgetLibraryMemory(library);
    FT_Done_Library(library);
    FreeLabeled(memory, kMemFont);
    return 0;
}

const FT_MemoryRec_* GetFreeTypeMemoryTemplate()
{
    return &kFreeTypeMemory;
}

void StartFontEngine()
{
    if (gFallbackFontNames == nullptr)
        gFallbackFontNames = NewLabeled<std::vector<std::string>>(kMemFont);
    if (InitFreeTypeWithMemory(&gFreeType, &kFreeTypeMemory) != 0)
    {
        // A failed start leaves the handle null. FindSystemFontFace, ScanFontFile and
        // LoadFacesFromFontData test for that and open nothing.
        ErrorString("Could not initialize FreeType");
        gFreeType = nullptr;
    }
    gFreeTypeStarted = true;
}

void StopFontEngine()
{
    ReleaseGlyphScratchBitmap();
    if (gFreeTypeStarted)
    {
        ShutdownFreeTypeLibrary(gFreeType);
        gFreeType = nullptr;
        gFreeTypeStarted = false;
    }
    ForgetSystemFonts();
    DeleteLabeled(gFallbackFontNames, kMemFont);
    gFallbackFontNames = nullptr;
}

FT_Library GetFreeTypeLibrary()
{
    return gFreeType;
}

void ForgetSystemFonts()
{
    DeleteLabeled(gSystemFontCache, kMemFont);
    DeleteLabeled(gScannedFontFiles, kMemFont);
    gSystemFontCache = nullptr;
    gScannedFontFiles = nullptr;
}

void SetSystemFontLookupFunction(SystemFontLookupFunction function)
{
    // Keys already cached keep their old answers; ForgetSystemFonts makes the new function be
    // asked for them.
    gSystemFontLookup = function;
}

FT_Face FindFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                             const FontFallbackList& fallbackFonts, int32_t style, uint32_t character)
{
    for (const std::string& name : names)
    {
        if (FT_Face face = FindFaceWithGlyph(faces, {name, style}, fallbackFonts, character))
            return face;
        // "Helvetica Bold" is the bold style of "Helvetica"; likewise " Italic".
        FontFaceKey derived{name, style};
        size_t at = 0;
        // Both words can be removed in turn: "Foo Bold Italic" becomes "Foo Italic" with the bold
        // bit, then "Foo" with both bits. The match may also lie inside the name, so "Foo Bold
        // Condensed" becomes "Foo Condensed".
        if (derived.name.size() > 4 && (at = derived.name.find(" Bold")) != std::string::npos)
        {
            derived.name.erase(at, 5);
            derived.style |= kFontStyleBold;
        }
        if (derived.name.size() > 6 && (at = derived.name.find(" Italic")) != std::string::npos)
        {
            derived.name.erase(at, 7);
            derived.style |= kFontStyleItalic;
        }
        if (FT_Face face = FindFaceWithGlyph(faces, derived, fallbackFonts, character))
            return face;
    }
    for (const std::string& name : GetFallbackFontNames())
        if (FT_Face face = FindFaceWithGlyph(faces, {name, style}, fallbackFonts, character))
            return face;
    return nullptr;
}

// Glyph index 0 is FreeType's answer for a character the face does not map. A styled face that is
// absent or lacks the character gives way to the regular face of the same family before the caller
// moves to another name.
FT_Face FindFaceWithGlyph(FontFaceMap& faces, const FontFaceKey& key, const FontFallbackList& fallbackFonts,
                          uint32_t character)
{
    FT_Face face = FindFace(faces, key, fallbackFonts);
    if (face != nullptr && FT_Get_Char_Index(face, character) != 0)
        return face;
    if (key.style != 0)
    {
        face = FindFace(faces, {key.name, 0}, fallbackFonts);
        if (face != nullptr && FT_Get_Char_Index(face, character) != 0)
            return face;
    }
    return nullptr;
}

FT_Face FindFace(FontFaceMap& faces, const FontFaceKey& key, const FontFallbackList& fallbackFonts)
{
    // Contains is asked before Find because a key holding null must end the search here; Find
    // alone cannot tell a failed opening from an absent key.
    if (faces.Contains(key))
        return faces.Find(key);
    // One level deep, and only through faces the fallback fonts have opened already.
    for (const PPtr<Font>& reference : fallbackFonts)
    {
        Font* fallback = reference.Dereference();
        if (fallback == nullptr || fallback->m_FontFaces == nullptr)
            continue;
        // The face stays owned by the fallback font's map and is not entered in `faces`, which
        // would close it a second time.
        if (fallback->m_FontFaces->Contains(key))
            return fallback->m_FontFaces->Find(key);
    }
    return FindSystemFontFace(faces, key);
}

FT_Face FindSystemFontFace(FontFaceMap& faces, const FontFaceKey& key)
{
    if (gSystemFontCache == nullptr)
        gSystemFontCache = NewLabeled<SystemFontCache>(kMemFont);
    if (gScannedFontFiles == nullptr)
        gScannedFontFiles = NewLabeled<ScannedFontFiles>(kMemFont);
    const SystemFontLocation location = LocateSystemFont(key);
    if (location.path.empty() || gFreeType == nullptr)
        return nullptr;
    // The entry is made before the opening, so a failure leaves a null face under the key and
    // FindFace does not try the file again. A missing location or library returns earlier and
    // leaves no entry.
    FT_Face& entry = faces.Entry(key);
    if (FT_New_Face(gFreeType, location.path.c_str(), location.faceIndex, &entry) != 0)
        entry = nullptr;
    return entry;
}

void ScanFontFile(const std::string& path)
{
    if (gFreeType == nullptr)
        return;
    // The true count is known only from an opened face, so the loop starts with one and widens: a
    // collection of four faces raises it to 4 after index 0.
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(gFreeType, path.c_str(), index, &face) != 0)
            continue;
        faceCount = face->num_faces;
        // Only scalable faces with a family name are registered. The face is closed again either
        // way, since the cache keeps just the path and index.
        if (face->family_name != nullptr && (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0)
            RegisterSystemFont({face->family_name, StyleOfFace(face)}, {path, int32_t(index)});
        FT_Done_Face(face);
    }
}

void RegisterSystemFont(const FontFaceKey& key, const SystemFontLocation& location)
{
    if (gSystemFontCache == nullptr)
        gSystemFontCache = NewLabeled<SystemFontCache>(kMemFont);
    // emplace leaves an existing entry as it is, so an earlier file keeps its family and style.
    gSystemFontCache->emplace(key, location);
}

const std::vector<std::string>& GetFallbackFontNames()
{
    if (gFallbackFontNames == nullptr)
        gFallbackFontNames = NewLabeled<std::vector<std::string>>(kMemFont);
    if (gFallbackFontNames->empty())
    {
        static const char* const kWellKnown[] = {"Arial",   "Arial Unicode MS", "Microsoft Sans Serif",
                                                 "Microsoft YaHei", "Gulim", "Malgun Gothic",
                                                 "MS Gothic", "Nirmala UI"};
        for (const char* name : kWellKnown)
            gFallbackFontNames->push_back(name);
        // The platform's list ends with a null pointer and may itself be null.
        for (const char* const* name = GetPlatformFallbackFontNames(); name != nullptr && *name != nullptr; ++name)
            gFallbackFontNames->push_back(*name);
        gFallbackFontNames->push_back("LastResort");
    }
    return *gFallbackFontNames;
}

bool ComputeFontMetrics(FontFaceMap& faces, const std::vector<std::string>& names, int32_t pixelSize,
                        const FontFallbackList& fallbackFonts, float& ascent, float& lineSpacing)
{
    for (const std::string& name : names)
    {
        FT_Face face = FindFace(faces, {name, 0}, fallbackFonts);
        if (face == nullptr)
            continue;
        // Width 0 means the same as the height. This changes the current size of a face that
        // others may share, so code that renders with it must set its own size.
        FT_Set_Pixel_Sizes(face, FT_UInt(pixelSize), 0);
        const float pixelsPerEm = float(face->size->metrics.y_ppem);
        const float unitsPerEm = float(face->units_per_EM);
        // Design units are scaled to pixels: with 2048 units per em at 16 pixels, an ascender of
        // 1536 gives 12 and a height of 2560 gives 20.
        ascent = float(int16_t(face->ascender)) * pixelsPerEm / unitsPerEm;
        lineSpacing = float(int16_t(face->height)) * pixelsPerEm / unitsPerEm;
        return true;
    }
    return false;
}

namespace TextRenderingPrivate
{
void Font::LoadFacesFromFontData()
{
    // The font file is opened only while the map is empty, so repeated calls do not open it twice.
    if (!m_FontData.empty() && m_FontFaces->Empty() && gFreeType != nullptr)
    {
        const FT_Byte* bytes = reinterpret_cast<const FT_Byte*>(m_FontData.data());
        const FT_Long size = FT_Long(m_FontData.size());
        FT_Face face = nullptr;
        // FreeType reads from these bytes without copying them, so m_FontData must neither move
        // nor change while the faces are open.
        if (FT_New_Memory_Face(gFreeType, bytes, size, 0, &face) != 0)
        {
            ErrorStringObject("Failed to load font from memory", GetInstanceID());
        }
        else
        {
            const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
            // The file's own family goes to the front, so that character searches and the metrics
            // below try it before the other names.
            if (m_FontNames.empty() || m_FontNames.front() != family)
                m_FontNames.insert(m_FontNames.begin(), family);
            const int32_t style = StyleOfFace(face);
            m_FontFaces->Entry({family, style}) = face;
            // The file also serves the regular style.
            FT_Face regular = nullptr;
            // A second face is opened on the same bytes instead of storing the first under two
            // keys, because the map closes each entry and would close a shared face twice.
            if (style != 0 && FT_New_Memory_Face(gFreeType, bytes, size, 0, &regular) == 0)
                m_FontFaces->Entry({family, 0}) = regular;
        }
    }
    // Zero stands for metrics not yet computed. If neither list has a usable face it stays zero,
    // and the next call tries again.
    if (m_Ascent == 0.0f)
    {
        if (!ComputeFontMetrics(*m_FontFaces, m_FontNames, m_FontSize, m_FallbackFonts, m_Ascent, m_LineSpacing))
            ComputeFontMetrics(*m_FontFaces, GetFallbackFontNames(), m_FontSize, m_FallbackFonts, m_Ascent,
                               m_LineSpacing);
    }
}
}  // namespace TextRenderingPrivate
