/*
 * Defines the GLES feature level and a flat record of what the GLES back end found out about its
 * context. Both are plain data without any logic. GraphicsCaps embeds the record as its member
 * gles, and its CheckGPUSupported reads the level to choose the version requirement.
 */
#pragma once

#include <cstdint>

// OpenGL ES and desktop GL levels the GLES back end runs at.
enum GLESLevel : int32_t
{
    kGLESLevelNone = 0,
    kGLESLevelES2 = 1,
    kGLESLevelES3 = 2,
    kGLESLevelES31 = 3,
    // CheckGPUSupported treats this like kGLESLevelES31: both need a context version of at least
    // 3.1.
    kGLESLevelES31AEP = 4,  // ES 3.1 with the extension pack
    kGLESLevelUnused = 5,   // never produced; outside every group
    kGLESLevelGL32 = 6,
    kGLESLevelGL33 = 7,
    kGLESLevelGL40 = 8,
    kGLESLevelGL41 = 9,
    kGLESLevelGL42 = 10,
    kGLESLevelGL43 = 11,
    kGLESLevelGL44 = 12,
    kGLESLevelGL45 = 13,
};

// The GLES back end's capability block at the end of GraphicsCaps: zero until that back end
// fills it, untouched by every other back end.
struct GLESCaps
{
    GLESLevel level;
    bool forceClamped;
    int32_t maxVertexAttributes;
    int32_t maxAASamples;
    int32_t hasVertexTextureFetch;
    int32_t maxUniformBufferBindings;
    int32_t maxTransformFeedbackBuffers;
    int32_t maxShaderStorageBufferBindings;
    int32_t maxAtomicCounterBufferBindings;
    int32_t maxUniformBlockSize;
    int32_t maxVertexUniforms;
    int32_t versionStringMajor;
    // Holds pointers, not text: copying the record copies the pointers, and nothing here frees
    // them, so the strings must outlive every copy.
    const char* shaderPlatformTags[10];
    int32_t shaderPlatformTagCount;
    int32_t defaultRenderTextureFormat;
    int32_t bufferUploadTarget;
    bool isPowerVR;
    bool isMali;
    bool isAdreno;
    bool isTegra;
    bool isIntel;
    bool isAMD;
    bool isVivante;
    bool isNvidia;
    // Stored on its own: setting isPowerVR or isMali doesn't update it, so code that fills the
    // record must set all three consistently.
    bool isPowerVROrMali;
    bool hasSRGBTextures;
    bool hasSRGBDecode;
    bool hasSRGBCompressedFormats;
    bool hasPVRTCSRGB;
    bool desktopProgramFlag;
    bool hasES3Compatibility;
    bool hasES31Compatibility;
    bool hasProgramBinaryRetrievableHint;
    bool hasGeometryShaders;
    bool hasTessellationShaders;
    bool hasUniformBuffers;
    bool hasUniformBuffersForSkinning;
    bool debugOutputNotifications;
    bool hasDebugOutput;
    bool hasDebugLabel;
    bool hasBlitFramebuffer;
    bool hasResolveFramebuffer;
    int32_t framebufferTargetForDraw;
    bool hasFramebufferSRGBControl;
    bool hasBlitScaled;
    bool hasInvalidateFramebuffer;
    bool hasDepth24;
    int32_t textureSwizzleMode;
    bool hasTextureStorage;
    bool hasAlphaTextureFormat;
    bool hasHalfFloatTextureFiltering;
    bool hasFloatTextureFiltering;
    bool isDesktopGL;
    bool hasMultisampleTextures;
    bool hasTextureBaseLevel;
    bool forceDesktopGLContext;
    bool hasSamplerObjects;
    bool hasMapBufferRange;
    bool hasQueryBufferObject;
    bool hasCopyBuffer;
    bool hasIndirectParameters;
    bool hasClearBufferObject;
    bool hasChunkedDynamicVBO;
    bool hasVertexArrayObjects;
    bool hasDrawIndirect;
    bool hasBaseVertex;
    bool hasPackedDepthStencil;
    bool hasSyncObjects;
    bool hasProgramPointSize;
    bool needsFramebufferRebindForBlit;
    bool needsProgramRebind;
    bool hasHighPrecisionFragment;
    bool hasShaderTextureLOD;
    bool needsBufferUnbindAfterUpdate;
    bool needsFinishAfterFirstUpload;
    bool replacesZeroColorMask;
    bool disableUniformBuffers;
    bool textureFormatFlag;
    bool vivanteFormatWorkaround;
    bool needsBindBufferWrapper;
    bool usesOwnTargetForBufferUpdates;
    bool hasPolygonMode;
    bool hasClearDepthf;
    bool hasImplementationReadFormat;
    bool hasDirectStateAccess;
    bool hasDepthNonlinear;
    bool hasCoverageSample;
    bool hasRenderToMipLevels;
};
