#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/RakNet/DataTable.h"
#include "Tests/Support/NetworkServices/LoopbackService.h"

// Keeps advertised hosts as rows in memory, one table per game type. A row update (76)
// without a row ID adds a row and is answered with 200 and the new ID; a query (75) is
// answered with 78 and the table (columns 0 to 3 the server's own, 4 to 11 the eight host
// cells, 12 the host's GUID text) or 79 for an unknown table; a removal (77) drops a row.
// On a new connection it can send a redirect (201) or a notice (202).
class LoopbackMasterServer : public LoopbackService
{
public:
    static const char* const kCellColumns[8];

    struct DecodedCell
    {
        std::string name;
        DataTable::ColumnType type = DataTable::NUMERIC;
        DataTable::Cell value;
    };

    // A row update exactly as it was read.
    struct RowUpdate
    {
        uint8_t version[3] = {};
        std::string table;
        bool hasPassword = false;
        uint8_t mode = 0;
        bool hasRowID = false;
        int32_t rowID = -1;
        std::vector<DecodedCell> cells;
        SystemAddress from;
    };

    std::vector<RowUpdate> Updates();
    int QueryCount();
    int RemovalCount();
    size_t RowCount(const std::string& table);

    // Adds a row as if a host had registered it (the cells in column order 4 to 11).
    void AddRow(const std::string& table, const std::vector<DataTable::Cell>& cells, const std::string& guid);
    // Sent instead of the next query's answer.
    void SetNextQueryReply(const std::vector<uint8_t>& bytes);
    void SetRedirectOnConnect(const SystemAddress& masterServer, const SystemAddress& facilitator);
    void SetNoticeOnConnect(const std::string& text);

protected:
    void HandlePacket(const Packet& packet) override;

private:
    struct StoredRow
    {
        uint32_t rowID;
        std::vector<DataTable::Cell> cells;   // 8
        std::string guid;
    };

    void HandleUpdate(const Packet& packet);
    void HandleQuery(const Packet& packet);
    void HandleRemoval(const Packet& packet);
    void HandleNewConnection(const Packet& packet);

    std::map<std::string, std::vector<StoredRow>> m_Tables;
    std::vector<RowUpdate> m_Updates;
    int m_Queries = 0;
    int m_Removals = 0;
    uint32_t m_NextRowID = 1;
    std::optional<std::vector<uint8_t>> m_NextQueryReply;
    std::optional<std::pair<SystemAddress, SystemAddress>> m_Redirect;
    std::optional<std::string> m_Notice;
};
