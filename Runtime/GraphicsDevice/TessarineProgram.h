#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

namespace Tessarine
{
class SubProgram;

// Every compiled variant of one stage of a pass and the choice among them for the keywords
// enabled at draw time. Choices are cached per requested keyword set (null results too); a
// variant whose GPU program the device cannot run is remembered by keyword set and never
// chosen again.
class Program : public ThreadSharedObject
{
public:
    enum MatchStatus : int32_t
    {
        kMatchUsable = 0,
        kMatchUnsupported = 2,
    };

    Program(size_t capacity, int32_t stage);

    // Takes ownership; a variant whose existing GPU program is unsupported is destroyed and
    // only its keyword set is kept, as unsupported.
    void AddSubProgram(SubProgram* subProgram);
    bool HasSubPrograms() const { return m_Offered && !m_SubPrograms.empty(); }
    void UpdateShadowKeywordFlag();
    SubProgram* GetMatchingSubProgram(const ShaderKeywordMask& requested, ShaderKeywordMask& chosen,
                                      MatchStatus& status);
    void AddUnsupportedKeywordSet(const ShaderKeywordMask& set);
    void RemoveSubPrograms(const std::vector<ShaderKeywordMask>& sets);

    size_t GetSubProgramCount() const { return m_SubPrograms.size(); }
    SubProgram* GetSubProgram(size_t index) const { return m_SubPrograms[index]; }
    const dynamic_array<ShaderKeywordMask>& GetUnsupportedKeywordSets() const { return m_Unsupported; }
    int32_t GetProgramID() const { return m_ProgramID; }
    void SetProgramID(int32_t id) { m_ProgramID = id; }
    int32_t GetStage() const { return m_Stage; }
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }
    size_t GetMatchCacheBucketCount() const { return m_CacheKeys.size(); }

protected:
    ~Program() override;

private:
    // Open addressing over the first keyword word; a key whose first word is all ones is empty.
    static uint32_t HashFirstWord(uint64_t word);
    bool FindCached(const ShaderKeywordMask& set, SubProgram*& result) const;
    void InsertCached(const ShaderKeywordMask& set, SubProgram* result);
    void ResetCache(size_t buckets);
    void DestroySubProgram(SubProgram* subProgram);

    dynamic_array<SubProgram*> m_SubPrograms{kMemDynamicArray};
    dynamic_array<ShaderKeywordMask> m_KeywordSets{kMemDynamicArray};
    std::vector<ShaderKeywordMask> m_CacheKeys;
    std::vector<SubProgram*> m_CacheValues;
    size_t m_CacheUsed = 0;
    int32_t m_ProgramID = -1;
    int32_t m_Stage;
    dynamic_array<ShaderKeywordMask> m_Unsupported{kMemDynamicArray};
    bool m_Offered = false;
    bool m_UsesShadowKeywords = false;
};
}  // namespace Tessarine
