/*
 * Fills the OpenGL function slots for one context and answers questions about its driver:
 * extensions, driver strings, debug messages and object labels. Init runs in a fixed order: it
 * makes the layer current, loads the entry points, runs capability detection, then builds the enum
 * tables and, if supported, hooks up debug output. InitForRecording takes capabilities and a
 * lookup from its caller and skips detection. Loading itself depends on QueryExtension, which
 * reads the level and slots filled a moment earlier.
 */
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"

#include <cstring>

#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/DebugOutputGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLESCapsDetection.h"
#include "Runtime/GraphicsDevice/GLES/LookupGLEntryPoint.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Set by Init and cleared when that same layer is destroyed, so it is null before the first Init;
// InitForRecording leaves it alone.
ApiLayerGLES* gCurrentApiLayer = nullptr;

bool IsESLevel(GLESLevel level)
{
    return level >= kGLESLevelES2 && level <= kGLESLevelES31AEP;
}

bool IsDesktopLevel(GLESLevel level)
{
    return level >= kGLESLevelGL32 && level <= kGLESLevelGL45;
}

// Because a filled slot is kept, the order of calls for one slot is its order of preference.
template <typename Slot>
void FillIfEmpty(Slot& slot, GLEntryPointLookup lookup, const char* name)
{
    if (slot == nullptr)
        slot = reinterpret_cast<Slot>(lookup(name));
}

// True when name occurs in text followed by the end of the text or a space; every occurrence
// counts, so a longer name that merely starts with it does not hide a later exact one.
bool ContainsWholeWord(const char* text, const char* name)
{
    const size_t length = std::strlen(name);
    if (length == 0)
        return false;
    for (const char* found = std::strstr(text, name); found != nullptr; found = std::strstr(found + 1, name))
    {
        // Clearing bit 0x20 turns a space into 0 and leaves the terminator 0, so one test covers
        // both. Looking for GL_EXT_a in "GL_EXT_ab GL_EXT_a", the first hit is followed by b and
        // skipped, the second by the terminator.
        if ((found[length] & ~0x20) == 0)
            return true;
    }
    return false;
}
}

ApiLayerGLES* GetCurrentApiLayerGLES()
{
    return gCurrentApiLayer;
}

ApiLayerGLES::ApiLayerGLES()
    : m_Tables(NewLabeled<EnumTablesGLES>(kMemGfxDevice)), m_DebugOutput(NewLabeled<DebugOutputGLES>(kMemGfxDevice))
{
    m_DebugOutput->api = this;
}

ApiLayerGLES::~ApiLayerGLES()
{
    DeleteLabeled(m_Tables, kMemGfxDevice);
    DeleteLabeled(m_DebugOutput, kMemGfxDevice);
    m_Tables = nullptr;
    m_DebugOutput = nullptr;
    if (gCurrentApiLayer == this)
        gCurrentApiLayer = nullptr;
}

void ApiLayerGLES::Init(GLESLevel& level)
{
    Init(level, GetGraphicsCaps());
}

void ApiLayerGLES::Init(GLESLevel& level, GraphicsCaps& caps)
{
    gCurrentApiLayer = this;
    m_Caps = &caps;
    m_Level = level;
    caps.gles.level = level;
    LoadEntryPoints(level);
    InitGLESCaps(*this, caps, level);
    // Detection also receives the level; copying it again keeps QueryExtension and the tables on
    // the same value.
    m_Level = level;
    BuildEnumTablesGLES(*m_Tables, caps, level);
    InitRenderTextureFormatSupport(*this, caps);
    if (caps.gles.hasDebugOutput)
        SetupDebugOutput();
}

// Detection does not run here, so apart from the level the caps must already be filled in when the
// tables are built from them. The functions lookup returns may still be called, since loading asks
// for extensions.
void ApiLayerGLES::InitForRecording(GLESLevel level, GraphicsCaps& caps, GLEntryPointLookup lookup)
{
    m_Caps = &caps;
    caps.gles.level = level;
    LoadEntryPoints(level, lookup);
    BuildEnumTablesGLES(*m_Tables, caps, level);
    m_CachingEnabled = true;
}

