/*
 * Builds a catalogue of the font faces found below a list of folders and picks one by family name
 * and style. The folder list, the faces and the scanned flag sit in one object behind one mutex.
 * Setting folders only clears the flag; the next match walks them, has FreeType open the font
 * files and stores a descriptor per face. Later matches search that list without touching the
 * disk.
 */
#include "Platform/Host/FontCatalog.h"

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
const std::vector<std::string> kMachineFontFolders = {"/usr/share/fonts", "/usr/local/share/fonts"};

struct FontCatalog
{
    // Guards the fields below; ScanFaces relies on its caller holding it.
    std::mutex mutex;
    std::vector<std::string> folders = kMachineFontFolders;
    bool scanned = false;
    std::vector<HostFontDescriptor> faces;
};

FontCatalog& Catalog()
{
    static FontCatalog catalog;
    return catalog;
}

bool HasFontExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc";
}

std::vector<std::string> FontFilesBelow(const std::vector<std::string>& folders)
{
    std::vector<std::string> files;
    for (const std::string& folder : folders)
    {
        // A missing or unreadable folder sets error and ends only this folder's walk, instead of
        // throwing.
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        {
            std::error_code typeError;
            if (it->is_regular_file(typeError) && HasFontExtension(it->path()))
                files.push_back(std::filesystem::absolute(it->path()).lexically_normal().string());
        }
    }
    // Directory order is unspecified, so sorting makes the choice between equally good faces
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The names belong to the FreeType face, so they are copied into strings before the caller closes
// it.
HostFontDescriptor DescribeFace(FT_Face face, const std::string& path)
{
    HostFontDescriptor descriptor;
    descriptor.familyName = face->family_name != nullptr ? face->family_name : "";
    descriptor.styleName = face->style_name != nullptr ? face->style_name : "";
    const char* postScriptName = FT_Get_Postscript_Name(face);
    descriptor.fontName = postScriptName != nullptr ? postScriptName : descriptor.familyName + "-" + descriptor.styleName;
    descriptor.path = path;
    descriptor.symbolicTraits = 0;
    if (face->style_flags & FT_STYLE_FLAG_ITALIC)
        descriptor.symbolicTraits |= kHostFontTraitItalic;
    if (face->style_flags & FT_STYLE_FLAG_BOLD)
        descriptor.symbolicTraits |= kHostFontTraitBold;
    return descriptor;
}

// Each face of each file; a file FreeType cannot read is not a font.
void ScanFaces(FontCatalog& catalog)
{
    catalog.faces.clear();
    FT_Library library = nullptr;
    // Leaves scanned false, so the next match tries again.
    if (FT_Init_FreeType(&library) != 0)
        return;
    for (const std::string& path : FontFilesBelow(catalog.folders))
    {
        // Starts at 1 so that face 0 gets opened; its num_faces then gives the real count, for
        // example 4 in a collection of four.
        FT_Long faceCount = 1;
        for (FT_Long index = 0; index < faceCount; ++index)
        {
            FT_Face face = nullptr;
            if (FT_New_Face(library, path.c_str(), index, &face) != 0)
                break;
            faceCount = face->num_faces;
            catalog.faces.push_back(DescribeFace(face, path));
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    catalog.scanned = true;
}

// Bold and italic wanted (3) against a bold face (2) differ in one bit, giving 1; other bits are
// masked out.
int TraitDistance(uint32_t a, uint32_t b)
{
    const uint32_t kStyleBits = kHostFontTraitItalic | kHostFontTraitBold;
    return int(std::bitset<32>((a ^ b) & kStyleBits).count());
}
}  // namespace

void HostSetFontFolders(const std::vector<std::string>& folders)
{
    std::lock_guard<std::mutex> lock(Catalog().mutex);
    Catalog().folders = folders;
    Catalog().scanned = false;
}

void HostResetFontFolders()
{
    // Takes no lock here, as the call locks the same non-recursive mutex.
    HostSetFontFolders(kMachineFontFolders);
}

std::optional<HostFontDescriptor> HostMatchFontDescriptor(const std::string& family, uint32_t traits)
{
    FontCatalog& catalog = Catalog();
    std::lock_guard<std::mutex> lock(catalog.mutex);
    if (!catalog.scanned)
        ScanFaces(catalog);
    const HostFontDescriptor* best = nullptr;
    for (const HostFontDescriptor& face : catalog.faces)
    {
        if (face.familyName != family)
            continue;
        // Strictly less, so on equal distance the earlier face stays.
        if (best == nullptr || TraitDistance(face.symbolicTraits, traits) < TraitDistance(best->symbolicTraits, traits))
            best = &face;
    }
    if (best == nullptr)
        return std::nullopt;
    // best points into catalog.faces, which a later scan clears, so a copy is made while the lock
    // is held.
    return *best;
}
