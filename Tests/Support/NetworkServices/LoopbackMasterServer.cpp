#include "Tests/Support/NetworkServices/LoopbackMasterServer.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/StringCompressor.h"

const char* const LoopbackMasterServer::kCellColumns[8] = {
    "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment",
};

namespace
{
constexpr uint8_t kRowID = 200;
constexpr uint8_t kRedirect = 201;
constexpr uint8_t kNotice = 202;
const DataTable::ColumnType kCellTypes[8] = {DataTable::NUMERIC, DataTable::STRING, DataTable::NUMERIC,
                                             DataTable::NUMERIC, DataTable::NUMERIC, DataTable::BINARY,
                                             DataTable::NUMERIC, DataTable::STRING};

bool ReadVersionAndTable(BitStream& in, uint8_t (&version)[3], std::string& table, bool withVersion)
{
    for (int i = 0; withVersion && i < 3; ++i)
    {
        if (!in.Read(version[i]))
            return false;
    }
    bool hasPassword = false;
    return StringCompressor::Instance().DecodeString(table, 32, in) && in.Read(hasPassword) && !hasPassword;
}
}  // namespace

std::vector<LoopbackMasterServer::RowUpdate> LoopbackMasterServer::Updates()
{
    std::lock_guard<std::mutex> lock(Lock());
    return m_Updates;
}

int LoopbackMasterServer::QueryCount()
{
    std::lock_guard<std::mutex> lock(Lock());
    return m_Queries;
}

int LoopbackMasterServer::RemovalCount()
{
    std::lock_guard<std::mutex> lock(Lock());
    return m_Removals;
}

size_t LoopbackMasterServer::RowCount(const std::string& table)
{
    std::lock_guard<std::mutex> lock(Lock());
    auto found = m_Tables.find(table);
    return found == m_Tables.end() ? 0 : found->second.size();
}

void LoopbackMasterServer::AddRow(const std::string& table, const std::vector<DataTable::Cell>& cells,
                                  const std::string& guid)
{
    std::lock_guard<std::mutex> lock(Lock());
    StoredRow row{m_NextRowID++, cells, guid};
    row.cells.resize(8);
    m_Tables[table].push_back(row);
}

void LoopbackMasterServer::SetNextQueryReply(const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(Lock());
    m_NextQueryReply = bytes;
}

void LoopbackMasterServer::SetRedirectOnConnect(const SystemAddress& masterServer, const SystemAddress& facilitator)
{
    std::lock_guard<std::mutex> lock(Lock());
    m_Redirect = std::make_pair(masterServer, facilitator);
}

void LoopbackMasterServer::SetNoticeOnConnect(const std::string& text)
{
    std::lock_guard<std::mutex> lock(Lock());
    m_Notice = text;
}

void LoopbackMasterServer::HandlePacket(const Packet& packet)
{
    if (packet.length < 1)
        return;
    switch (packet.data[0])
    {
        case ID_DATABASE_UPDATE_ROW:
            return HandleUpdate(packet);
        case ID_DATABASE_QUERY_REQUEST:
            return HandleQuery(packet);
        case ID_DATABASE_REMOVE_ROW:
            return HandleRemoval(packet);
        case ID_NEW_INCOMING_CONNECTION:
            return HandleNewConnection(packet);
        default:
            return;
    }
}

void LoopbackMasterServer::HandleNewConnection(const Packet& packet)
{
    if (m_Redirect)
    {
        BitStream redirect;
        redirect.Write(kRedirect);
        redirect.Write(m_Redirect->first);
        redirect.Write(m_Redirect->second);
        Send(redirect, packet.systemAddress);
        m_Redirect.reset();
    }
    if (m_Notice)
    {
        BitStream notice;
        notice.Write(kNotice);
        notice.Write(int32_t(m_Notice->size()));
        notice.Write(m_Notice->data(), uint32_t(m_Notice->size()));
        Send(notice, packet.systemAddress);
        m_Notice.reset();
    }
}

