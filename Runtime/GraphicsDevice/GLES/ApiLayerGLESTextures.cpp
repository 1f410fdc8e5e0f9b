// Texture units, texture storage and uploads, and sampler objects of the API layer.
#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr GLenum kGLTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kGLTextureLodBias = 0x8501;
constexpr GLenum kGLTextureSRGBDecode = 0x8A48;
constexpr GLenum kGLDecode = 0x8A49;
constexpr GLenum kGLSkipDecode = 0x8A4A;
constexpr GLenum kGLVirtualPageSizeX = 0x9195;
constexpr GLenum kGLVirtualPageSizeY = 0x9196;
constexpr GLenum kGLTextureSparse = 0x91A6;
constexpr GLenum kGLNumSparseLevels = 0x91AA;

// Counts the levels of a full chain by halving the largest side down to 1: 256 by 64 by 1 gives 9.
// Sizes of 1 or less give 1.
int32_t MipMapCount(int32_t width, int32_t height, int32_t depth)
{
    int32_t largest = std::max(std::max(width, height), depth);
    int32_t count = 1;
    while (largest > 1)
    {
        largest >>= 1;
        ++count;
    }
    return count;
}

// The smallest level size worth storing for a format; smaller levels cost a whole block
// each and are never sampled at a useful scale.
int32_t SmallestUsefulLevelSize(int32_t row, int32_t dimension, const TextureFormatGLES& format)
{
    // For rows not listed, the block flag decides. The value 1 makes TrimMipCount keep the whole
    // chain when depth is 1.
    switch (row)
    {
    case 39: case 40: case 43: case 44:
        return 16;
    case 41: case 42: case 45: case 46:
        return dimension == TextureCodeGLES::kDimension2D ? 8 : 16;
    default:
        return (format.flags & TextureFormatGLES::kFlagBlock4x4) != 0 ? 4 : 1;
    }
}

// Sampler modes come from stored textures: one outside its translation table is repaired as a
// texture's settings are after loading (below the range the first mode, above it the last).
template <size_t Count>
int32_t TableIndex(int32_t mode, const uint32_t (&)[Count])
{
    // The array parameter serves only to deduce Count. With three entries, mode -1 becomes 0 and
    // mode 7 becomes 2.
    return std::clamp(mode, int32_t(0), int32_t(Count) - 1);
}

// Wrap modes, filters and anisotropy, through a texture's or a sampler object's parameters.
template <typename SetParameter>
void SetFilterAndWrap(SetParameter set, const GraphicsCaps& caps, int32_t filterMode, int32_t wrapMode,
                      uint32_t minFilter, int32_t anisotropy)
{
    // Both modes are clamped before they index a table. The minification filter arrives already
    // translated, because it also depends on whether there are mip maps, which this function is
    // not told.
    filterMode = TableIndex(filterMode, TranslateGLES::kMagFilters);
    wrapMode = TableIndex(wrapMode, TranslateGLES::kWrapModes);
    const GLint wrap = static_cast<GLint>(TranslateGLES::kWrapModes[wrapMode]);
    set(GL_TEXTURE_WRAP_S, wrap);
    set(GL_TEXTURE_WRAP_T, wrap);
    // The third wrap direction is a valid parameter only where volume textures exist.
    if (caps.has3DTextures)
        set(GL_TEXTURE_WRAP_R, wrap);
    set(GL_TEXTURE_MAG_FILTER, static_cast<GLint>(TranslateGLES::kMagFilters[filterMode]));
    set(GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    // Anisotropy below 1 leaves the parameter as it was. Larger values are capped at the device
    // limit, so 16 on a device with a limit of 8 becomes 8.
    if (anisotropy >= 1 && caps.hasAnisoFilter)
        set(kGLTextureMaxAnisotropy, std::min(anisotropy, caps.maxAnisotropy));
}

// Drops the levels below the smallest useful size but keeps at least one. Counts of 0 and 1 come
// back unchanged.
int32_t TrimMipCount(int32_t mipCount, int32_t row, int32_t dimension, const TextureFormatGLES& format, int32_t depth)
{
    if (mipCount < 2)
        return mipCount;
    const int32_t smallest = SmallestUsefulLevelSize(row, dimension, format);
    // This counts from the smallest useful level down to size 1, that level included, hence the 1
    // added back below. A 256 by 256 texture with 9 levels, a smallest size of 4 and depth 1 gives
    // 3, so 9 + 1 - 3 = 7 levels remain, from 256 down to 4. With just 2 levels, 3 is more than
    // the chain has and the result is 1.
    const int32_t dropped = MipMapCount(smallest, smallest, depth);
    return dropped > mipCount ? 1 : mipCount + 1 - dropped;
}
}

