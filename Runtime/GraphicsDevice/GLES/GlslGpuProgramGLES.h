#pragma once

#include <cstdint>
#include <string>

#include "Runtime/GraphicsDevice/GLES/UniformValueCacheGLES.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"

class ApiLayerGLES;
struct VertexInputBindings;

// One GL program built from a combined GLSL sub-program text: "#ifdef VERTEX", "FRAGMENT",
// "GEOMETRY", "DOMAIN" and "HULL" blocks, the text outside them shared by every stage. Built,
// linked and reflected into its parameter set at construction; unsupported until that worked
// and its textures fit the device's texture units.
class GlslGpuProgramGLES : public GpuProgram
{
public:
    static constexpr int32_t kKindGLSL = 6;

    GlslGpuProgramGLES(ApiLayerGLES& api, const char* text, size_t length, GpuProgramOutputs& outputs);
    ~GlslGpuProgramGLES() override;

    // Values are applied with ApplyGLSLProgram; this does nothing for GLSL programs.
    void ApplyGpuProgram(const GpuProgramParameterSet& parameters, const uint8_t* stream) override
    {
        (void)parameters, (void)stream;
    }

    uint32_t GetProgramName() const { return m_Program; }
    bool HasGeometryStage() const { return m_HasGeometryStage; }
    bool HasHullStage() const { return m_HasHullStage; }
    bool HasDomainStage() const { return m_HasDomainStage; }
    int32_t GetGeometryInputTopology() const { return m_GeometryInputTopology; }
    int32_t GetPatchVertices() const { return m_PatchVertices; }
    UniformValueCacheGLES& GetUniformCache() { return m_UniformCache; }

private:
    bool BuildGLSLProgram(const std::string& text, VertexInputBindings& bindings);
    bool CompileAndLinkStages(const std::string texts[5], VertexInputBindings& bindings);
    bool BindAttributeLocations(const std::string& vertexText, VertexInputBindings& bindings);
    uint32_t PatchFragmentText(const std::string& text, bool retry);
    bool ReadLinkedStageInfo(const std::string texts[5]);

    ApiLayerGLES& m_Api;
    UniformValueCacheGLES m_UniformCache;
    uint32_t m_Shaders[6] = {};
    bool m_HasGeometryStage = false;
    bool m_HasHullStage = false;
    bool m_HasDomainStage = false;
    uint32_t m_Program = 0;
    int32_t m_GeometryInputTopology = 0;
    int32_t m_PatchVertices = 0;
};

// Inserts "#define ORVEX_ADRENO_ES3 1\n" after the leading directives on Adreno at ES 3.0.
bool AddAdrenoES3Define(const ApiLayerGLES& api, const std::string& text, std::string& out);
// The leading white space and "#" lines of a text, and the rest.
void SplitLeadingDirectives(const std::string& text, std::string& head, std::string& rest);
// Makes GLSL programs of the GL dialects through this API layer.
void InstallGlslProgramConstructorGLES(ApiLayerGLES* api);
