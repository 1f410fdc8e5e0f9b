#pragma once

#include <memory>
#include <vector>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/InputLighting.h"
#include "Platform/Enlighten/SystemAlbedoData.h"

namespace Enlighten
{
// The value a queued set-parameter command carries: a copy, so the host may change its own at
// once.
template <class Value>
class ParameterCopy
{
public:
    explicit ParameterCopy(const Value& value) : m_Value(value) {}
    const Value& Get() const { return m_Value; }

private:
    Value m_Value;
};

// Albedo travels with copies of both buffers, since the host refills them on its own thread.
template <>
class ParameterCopy<SystemAlbedoData>
{
public:
    explicit ParameterCopy(const SystemAlbedoData& data) : m_View(data)
    {
        Copy(data.albedoBuffer, m_Albedo, m_View.albedoBuffer, data.pointCount);
        Copy(data.emissiveBuffer, m_Emission, m_View.emissiveBuffer, data.pointCount);
    }
    const SystemAlbedoData& Get() const { return m_View; }

private:
    static void Copy(const void* source, std::vector<float>& copy, const void*& view, uint32_t pointCount)
    {
        view = nullptr;
        if (source == nullptr || pointCount == 0)
            return;
        const auto* floats = static_cast<const float*>(source);
        copy.assign(floats, floats + size_t(pointCount) * 4);
        view = copy.data();
    }

    SystemAlbedoData m_View;
    std::vector<float> m_Albedo;
    std::vector<float> m_Emission;
};

// Sets one parameter of a live kit object, found by GUID when the command runs; nothing happens
// when the object is not live. Run against the update manager (any type with FindLiveObject).
template <class Target, class Value>
class SetParameterCommand
{
public:
    using Setter = void (Target::*)(const Value&);

    SetParameterCommand(const Geo::GeoGuid& target, Setter setter, const Value& value)
        : m_Target(target), m_Setter(setter), m_Value(std::make_shared<const ParameterCopy<Value>>(value))
    {
    }

    template <class Manager>
    void operator()(Manager& manager) const
    {
        if (Target* target = manager.template FindLiveObject<Target>(m_Target))
            (target->*m_Setter)(m_Value->Get());
    }

private:
    Geo::GeoGuid m_Target;
    Setter m_Setter;
    std::shared_ptr<const ParameterCopy<Value>> m_Value;
};

// Runs one of the manager's worker functions with its parameter record on the update thread.
template <class Info>
class WorkerFunctionParameterCommand
{
public:
    explicit WorkerFunctionParameterCommand(const Info& info) : m_Info(info) {}

    template <class Manager>
    void operator()(Manager& manager) const
    {
        manager.RunWorkerFunction(m_Info);
    }

private:
    Info m_Info;
};
}  // namespace Enlighten
