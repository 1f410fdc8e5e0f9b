#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Object;

// The objects of the engine's built-in resource file, found by class and name: a fixed table
// built at engine start that maps each to its place in the file, loaded on first request.
// Main thread only.
class BuiltinResourceManager
{
public:
    struct Row
    {
        const char* name;
        int32_t classID;
        int64_t localFileID;
        int32_t instanceID;
    };

    // Registers every row with the persistent manager (nothing is loaded) and sorts the table by
    // name, then class ID.
    void InitializeResources();
    // The object of exactly that class and name, loaded when needed; an unknown row, a missing
    // object or one of another class logs an error and gives null.
    Object* GetResource(int32_t classID, const std::string& name);
    // The row's instance ID without loading; 0 when there is no such row.
    int32_t GetResourceInstanceID(int32_t classID, const std::string& name) const;
    // Deletes every loaded object of the table, then empties it.
    void UnloadAllResources();

    const std::vector<Row>& GetRows() const { return m_Rows; }
    static const char* GetResourcePath() { return "Library/orvex default resources"; }

private:
    const Row* FindRow(int32_t classID, const std::string& name) const;

    std::vector<Row> m_Rows;
};

BuiltinResourceManager& GetBuiltinResourceManager();

// The built-in resource table's row of that name: its class and its local ID in the built-in
// resource file, for tools that write the file. False for a name the table lacks.
bool FindBuiltinResourceRow(const std::string& name, int32_t& classID, int64_t& localFileID);
// The same for the row of that name and class: one name may stand for several objects (a font,
// its texture and its material).
bool FindBuiltinResourceRowOfClass(const std::string& name, int32_t classID, int64_t& localFileID);
