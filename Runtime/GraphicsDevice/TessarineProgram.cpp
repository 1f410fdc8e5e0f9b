/*
 * Keeps a set of sub-programs and finds the one that best fits a requested keyword set.
 * Sub-programs and their keyword sets sit in two lists matched by index, so both must change
 * together. A request is looked up in a hash table first; a miss runs the best-match search,
 * creates the GPU program and stores a usable outcome. The table holds plain pointers, so
 * RemoveSubPrograms empties it before destroying anything.
 */
#include "Runtime/GraphicsDevice/TessarineProgram.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShaderProperties/ShaderKeywordMatch.h"

namespace Tessarine
{
namespace
{
constexpr size_t kMinimumBuckets = 32;
constexpr uint64_t kEmptyWord = ~uint64_t(0);

bool IsNullDevice()
{
    GfxDevice* device = PeekGfxDevice();
    return device != nullptr && device->GetRenderer() == kGfxRendererNull;
}

bool IsSupportedOrNullDevice(const SubProgram* subProgram)
{
    return (subProgram != nullptr && subProgram->HasSupportedGpuProgram()) || IsNullDevice();
}
}  // namespace

Program::Program(size_t capacity, int32_t stage) : m_Stage(stage)
{
    m_SubPrograms.reserve(capacity);
    m_KeywordSets.reserve(capacity);
    ResetCache(kMinimumBuckets);
}

Program::~Program()
{
    for (SubProgram* subProgram : m_SubPrograms)
        DestroySubProgram(subProgram);
}

void Program::DestroySubProgram(SubProgram* subProgram)
{
    if (GfxDevice* device = PeekGfxDevice())
        device->DestroySubProgram(subProgram);
    else
        delete subProgram;
}

void Program::AddSubProgram(SubProgram* subProgram)
{
    m_Offered = true;
    // A sub-program without a GPU program is kept unjudged; GetMatchingSubProgram creates and
    // checks it when it is chosen. An unsupported one is destroyed here, so the caller must not
    // use the pointer afterwards.
    if (subProgram->GetGpuProgram() == nullptr || IsSupportedOrNullDevice(subProgram))
    {
        m_SubPrograms.push_back(subProgram);
        m_KeywordSets.push_back(subProgram->GetKeywords());
        return;
    }
    AddUnsupportedKeywordSet(subProgram->GetKeywords());
    DestroySubProgram(subProgram);
}

void Program::UpdateShadowKeywordFlag()
{
    ShaderKeywordMask shadows;
    // Comparing only the first word relies on keywords 6 to 8 having their bits there. Adding or
    // removing sub-programs does not refresh the flag, so this has to run after such changes.
    for (int keyword : {6, 7, 8})
        shadows.Enable(keyword);
    m_UsesShadowKeywords = false;
    for (const ShaderKeywordMask& set : m_KeywordSets)
        if ((set.words[0] & shadows.words[0]) != 0)
            m_UsesShadowKeywords = true;
}

void Program::AddUnsupportedKeywordSet(const ShaderKeywordMask& set)
{
    for (const ShaderKeywordMask& known : m_Unsupported)
        if (known == set)
            return;
    m_Unsupported.push_back(set);
}

SubProgram* Program::GetMatchingSubProgram(const ShaderKeywordMask& requested, ShaderKeywordMask& chosen,
                                           MatchStatus& status)
{
    // A null result can leave the status at usable, so callers have to test the pointer as well.
    status = kMatchUsable;
    chosen = requested;
    if (m_ProgramID == -1 && m_SubPrograms.empty())
        return nullptr;

    SubProgram* result = nullptr;
    if (FindCached(requested, result))
    {
        // A stored null is a hit too: an earlier search found no match.
        if (result != nullptr)
            chosen = result->GetKeywords();
        return result;
    }

    const int index = FindBestKeywordMatch(requested, m_KeywordSets.data(), m_KeywordSets.size(),
                                           m_Unsupported.data(), m_Unsupported.size());
    if (index >= 0 && m_SubPrograms[static_cast<size_t>(index)] != nullptr)
    {
        result = m_SubPrograms[static_cast<size_t>(index)];
        chosen = result->GetKeywords();
        result->CreateGpuProgram();
        if (!IsSupportedOrNullDevice(result))
        {
            // Both sets join the unsupported list that the next search receives. The outcome is
            // not cached, so the same request searches again instead of getting this sub-program
            // from the table.
            AddUnsupportedKeywordSet(requested);
            AddUnsupportedKeywordSet(chosen);
            m_Offered = true;
            status = kMatchUnsupported;
        }
    }
    if (status != kMatchUnsupported)
        InsertCached(requested, result);
    return result;
}

void Program::RemoveSubPrograms(const std::vector<ShaderKeywordMask>& sets)
{
    ResetCache(kMinimumBuckets);
    for (const ShaderKeywordMask& set : sets)
    {
        size_t i = 0;
        while (i < m_SubPrograms.size())
        {
            if (m_KeywordSets[i] != set)
            {
                ++i;
                continue;
            }
            DestroySubProgram(m_SubPrograms[i]);
            // The last element fills the gap and i stays put, because the moved one has not been
            // compared yet: removing A from A, B, C leaves C, B with C checked next.
            m_SubPrograms[i] = m_SubPrograms.back();
            m_KeywordSets[i] = m_KeywordSets.back();
            m_SubPrograms.pop_back();
            m_KeywordSets.pop_back();
        }
    }
}

uint32_t Program::HashFirstWord(uint64_t k)
{
    // Sets that differ only in later words start at the same bucket and are told apart by the full
    // key comparison.
    uint64_t h = k + (k << 12) + 0x7ED55D16u;
    h = h ^ (h >> 19) ^ 0xC761C23Cu;
    h = h + (h << 5) + 0x165667B1u;
    return static_cast<uint32_t>(h);
}

bool Program::FindCached(const ShaderKeywordMask& set, SubProgram*& result) const
{
    // A set whose first word is all ones cannot be told from an empty bucket; it is never cached.
    if (set.words[0] == kEmptyWord)
        return false;
    const size_t mask = m_CacheKeys.size() - 1;
    size_t bucket = HashFirstWord(set.words[0]) & mask;
    for (size_t probe = 1; probe <= m_CacheKeys.size(); ++probe)
    {
        const ShaderKeywordMask& key = m_CacheKeys[bucket];
        if (key.words[0] == kEmptyWord)
            return false;
        if (key == set)
        {
            result = m_CacheValues[bucket];
            return true;
        }
        // The steps grow by one, so a start at bucket 5 goes on to 6, 8 and 11; in a power-of-two
        // table this reaches every bucket.
        bucket = (bucket + probe) & mask;
    }
    return false;
}

void Program::InsertCached(const ShaderKeywordMask& set, SubProgram* result)
{
    if (set.words[0] == kEmptyWord)
        return;
    // The table stays at most half full: with 32 buckets, the 17th entry gives 34 > 32 and doubles
    // it to 64. The free half is what ends the probe loop below, which has no limit of its own.
    if ((m_CacheUsed + 1) * 2 > m_CacheKeys.size())
    {
        std::vector<ShaderKeywordMask> keys;
        std::vector<SubProgram*> values;
        keys.swap(m_CacheKeys);
        values.swap(m_CacheValues);
        ResetCache(keys.size() * 2);
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].words[0] != kEmptyWord)
                InsertCached(keys[i], values[i]);
    }
    const size_t mask = m_CacheKeys.size() - 1;
    size_t bucket = HashFirstWord(set.words[0]) & mask;
    for (size_t probe = 1; m_CacheKeys[bucket].words[0] != kEmptyWord; ++probe)
    {
        if (m_CacheKeys[bucket] == set)
            break;
        bucket = (bucket + probe) & mask;
    }
    if (m_CacheKeys[bucket].words[0] == kEmptyWord)
        ++m_CacheUsed;
    m_CacheKeys[bucket] = set;
    m_CacheValues[bucket] = result;
}

void Program::ResetCache(size_t buckets)
{
    // The first word alone marks a bucket as empty. The bucket count must be a power of two,
    // because size - 1 serves as the index mask.
    ShaderKeywordMask empty;
    empty.words[0] = kEmptyWord;
    m_CacheKeys.assign(buckets, empty);
    m_CacheValues.assign(buckets, nullptr);
    m_CacheUsed = 0;
}
}  // namespace Tessarine
