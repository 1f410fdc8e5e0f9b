/*
 * Fills the capability record from the context's level, its version strings, its integer limits
 * and its extension list. InitGLESCaps comes first: it lowers the requested level to what the
 * context reports, and its later steps read fields that earlier ones set, so their order matters.
 * InitRenderTextureFormatSupport then uses the level, the clamp flag and the depth and shadow
 * flags left in the record, and tests formats by building small GL objects. With the force-clamped
 * argument many extension checks answer no, so that features mostly follow from the level.
 */
#include "Runtime/GraphicsDevice/GLES/GLESCapsDetection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"

namespace
{
// Both ends are included. Callers pass bare level numbers, so reordering or renumbering GLESLevel
// would silently change what these ranges select.
bool InRange(GLESLevel level, int low, int high)
{
    return level >= low && level <= high;
}
bool IsES(GLESLevel level) { return InRange(level, 1, 4); }
bool IsES3(GLESLevel level) { return InRange(level, 2, 4); }
bool IsES31(GLESLevel level) { return InRange(level, 3, 4); }
// Level 5 lies in neither this range nor the one of IsES, so the two are not exact opposites.
bool IsDesktop(GLESLevel level) { return InRange(level, 6, 13); }

// Any of the names, asked only when the context is not forced to its level's bare features.
bool AnyExtension(const ApiLayerGLES& api, std::initializer_list<const char*> names)
{
    // The names are alternatives and the first one found is enough. A feature that needs several
    // extensions together has to join separate calls with &&. The clamp is not looked at here, so
    // each caller decides about it.
    for (const char* name : names)
        if (api.QueryExtension(name))
            return true;
    return false;
}

// Carries the clamp flag so that a check picks its rule by the method it calls: Ext asks the
// driver in either mode, while Unclamped answers false under the clamp without asking.
class CapsReader
{
public:
    CapsReader(const ApiLayerGLES& api, bool forceClamped) : m_Api(api), m_ForceClamped(forceClamped) {}

