#pragma once

#include "Platform/Substance/SubstanceGraph.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Substance
{
using Colour = std::array<float, 4>;

// An image input's own copy of its RGBA32 pixels, row 0 first.
struct InputImage
{
    std::vector<uint8_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Evaluates one graph per texel; the inputs' current values live in the graph itself and the
// images beside it, one per input (empty for the other inputs).
class GraphEvaluator
{
public:
    GraphEvaluator(const Graph& graph, const std::vector<InputImage>& images);

    // Every node up to `lastNode` at the texel centre (u, v); `values` has one entry per node.
    void Evaluate(float u, float v, uint32_t lastNode, std::vector<Colour>& values) const;

private:
    Colour ReferenceColour(uint32_t reference, const std::vector<Colour>& values, const Colour& fallback) const;
    float ReferenceScalar(uint32_t reference, const std::vector<Colour>& values, float fallback) const;
    Colour InputColour(uint32_t inputIndex) const;
    Colour ImageTexel(uint32_t reference, float u, float v) const;

    const Graph& m_Graph;
    const std::vector<InputImage>& m_Images;
    float m_NoiseSeed = 0.0f;
};

// Components of a kit input type (0 for images and the kinds never evaluated).
int InputComponentCount(uint32_t type);
int32_t InputComponent(const GraphInput& input, int component);
float InputComponentAsFloat(const GraphInput& input, int component);
// Log2 of the width and height from "$outputsize" (8 when the graph has none), within 0 to 11.
void OutputSizeLog2(const Graph& graph, uint32_t& widthLog2, uint32_t& heightLog2);
}  // namespace Substance