void ApiLayerGLES::ActiveTexture(int32_t unit)
{
    if (m_CachingEnabled && unit == m_ActiveUnit)
        return;
    m_ActiveUnit = unit;
    glActiveTexture(GL_TEXTURE0 + unit);
}

void ApiLayerGLES::BindTexture(GLuint texture, int32_t targetIndex)
{
    // The active unit indexes the unit arrays, and after a reset without units it is still -1, so
    // a unit is chosen first.
    if (m_ActiveUnit < 0)
        ActiveTexture(0);
    // Only the name is compared, not the target: GL fixes a texture's target at its first bind, so
    // the same nonzero name means the same target.
    if (m_CachingEnabled && m_UnitTextures[m_ActiveUnit] == texture)
        return;
    m_UnitTextures[m_ActiveUnit] = texture;
    m_UnitTargets[m_ActiveUnit] = targetIndex;
    glBindTexture(m_Tables->TextureTarget(targetIndex), texture);
}

void ApiLayerGLES::ActiveTextureAndBind(int32_t unit, GLuint texture, int32_t targetIndex)
{
    ActiveTexture(unit);
    BindTexture(texture, targetIndex);
}

// Binds a texture on the active unit for editing and returns what the unit held. Each caller
// passes that result to RestoreUnitTexture on every way out, so the edit does not disturb the
// bindings used for drawing.
ApiLayerGLES::UnitBinding ApiLayerGLES::BindTextureForWork(GLuint texture, int32_t dimension)
{
    if (m_ActiveUnit < 0)
        ActiveTexture(0);
    const UnitBinding previous{m_UnitTextures[m_ActiveUnit], m_UnitTargets[m_ActiveUnit]};
    BindTexture(texture, dimension);
    return previous;
}

// Rebinds on whichever unit is active now, so the active unit must not change between
// BindTextureForWork and this call.
void ApiLayerGLES::RestoreUnitTexture(const UnitBinding& previous)
{
    BindTexture(previous.texture, previous.targetIndex);
}

GLuint ApiLayerGLES::GenTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    return texture;
}

// The trimmed mip count is not passed on. A caller that needs to know how many levels were kept
// has to use AllocateTextureStorage itself.
GLuint ApiLayerGLES::CreateTexture(int32_t dimension, int32_t row, int32_t mipCount, int32_t width, int32_t height,
                                   int32_t depth)
{
    const GLuint texture = GenTexture();
    AllocateTextureStorage(texture, dimension, row, mipCount, width, height, depth);
    return texture;
}

