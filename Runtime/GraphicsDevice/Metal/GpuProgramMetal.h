#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/GraphicsDevice/GpuProgram.h"

class MTLDevice;
class MTLFunction;

// One stage's Metal source compiled into its entry function. A program whose source does not
// compile or lacks the entry keeps no function and is marked not supported.
class GpuProgramMetal : public GpuProgram
{
public:
    static constexpr const char* kEntryPoint = "xlatMtlMain";
    static constexpr int32_t kImplementationKind = 2;

    GpuProgramMetal(MTLDevice* device, int32_t programType, const uint8_t* source, size_t size);
    ~GpuProgramMetal() override;

    void ApplyGpuProgram(const GpuProgramParameterSet& parameters, const uint8_t* stream) override;
    MTLFunction* GetFunction() const { return m_Function.get(); }
    const std::shared_ptr<MTLFunction>& GetFunctionRef() const { return m_Function; }
    // The debug name pipelines using this program as fragment program are labelled with.
    const std::string& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name != nullptr ? name : ""; }
    // 1 vertex, 2 fragment.
    int32_t GetStage() const { return m_Stage; }

private:
    std::shared_ptr<MTLFunction> m_Function;
    std::string m_Name;
    int32_t m_Stage;
};

// The program for Metal program types 23 and 24 while a Metal device exists, else null;
// installed as the base's Metal program constructor.
GpuProgram* CreateGpuProgramMetal(int32_t type, const uint8_t* source, size_t size, GpuProgramOutputs& outputs);
