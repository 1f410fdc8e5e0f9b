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
    int32_t next;  // the next entry of the same fine cell, -1 at the end
};

struct CellSpan
{
    int64_t x0, x1, y0, y1;  // inclusive; empty when x1 < x0 or y1 < y0

    int64_t Count() const { return x1 < x0 || y1 < y0 ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
};

bool ComputeCellSpan(const MinMaxAABB& bounds, float cell, int64_t maxCells, CellSpan& span)
{
    const double x0 = std::floor(double(bounds.m_Min.x) / cell), x1 = std::ceil(double(bounds.m_Max.x) / cell) - 1;
    const double y0 = std::floor(double(bounds.m_Min.y) / cell), y1 = std::ceil(double(bounds.m_Max.y) / cell) - 1;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return false;
    if (x1 - x0 + 1 > double(maxCells) || y1 - y0 + 1 > double(maxCells))
        return false;
    span = {int64_t(x0), int64_t(x1), int64_t(y0), int64_t(y1)};
    return span.Count() <= maxCells;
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

// The highest local depth among the placed records the new one overlaps, and whether it can
// batch with every overlapping record of that depth. The same record seen twice changes nothing.
struct OverlapSummary
{
    int32_t highest = -1;
    bool batchesWithHighest = true;

    void Add(const UIBatchRecord& placed, int32_t localDepth, const UIBatchRecord& record)
    {
        if (localDepth < highest || !RectanglesOverlap(record, placed))
            return;
        if (localDepth > highest)
        {
            highest = localDepth;
            batchesWithHighest = CanBatchTogether(placed, record);
        }
        else
            batchesWithHighest = batchesWithHighest && CanBatchTogether(placed, record);
    }
    int32_t Depth() const
    {
        if (highest < 0)
            return 0;
        return batchesWithHighest ? highest : highest + 1;
    }
};

// The placed records of the current run of flat records. A cell of the sorting grid asks for
// the depth above its overlapping records, and a record takes the largest ask of its cells;
// since a record overlaps another only where they share cells, that is the same as asking once
// over every placed record it overlaps. So any index that finds the overlapping records gives
// the grid's depths: this one keeps a finer grid sized to the records, and a list of the records
// too large for it.
class UIOverlapIndex
{
public:
    UIOverlapIndex(const UIBatchRecord* records, float fineCell)
        : m_Records(records), m_FineCell(fineCell), m_Entries(kMemTempJobAlloc), m_Large(kMemTempJobAlloc),
          m_All(kMemTempJobAlloc)
    {
    }

    // The local depth of the record and its place among the placed records.
    int32_t PlaceRecord(int32_t recordIndex)
    {
        const UIBatchRecord& record = m_Records[recordIndex];
        OverlapSummary summary;
        CellSpan span;
        bool fits = ComputeCellSpan(record.canvasBounds, m_FineCell, kMaxFineCellsPerRecord, span);
        // A rectangle of no width or height still lies in the cell around it.
        span.x1 = std::max(span.x1, span.x0);
        span.y1 = std::max(span.y1, span.y0);
        fits = fits && span.Count() <= kMaxFineCellsPerRecord;
        if (!fits)
        {
            for (const PlacedSortEntry& entry : m_All)
                summary.Add(m_Records[entry.recordIndex], entry.localDepth, record);
        }
        else
        {
            for (const PlacedSortEntry& entry : m_Large)
                summary.Add(m_Records[entry.recordIndex], entry.localDepth, record);
            ForEachCell(span, [&](int64_t key) {
                auto head = m_Heads.find(key);
                for (int32_t e = head != m_Heads.end() ? head->second : -1; e >= 0; e = m_Entries[size_t(e)].next)
                    summary.Add(m_Records[m_Entries[size_t(e)].recordIndex], m_Entries[size_t(e)].localDepth, record);
            });
        }
        const int32_t localDepth = summary.Depth();
        m_All.push_back({recordIndex, localDepth, -1});
        if (!fits)
        {
            m_Large.push_back({recordIndex, localDepth, -1});
            return localDepth;
        }
        ForEachCell(span, [&](int64_t key) {
            auto inserted = m_Heads.try_emplace(key, -1).first;
            m_Entries.push_back({recordIndex, localDepth, inserted->second});
            inserted->second = int32_t(m_Entries.size() - 1);
        });
        return localDepth;
    }

    void Clear()
    {
        m_Heads.clear();
        m_Entries.clear();
        m_Large.clear();
        m_All.clear();
    }

private:
    static constexpr int64_t kMaxFineCellsPerRecord = 64;

    template <class Function>
    static void ForEachCell(const CellSpan& span, Function&& function)
    {
        for (int64_t y = span.y0; y <= span.y1; ++y)
            for (int64_t x = span.x0; x <= span.x1; ++x)
                function(CellKey(x, y));
    }

    using HeadMap = std::unordered_map<int64_t, int32_t, std::hash<int64_t>, std::equal_to<int64_t>,
                                       FixedLabelStlAllocator<std::pair<const int64_t, int32_t>, kMemTempJobAlloc>>;

    const UIBatchRecord* m_Records;
    float m_FineCell;
    HeadMap m_Heads;
    dynamic_array<PlacedSortEntry> m_Entries;
    dynamic_array<PlacedSortEntry> m_Large;
    dynamic_array<PlacedSortEntry> m_All;
};

// The index's cell: about one record across, at least 1 and at most the sorting grid's cell.
float FineCellFor(const UIBatchRecord* records, int32_t count, int32_t cell)
{
    double sum = 0.0;
    int32_t measured = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const MinMaxAABB& b = records[i].canvasBounds;
        const double extent = std::max(double(b.m_Max.x) - b.m_Min.x, double(b.m_Max.y) - b.m_Min.y);
        if (!records[i].flat || records[i].nestedPlaceholder || !std::isfinite(extent) || extent > cell)
            continue;
        sum += extent;
        ++measured;
    }
    const double average = measured > 0 ? sum / measured : double(cell);
    return float(std::min(std::max(average, 1.0), double(cell)));
}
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
    UIOverlapIndex grid(records, FineCellFor(records, count, cellSize));
    int32_t baseDepth = 0;
    int32_t maxDepth = 0;
    bool inBreakerRun = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const UIBatchRecord& record = records[i];
        CellSpan span;
        const bool gridded =
            record.flat && !record.nestedPlaceholder &&
            ComputeCellSpan(record.canvasBounds, float(cellSize), kMaxSortCellsPerRecord, span);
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
            // A record covering no cell of the sorting grid asks nothing and is placed nowhere.
            depth = baseDepth + (span.Count() > 0 ? grid.PlaceRecord(i) : 0);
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