// Gives the texture its storage and returns the mip count after trimming, which can be lower than
// the one asked for. Formats that allow it get immutable storage for all levels at once; the
// others get level 0 specified and the rest generated.
int32_t ApiLayerGLES::AllocateTextureStorage(GLuint texture, int32_t dimension, int32_t row, int32_t mipCount,
                                             int32_t width, int32_t height, int32_t depth)
{
    const TextureFormatGLES& format = m_Tables->textureFormats[row];
    const GLESCaps& gles = m_Caps->gles;
    mipCount = TrimMipCount(mipCount, row, dimension, format, depth);
    const UnitBinding previous = BindTextureForWork(texture, dimension);
    const GLenum target = m_Tables->TextureTarget(dimension);
    if (gles.hasTextureStorage)
    {
        // Immutable storage cannot be specified a second time; GL would raise an error. A texture
        // that already has it is left alone, and the count returned is the trimmed request, not
        // one read from the texture.
        GLint immutable = 0;
        glGetTexParameteriv(target, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
        if (immutable == 1)
        {
            RestoreUnitTexture(previous);
            return mipCount;
        }
    }
    // GL's default minification filter expects mip maps, and a texture with a single level would
    // count as incomplete under it.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipCount > 1 ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (gles.hasTextureBaseLevel)
        glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // The trimmed chain stops before size 1, so GL has to be told its last level or it would treat
    // the texture as incomplete. With 7 levels the last one is 6.
    if (m_Caps->hasMipMaxLevel)
        glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, mipCount - 1);

    if (format.AllowsStorage())
    {
        // glTexStorage2D allocates all six faces of a cube map in one call, so this path needs no
        // face loop.
        if (dimension == TextureCodeGLES::kDimension3D)
            glTexStorage3D(target, mipCount, format.internalFormat, width, height, depth);
        else
            glTexStorage2D(target, mipCount, format.internalFormat, width, height);
        RestoreUnitTexture(previous);
        return mipCount;
    }
    // The older calls take one cube face at a time, and the six face targets are consecutive
    // values starting at positive X.
    const bool cube = dimension == TextureCodeGLES::kDimensionCube;
    const int faces = cube ? 6 : 1;
    if (format.IsCompressed())
    {
        // A compressed volume without immutable storage has no call to specify it with.
        if (dimension != TextureCodeGLES::kDimension3D)
        {
            for (int face = 0; face < faces; ++face)
                glCompressedTexImage2D(cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target, 0, format.internalFormat,
                                       width, height, 0, 0, nullptr);
        }
    }
    else
    {
        // ES2 requires the internal format to equal the external one, while later levels take the
        // table's own internal format.
        const GLint internal = static_cast<GLint>(m_Level == kGLESLevelES2 ? format.externalFormat : format.internalFormat);
        if (dimension == TextureCodeGLES::kDimension3D)
            glTexImage3D(target, 0, internal, width, height, depth, 0, format.externalFormat, format.type, nullptr);
        else
            for (int face = 0; face < faces; ++face)
                glTexImage2D(cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target, 0, internal, width, height, 0,
                             format.externalFormat, format.type, nullptr);
    }
    // The glTexImage calls above define level 0 alone; this creates the smaller levels.
    if (mipCount >= 2)
        glGenerateMipmap(target);
    RestoreUnitTexture(previous);
    return mipCount;
}

// Takes no texture name and works on whatever is bound to the target, so the caller has to bind a
// texture without storage first. On false no storage has been allocated, and the tile size outputs
// hold what the driver reported, or 0.
bool ApiLayerGLES::CreateSparseTexture(int32_t dimension, int32_t row, int32_t mipCount, int32_t width, int32_t height,
                                       int32_t& tileWidth, int32_t& tileHeight, int32_t& firstTailLevel)
{
    const GLenum target = m_Tables->TextureTarget(dimension);
    const GLenum internal = m_Tables->textureFormats[row].internalFormat;
    tileWidth = 0;
    tileHeight = 0;
    firstTailLevel = 0;
    // Without the query function both sizes stay 0, which the check below rejects like a format
    // without pages.
    if (glGetInternalformativ != nullptr)
    {
        glGetInternalformativ(target, internal, kGLVirtualPageSizeX, 1, &tileWidth);
        glGetInternalformativ(target, internal, kGLVirtualPageSizeY, 1, &tileHeight);
    }
    // A format without sparse pages reports no tile size; it cannot be sparse at any size.
    const bool hasTiles = tileWidth > 0 && tileHeight > 0;
    // hasTiles is tested first so that the remainders never divide by zero. With tiles of 128, a
    // width of 300 leaves 44 and is refused.
    if (!hasTiles || width % tileWidth != 0 || height % tileHeight != 0)
    {
        PostLogEntry(FormatString("Sparse textures on OpenGL must be multiple of tile size. Tile size for this format is "
                                  "%ix%i; trying to create texture of size %ix%i",
                                  tileWidth, tileHeight, width, height)
                         .c_str(),
                     0, "", __LINE__, kLogModeError);
        return false;
    }
    // The sparse flag has to be set before the storage call, since it decides how that storage is
    // created.
    glTexParameteri(target, kGLTextureSparse, GL_TRUE);
    glTexStorage2D(target, mipCount, internal, width, height);
    // The number of sparse levels is also the index of the first level in the mip tail, whose
    // levels are too small to be committed page by page.
    glGetTexParameteriv(target, kGLNumSparseLevels, &firstTailLevel);
    // GL commits the tail as one unit, so a single call on its first level covers the rest. For a
    // width of 1024 and a first tail level of 3 the region is 128 wide; the lower bound of 1 keeps
    // a shifted side from becoming 0.
    if (firstTailLevel < mipCount && glTexPageCommitment != nullptr)
        glTexPageCommitment(target, firstTailLevel, 0, 0, 0, std::max(width >> firstTailLevel, 1),
                            std::max(height >> firstTailLevel, 1), 1, GL_TRUE);
    return true;
}

