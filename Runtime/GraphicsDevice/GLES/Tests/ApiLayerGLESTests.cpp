/*
 * Checks how the GLES layer finds its GL functions, answers extension queries and reports debug
 * output. Tests of the ES 2.0 paths need no context: LoadFakeES2 feeds LoadEntryPoints a lookup
 * function backed by an extension string and a table of names, and the tests compare the resulting
 * pointers without calling them. Tests of ES 3 levels open a context and compare the layer's
 * answers with GL's. The fake driver's data and the parsed command line are shared by the whole
 * process, so each has to be set before entry points are loaded, and the command line is put back
 * afterwards.
 */
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/GraphicsDevice/GLES/DebugOutputGLES.h"
#include "Runtime/GraphicsDevice/GLES/LookupGLEntryPoint.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The fake driver's data is global because a lookup function receives nothing but a name.
const char* gFakeExtensions = "";
std::map<std::string, void*> gFakeSymbols;

// Other strings, such as the version, read as null.
const GLubyte* FakeGetString(GLenum name)
{
    return name == GL_EXTENSIONS ? reinterpret_cast<const GLubyte*>(gFakeExtensions) : nullptr;
}

// glGetString is found without being listed, since the extension text is read through it. A name
// that is not in the table gives null, as on a driver that lacks the function.
void* FakeLookup(const char* name)
{
    if (std::string(name) == "glGetString")
        return reinterpret_cast<void*>(&FakeGetString);
    auto found = gFakeSymbols.find(name);
    return found != gFakeSymbols.end() ? found->second : nullptr;
}

// An ES 2.0 driver whose only extension text and exported names are the given ones.
void LoadFakeES2(ApiLayerGLES& api, const char* extensions, std::map<std::string, void*> symbols)
{
    // Only the pointer is kept, so the text must outlive the queries; the tests pass string
    // literals.
    gFakeExtensions = extensions;
    // Replaces the whole table, so no name from an earlier load remains.
    gFakeSymbols = std::move(symbols);
    api.LoadEntryPoints(kGLESLevelES2, FakeLookup);
}

// Distinct non-null addresses for tags 0 to 7, meant to be compared and never called.
void* Address(int tag)
{
    static char addresses[8];
    return &addresses[tag];
}

// Puts an option in force for one scope; the destructor parses a plain command line so that later
// tests do not see it.
class ScopedCommandLine
{
public:
    explicit ScopedCommandLine(const char* option) : m_Arguments{"tests", option} { ParseCommandLine(2, m_Arguments); }
    ~ScopedCommandLine()
    {
        // Static, so the array outlives the object being destroyed.
        static const char* const plain[] = {"tests"};
        ParseCommandLine(1, plain);
    }

private:
    const char* m_Arguments[2];
};
}

TEST(ApiLayerGLESExtensions, ES2ExtensionTextMatchesWholeNamesOnly)
{
    // The first case needs the search to go on after a failed match: the name first turns up
    // inside GL_EXT_sRGB_write_control, followed by an underscore, and only then as a whole word.
    // An empty name is found in any text, yet must answer false.
    struct Case
    {
        const char* text;
        const char* name;
        bool present;
    } cases[] = {
        {"GL_EXT_sRGB_write_control GL_EXT_sRGB", "GL_EXT_sRGB", true},
        {"GL_EXT_sRGB_write_control GL_EXT_sRGB ", "GL_EXT_sRGB", true},
        {"GL_EXT_sRGB_write_control", "GL_EXT_sRGB", false},
        {"GL_OES_depth24 GL_EXT_sRGB_write_control", "GL_EXT_sRGB", false},
        {"XGL_EXT_sRGB", "GL_EXT_sRGB", true},  // only the end of a name is checked
        {"", "GL_EXT_sRGB", false},
        {"GL_EXT_sRGB", "", false},
    };
    for (const Case& c : cases)
    {
        // A fresh layer per case, so no extension text carries over.
        ApiLayerGLES api;
        LoadFakeES2(api, c.text, {});
        EXPECT_EQ(api.QueryExtension(c.name), c.present) << "'" << c.text << "' asked for '" << c.name << "'";
    }
}

TEST(ApiLayerGLESExtensions, NoExtensionsOptionAnswersFalseAndSkipsExtensionFallbacks)
{
    // Has to come before the layer loads its entry points, which is when the fallbacks are chosen.
    ScopedCommandLine noExtensions("-no-extensions");
    ApiLayerGLES api;
    LoadFakeES2(api, "GL_EXT_discard_framebuffer GL_OES_vertex_array_object",
                {{"glDiscardFramebufferEXT", Address(1)}, {"glBindVertexArrayOES", Address(2)},
                 {"glPatchParameteriEXT", Address(3)}});
    EXPECT_FALSE(api.QueryExtension("GL_EXT_discard_framebuffer"));
    // The lookup could supply this address, but the fallback depends on the extension query, which
    // now answers false.
    EXPECT_EQ(api.glInvalidateFramebuffer, nullptr);
    EXPECT_EQ(api.glBindVertexArray, nullptr);
    // The unconditional vendor names are still tried.
    EXPECT_EQ(reinterpret_cast<void*>(api.glPatchParameteri), Address(3));
}

