/*
 * Creates sparse 2D textures and fills them tile by tile. Creation stores the size, format row and
 * tile size under the texture ID in m_SparseTextures, and tile uploads depend on that entry to
 * turn tile coordinates into texels. Without an entry an upload does nothing, so a successful
 * creation has to come first.
 */
#include <algorithm>

#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"

// A sparse texture's tiles are committed one at a time; a driver that refuses the texture is
// reported only through a 1 x 1 tile size.
GfxRect GfxDeviceGLES::CreateSparseTexture(int32_t textureID, int32_t width, int32_t height, int32_t format,
                                           int32_t mipCount, int32_t colorSpace)
{
    const GfxRect refused{0, 0, 1, 1};
    // An older entry goes before the checks, so a refused creation leaves nothing that tile
    // uploads could still find.
    m_SparseTextures.erase(textureID);
    if (format < 0 || format >= TextureFormatTableGLES::kTextureFormatCount)
        return refused;
    const int32_t row = m_Api.Tables().textureFormats.RowForTextureFormat(format, colorSpace != 0);
    TextureRecordGLES* record = FindOrCreateTextureRecordGLES(textureID);
    if (record == nullptr || row == 0)
        return refused;
    if (record->texture == 0)
    {
        record->texture = m_Api.GenTexture();
        record->targetIndex = TextureCodeGLES::kDimension2D;
    }
    // The creation call below names a target and no texture, so the texture has to be bound first.
    BindTextureToUnit(record->texture, TextureCodeGLES::kDimension2D, 0, TextureCodeGLES::kNoBuiltinSampler);
    SparseTextureGLES sparse;
    sparse.width = width;
    sparse.height = height;
    sparse.row = row;
    if (!m_Api.CreateSparseTexture(TextureCodeGLES::kDimension2D, row, mipCount, width, height, sparse.tileWidth,
                                   sparse.tileHeight, sparse.sparseLevels))
        return refused;
    m_SparseTextures[textureID] = sparse;
    return GfxRect{0, 0, sparse.tileWidth, sparse.tileHeight};
}

void GfxDeviceGLES::UploadSparseTextureTile(int32_t textureID, int32_t tileX, int32_t tileY, int32_t mipLevel,
                                            const uint8_t* data, size_t dataSize, int32_t pitch)
{
    (void)pitch;
    const auto found = m_SparseTextures.find(textureID);
    if (found == m_SparseTextures.end() || mipLevel < 0 || tileX < 0 || tileY < 0)
        return;
    const SparseTextureGLES& sparse = found->second;
    TextureRecordGLES* record = FindOrCreateTextureRecordGLES(textureID);
    if (record == nullptr)
        return;
    if (record->texture == 0)
        record->texture = m_Api.GenTexture();
    BindTextureToUnit(record->texture, TextureCodeGLES::kDimension2D, 0, TextureCodeGLES::kNoBuiltinSampler);
    // Tile coordinates count whole tiles: with tiles 128 texels wide, tileX 3 starts at texel 384.
    const int32_t x = tileX * sparse.tileWidth;
    const int32_t y = tileY * sparse.tileHeight;
    // Levels from sparseLevels on have no pages of their own to commit. For the others, data
    // commits the tile and null data releases it.
    if (mipLevel < sparse.sparseLevels)
        m_Api.CommitTexturePages(TextureCodeGLES::kDimension2D, mipLevel, x, y, 0, sparse.tileWidth,
                                 sparse.tileHeight, 1, data != nullptr);
    if (data == nullptr)
        return;
    // Small levels can be narrower than a tile. A texture 1024 wide has 64 texels at level 4, so a
    // 128 wide tile uploads 64; the lower bound of 1 covers sizes shifted down to zero.
    const int32_t width = std::min(sparse.tileWidth, std::max(1, sparse.width >> mipLevel));
    const int32_t height = std::min(sparse.tileHeight, std::max(1, sparse.height >> mipLevel));
    const size_t needed = static_cast<size_t>(width) * height * m_Api.Tables().textureFormats[sparse.row].bytes;
    // Too little data uploads nothing, since GL would read past its end; surplus bytes are ignored
    // because needed is what gets passed on.
    if (dataSize < needed)
        return;
    m_Api.UploadTextureSubLevel(record->texture, TextureCodeGLES::kDimension2D, sparse.row, mipLevel, x, y, 0, width,
                                height, 1, static_cast<GLsizei>(needed), data);
}