// Acts on the texture bound to the target, like CreateSparseTexture. Without the entry point the
// call does nothing.
void ApiLayerGLES::CommitTexturePages(int32_t dimension, int32_t level, int32_t x, int32_t y, int32_t z, int32_t width,
                                      int32_t height, int32_t depth, bool commit)
{
    if (glTexPageCommitment != nullptr)
        glTexPageCommitment(m_Tables->TextureTarget(dimension), level, x, y, z, width, height, depth,
                            commit ? GL_TRUE : GL_FALSE);
}

void ApiLayerGLES::DeleteTexture(GLuint& texture)
{
    if (texture == 0 || texture == kUnset)
        return;
    // The loop below may switch units, so the active one is remembered and selected again
    // afterwards. A value of -1 means none was recorded and there is nothing to return to.
    const int32_t activeUnit = m_ActiveUnit;
    const int units = std::min(m_Caps->maxTextureUnits, kMaxTextureUnits);
    // GL may hand out the deleted name again. A unit still recorded as holding it would make
    // BindTexture skip the new texture, so each such unit is cleared first.
    for (int unit = 0; unit < units; ++unit)
    {
        if (m_UnitTextures[unit] != texture)
            continue;
        ActiveTexture(unit);
        BindTexture(0, m_UnitTargets[unit]);
    }
    if (activeUnit >= 0)
        ActiveTexture(activeUnit);
    glDeleteTextures(1, &texture);
    texture = kUnset;
}

// The first index picks the row without or with mip maps, the second the clamped filter mode.
uint32_t ApiLayerGLES::MinFilter(int32_t filterMode, bool hasMipMaps) const
{
    filterMode = TableIndex(filterMode, TranslateGLES::kMagFilters);
    // Trilinear filtering of a texture without mip maps is bilinear filtering.
    if (!hasMipMaps && filterMode == 2)
        filterMode = 1;
    return TranslateGLES::kMinFilters[hasMipMaps ? 1 : 0][filterMode];
}

