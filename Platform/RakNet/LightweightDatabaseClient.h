#pragma once

#include <cstdint>

#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/PluginInterface.h"

// One cell of a row update: the column, its type and the value.
struct DatabaseCellUpdate
{
    char columnName[64] = {};
    DataTable::ColumnType columnType = DataTable::NUMERIC;
    DataTable::Cell cellValue;
};

enum RowUpdateMode : uint8_t
{
    RUM_UPDATE_OR_ADD_ROW = 0,
    RUM_UPDATE_EXISTING_ROW = 1,
    RUM_ADD_NEW_ROW = 2,
};

// Asks a database server for tables, and adds, updates and removes rows. Everything is sent
// high priority, reliable ordered on channel 0; the server answers 78 with a DataTable, or
// 79 (no such table), 80 (wrong password), which reach the caller as they are.
//
//   row update: uint8 76, 3 version bytes, table name (32), bit 0, uint8 mode, bit has-row-ID
//               [int32 row ID], uint8 cell count, per cell: name (64), uint8 type, the cell
//   query:      uint8 75, 3 version bytes, table name (32), bit 0, uint8 0, uint8 0, uint8 0
//   removal:    uint8 77, table name (32), bit 0, int32 row ID
class LightweightDatabaseClient : public PluginInterface
{
public:
    static constexpr int kTableNameLimit = 32;
    static constexpr int kColumnNameLimit = 64;

    bool QueryTable(const char* tableName, const uint8_t protocolVersion[3], const SystemAddress& server);
    bool UpdateRow(const char* tableName, const uint8_t protocolVersion[3], RowUpdateMode mode, bool hasRowID,
                   int32_t rowID, const DatabaseCellUpdate* cells, uint8_t cellCount, const SystemAddress& server);
    bool RemoveRow(const char* tableName, int32_t rowID, const SystemAddress& server);
};
