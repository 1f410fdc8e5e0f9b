/*
 * Tells whether a compressed texture needs decoding on the CPU and passes its pixels to the ETC,
 * PVRTC or ASTC decoder. The overload without a source size works one out and forwards to the
 * other, which checks the arguments and picks the decoder from the format. Formats outside these
 * families are refused with false.
 */
#include "Runtime/TexturesImages/TextureDecompression.h"

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/TextureDecompressionFamilies.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
enum class Decoder
{
    kNone,
    kETC,
    kPVRTC,
    kASTC,
};

Decoder DecoderFor(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatETC_RGB4:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
    case kTexFormatETC2_RGBA8:
        return Decoder::kETC;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return Decoder::kPVRTC;
    default:
        // The range test relies on the ASTC formats being numbered without gaps or strangers
        // between these two.
        return format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12 ? Decoder::kASTC
                                                                                       : Decoder::kNone;
    }
}

// The RGB and RGBA runs list the same six block sizes in the same order, so the remainder folds
// them together: offsets 2 and 8 both give 6. Valid for ASTC formats only, as a lower format could
// give a negative index.
int32_t AstcBlockEdge(TextureFormat format)
{
    constexpr int32_t kEdges[6] = {4, 5, 6, 8, 10, 12};
    return kEdges[(format - kTexFormatASTC_RGB_4x4) % 6];
}

// A name here does not imply a decoder: DXT, ATC and Crunch have no case in DecoderFor. Null makes
// the warning print the format's number.
const char* WarningFamily(TextureFormat format)
{
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format == 34)
        return "ETC";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 41 && format <= 44)
        return "EAC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    if (format >= 48 && format <= 59)
        return "ASTC";
    if (format == 28 || format == 29)
        return "Crunch";
    return nullptr;
}
}  // namespace

bool NeedsSoftwareDecompression(TextureFormat format)
{
    // The count test must come before the lookup, because the format indexes the capability table.
    return IsCompressedTextureFormat(format) && format < kTextureFormatCount &&
           !GetGraphicsCaps().supportsTextureFormat[format];
}

void PrintSoftwareDecompressionWarning(TextureFormat format)
{
    if (const char* family = WarningFamily(format))
        PrintConsole("WARNING: %s texture format is not supported, decompressing texture\n", family);
    else
        PrintConsole("WARNING: Compressed texture format (%d) is not supported, decompressing texture\n", format);
}

// The source must really hold the number of bytes that its size and format call for, since that
// computed figure is passed on as its length.
bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    const uint64_t stored = CalculateImageSize(width, height, format);
    return DecompressNativeTextureFormat(format, width, height, source, source != nullptr ? size_t(stored) : 0,
                                         destinationWidth, destinationHeight, destination);
}

bool DecompressNativeTextureFormat(TextureFormat format, int32_t width, int32_t height, const uint8_t* source,
                                   size_t sourceSize, int32_t destinationWidth, int32_t destinationHeight,
                                   uint8_t* destination)
{
    const Decoder decoder = DecoderFor(format);
    // Tested before the empty sizes, so an unsupported format returns false even for an empty
    // image.
    if (decoder == Decoder::kNone)
        return false;
    // Nothing to decode, or nowhere to put it: nothing is written.
    if (width <= 0 || height <= 0 || destinationWidth <= 0 || destinationHeight <= 0)
        return true;
    if (destination == nullptr)
        return false;
    // A null source is passed on with length 0, whatever length the caller gave.
    if (source == nullptr)
        sourceSize = 0;
    switch (decoder)
    {
    case Decoder::kETC:
        DecodeETCImage(format, width, height, source, sourceSize, destinationWidth, destinationHeight, destination);
        return true;
    case Decoder::kPVRTC:
        DecodePVRTCImage(format, width, height, source, sourceSize, destinationWidth, destinationHeight, destination);
        return true;
    case Decoder::kASTC:
        // Unlike the other two families, ASTC decoding can report failure, and its result is
        // returned.
        return DecodeASTCImage(AstcBlockEdge(format), width, height, source, sourceSize, destinationWidth,
                               destinationHeight, destination);
    case Decoder::kNone:
        break;
    }
    return false;
}

// Prints and returns, so it does not itself stop the code that reported the error.
void AstcCodecErrorHook(const char* file, int line)
{
    PrintConsole("ASTCenc: Internal error: File=%s Line=%d\n", file, line);
}