// Sets parameters on the texture already bound to the target; it neither binds nor restores
// anything.
void ApiLayerGLES::SetTextureSamplerState(int32_t dimension, int32_t filterMode, int32_t wrapMode, int32_t anisotropy,
                                          bool hasMipMaps, int32_t compareMode, int32_t sRGBDecode, float mipBias)
{
    const GLenum target = m_Tables->TextureTarget(dimension);
    SetFilterAndWrap([this, target](GLenum name, GLint value) { glTexParameteri(target, name, value); }, *m_Caps,
                     filterMode, wrapMode, MinFilter(filterMode, hasMipMaps), anisotropy);
    if (m_Caps->hasMipLevelBias)
        glTexParameterf(target, kGLTextureLodBias, mipBias);
    if (m_Caps->hasNativeShadowMap)
    {
        // Mode 0 compares the reference with the stored depth and passes when it is less or equal;
        // mode 1 turns comparison off. Other values leave the texture's setting as it is.
        if (compareMode == 0)
        {
            glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        else if (compareMode == 1)
            glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
    // 0 decodes sRGB texels to linear when sampling and 1 returns them as stored. Any other value
    // keeps the current setting.
    if (m_Caps->gles.hasSRGBDecode && (sRGBDecode == 0 || sRGBDecode == 1))
        glTexParameteri(target, kGLTextureSRGBDecode, sRGBDecode == 0 ? kGLDecode : kGLSkipDecode);
}

// The table returned for the mode is read as four sources in the order red, green, blue, alpha.
// The texture must already be bound.
void ApiLayerGLES::SetTextureSwizzle(int32_t dimension, int32_t swizzleMode)
{
    const GLenum target = m_Tables->TextureTarget(dimension);
    const uint32_t* sources = TextureSwizzleGLES(swizzleMode);
    const GLenum channels[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
    for (int i = 0; i < 4; ++i)
        glTexParameteri(target, channels[i], static_cast<GLint>(sources[i]));
}

// Fills one whole level. Formats with immutable storage are written by sub-image calls, since GL
// refuses to specify such a level again; for the others the level is specified anew together with
// its data.
void ApiLayerGLES::UploadTextureLevel(GLuint texture, int32_t dimension, int32_t cubeFace, int32_t row, int32_t level,
                                      int32_t width, int32_t height, int32_t depth, GLsizei imageSize, const void* data)
{
    const TextureFormatGLES& format = m_Tables->textureFormats[row];
    const UnitBinding previous = BindTextureForWork(texture, dimension);
    // A cube map is bound through its cube target but uploaded through a face target, so the two
    // differ here. Face 2 becomes positive Y, and a negative face means the texture's own target.
    const GLenum target = cubeFace >= 0 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + cubeFace : m_Tables->TextureTarget(dimension);
    if (format.AllowsStorage())
    {
        if (format.IsCompressed())
            glCompressedTexSubImage2D(target, level, 0, 0, width, height, format.internalFormat, imageSize, data);
        else if (dimension == TextureCodeGLES::kDimension3D)
            glTexSubImage3D(target, level, 0, 0, 0, width, height, depth, format.externalFormat, format.type, data);
        else
            glTexSubImage2D(target, level, 0, 0, width, height, format.externalFormat, format.type, data);
    }
    else if (format.IsCompressed())
        glCompressedTexImage2D(target, level, format.internalFormat, width, height, 0, imageSize, data);
    else
    {
        const GLint internal = static_cast<GLint>(m_Level == kGLESLevelES2 ? format.externalFormat : format.internalFormat);
        if (dimension == TextureCodeGLES::kDimension3D)
            glTexImage3D(target, level, internal, width, height, depth, 0, format.externalFormat, format.type, data);
        else
            glTexImage2D(target, level, internal, width, height, 0, format.externalFormat, format.type, data);
    }
    RestoreUnitTexture(previous);
}

// Writes a region into a level that must already exist, whichever way it was allocated. For
// compressed formats x and y have to fall on block borders, such as multiples of 4 for 4x4 blocks,
// and z and depth are not used.
void ApiLayerGLES::UploadTextureSubLevel(GLuint texture, int32_t dimension, int32_t row, int32_t level, int32_t x,
                                         int32_t y, int32_t z, int32_t width, int32_t height, int32_t depth,
                                         GLsizei imageSize, const void* data)
{
    const TextureFormatGLES& format = m_Tables->textureFormats[row];
    const UnitBinding previous = BindTextureForWork(texture, dimension);
    const GLenum target = m_Tables->TextureTarget(dimension);
    if (format.IsCompressed())
        glCompressedTexSubImage2D(target, level, x, y, width, height, format.internalFormat, imageSize, data);
    else if (dimension == TextureCodeGLES::kDimension3D)
        glTexSubImage3D(target, level, x, y, z, width, height, depth, format.externalFormat, format.type, data);
    else
        glTexSubImage2D(target, level, x, y, width, height, format.externalFormat, format.type, data);
    RestoreUnitTexture(previous);
}

void ApiLayerGLES::GenerateMipmaps(GLuint texture, int32_t dimension)
{
    const UnitBinding previous = BindTextureForWork(texture, dimension);
    glGenerateMipmap(m_Tables->TextureTarget(dimension));
    RestoreUnitTexture(previous);
}

// Asks for the filter without mip maps, so the sampler reads only the base level and filter mode 2
// acts as mode 1 when minifying.
GLuint ApiLayerGLES::CreateSampler(int32_t filterMode, int32_t wrapMode, int32_t anisotropy)
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    SetFilterAndWrap([this, sampler](GLenum name, GLint value) { glSamplerParameteri(sampler, name, value); }, *m_Caps,
                     filterMode, wrapMode, MinFilter(filterMode, false), anisotropy);
    return sampler;
}

void ApiLayerGLES::DeleteSampler(GLuint& sampler)
{
    if (sampler == 0 || sampler == kUnset)
        return;
    glDeleteSamplers(1, &sampler);
    // GL unbinds a deleted sampler; a later sampler may reuse its name, so the units must
    // not believe they still hold it.
    std::replace(std::begin(m_UnitSamplers), std::end(m_UnitSamplers), sampler, kUnset);
    sampler = kUnset;
}

// The unit indexes the cache without a check, so it has to be within the array. Binding sampler 0
// makes the unit use the texture's own parameters again.
void ApiLayerGLES::BindSampler(int32_t unit, GLuint sampler)
{
    if (m_CachingEnabled && m_UnitSamplers[unit] == sampler)
        return;
    m_UnitSamplers[unit] = sampler;
    glBindSampler(static_cast<GLuint>(unit), sampler);
}
