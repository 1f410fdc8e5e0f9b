/*
 * Computes the colour of a graph at one point by running its nodes in index order and storing each
 * result in a scratch array that later nodes read. A node's reference is kNoReference, an input
 * index tagged with kInputReferenceBit, or the index of another node, and the Reference helpers
 * resolve it to a colour or a scalar. Input values are read from the graph at each evaluation, but
 * the noise seed is taken once in the constructor, so build the evaluator after the inputs are
 * set. Evaluate writes only to the caller's array, so threads can share one evaluator if each
 * brings its own array.
 */
#include "Platform/Substance/GraphEvaluator.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Substance
{
int InputComponentCount(uint32_t type)
{
    switch (type)
    {
    case 0: case 4: return 1;
    case 1: case 8: return 2;
    case 2: case 9: return 3;
    case 3: case 10: return 4;
    default: return 0;
    }
}

namespace
{
const GraphInput* FindInput(const Graph& graph, const char* name)
{
    for (const GraphInput& input : graph.inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

uint32_t ClampSizeLog2(int32_t value)
{
    return static_cast<uint32_t>(std::clamp<int32_t>(value, 0, static_cast<int32_t>(kMaxSizeLog2)));
}
}  // namespace

int32_t InputComponent(const GraphInput& input, int component)
{
    if (IsIntegerInputType(input.type))
    {
        int32_t value = 0;
        std::memcpy(&value, &input.value[component], 4);
        return value;
    }
    float value = InputComponentAsFloat(input, component);
    // Casting a float outside the int32 range is undefined, so the value is held to the largest
    // float below 2^31; NaN and infinities become 0. The cast drops the fraction: 3.9 gives 3 and
    // -3.9 gives -3.
    return std::isfinite(value) ? static_cast<int32_t>(std::clamp(value, -2147483520.0f, 2147483520.0f)) : 0;
}

float InputComponentAsFloat(const GraphInput& input, int component)
{
    // This function and InputComponent call each other, but for opposite kinds of type, so the
    // recursion ends after one step.
    if (IsIntegerInputType(input.type))
        return static_cast<float>(InputComponent(input, component));
    float value = 0.0f;
    std::memcpy(&value, &input.value[component], 4);
    return value;
}

void OutputSizeLog2(const Graph& graph, uint32_t& widthLog2, uint32_t& heightLog2)
{
    // Log2 of 8 is a side of 256 texels.
    widthLog2 = heightLog2 = 8;
    if (const GraphInput* size = FindInput(graph, "$outputsize"))
    {
        widthLog2 = ClampSizeLog2(InputComponent(*size, 0));
        heightLog2 = ClampSizeLog2(InputComponent(*size, 1));
    }
}

GraphEvaluator::GraphEvaluator(const Graph& graph, const std::vector<InputImage>& images) : m_Graph(graph), m_Images(images)
{
    if (const GraphInput* seed = FindInput(graph, "$randomseed"))
        m_NoiseSeed = static_cast<float>(InputComponent(*seed, 0));
}

Colour GraphEvaluator::InputColour(uint32_t inputIndex) const
{
    const GraphInput& input = m_Graph.inputs[inputIndex];
    int count = InputComponentCount(input.type);
    Colour colour = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < count; ++i)
        colour[i] = InputComponentAsFloat(input, i);
    // One component is spread as grey. With two, blue stays 0, and with fewer than four, alpha
    // stays 1.
    if (count == 1)
        colour[1] = colour[2] = colour[0];
    return colour;
}

Colour GraphEvaluator::ReferenceColour(uint32_t reference, const std::vector<Colour>& values, const Colour& fallback) const
{
    if (reference == kNoReference)
        return fallback;
    if (reference & kInputReferenceBit)
        return InputColour(reference & ~kInputReferenceBit);
    // The referenced node must have a lower index than the one being evaluated, since a higher one
    // has no result for this texel yet.
    return values[reference];
}

float GraphEvaluator::ReferenceScalar(uint32_t reference, const std::vector<Colour>& values, float fallback) const
{
    if (reference == kNoReference)
        return fallback;
    if (reference & kInputReferenceBit)
        return InputComponentAsFloat(m_Graph.inputs[reference & ~kInputReferenceBit], 0);
    return values[reference][0];
}

Colour GraphEvaluator::ImageTexel(uint32_t reference, float u, float v) const
{
    const InputImage& image = m_Images[reference & ~kInputReferenceBit];
    // Besides giving an unset image a transparent black, this keeps the width - 1 and height - 1
    // below from wrapping around.
    if (image.width == 0 || image.height == 0)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    // Picks the nearest texel: with width 4, u = 0.625 gives 2.5 and so column 2. The min keeps u
    // = 1.0 at column 3.
    uint32_t x = std::min(image.width - 1, static_cast<uint32_t>(u * static_cast<float>(image.width)));
    uint32_t y = std::min(image.height - 1, static_cast<uint32_t>(v * static_cast<float>(image.height)));
    const uint8_t* texel = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f};
}

void GraphEvaluator::Evaluate(float u, float v, uint32_t lastNode, std::vector<Colour>& values) const
{
    static const Colour kBlack = {0.0f, 0.0f, 0.0f, 1.0f};
    static const Colour kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
    for (uint32_t index = 0; index <= lastNode; ++index)
    {
        const GraphNode& node = m_Graph.nodes[index];
        Colour& out = values[index];
        switch (node.kind)
        {
        case kNodeSolid:
            out = ReferenceColour(node.references[0], values,
                                  {node.parameters[0], node.parameters[1], node.parameters[2], node.parameters[3]});
            break;
        case kNodeGradient:
        {
            Colour a = ReferenceColour(node.references[0], values, kBlack);
            Colour b = ReferenceColour(node.references[1], values, kWhite);
            // Exactly 0 runs the gradient across the width; other values run it down the height.
            float t = node.parameters[0] == 0.0f ? u : v;
            for (int c = 0; c < 4; ++c)
                out[c] = a[c] + (b[c] - a[c]) * t;
            break;
        }
        case kNodeNoise:
        {
            float scale = node.parameters[0];
            // Perlin noise spans roughly -1 to 1, which is moved to 0 to 1. It is zero where all
            // three coordinates are whole, so the half added to a whole seed keeps z off those
            // points.
            float grey = 0.5f + 0.5f * stb_perlin_noise3(u * scale, v * scale, m_NoiseSeed + 0.5f, 0, 0, 0);
            out = {grey, grey, grey, 1.0f};
            break;
        }
        case kNodeBlend:
        {
            Colour a = ReferenceColour(node.references[0], values, kBlack);
            Colour b = ReferenceColour(node.references[1], values, kWhite);
            float t = ReferenceScalar(node.references[2], values, node.parameters[0]);
            // The weight is not clamped, so t outside 0 to 1 extrapolates. With a = 0.2, b = 0.6
            // and t = 0.25 the result is 0.3.
            for (int c = 0; c < 4; ++c)
                out[c] = a[c] + (b[c] - a[c]) * t;
            break;
        }
        default:  // kNodeImage: the reader made sure reference 0 is an image input
            out = ImageTexel(node.references[0], u, v);
            break;
        }
    }
}
}  // namespace Substance