TEST(ApiLayerGLESEntryPoints, VendorAndExtensionNamesFillTheirSlots)
{
    ApiLayerGLES api;
    LoadFakeES2(api, "GL_EXT_discard_framebuffer GL_OES_vertex_array_object GL_NV_draw_buffers",
                {{"glRenderbufferStorageMultisample", Address(0)}, {"glRenderbufferStorageMultisampleEXT", Address(1)},
                 {"glDiscardFramebufferEXT", Address(2)}, {"glBindVertexArrayOES", Address(3)},
                 {"glDrawBuffersNV", Address(4)}, {"glDebugMessageCallbackKHR", Address(5)},
                 {"glDebugMessageCallback", Address(6)}, {"glQueryCounterNV", Address(7)}});
    // The extension's multisampled storage replaces the core one.
    EXPECT_EQ(reinterpret_cast<void*>(api.glRenderbufferStorageMultisample), Address(1));
    EXPECT_EQ(reinterpret_cast<void*>(api.glInvalidateFramebuffer), Address(2));
    EXPECT_EQ(reinterpret_cast<void*>(api.glBindVertexArray), Address(3));
    // The vertex array extension is listed, but the table has no name for this function, so its
    // slot stays null.
    EXPECT_EQ(api.glIsVertexArray, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(api.glDrawBuffers), Address(4));
    // A slot already filled keeps its first address.
    EXPECT_EQ(reinterpret_cast<void*>(api.glDebugMessageCallback), Address(5));
    EXPECT_EQ(reinterpret_cast<void*>(api.glQueryCounter), Address(7));
    EXPECT_EQ(api.glBlitFramebuffer, nullptr);
}

TEST(ApiLayerGLESEntryPoints, NamesMesaLacksStayNullAndCoreNamesResolve)
{
    ORVEX_REQUIRE_GLES_CONTEXT(context, 3, 2);
    ApiLayerGLES api;
    api.LoadEntryPoints(kGLESLevelES31AEP);
    EXPECT_NE(api.glDrawArrays, nullptr);
    EXPECT_NE(api.glGetStringi, nullptr);
    EXPECT_NE(api.glDispatchCompute, nullptr);
    // Desktop GL functions with no counterpart of the same name in OpenGL ES.
    EXPECT_EQ(api.glPolygonMode, nullptr);
    EXPECT_EQ(api.glClearDepth, nullptr);
    EXPECT_EQ(api.glClearBufferData, nullptr);
    EXPECT_EQ(LookupGLEntryPoint("glNoSuchFunctionAnywhere"), nullptr);
    EXPECT_EQ(LookupGLEntryPoint(nullptr), nullptr);
}

TEST(ApiLayerGLESExtensions, ExtensionListOfAnES3ContextMatchesGL)
{
    ORVEX_REQUIRE_GLES_CONTEXT(context, 3, 0);
    ApiLayerGLES api;
    api.LoadEntryPoints(kGLESLevelES3);
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    ASSERT_GT(count, 0);
    std::string expected;
    // Each name is preceded by a space, so the expected text begins with one.
    for (GLint i = 0; i < count; ++i)
        expected += std::string(" ") + reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
    EXPECT_EQ(api.GetExtensionsString(), expected);
    // The last name ends the string with no space behind it, the edge case for whole-name
    // matching.
    EXPECT_TRUE(api.QueryExtension(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, count - 1))));
    EXPECT_FALSE(api.QueryExtension("GL_NO_such_extension"));
    EXPECT_STREQ(api.GetDriverString(1), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    EXPECT_STREQ(api.GetDriverString(2), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

namespace
{
int gMarkerCalls = 0;
void RecordMarker(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*)
{
    ++gMarkerCalls;
}
}

TEST(ApiLayerGLESDebugOutput, StaysOffAfterInitialisation)
{
    ORVEX_REQUIRE_GLES_CONTEXT(context, 3, 2);
    GraphicsCaps caps;
    LogCapture log;
    ApiLayerGLES api;
    GLESLevel level = kGLESLevelES31AEP;
    api.Init(level, caps);
    EXPECT_FALSE(caps.gles.hasDebugOutput);
    // Starts non-null so that the null below must have been written by GL.
    void* callback = reinterpret_cast<void*>(1);
    glGetPointerv(GL_DEBUG_CALLBACK_FUNCTION, &callback);
    EXPECT_EQ(callback, nullptr);
    EXPECT_FALSE(glIsEnabled(GL_DEBUG_OUTPUT_SYNCHRONOUS));
    gMarkerCalls = 0;
    // A recorder is supplied so that a null pointer cannot be the reason for no marker being sent;
    // the capability flag has to stop it.
    api.glDebugMessageInsert = RecordMarker;
    api.InsertDebugMarker("OPENGL LOG: marker\n");
    EXPECT_EQ(gMarkerCalls, 0);
    // Init also makes this layer the current one.
    EXPECT_EQ(GetCurrentApiLayerGLES(), &api);
}

TEST(ApiLayerGLESDebugOutput, CallbackPrintsItsWordsAndTheCallInformation)
{
    LogCapture log;
    // Reaches the callback as its user pointer and supplies the part in brackets: file, line and
    // function.
    DebugCallInfoGLES call{"glDrawArrays", "Draw.cpp", 42};
    DebugMessageCallbackGLES(GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_TYPE_PERFORMANCE, 7, GL_DEBUG_SEVERITY_MEDIUM, -1,
                             "slow", &call);
    DebugCallInfoGLES empty;
    // Values the callback has no word for print as empty text, and an empty call record prints as
    // (:0, ).
    DebugMessageCallbackGLES(0x1234, 0x1234, 9, 0x1234, -1, "odd", &empty);
    EXPECT_EQ(log.ConsoleText(), "OPENGL DEBUG: Shader Compiler: performance(medium) 7: slow (Draw.cpp:42, glDrawArrays)\n"
                                 "OPENGL DEBUG: : () 9: odd (:0, )\n");
}
