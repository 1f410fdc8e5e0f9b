#include "Runtime/TextCanvasGUI/Canvas/UIBatchRecord.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace UI
{
namespace
{
// A record covering more cells than this is ordered as if it left the canvas plane: it keeps
// its exact hierarchy position, which is always correct, and no huge or broken rectangle can
// stall the grid.
constexpr int64_t kMaxSortCellsPerRecord = 4096;
constexpr float kClipRectTolerance = 1e-6f;

struct UIBatchSortKey
{
    int32_t recordIndex;
    int32_t depth;
    int32_t material;
    uint32_t textureID;
};

struct PlacedSortEntry
{
    int32_t recordIndex;
    int32_t localDepth;
};

using SortCellMap = std::unordered_map<
    int64_t, dynamic_array<PlacedSortEntry>, std::hash<int64_t>, std::equal_to<int64_t>,
    FixedLabelStlAllocator<std::pair<const int64_t, dynamic_array<PlacedSortEntry>>, kMemTempJobAlloc>>;

struct CellSpan
{
    int64_t x0, x1, y0, y1;  // inclusive; empty when x1 < x0 or y1 < y0

    int64_t Count() const { return x1 < x0 || y1 < y0 ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
};

bool ComputeCellSpan(const MinMaxAABB& bounds, float cell, CellSpan& span)
{
    const double x0 = std::floor(double(bounds.m_Min.x) / cell), x1 = std::ceil(double(bounds.m_Max.x) / cell) - 1;
    const double y0 = std::floor(double(bounds.m_Min.y) / cell), y1 = std::ceil(double(bounds.m_Max.y) / cell) - 1;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return false;
    if (x1 - x0 + 1 > double(kMaxSortCellsPerRecord) || y1 - y0 + 1 > double(kMaxSortCellsPerRecord))
        return false;
    span = {int64_t(x0), int64_t(x1), int64_t(y0), int64_t(y1)};
    return span.Count() <= kMaxSortCellsPerRecord;
}

int64_t CellKey(int64_t x, int64_t y)
{
    return (x << 32) ^ (y & 0xFFFFFFFFll);
}

bool RectanglesOverlap(const UIBatchRecord& a, const UIBatchRecord& b)
{
    const Vector4f& lower = a.rectangleVectors[0];
    const Vector4f& upper = b.rectangleVectors[1];
    return lower.x < upper.x && lower.y < upper.y && lower.z < upper.z && lower.w < upper.w;
}

bool CanBatchTogether(const UIBatchRecord& placed, const UIBatchRecord& later)
{
    return later.flat && !later.nestedPlaceholder && UIRecordsShareDrawState(placed, later);
}

// The depth one cell asks for the record.
int32_t DepthAskedByCell(const dynamic_array<PlacedSortEntry>& entries, const UIBatchRecord* records,
                         const UIBatchRecord& record)
{
    int32_t highest = -1;
    bool batchesWithHighest = true;
    for (const PlacedSortEntry& entry : entries)
    {
        const UIBatchRecord& placed = records[entry.recordIndex];
        if (!RectanglesOverlap(record, placed))
            continue;
        if (entry.localDepth > highest)
        {
            highest = entry.localDepth;
            batchesWithHighest = CanBatchTogether(placed, record);
        }
        else if (entry.localDepth == highest)
            batchesWithHighest = batchesWithHighest && CanBatchTogether(placed, record);
    }
    if (highest < 0)
        return 0;
    return batchesWithHighest ? highest : highest + 1;
}

class UIDepthGrid
{
public:
    explicit UIDepthGrid(const UIBatchRecord* records) : m_Records(records) {}

    // Depth within the current run of flat records; the record is then placed in its cells.
    int32_t PlaceRecord(int32_t recordIndex, const CellSpan& span)
    {
        const UIBatchRecord& record = m_Records[recordIndex];
        int32_t localDepth = 0;
        for (int64_t y = span.y0; y <= span.y1; ++y)
            for (int64_t x = span.x0; x <= span.x1; ++x)
            {
                auto found = m_Cells.find(CellKey(x, y));
                if (found != m_Cells.end())
                    localDepth = std::max(localDepth, DepthAskedByCell(found->second, m_Records, record));
            }
        for (int64_t y = span.y0; y <= span.y1; ++y)
            for (int64_t x = span.x0; x <= span.x1; ++x)
            {
                dynamic_array<PlacedSortEntry>& entries =
                    m_Cells.try_emplace(CellKey(x, y), dynamic_array<PlacedSortEntry>(kMemTempJobAlloc)).first->second;
                entries.push_back({recordIndex, localDepth});
            }
        return localDepth;
    }

    void Clear() { m_Cells.clear(); }

private:
    const UIBatchRecord* m_Records;
    SortCellMap m_Cells;
};
}  // namespace

bool UIRecordsShareDrawState(const UIBatchRecord& first, const UIBatchRecord& later)
{
    if (first.material != later.material || first.clipEnabled != later.clipEnabled ||
        first.textureID != later.textureID || first.alphaTexture != later.alphaTexture)
        return false;
    if (!first.clipEnabled)
        return true;
    return std::fabs(first.clipRect.x - later.clipRect.x) <= kClipRectTolerance &&
           std::fabs(first.clipRect.y - later.clipRect.y) <= kClipRectTolerance &&
           std::fabs(first.clipRect.width - later.clipRect.width) <= kClipRectTolerance &&
           std::fabs(first.clipRect.height - later.clipRect.height) <= kClipRectTolerance;
}

void SortUIBatchRecords(const UIBatchRecord* records, int32_t count, UIBatchRecord* sorted, int32_t cell)
{
    if (count <= 0)
        return;
    dynamic_array<UIBatchSortKey> keys(kMemTempJobAlloc);
    keys.resize(size_t(count));
    const int32_t cellSize = std::max(cell, 1);
    UIDepthGrid grid(records);
    int32_t baseDepth = 0;
    int32_t maxDepth = 0;
    bool inBreakerRun = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const UIBatchRecord& record = records[i];
        CellSpan span;
        const bool gridded =
            record.flat && !record.nestedPlaceholder && ComputeCellSpan(record.canvasBounds, float(cellSize), span);
        int32_t depth;
        if (gridded)
        {
            if (inBreakerRun)
            {
                // The first flat record after breakers starts over above them.
                grid.Clear();
                baseDepth = maxDepth + 1;
                inBreakerRun = false;
            }
            depth = baseDepth + grid.PlaceRecord(i, span);
        }
        else
        {
            // Geometry out of the canvas plane and nested canvases keep their exact position.
            depth = maxDepth + 1;
            inBreakerRun = true;
        }
        maxDepth = std::max(maxDepth, depth);
        keys[size_t(i)] = {i, depth, record.material, uint32_t(record.textureID)};
    }
    std::sort(keys.begin(), keys.end(), [](const UIBatchSortKey& a, const UIBatchSortKey& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        if (a.material != b.material)
            return a.material < b.material;
        if (a.textureID != b.textureID)
            return a.textureID < b.textureID;
        return a.recordIndex < b.recordIndex;
    });
    for (int32_t i = 0; i < count; ++i)
        sorted[i] = records[keys[size_t(i)].recordIndex];
}
}  // namespace UI