    bool Ext(std::initializer_list<const char*> names) const { return AnyExtension(m_Api, names); }
    bool Unclamped(std::initializer_list<const char*> names) const { return !m_ForceClamped && Ext(names); }
    GLint Integer(GLenum name) const
    {
        // glGetIntegerv leaves its output untouched for a name the context rejects, so the zero
        // makes an unsupported limit read as 0.
        GLint value = 0;
        m_Api.glGetIntegerv(name, &value);
        return value;
    }

private:
    const ApiLayerGLES& m_Api;
    bool m_ForceClamped;
};

// Looks at the channel sizes of the framebuffer bound at the time of the call. Exactly 5, 6 and 5
// bits give 4, while 8, 8 and 8 give 0. Desktop levels return before the queries, whose names are
// not part of core desktop profiles.
int ReadDefaultRenderTextureFormat(const ApiLayerGLES& api, GLESLevel level)
{
    if (IsDesktop(level))
        return 0;
    GLint red = 0, green = 0, blue = 0;
    api.glGetIntegerv(GL_RED_BITS, &red);
    api.glGetIntegerv(GL_GREEN_BITS, &green);
    api.glGetIntegerv(GL_BLUE_BITS, &blue);
    return red == 5 && green == 6 && blue == 5 ? 4 : 0;
}

// The vendor and renderer strings must be stored before this runs. Matches are case-sensitive
// substrings, more than one flag can come out true, and empty strings turn all of them off.
void DetectGPUFamily(GraphicsCaps& caps)
{
    GLESCaps& gles = caps.gles;
    const std::string& renderer = caps.rendererString;
    auto rendererHas = [&](const char* part) { return renderer.find(part) != std::string::npos; };
    gles.isPowerVR = rendererHas("PowerVR");
    gles.isMali = rendererHas("Mali");
    gles.isAdreno = rendererHas("Adreno");
    gles.isTegra = rendererHas("Tegra");
    gles.isIntel = rendererHas("Intel");
    gles.isAMD = rendererHas("AMD") || rendererHas("ATI");
    gles.isVivante = caps.vendorString.find("Vivante") != std::string::npos;
    gles.isNvidia = caps.vendorString.find("NVIDIA") != std::string::npos;
}

// Expects hasMultiSampleAutoResolve to be set already, because that flag alone is enough to have
// the sample limit queried. Levels that are neither ES 3 nor desktop have to earn hasMultiSample
// through extensions.
void DetectMultisampling(const ApiLayerGLES& api, const CapsReader& read, GraphicsCaps& caps, GLESLevel level, bool forceClamped)
{
    if (IsES3(level) || IsDesktop(level))
        caps.hasMultiSample = true;
    else
    {
        const bool renderToTexture = HasMultisampledRenderToTexture(api, forceClamped);
        // Under the clamp the helper has answered false, so a clamped context ends here without
        // multisampling and the extension checks below are left to unclamped ones.
        if (forceClamped || renderToTexture)
            caps.hasMultiSample = renderToTexture;
        else if (read.Ext({"GL_ARB_framebuffer_object", "GL_APPLE_framebuffer_multisample"}))
            caps.hasMultiSample = true;
        else if (!read.Ext({"GL_NV_framebuffer_multisample"}))
            caps.hasMultiSample = false;
        else
            caps.hasMultiSample = read.Ext({"GL_NV_framebuffer_blit"});
    }
    // With neither kind of multisampling the limit is not queried, as such a context may not know
    // the name; one sample stands for none.
    if (!caps.hasMultiSample && !caps.hasMultiSampleAutoResolve)
    {
        caps.gles.maxAASamples = 1;
        return;
    }
    const GLenum query = read.Ext({"GL_IMG_multisampled_render_to_texture"}) ? 0x9135 : GL_MAX_SAMPLES;
    caps.gles.maxAASamples = read.Integer(query);
    // Zero is also what a rejected query reads as. It withdraws both flags and leaves 1, so that
    // code dividing by or allocating from the sample count does not meet a zero.
    if (caps.gles.maxAASamples == 0)
    {
        caps.hasMultiSample = false;
        caps.hasMultiSampleAutoResolve = false;
        caps.gles.maxAASamples = 1;
    }
}

// DetectTextureFormats depends on the result: 0 turns format 14 off, and format 9 needs exactly 2.
// The tests run from the strongest to the weakest, so the renderer names override the level, and
// the level overrides the extensions.
int DetectTextureSwizzleMode(const CapsReader& read, const GraphicsCaps& caps, GLESLevel level)
{
    const std::string& renderer = caps.rendererString;
    // Each entry is the start of a model number and so matches a whole series. These renderers get
    // 0 even at a level that would otherwise give 2.
    for (const char* old : {"Radeon HD 2", "Radeon HD 3", "Radeon HD 4"})
        if (renderer.find(old) != std::string::npos)
            return 0;
    if (InRange(level, 2, 4) || InRange(level, 7, 13))
        return 2;
    // Returns ahead of the extension checks, so this level gets 1 even when a swizzle extension is
    // listed.
    if (level == kGLESLevelGL32)
        return 1;
    if (read.Unclamped({"GL_ARB_texture_swizzle", "GL_EXT_texture_swizzle"}))
        return 2;
    if (read.Unclamped({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888", "GL_IMG_texture_format_BGRA8888"}))
        return 1;
    return 0;
}

// In every branch blit support brings resolve support with it, but not the reverse:
// GL_APPLE_framebuffer_multisample by itself gives resolve without blit.
void DetectBlitAndResolve(const CapsReader& read, GLESCaps& gles, GLESLevel level, bool forceClamped)
{
    if (IsDesktop(level) || IsES3(level))
    {
        gles.hasBlitFramebuffer = gles.hasResolveFramebuffer = true;
    }
    else if (forceClamped)
    {
        gles.hasBlitFramebuffer = false;
        gles.hasResolveFramebuffer = read.Ext({"GL_APPLE_framebuffer_multisample"});
    }
    else if (read.Ext({"GL_NV_framebuffer_blit"}) && read.Ext({"GL_NV_read_buffer"}))
    {
        gles.hasBlitFramebuffer = gles.hasResolveFramebuffer = true;
    }
    else
    {
        gles.hasBlitFramebuffer = read.Ext({"GL_ARB_framebuffer_blit"});
        gles.hasResolveFramebuffer = gles.hasBlitFramebuffer || read.Ext({"GL_APPLE_framebuffer_multisample"});
    }
}

// The array is indexed by texture format code, and a few shared conditions decide whole groups of
// codes. textureSwizzleMode and isAMD must be set before the call. Codes not assigned here, such
// as 1 or 13, keep the value they had.
void DetectTextureFormats(const ApiLayerGLES& api, const CapsReader& read, GraphicsCaps& caps, GLESLevel level, bool forceClamped)
{
    bool* formats = caps.supportsTextureFormat;
    const bool desktop = IsDesktop(level);
    // The AEP level is exempt: even when clamped it still asks for ASTC, while the other clamped
    // levels get false without asking.
    const bool clampedBelowPack = forceClamped && level != kGLESLevelES31AEP;
    const bool s3tc = HasS3TC(api, forceClamped);
    // The general S3TC extension switches on all three formats that use this helper; without it
    // each needs one of its own two names. A driver that lists just
    // GL_EXT_texture_compression_dxt1 gets format 10 but not 11 or 12.
    auto pair = [&](const char* a, const char* b) { return !forceClamped && (s3tc || read.Ext({a, b})); };
    const bool pvrtc = read.Unclamped({"GL_IMG_texture_compression_pvrtc", "WEBGL_compressed_texture_pvrtc"});
    const bool atc = read.Unclamped({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc", "WEBGL_compressed_texture_atc"});
    const bool astc = !clampedBelowPack && read.Ext({"GL_KHR_texture_compression_astc_ldr", "WEBGL_compressed_texture_astc_ldr"});
    // The isAMD test overrides the level as well as the extensions. With it set, formats 41 to 47
    // are off and format 34 rests on the ETC1 extensions alone.
    const bool es3 = !caps.gles.isAMD &&
                     (InRange(level, 11, 13) || IsES3(level) || read.Unclamped({"GL_ARB_ES3_compatibility", "WEBGL_compressed_texture_es3"}));
    const bool rg = HasTextureRG(api, level, forceClamped);
    const bool floats = desktop || IsES3(level) || read.Unclamped({"GL_OES_texture_float", "GL_ARB_texture_float"});
    const bool halves = desktop || IsES3(level) || read.Unclamped({"GL_OES_texture_half_float", "GL_ARB_texture_float"});
    // ES levels need the extension, and because this goes through Ext they are asked for it even
    // when clamped.
    const bool norm16 = IsES(level) ? read.Ext({"GL_EXT_texture_norm16"}) : true;

    formats[10] = pair("GL_EXT_texture_compression_dxt1", "GL_ANGLE_texture_compression_dxt1");
    formats[11] = pair("GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3");
    formats[12] = pair("GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5");
    for (int code = 30; code <= 33; ++code)
        formats[code] = pvrtc;
    formats[35] = formats[36] = atc;
    for (int code = 41; code <= 47; ++code)
        formats[code] = es3;
    // ETC2 decoders also read ETC1 data, so ES 3 compression support is enough without an ETC1
    // extension.
    formats[34] = read.Unclamped({"GL_OES_compressed_ETC1_RGB8_texture", "WEBGL_compressed_texture_etc1"}) || es3;
    for (int code = 48; code <= 59; ++code)
        formats[code] = astc;
    // These need the red and red-green layouts in addition to half-float components, whereas
    // format 17 needs just the component type. The full-float formats below follow the same split.
    formats[15] = formats[16] = rg && halves;
    formats[17] = halves;
    formats[18] = formats[19] = rg && floats;
    formats[20] = floats;
    // Norm16 support is not enough by itself: with swizzle mode 0 or 1 the format stays off.
    formats[9] = norm16 && caps.gles.textureSwizzleMode == 2;
    formats[2] = formats[5] = formats[6] = false;
    formats[7] = true;
    formats[8] = desktop;
    formats[14] = caps.gles.textureSwizzleMode != 0;
}

// The strings and the parsed major version must be in the record before this is called, since it
// prints them from there.
void PrintCapsLog(const ApiLayerGLES& api, const GraphicsCaps& caps)
{
    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.apiVersionString.c_str());
    PrintConsole("GLES:     %d\n", caps.gles.versionStringMajor);
    const std::string extensions = api.GetExtensionsString();
    // An empty list is reported in the log and nothing more; detection carries on and treats
    // extensions by its own queries.
    if (extensions.empty())
        PrintConsole("glGetString(GL_EXTENSIONS) - failure\n");
    else
        PrintConsoleLines(extensions.c_str(), 1024);
}

// glGetString returns null on failure, and building a std::string from null is undefined
// behaviour, so null becomes empty text.
std::string TextOrEmpty(const GLubyte* text)
{
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}
}

// Splits the text at spaces into at most four words, the fourth taking the whole remainder.
// "OpenGL ES 3.2 build 7 beta" yields "OpenGL", "ES", "3.2" and "build 7 beta", hence major
// version 3 and driver version "build 7 beta". Null is handled as empty text.
GLVersionTextParts ParseGLVersionText(const char* versionText)
{
    GLVersionTextParts parts;
    const std::string text = versionText != nullptr ? versionText : "";
    std::string words[4];
    int count = 0;
    size_t position = 0;
    while (count < 4)
    {
        // Skips leading and repeated spaces, so a double space does not produce an empty word.
        position = text.find_first_not_of(' ', position);
        if (position == std::string::npos)
            break;
        // The remainder keeps its inner spaces, because driver versions can consist of several
        // words.
        if (count == 3)
        {
            words[count++] = text.substr(position);
            break;
        }
        const size_t end = text.find(' ', position);
        words[count++] = text.substr(position, end == std::string::npos ? std::string::npos : end - position);
        // After the last word this is npos; the next search from there finds nothing and ends the
        // loop.
        position = end;
    }
    // A desktop text such as "4.5.0 build 7" does not pass, so the major and driver fields keep
    // their defaults.
    if (count >= 3 && words[0] == "OpenGL" && words[1] == "ES")
    {
        // atoi stops at the dot, so "3.2" gives 3; a word that does not start with a number gives
        // 0.
        parts.versionStringMajor = std::atoi(words[2].c_str());
        if (count == 4)
            parts.driverVersionString = words[3];
    }
    // Adds the prefix where it is missing: "4.5.0 build 7" becomes "OpenGL 4.5.0 build 7", while a
    // text whose first word is already "OpenGL" stays as it is.
    parts.fullVersionString = count > 0 && words[0] == "OpenGL" ? text : "OpenGL " + text;
    return parts;
}

// Can lower a desktop request but not raise it. A request for GL 4.5 on a 4.1 context drops to
// kGLESLevelGL40 + 1, while a request for GL 3.3 on the same context stays. ES requests pass
// through unchanged.
GLESLevel ClampDesktopLevel(GLESLevel requested, int major, int minor)
{
    if (requested <= kGLESLevelUnused)
        return requested;
    // This cap also holds for a major version other than 3 or 4, including the 0 left behind when
    // the version queries fail.
    int supported = kGLESLevelGL45;
    if (major == 4)
        supported = kGLESLevelGL40 + minor;
    else if (major == 3)
        supported = minor <= 2 ? kGLESLevelGL32 : kGLESLevelGL33;
    return static_cast<GLESLevel>(std::min<int>(requested, supported));
}

// Texture formats and render texture formats both ask this function, so their view of red and
// red-green support stays the same.
bool HasTextureRG(const ApiLayerGLES& api, GLESLevel level, bool forceClamped)
{
    if (IsDesktop(level) || IsES3(level))
        return true;
    return !forceClamped && AnyExtension(api, {"GL_EXT_texture_rg", "GL_ARB_texture_rg"});
}

bool HasMultisampledRenderToTexture(const ApiLayerGLES& api, bool forceClamped)
{
    return !forceClamped && AnyExtension(api, {"GL_EXT_multisampled_render_to_texture", "GL_IMG_multisampled_render_to_texture"});
}

bool HasS3TC(const ApiLayerGLES& api, bool forceClamped)
{
    return !forceClamped && AnyExtension(api, {"GL_EXT_texture_compression_s3tc", "WEBGL_compressed_texture_s3tc",
                                               "WEBKIT_WEBGL_compressed_texture_s3tc"});
}

bool HasTextureStorage(const ApiLayerGLES& api, const GraphicsCaps& caps, GLESLevel level, bool forceClamped)
{
    if (InRange(level, 10, 13) || IsES3(level))
        return true;
    if (forceClamped)
        return false;
    if (api.QueryExtension("GL_ARB_texture_storage"))
        return true;
    if (!api.QueryExtension("GL_EXT_texture_storage"))
        return false;
    // An ES 2 level with the EXT extension but no max-level extension is decided by the version
    // the driver printed: "OpenGL ES 3.0" gives true and "OpenGL ES 2.0" gives false.
    // versionStringMajor therefore has to be parsed before this is called.
    if (level == kGLESLevelES2 && !api.QueryExtension("GL_APPLE_texture_max_level"))
        return caps.gles.versionStringMajor > 2;
    return true;
}

bool HasDrawBuffers(const ApiLayerGLES& api, GLESLevel level)
{
    if (InRange(level, 2, 4) || IsDesktop(level))
        return true;
    if (level != kGLESLevelES2)
        return false;
    // The NV route needs both extensions, one to direct output to several buffers and one for
    // attachment points beyond the first. The clamp does not apply to these checks.
    return api.QueryExtension("WEBGL_draw_buffers") ||
           (api.QueryExtension("GL_NV_draw_buffers") && api.QueryExtension("GL_NV_fbo_color_attachments"));
}

// The level goes in as the request and comes back lowered to what the context supports; the same
// value is stored in the record for later users. The caps are filled in dependency order, so a
// line should not move above the ones whose fields it reads.
void InitGLESCaps(ApiLayerGLES& api, GraphicsCaps& caps, GLESLevel& level)
{
    GLESCaps& gles = caps.gles;
    // ES 2 does not know the GL_MAJOR_VERSION and GL_MINOR_VERSION queries, so its version is
    // written down instead of asked for.
    if (level == kGLESLevelES2)
    {
        caps.glMajorVersion = 2;
        caps.glMinorVersion = 0;
    }
    else
    {
        caps.glMajorVersion = caps.glMinorVersion = 0;
        api.glGetIntegerv(GL_MAJOR_VERSION, &caps.glMajorVersion);
        api.glGetIntegerv(GL_MINOR_VERSION, &caps.glMinorVersion);
    }
    // Has to precede the flags below, because they and the later range checks must see the lowered
    // level rather than the requested one.
    level = ClampDesktopLevel(level, caps.glMajorVersion, caps.glMinorVersion);
    gles.level = level;
    const bool desktop = IsDesktop(level);
    const bool es = IsES(level);
    const bool es3 = IsES3(level);
    const bool es31 = IsES31(level);
    const bool es2 = level == kGLESLevelES2;

    caps.defaultStreamChannels = 134;
    // The first match wins. Level 9 misses 11 to 13 and gets 41, level 3 misses the desktop ranges
    // and gets 50 as ES 3.1, and ES 2 falls through to 30.
    caps.shaderLevel = InRange(level, 11, 13) ? 50 : InRange(level, 9, 10) ? 41 : InRange(level, 6, 8) ? 40
                       : es31 ? 50 : level == kGLESLevelES3 ? 40 : 30;

    caps.vendorString = TextOrEmpty(api.glGetString(GL_VENDOR));
    caps.rendererString = TextOrEmpty(api.glGetString(GL_RENDERER));
    caps.apiVersionString = TextOrEmpty(api.glGetString(GL_VERSION));
    const bool forceClamped = HasCommandLineArgument("force-clamped");
    gles.forceClamped = forceClamped;
    const GLVersionTextParts version = ParseGLVersionText(caps.apiVersionString.c_str());
    gles.versionStringMajor = version.versionStringMajor;
    caps.driverVersionString = version.driverVersionString;
    caps.fullVersionString = version.fullVersionString;

    caps.usesOpenGLConventions = true;
    gles.defaultRenderTextureFormat = ReadDefaultRenderTextureFormat(api, level);
    DetectGPUFamily(caps);
    // The shipping target is one GPU family whatever the driver calls itself.
    caps.clearRespectsViewport = false;
    // Comes after DetectGPUFamily, which would otherwise overwrite it from the renderer string.
    // The other family flags keep their detected values and still steer choices further down.
    gles.isPowerVR = true;
    caps.hasTiledGPU = true;
    caps.hasHiddenSurfaceRemovalGPU = true;
    gles.isPowerVROrMali = gles.isPowerVR || gles.isMali;
    gles.hasRenderToMipLevels = true;
    caps.videoMemoryMB = ComputeVideoMemoryMB(QueryPhysicalMemoryMB());

    const CapsReader read(api, forceClamped);
    gles.debugOutputNotifications = gles.hasDebugOutput = false;
    gles.hasDebugLabel = read.Ext({"GL_EXT_debug_label"});
    gles.hasDepthNonlinear = read.Unclamped({"GL_NV_depth_nonlinear"});
    gles.hasCoverageSample = read.Unclamped({"GL_NV_coverage_sample"});
    // Below the levels that include compute, three extensions are needed at once. They are
    // separate Ext calls because a single list would accept one of them alone.
    caps.hasComputeShaders = InRange(level, 11, 13) || es31 ||
                             (!forceClamped && read.Ext({"GL_ARB_compute_shader"}) &&
                              read.Ext({"GL_ARB_shader_image_load_store"}) && read.Ext({"GL_ARB_shader_storage_buffer_object"}));
    if (caps.hasComputeShaders)
    {
        // The driver's limits are cut to 24 and 8, so a reported 96 storage bindings becomes 24.
        // Without compute support neither field is written.
        gles.maxShaderStorageBufferBindings = std::min(read.Integer(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS), 24);
        gles.maxAtomicCounterBufferBindings = std::min(read.Integer(GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS), 8);
    }
    gles.hasDrawIndirect = InRange(level, 8, 13) || es31 || read.Unclamped({"GL_ARB_draw_indirect"});
    gles.hasBaseVertex = desktop || read.Unclamped({"GL_EXT_draw_elements_base_vertex", "GL_OES_draw_elements_base_vertex",
                                                    "GL_ARB_draw_elements_base_vertex"});
    caps.hasInstancing = desktop || es3 || read.Unclamped({"GL_NV_draw_instanced", "GL_EXT_draw_instanced", "GL_ARB_draw_instanced"});
    PrintCapsLog(api, caps);
    gles.hasDirectStateAccess = level == kGLESLevelGL45 || read.Unclamped({"GL_ARB_direct_state_access"});
    // Joins the version into one number for the comparison: 4.5 gives 45 and passes, 4.3 gives 43
    // and does not.
    gles.needsFramebufferRebindForBlit = caps.glMajorVersion * 10 + caps.glMinorVersion >= 45 && gles.isAMD;
    // The conditional binds more loosely than ||, so the entire chain of alternatives chooses
    // between 2 and 1.
    gles.bufferUploadTarget = desktop || es3 || read.Unclamped({"GL_ARB_copy_buffer"}) ? 2 : 1;
    // Set before DetectMultisampling, which reads this flag and clears it again when the driver
    // reports a sample limit of 0.
    caps.hasMultiSampleAutoResolve = HasMultisampledRenderToTexture(api, forceClamped);
    DetectMultisampling(api, read, caps, level, forceClamped);
    gles.hasSRGBTextures = desktop || es3 || read.Unclamped({"GL_EXT_sRGB", "GL_EXT_texture_sRGB"});
    gles.hasSRGBDecode = read.Unclamped({"GL_EXT_texture_sRGB_decode"});
    gles.hasSRGBCompressedFormats = (desktop && HasS3TC(api, forceClamped)) || read.Ext({"GL_NV_sRGB_formats"});
    gles.hasPVRTCSRGB = es && read.Ext({"GL_EXT_pvrtc_sRGB"});
    caps.disableSRGBWriteOnBlit = caps.disableSRGBWriteOnLinearTargets = false;
    caps.hasMipLevelBias = desktop;
    // ES 2 has no maximum mip level in its core, so it alone asks for an extension. Later lines of
    // the same shape also use Ext, which lets a clamped ES 2 context keep these features.
    caps.hasMipMaxLevel = es2 ? read.Ext({"GL_APPLE_texture_max_level"}) : true;
    gles.hasTextureBaseLevel = level != kGLESLevelES2;
    caps.npotSupport = desktop || es3 ? 2 : read.Unclamped({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) ? 2 : 1;
    gles.hasTextureStorage = HasTextureStorage(api, caps, level, forceClamped);
    gles.hasMultisampleTextures = desktop || es31 || read.Unclamped({"GL_ARB_texture_multisample"});
    caps.hasSparseTextures = read.Unclamped({"GL_ARB_sparse_texture", "GL_EXT_sparse_texture"}) ? 1 : 0;
    gles.textureSwizzleMode = DetectTextureSwizzleMode(read, caps, level);
    gles.hasAlphaTextureFormat = !desktop;
    caps.has3DTextures = es2 ? read.Ext({"GL_OES_texture_3D"}) : true;
    gles.hasHalfFloatTextureFiltering = es2 ? read.Ext({"GL_OES_texture_half_float_linear", "GL_ARB_texture_float"}) : true;
    gles.hasFloatTextureFiltering = desktop || read.Ext({"GL_OES_texture_float_linear", "GL_ARB_texture_float"});
    gles.isDesktopGL = !es;
    gles.forceDesktopGLContext = desktop || HasCommandLineArgument("force-desktop-glcontext");
    gles.hasSamplerObjects = InRange(level, 7, 13) || es3 || read.Unclamped({"GL_ARB_sampler_objects"});
    // The limit is capped, so a driver that reports 96 units yields 32.
    caps.maxTextureImageUnits = caps.maxTextureUnits = std::min(read.Integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 32);
    gles.hasVertexTextureFetch = read.Integer(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0 ? 1 : 0;
    caps.maxTextureSize = read.Integer(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = read.Integer(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    // Remains 1 when the extension is absent or the context is clamped, which makes hasAnisoFilter
    // false.
    caps.maxAnisotropy = 1;
    if (read.Unclamped({"GL_EXT_texture_filter_anisotropic", "WEBKIT_EXT_texture_filter_anisotropic"}))
        caps.maxAnisotropy = read.Integer(0x84FF);
    caps.hasAnisoFilter = caps.maxAnisotropy > 1;
    gles.defaultRenderTextureFormat = ReadDefaultRenderTextureFormat(api, level);
    caps.hasRenderToTexture = caps.hasRenderTextureMipMaps = caps.hasRenderToCubemap = true;
    caps.has3DRenderTextures = caps.has3DTextures && caps.hasComputeShaders;
    // An ES 2 context gets stencil outright unless isAdreno is set, in which case the depth cube
    // map extension decides.
    if (es2)
        caps.hasRenderTargetStencil = !gles.isAdreno || read.Ext({"GL_OES_depth_texture_cube_map"});
    else
        caps.hasRenderTargetStencil = es3 || desktop;
    caps.hasNativeDepthTexture = es2 ? read.Ext({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture", "WEBGL_depth_texture",
                                                 "GL_WEBGL_depth_texture", "GL_ARB_depth_texture"})
                                     : true;
    gles.hasPackedDepthStencil = es3 || desktop || (es2 && read.Ext({"GL_OES_packed_depth_stencil", "GL_EXT_packed_depth_stencil"}));
    // Combines three flags computed just above and must stay below them: the stencil can be in the
    // depth texture only if the two share a packed format.
    caps.hasStencilInDepthTexture = caps.hasNativeDepthTexture && caps.hasRenderTargetStencil && gles.hasPackedDepthStencil;
    caps.hasTwoSidedStencil = caps.hasStencil = true;
    gles.hasInvalidateFramebuffer = InRange(level, 11, 13) || es3 ||
                                    read.Unclamped({"GL_ARB_invalidate_subdata", "GL_EXT_discard_framebuffer"});
    DetectBlitAndResolve(read, gles, level, forceClamped);
    gles.hasBlitScaled = read.Unclamped({"GL_EXT_framebuffer_multisample_blit_scaled"});
    gles.hasDepth24 = es2 ? read.Ext({"GL_OES_depth24"}) : true;
    caps.hasDeferredShadingHDR = level != kGLESLevelES2;
    // The result lies between 1 and 8: a rejected query reads 0 and becomes 1, and a reported 16
    // becomes 8. Without draw buffers the limit is not asked for, as core ES 2 lacks that name.
    caps.maxMRTs = HasDrawBuffers(api, level) ? std::clamp(read.Integer(GL_MAX_COLOR_ATTACHMENTS), 1, 8) : 1;
    caps.npotRenderTextureSupport = caps.npotSupport;
    caps.isES2Level = gles.level == kGLESLevelES2;
    caps.forwardLoopFlag = desktop;
    // The isIntel exclusion sits inside the parentheses and so affects non-ES levels; ES levels
    // have the feature regardless.
    gles.hasImplementationReadFormat = es || ((InRange(level, 9, 13) || read.Unclamped({"GL_ARB_ES2_compatibility"})) && !gles.isIntel);
    gles.hasFramebufferSRGBControl = desktop || read.Unclamped({"GL_EXT_sRGB_write_control", "GL_ARB_framebuffer_sRGB"});
    // Uses hasResolveFramebuffer, so DetectBlitAndResolve must have run. The separate draw target
    // exists only where read and draw framebuffers can be bound apart.
    gles.framebufferTargetForDraw = gles.hasResolveFramebuffer && gles.isVivante ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    caps.hasSRGBReadWrite = false;
    gles.hasClearDepthf = InRange(level, 9, 13) || es || read.Unclamped({"GL_ARB_ES2_compatibility"});
    caps.maxRenderTextureSize = read.Integer(GL_MAX_RENDERBUFFER_SIZE);
    caps.hasNativeShadowMap = caps.hasShadowSupport = es2 ? read.Ext({"GL_EXT_shadow_samplers"}) : true;
    gles.hasMapBufferRange = desktop || es3 || read.Unclamped({"GL_EXT_map_buffer_range", "GL_ARB_map_buffer_range"});
    gles.hasCopyBuffer = desktop || es3 || read.Unclamped({"GL_ARB_copy_buffer"});
    caps.hasHalfVertexFormat = desktop || es3 || read.Unclamped({"GL_OES_vertex_half_float"});
    gles.hasVertexArrayObjects = es31 || desktop;
    gles.hasIndirectParameters = read.Unclamped({"GL_ARB_indirect_parameters"});
    gles.hasQueryBufferObject = InRange(level, 12, 13) || read.Unclamped({"GL_ARB_query_buffer_object", "GL_AMD_query_buffer_object"});
    gles.hasClearBufferObject = InRange(level, 12, 13) || read.Unclamped({"GL_ARB_clear_buffer_object"});
    gles.hasChunkedDynamicVBO = gles.desktopProgramFlag = false;
    gles.hasES3Compatibility = desktop && read.Ext({"GL_ARB_ES3_compatibility"});
    gles.hasES31Compatibility = desktop && read.Ext({"GL_ARB_ES3_1_compatibility"});
    gles.hasHighPrecisionFragment = true;
    if (es2)
    {
        // ES 2 lets a GPU leave out high precision in fragment shaders and then reports zeros for
        // both range and precision. One non-zero value is enough to count as support, and the zero
        // start makes a failed query read as none.
        GLint range[2] = {0, 0};
        GLint precision = 0;
        api.glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
        gles.hasHighPrecisionFragment = range[0] != 0 || range[1] != 0 || precision != 0;
    }
    caps.isOpenGLES = es;
    gles.hasShaderTextureLOD = es2 ? read.Ext({"GL_EXT_shader_texture_lod"}) : true;
    gles.hasSyncObjects = gles.hasProgramPointSize = es3 || desktop;
    gles.disableUniformBuffers = gles.textureFormatFlag = false;
    gles.vivanteFormatWorkaround = gles.isVivante;
    gles.shaderPlatformTagCount = 0;
    // Adds one tag at most; a level that is neither desktop nor ES yields null and leaves the
    // count at 0.
    if (const char* tag = desktop ? "glcore " : es2 ? "gles " : es3 ? "gles3 " : nullptr)
        gles.shaderPlatformTags[gles.shaderPlatformTagCount++] = tag;
    gles.hasProgramBinaryRetrievableHint = false;
    // As with ASTC, the AEP level keeps asking for its extensions under the clamp; here that
    // covers geometry, tessellation and advanced blending.
    const bool clampedBelowPack = forceClamped && level != kGLESLevelES31AEP;
    gles.hasGeometryShaders = desktop || (!clampedBelowPack && read.Ext({"GL_ARB_geometry_shader4", "GL_OES_geometry_shader", "GL_EXT_geometry_shader"}));
    gles.hasTessellationShaders = InRange(level, 8, 13) ||
                                  (!clampedBelowPack && read.Ext({"GL_ARB_tessellation_shader", "GL_OES_tessellation_shader",
                                                                   "GL_EXT_tessellation_shader"}));
    // ES 2 gets 0, which also turns GPU skinning off below. Levels 8 to 13 use the driver's count
    // up to 4. Lower desktop levels and ES 3 get 1, unless GL_ARB_transform_feedback3 lets them
    // use the driver's count as well.
    if (es2)
        gles.maxTransformFeedbackBuffers = 0;
    else if (InRange(level, 8, 13))
        gles.maxTransformFeedbackBuffers = std::min(read.Integer(GL_MAX_TRANSFORM_FEEDBACK_BUFFERS), 4);
    else if (desktop || es3)
        gles.maxTransformFeedbackBuffers = read.Unclamped({"GL_ARB_transform_feedback3"})
                                               ? std::min(read.Integer(GL_MAX_TRANSFORM_FEEDBACK_BUFFERS), 4)
                                               : 1;
    caps.hasGPUSkinning = gles.maxTransformFeedbackBuffers > 0;
    // ES 2 counts uniforms in vectors of four and the other levels in single components.
    // Multiplying brings both to components, so 256 vectors become 1024.
    gles.maxVertexUniforms = es2 ? read.Integer(GL_MAX_VERTEX_UNIFORM_VECTORS) * 4 : read.Integer(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    gles.hasUniformBuffers = !gles.disableUniformBuffers && (desktop || es3 || read.Unclamped({"GL_ARB_uniform_buffer_object"}));
    // Without uniform buffers the two limits are not written, so readers should check
    // hasUniformBuffers first.
    if (gles.hasUniformBuffers)
    {
        gles.maxUniformBlockSize = read.Integer(GL_MAX_UNIFORM_BLOCK_SIZE);
        gles.maxUniformBufferBindings = std::min(read.Integer(GL_MAX_UNIFORM_BUFFER_BINDINGS), 64);
    }
    gles.hasUniformBuffersForSkinning = gles.hasUniformBuffers && !gles.isAdreno;
    gles.maxVertexAttributes = std::min(read.Integer(GL_MAX_VERTEX_ATTRIBS), 11);
    gles.usesOwnTargetForBufferUpdates = gles.isMali;
    caps.hasBlendColorFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSub = true;
    caps.hasBlendMinMax = es2 ? read.Ext({"GL_EXT_blend_minmax"}) : true;
    caps.hasBlendAdvanced = !clampedBelowPack && read.Ext({"GL_KHR_blend_equation_advanced", "GL_NV_blend_equation_advanced"});
    caps.hasBlendAdvancedCoherent = read.Unclamped({"GL_KHR_blend_equation_advanced_coherent", "GL_NV_blend_equation_advanced_coherent"});
    gles.hasPolygonMode = desktop;
    caps.hasTimerQuery = InRange(level, 7, 13) ||
                         read.Unclamped({"GL_ARB_timer_query", "GL_NV_timer_query", "GL_EXT_disjoint_timer_query", "GL_INTEL_timer_query"});
    caps.hasS3TCCompression = HasS3TC(api, forceClamped);
    DetectTextureFormats(api, read, caps, level, forceClamped);
    // Clears the array first, so that without compute support no format is left marked for random
    // writes.
    for (bool& randomWrite : caps.supportsRandomWriteOnRenderTextureFormat)
        randomWrite = false;
    if (caps.hasComputeShaders)
    {
        // These codes need compute support alone; the second list is added on desktop levels.
        for (int code : {0, 2, 11, 14, 17, 19})
            caps.supportsRandomWriteOnRenderTextureFormat[code] = true;
        if (desktop)
            for (int code : {8, 12, 13, 15, 16, 18})
                caps.supportsRandomWriteOnRenderTextureFormat[code] = true;
    }
}

// Finds the answer by trying: it attaches a small texture of the format to a new framebuffer and
// asks whether that is complete. Afterwards texture 0 and framebuffer 0 are bound instead of what
// was bound before, so call it where no binding has to survive.
bool ProbeRenderTextureFormat(ApiLayerGLES& api, int32_t code)
{
    const TextureFormatTableGLES& table = api.Tables().textureFormats;
    const int32_t row = table.RowForRenderTextureFormat(code, false);
    // A row of zero or below counts as no usable entry. That case and missing entry points give
    // false before a GL object is created.
    if (row <= 0 || api.glGenTextures == nullptr || api.glGenFramebuffers == nullptr)
        return false;
    const TextureFormatGLES& format = table[row];
    constexpr GLsizei kProbeSize = 16;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    api.glGenTextures(1, &texture);
    api.glBindTexture(GL_TEXTURE_2D, texture);
    // Null data allocates storage with undefined contents, which is enough because nothing is
    // drawn or sampled.
    api.glTexImage2D(GL_TEXTURE_2D, 0, GLint(format.internalFormat), kProbeSize, kProbeSize, 0, format.externalFormat,
                     format.type, nullptr);
    api.glGenFramebuffers(1, &framebuffer);
    api.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Taken before the cleanup, which unbinds and deletes the objects the status describes.
    const bool complete = api.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    api.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    api.glBindTexture(GL_TEXTURE_2D, 0);
    api.glDeleteTextures(1, &texture);
    api.glDeleteFramebuffers(1, &framebuffer);
    // A format the driver refuses leaves an error behind; it belongs to the probe alone.
    while (api.glGetError != nullptr && api.glGetError() != GL_NO_ERROR)
    {
    }
    return complete;
}

// Call after InitGLESCaps, whose level, clamp flag, depth texture flag and shadow flag it reads.
// Each probe stands last in its && chain, so a format whose precondition fails creates no GL
// objects.
void InitRenderTextureFormatSupport(ApiLayerGLES& api, GraphicsCaps& caps)
{
    const GLESLevel level = caps.gles.level;
    const bool forceClamped = caps.gles.forceClamped;
    const bool es2 = level == kGLESLevelES2;
    const bool highLevel = InRange(level, 2, 4) || InRange(level, 6, 13);
    const bool rg = HasTextureRG(api, level, forceClamped);
    // Desktop and ES 3 levels pass without an extension, but that merely admits the format to the
    // probe. ES 3.0 does not require float textures to be renderable, so the driver can still
    // refuse.
    const bool floatRT =
        highLevel ||
        (!forceClamped && AnyExtension(api, {"GL_EXT_color_buffer_float", "GL_ARB_texture_float", "WEBGL_color_buffer_float"}));
    const bool halfRT =
        highLevel || (!forceClamped && AnyExtension(api, {"GL_EXT_color_buffer_half_float", "GL_ARB_texture_float"}));
    // ES 2 needs the extension, and is asked for it even when clamped; other levels go straight to
    // the probe.
    const bool packed1010102 = !es2 || AnyExtension(api, {"GL_EXT_texture_type_2_10_10_10_REV"});

    bool* supported = caps.supportsRenderTextureFormat;
    std::fill(std::begin(caps.supportsRenderTextureFormat), std::end(caps.supportsRenderTextureFormat), false);
    supported[0] = true;
    // The probe attaches its texture as a colour target, so these two codes take their answer from
    // the caps instead.
    supported[1] = caps.hasNativeDepthTexture;
    supported[3] = caps.hasNativeShadowMap;
    // The probes run in this order, each only where its precondition holds.
    for (int code : {4, 5, 6})
        supported[code] = ProbeRenderTextureFormat(api, code);
    // Needs both the layout and float rendering. An ES 2 driver with GL_EXT_color_buffer_float but
    // no red-green extension skips the probes for 14 and 12, while 11 is still tried.
    for (int code : {14, 12})
        supported[code] = rg && floatRT && ProbeRenderTextureFormat(api, code);
    supported[11] = floatRT && ProbeRenderTextureFormat(api, 11);
    for (int code : {15, 13})
        supported[code] = rg && halfRT && ProbeRenderTextureFormat(api, code);
    supported[2] = halfRT && ProbeRenderTextureFormat(api, 2);
    supported[8] = packed1010102 && ProbeRenderTextureFormat(api, 8);
    for (int code : {17, 18, 19})
        supported[code] = !es2 && ProbeRenderTextureFormat(api, code);
    supported[10] = false;
    // Follows the red-green check directly, without a probe.
    supported[16] = rg;
}
