/*
 * Turns property name texts into integer IDs and back. Register checks the map first, then the
 * built-in tables, whose IDs are a tag plus a row, and otherwise hands out the next plain ID. The
 * map owns a copy of each text and the array holds the same copies by plain ID, so GetName needs
 * no search.
 */
#include "Runtime/ShaderProperties/PropertyNameRegistry.h"

#include <cstring>

#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/CoreServices/Utilities/Crc32.h"

namespace
{
const char kNonInitName[] = "<noninit>";
}

// Compares the texts themselves; ordered by address, the map could miss an equal text held
// elsewhere.
bool PropertyNameRegistry::TextLess::operator()(const char* a, const char* b) const
{
    return strcmp(a, b) < 0;
}

PropertyNameRegistry::PropertyNameRegistry(int32_t nextPlainID) : m_NextPlainID(nextPlainID) {}

PropertyNameRegistry::~PropertyNameRegistry()
{
    // The array holds the same pointers, so freeing the map's keys is enough.
    for (auto& entry : m_Map)
        FreeLabeled(const_cast<char*>(entry.first), kMemShader);
}

// Vectors first, then matrices, then textures.
int32_t PropertyNameRegistry::BuiltinID(const char* name)
{
    int row = 0;
    if (IsBuiltinVectorParam(name, &row))
        return static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | static_cast<uint32_t>(row));
    if (IsBuiltinMatrixParam(name, &row))
        return static_cast<int32_t>(FastPropertyName::kBuiltinMatrixTag | static_cast<uint32_t>(row));
    if (IsBuiltinTexParam(name, &row))
        return static_cast<int32_t>(FastPropertyName::kBuiltinTexEnvTag | static_cast<uint32_t>(row));
    return FastPropertyName::kUninitialized;
}

int32_t PropertyNameRegistry::Register(const char* name)
{
    if (name == nullptr)
        return FastPropertyName::kUninitialized;
    Mutex::AutoLock lock(m_Mutex);
    auto found = m_Map.find(name);
    if (found != m_Map.end())
        return found->second;

    const size_t length = strlen(name);
    // A private copy, since the key must outlive the caller's string.
    char* copy = static_cast<char*>(AllocateLabeled(length + 1, kMemShader, 1, "", __LINE__));
    if (copy == nullptr)
        return FastPropertyName::kUninitialized;
    memcpy(copy, name, length + 1);

    int32_t id = BuiltinID(copy);
    if (id == FastPropertyName::kUninitialized)
    {
        if (static_cast<uint32_t>(m_NextPlainID) > FastPropertyName::kIndexMask)
        {
            FreeLabeled(copy, kMemShader);  // the plain range is spent; a tag must never be faked
            return FastPropertyName::kUninitialized;
        }
        id = m_NextPlainID++;
        // Entries of IDs handed out by an earlier registry stay empty, so position equals ID.
        while (m_Names.size() < static_cast<size_t>(id))
            m_Names.push_back(nullptr);
        // A registry starting at 100 pads entries 0 to 99 with null, then puts its first plain
        // name at 100.
        m_Names.push_back(copy);
    }
    m_Map.emplace(copy, id);
    return id;
}

const char* PropertyNameRegistry::GetName(int32_t id)
{
    if (id == FastPropertyName::kUninitialized)
        return kNonInitName;
    FastPropertyName property;
    property.index = id;
    const char* name = nullptr;
    switch (property.Tag())
    {
    case FastPropertyName::kBuiltinVectorTag: name = GetBuiltinVectorParamName(property.BuiltinIndex()); break;
    case FastPropertyName::kBuiltinMatrixTag: name = GetBuiltinMatrixParamName(property.BuiltinIndex()); break;
    case FastPropertyName::kBuiltinTexEnvTag: name = GetBuiltinTexParamName(property.BuiltinIndex()); break;
    default:
    {
        // The text stays valid after the lock is released: a registered copy is freed only by the
        // destructor.
        Mutex::AutoLock lock(m_Mutex);
        // A negative ID becomes a huge size_t and fails the test.
        if (static_cast<size_t>(id) < m_Names.size())
            name = m_Names[static_cast<size_t>(id)];
        break;
    }
    }
    // A built-in row past its table comes only from bad data: answer like any unknown ID.
    return name != nullptr ? name : kNonInitName;
}

int32_t PropertyNameRegistry::FindByNameHash(uint32_t hash)
{
    Mutex::AutoLock lock(m_Mutex);
    int32_t result = FastPropertyName::kUninitialized;
    for (const auto& entry : m_Map)
    {
        // No early exit: if two names share a hash, the later one in text order is returned.
        if (ComputePropertyNameHash(entry.first) == hash)
            result = entry.second;
    }
    return result;
}

size_t PropertyNameRegistry::Count()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Map.size();
}

uint32_t ComputePropertyNameHash(const char* name)
{
    const uint32_t crc = Crc32End(Crc32Update(Crc32Begin(), name, strlen(name)));
    // Keeps the low 28 bits: 0xA1234567 becomes 0x01234567. Hashes passed to FindByNameHash must
    // be cut the same way.
    return crc & 0x0FFFFFFFu;
}