void ApiLayerGLES::LoadEntryPoints(GLESLevel level, GLEntryPointLookup lookup)
{
    if (lookup == nullptr)
        lookup = LookupGLEntryPoint;
    // Has to be set before the first QueryExtension below, which picks its way of reading
    // extensions from the level.
    m_Level = level;
// A slot has the name of its GL function, so one token gives both the member and the string to
// look up. The assignment is unconditional: a repeated load overwrites old pointers, even with
// null.
#define ORVEX_GL_LOAD_SLOT(name) name = reinterpret_cast<decltype(name)>(lookup(#name));
    ORVEX_GL_CORE_ENTRY_POINTS(ORVEX_GL_LOAD_SLOT)
#undef ORVEX_GL_LOAD_SLOT

    FillIfEmpty(glPatchParameteri, lookup, "glPatchParameteriOES");
    FillIfEmpty(glPatchParameteri, lookup, "glPatchParameteriEXT");
    FillIfEmpty(glPatchParameterfv, lookup, "glPatchParameterfvOES");
    FillIfEmpty(glPatchParameterfv, lookup, "glPatchParameterfvEXT");
    FillIfEmpty(glBufferStorage, lookup, "glBufferStorage");
    FillIfEmpty(glBufferStorage, lookup, "glBufferStorageEXT");
    // The extension's multisampled storage goes with its render-to-texture call, so it wins
    // over the core one whenever the driver has it.
    if (void* extension = lookup("glRenderbufferStorageMultisampleEXT"))
        glRenderbufferStorageMultisample = reinterpret_cast<decltype(glRenderbufferStorageMultisample)>(extension);
    FillIfEmpty(glFramebufferTexture2DMultisample, lookup, "glFramebufferTexture2DMultisampleEXT");
    FillIfEmpty(glRenderbufferStorageMultisample, lookup, "glRenderbufferStorageMultisampleIMG");
    FillIfEmpty(glFramebufferTexture2DMultisample, lookup, "glFramebufferTexture2DMultisampleIMG");
    FillIfEmpty(glRenderbufferStorageMultisample, lookup, "glRenderbufferStorageMultisampleAPPLE");
    FillIfEmpty(glResolveMultisampleFramebufferAPPLE, lookup, "glResolveMultisampleFramebufferAPPLE");
    FillIfEmpty(glRenderbufferStorageMultisample, lookup, "glRenderbufferStorageMultisampleNV");

    // OpenGL ES exports the debug functions with a KHR suffix and desktop GL without one, so an
    // empty glObjectLabel slot is looked up as glObjectLabelKHR on an ES level. A level in neither
    // range skips the block and can still get the ARB names below.
    const char* debugSuffix = IsESLevel(level) ? "KHR" : (IsDesktopLevel(level) ? "" : nullptr);
    if (debugSuffix != nullptr)
    {
        const std::string suffix = debugSuffix;
        FillIfEmpty(glDebugMessageControl, lookup, ("glDebugMessageControl" + suffix).c_str());
        FillIfEmpty(glDebugMessageCallback, lookup, ("glDebugMessageCallback" + suffix).c_str());
        FillIfEmpty(glDebugMessageInsert, lookup, ("glDebugMessageInsert" + suffix).c_str());
        FillIfEmpty(glObjectLabel, lookup, ("glObjectLabel" + suffix).c_str());
        FillIfEmpty(glGetObjectLabel, lookup, ("glGetObjectLabel" + suffix).c_str());
        FillIfEmpty(glPushDebugGroup, lookup, ("glPushDebugGroup" + suffix).c_str());
        FillIfEmpty(glPopDebugGroup, lookup, ("glPopDebugGroup" + suffix).c_str());
    }
    FillIfEmpty(glDebugMessageControl, lookup, "glDebugMessageControlARB");
    FillIfEmpty(glDebugMessageCallback, lookup, "glDebugMessageCallbackARB");
    FillIfEmpty(glDebugMessageInsert, lookup, "glDebugMessageInsertARB");
    FillIfEmpty(glPushGroupMarkerEXT, lookup, "glPushGroupMarkerEXT");
    FillIfEmpty(glPopGroupMarkerEXT, lookup, "glPopGroupMarkerEXT");
    FillIfEmpty(glLabelObjectEXT, lookup, "glLabelObjectEXT");
    FillIfEmpty(glGetObjectLabelEXT, lookup, "glGetObjectLabelEXT");
    FillIfEmpty(glGenQueries, lookup, "glGenQueriesEXT");
    FillIfEmpty(glDeleteQueries, lookup, "glDeleteQueriesEXT");
    FillIfEmpty(glBeginQuery, lookup, "glBeginQueryEXT");
    FillIfEmpty(glEndQuery, lookup, "glEndQueryEXT");
    FillIfEmpty(glQueryCounter, lookup, "glQueryCounterEXT");
    FillIfEmpty(glGetQueryObjectui64v, lookup, "glGetQueryObjectui64vEXT");
    FillIfEmpty(glGetQueryObjectuiv, lookup, "glGetQueryObjectuivEXT");
    FillIfEmpty(glQueryCounter, lookup, "glQueryCounterNV");
    FillIfEmpty(glGetQueryObjectui64v, lookup, "glGetQueryObjectui64vNV");

    // From here on an alias is taken only if the driver lists its extension, because a GL loader
    // may return a non-null address for a function the context does not support, and such a slot
    // would pass a null check.
    if (QueryExtension("GL_OES_texture_3D"))
    {
        FillIfEmpty(glTexImage3D, lookup, "glTexImage3DOES");
        FillIfEmpty(glTexSubImage3D, lookup, "glTexSubImage3DOES");
    }
    if (QueryExtension("GL_OES_vertex_array_object"))
    {
        FillIfEmpty(glBindVertexArray, lookup, "glBindVertexArrayOES");
        FillIfEmpty(glDeleteVertexArrays, lookup, "glDeleteVertexArraysOES");
        FillIfEmpty(glGenVertexArrays, lookup, "glGenVertexArraysOES");
    }
    if (QueryExtension("GL_EXT_disjoint_timer_query"))
        FillIfEmpty(glGenQueries, lookup, "glGenQueriesEXT");
    if (QueryExtension("GL_EXT_draw_buffers"))
        FillIfEmpty(glDrawBuffers, lookup, "glDrawBuffersEXT");
    else if (QueryExtension("GL_NV_draw_buffers"))
        FillIfEmpty(glDrawBuffers, lookup, "glDrawBuffersNV");
    if (QueryExtension("GL_NV_read_buffer"))
        FillIfEmpty(glReadBuffer, lookup, "glReadBufferNV");
    if (QueryExtension("GL_NV_framebuffer_blit"))
        FillIfEmpty(glBlitFramebuffer, lookup, "glBlitFramebufferNV");
    // glDiscardFramebufferEXT takes the same parameters as glInvalidateFramebuffer, a target, a
    // count and an attachment list, so it can sit in that slot.
    if (QueryExtension("GL_EXT_discard_framebuffer"))
        FillIfEmpty(glInvalidateFramebuffer, lookup, "glDiscardFramebufferEXT");
    if (QueryExtension("GL_EXT_map_buffer_range"))
    {
        FillIfEmpty(glMapBufferRange, lookup, "glMapBufferRangeEXT");
        FillIfEmpty(glFlushMappedBufferRange, lookup, "glFlushMappedBufferRangeEXT");
        FillIfEmpty(glUnmapBuffer, lookup, "glUnmapBufferOES");
        FillIfEmpty(glUnmapBuffer, lookup, "glUnmapBufferEXT");
    }
    if (QueryExtension("GL_OES_map_buffer"))
    {
        FillIfEmpty(glMapBufferOES, lookup, "glMapBufferOES");
        FillIfEmpty(glUnmapBuffer, lookup, "glUnmapBufferOES");
    }
    if (QueryExtension("GL_OES_get_program_binary"))
    {
        FillIfEmpty(glGetProgramBinary, lookup, "glGetProgramBinaryOES");
        FillIfEmpty(glProgramBinary, lookup, "glProgramBinaryOES");
    }
    // One suffix is picked for both functions, so aliases for the plain and the instanced call
    // come from the same extension; OES is preferred over EXT.
    const char* baseVertexSuffix = QueryExtension("GL_OES_draw_elements_base_vertex") ? "OES"
                                   : QueryExtension("GL_EXT_draw_elements_base_vertex") ? "EXT"
                                                                                        : nullptr;
    if (baseVertexSuffix != nullptr)
    {
        FillIfEmpty(glDrawElementsBaseVertex, lookup, (std::string("glDrawElementsBaseVertex") + baseVertexSuffix).c_str());
        FillIfEmpty(glDrawElementsInstancedBaseVertex, lookup,
                    (std::string("glDrawElementsInstancedBaseVertex") + baseVertexSuffix).c_str());
    }
    if (QueryExtension("GL_ARB_sparse_texture"))
        FillIfEmpty(glTexPageCommitment, lookup, "glTexPageCommitmentARB");
    else if (QueryExtension("GL_EXT_sparse_texture"))
        FillIfEmpty(glTexPageCommitment, lookup, "glTexPageCommitmentEXT");
    if (QueryExtension("GL_EXT_texture_storage"))
    {
        FillIfEmpty(glTexStorage2D, lookup, "glTexStorage2DEXT");
        FillIfEmpty(glTexStorage3D, lookup, "glTexStorage3DEXT");
    }
    if (QueryExtension("GL_KHR_blend_equation_advanced"))
        FillIfEmpty(glBlendBarrier, lookup, "glBlendBarrierKHR");
    else if (QueryExtension("GL_NV_blend_equation_advanced"))
        FillIfEmpty(glBlendBarrier, lookup, "glBlendBarrierNV");
}

