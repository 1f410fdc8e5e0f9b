#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/PlatformIOS/SystemFontLookup.h"
#include "Runtime/TextCanvasGUI/Text/FontFaceKey.h"

// The font engine: the FreeType library the engine starts over its own "Font" allocation hooks,
// and the choice of the face that renders a character of a Font: the font's own faces, those its
// fallback fonts have opened, a system font found by family and style, then a fixed list of
// fallback families. Main thread only; the process-wide caches take no lock.
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
struct FT_MemoryRec_;

namespace TextRenderingPrivate
{
class Font;
}

// The faces one Font has opened. A key may hold a null face (an opening that failed): it stays
// and is never retried. Closes every face it holds when destroyed.
class FontFaceMap
{
public:
    using Map = std::map<FontFaceKey, FT_Face, std::less<FontFaceKey>,
                         FixedLabelStlAllocator<std::pair<const FontFaceKey, FT_Face>, kMemFont>>;

    FontFaceMap() = default;
    ~FontFaceMap();
    FontFaceMap(const FontFaceMap&) = delete;
    FontFaceMap& operator=(const FontFaceMap&) = delete;

    bool Contains(const FontFaceKey& key) const { return m_Faces.count(key) != 0; }
    // The face of the key (possibly null); null when the key is absent.
    FT_Face Find(const FontFaceKey& key) const;
    // The entry of the key, created null when absent.
    FT_Face& Entry(const FontFaceKey& key) { return m_Faces[key]; }
    bool Empty() const { return m_Faces.empty(); }
    size_t Size() const { return m_Faces.size(); }
    const Map& Faces() const { return m_Faces; }

private:
    Map m_Faces;
};

using FontFallbackList = std::vector<PPtr<TextRenderingPrivate::Font>>;

// FreeType started over the engine's memory: a 32-byte memory record under "Font" copied from the
// template, the library made on it and its default modules added. 0 or FreeType's error (7 when
// the record cannot be allocated).
int InitFreeTypeWithMemory(FT_Library* library, const FT_MemoryRec_* memoryTemplate);
// Frees the library and its memory record; a null library is ignored. Returns 0.
int ShutdownFreeTypeLibrary(FT_Library library);

// The Font class's start and end of the engine: FreeType with the "Font" hooks, and at the end
// the caches, the fallback list and the glyph scratch bitmap.
void StartFontEngine();
void StopFontEngine();
FT_Library GetFreeTypeLibrary();
// The memory record the engine hands FreeType: a null user pointer and the three "Font" hooks.
const FT_MemoryRec_* GetFreeTypeMemoryTemplate();

// Face lookup.
FT_Face FindFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                             const FontFallbackList& fallbackFonts, int32_t style, uint32_t character);
FT_Face FindFaceWithGlyph(FontFaceMap& faces, const FontFaceKey& key, const FontFallbackList& fallbackFonts,
                          uint32_t character);
FT_Face FindFace(FontFaceMap& faces, const FontFaceKey& key, const FontFallbackList& fallbackFonts);
FT_Face FindSystemFontFace(FontFaceMap& faces, const FontFaceKey& key);

// The system font cache: a face location by family and style; an empty path marks a key known
// to be missing. The first file that provides a family and style wins.
struct SystemFontLocation
{
    std::string path;
    int32_t faceIndex = 0;
};
void ScanFontFile(const std::string& path);
void RegisterSystemFont(const FontFaceKey& key, const SystemFontLocation& location);
// Forgets the system font cache and the scanned files (class clean-up; tests).
void ForgetSystemFonts();

// "Arial" and the other well-known families, the platform's list, then "LastResort"; built once.
const std::vector<std::string>& GetFallbackFontNames();

// Ascent and line spacing of the first name that has a regular face, at the pixel size; false
// (outputs untouched) when none has.
bool ComputeFontMetrics(FontFaceMap& faces, const std::vector<std::string>& names, int32_t pixelSize,
                        const FontFallbackList& fallbackFonts, float& ascent, float& lineSpacing);

// The platform question for a system font; tests put a counting fake in its place (null: the
// platform's own).
using SystemFontLookupFunction = SystemFontInfo (*)(const std::string& family, bool bold, bool italic);
void SetSystemFontLookupFunction(SystemFontLookupFunction function);