void LoopbackMasterServer::HandleUpdate(const Packet& packet)
{
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(8);
    RowUpdate update;
    update.from = packet.systemAddress;
    uint8_t cellCount = 0;
    if (!ReadVersionAndTable(in, update.version, update.table, true) || !in.Read(update.mode) ||
        !in.Read(update.hasRowID) || (update.hasRowID && !in.Read(update.rowID)) || !in.Read(cellCount))
        return;
    for (uint8_t i = 0; i < cellCount; ++i)
    {
        DecodedCell cell;
        uint8_t type = 0;
        if (!StringCompressor::Instance().DecodeString(cell.name, 64, in) || !in.Read(type) || type > 2 ||
            !DataTable::ReadCell(in, DataTable::ColumnType(type), cell.value))
            return;
        cell.type = DataTable::ColumnType(type);
        update.cells.push_back(cell);
    }
    m_Updates.push_back(update);

    std::vector<StoredRow>& rows = m_Tables[update.table];
    StoredRow* row = nullptr;
    for (StoredRow& stored : rows)
    {
        if (update.hasRowID && int32_t(stored.rowID) == update.rowID)
            row = &stored;
    }
    if (row == nullptr)
    {
        rows.push_back({m_NextRowID++, std::vector<DataTable::Cell>(8), GetPeer().GetGuidFromSystemAddress(packet.systemAddress).ToString()});
        row = &rows.back();
        BitStream reply;
        reply.Write(kRowID);
        reply.Write(row->rowID);
        Send(reply, packet.systemAddress);
    }
    for (const DecodedCell& cell : update.cells)
    {
        for (int column = 0; column < 8; ++column)
        {
            if (cell.name == kCellColumns[column])
                row->cells[size_t(column)] = cell.value;
        }
    }
}

void LoopbackMasterServer::HandleQuery(const Packet& packet)
{
    ++m_Queries;
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(8);
    uint8_t version[3];
    std::string table;
    if (!ReadVersionAndTable(in, version, table, true))
        return;
    if (m_NextQueryReply)
    {
        SendBytes(*m_NextQueryReply, packet.systemAddress);
        m_NextQueryReply.reset();
        return;
    }
    auto found = m_Tables.find(table);
    if (found == m_Tables.end())
    {
        SendBytes({ID_DATABASE_UNKNOWN_TABLE}, packet.systemAddress);
        return;
    }
    DataTable reply;
    reply.columns = {{"__SystemAddress", DataTable::STRING}, {"__Port", DataTable::NUMERIC},
                     {"__Created", DataTable::NUMERIC}, {"__Updated", DataTable::NUMERIC}};
    for (int column = 0; column < 8; ++column)
        reply.columns.push_back({kCellColumns[column], kCellTypes[column]});
    reply.columns.push_back({"GUID", DataTable::STRING});
    for (const StoredRow& row : found->second)
    {
        DataTable::Row out;
        out.rowID = row.rowID;
        out.cells.resize(4);
        out.cells.insert(out.cells.end(), row.cells.begin(), row.cells.end());
        DataTable::Cell guid;
        guid.SetString(row.guid);
        out.cells.push_back(guid);
        reply.rows.push_back(out);
    }
    BitStream message;
    message.Write(uint8_t(ID_DATABASE_QUERY_REPLY));
    reply.Serialize(message);
    Send(message, packet.systemAddress);
}

void LoopbackMasterServer::HandleRemoval(const Packet& packet)
{
    ++m_Removals;
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(8);
    uint8_t version[3];
    std::string table;
    int32_t rowID = -1;
    if (!ReadVersionAndTable(in, version, table, false) || !in.Read(rowID))
        return;
    auto found = m_Tables.find(table);
    if (found == m_Tables.end())
        return;
    std::erase_if(found->second, [rowID](const StoredRow& row) { return int32_t(row.rowID) == rowID; });
}