bool ApiLayerGLES::QueryExtension(const char* name) const
{
    // The no-extensions argument makes every query answer false, so the extension-gated aliases in
    // LoadEntryPoints stay unloaded as well.
    if (name == nullptr || HasCommandLineArgument("no-extensions"))
        return false;
    // ES 2 offers its extensions as one space-separated string; for other levels they are read
    // name by name through glGetStringi, as core profiles of desktop GL require.
    if (m_Level == kGLESLevelES2)
    {
        if (glGetString == nullptr)
            return false;
        const char* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return text != nullptr && ContainsWholeWord(text, name);
    }
    const int count = IndexedExtensionCount();
    for (int i = 0; i < count; ++i)
        if (std::strcmp(IndexedExtension(i), name) == 0)
            return true;
    return false;
}

int ApiLayerGLES::IndexedExtensionCount() const
{
    if (glGetIntegerv == nullptr || glGetStringi == nullptr)
        return 0;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    return count;
}

// Calls glGetStringi unchecked: the callers loop up to IndexedExtensionCount, which is 0 when that
// slot is empty. A null from the driver becomes an empty text, so comparing and appending need no
// check.
const char* ApiLayerGLES::IndexedExtension(int index) const
{
    const char* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
    return extension != nullptr ? extension : "";
}

// On the indexed path a space goes before each name, so the result starts with one: A and B give "
// A B". With ES 2 the driver's own string is returned as it is.
std::string ApiLayerGLES::GetExtensionsString() const
{
    std::string all;
    if (m_Level == kGLESLevelES2)
    {
        const char* text = glGetString != nullptr ? reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)) : nullptr;
        return text != nullptr ? text : "";
    }
    const int count = IndexedExtensionCount();
    for (int i = 0; i < count; ++i)
    {
        all += ' ';
        all += IndexedExtension(i);
    }
    return all;
}

const char* ApiLayerGLES::GetDriverString(int which) const
{
    if (glGetString == nullptr)
        return nullptr;
    // GL_VENDOR, GL_RENDERER and GL_VERSION are consecutive values from 0x1F00, so which is 0, 1
    // or 2 for these: 1 asks for 0x1F01, the renderer.
    return reinterpret_cast<const char*>(glGetString(static_cast<GLenum>(GL_VENDOR + which)));
}

void ApiLayerGLES::SetupDebugOutput()
{
    const GLESCaps& gles = m_Caps->gles;
    if (!gles.hasDebugOutput || glDebugMessageCallback == nullptr || glDebugMessageControl == nullptr)
        return;
    if (gles.debugOutputNotifications)
        Enable(kGLCapDebugOutput);
    // Synchronous output makes the driver call back on the same thread, within the GL call that
    // caused the message.
    Enable(kGLCapDebugOutputSynchronous);
    m_DebugOutput->call = DebugCallInfoGLES{};
    // The driver keeps this pointer, so the record has to live as long as the callback is set; it
    // belongs to m_DebugOutput, which the destructor frees.
    glDebugMessageCallback(reinterpret_cast<GLDEBUGPROC>(&DebugMessageCallbackGLES), &m_DebugOutput->call);
    // Later filters override earlier ones: everything is switched on first, then some kinds are
    // taken out, so the order matters.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_LOW, 0, nullptr, GL_FALSE);
    if (gles.debugOutputNotifications)
    {
        for (GLenum type : {GL_DEBUG_TYPE_OTHER, GL_DEBUG_TYPE_PUSH_GROUP, GL_DEBUG_TYPE_POP_GROUP})
            glDebugMessageControl(GL_DONT_CARE, type, GL_DEBUG_SEVERITY_NOTIFICATION, 0, nullptr, GL_FALSE);
    }
}

void ApiLayerGLES::InsertDebugMarker(const char* text)
{
    if (m_Caps == nullptr || !m_Caps->gles.hasDebugOutput || glDebugMessageInsert == nullptr || text == nullptr)
        return;
    // Either severity, with type OTHER, is one SetupDebugOutput has muted, so these markers do not
    // come back through the callback.
    const GLenum severity = m_Caps->gles.debugOutputNotifications ? GL_DEBUG_SEVERITY_NOTIFICATION : GL_DEBUG_SEVERITY_LOW;
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0, severity, -1, text);
}

void ApiLayerGLES::ObjectLabel(ObjectLabelKind kind, GLuint name, GLsizei length, const char* text)
{
    if (m_Caps == nullptr || !m_Caps->gles.hasDebugLabel || kind < 0 || kind >= kObjectLabelKindCount)
        return;
    const GLenum glKind = m_Tables->objectLabelKinds[kind];
    // This flag also picks the label function. When the picked slot is empty the label is dropped;
    // the other function is not tried.
    if (m_Caps->gles.debugOutputNotifications)
    {
        if (glObjectLabel != nullptr)
            glObjectLabel(glKind, name, length, text);
    }
    else if (glLabelObjectEXT != nullptr)
        glLabelObjectEXT(glKind, name, length, text);
}

void ApiLayerGLES::GetObjectLabel(ObjectLabelKind kind, GLuint name, GLsizei bufferSize, GLsizei* length, char* text)
{
    // On this early exit, and with an empty slot below, length and text stay untouched, so a
    // caller has to give them starting values.
    if (m_Caps == nullptr || !m_Caps->gles.hasDebugLabel || kind < 0 || kind >= kObjectLabelKindCount)
        return;
    const GLenum glKind = m_Tables->objectLabelKinds[kind];
    if (m_Caps->gles.debugOutputNotifications)
    {
        if (glGetObjectLabel != nullptr)
            glGetObjectLabel(glKind, name, bufferSize, length, text);
    }
    else if (glGetObjectLabelEXT != nullptr)
        glGetObjectLabelEXT(glKind, name, bufferSize, length, text);
}
