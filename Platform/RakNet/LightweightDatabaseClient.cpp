/*
 * Builds three kinds of database request, each in a local bit stream, and sends it reliably and in
 * order to one server. Every message starts with its identifier byte, and fields follow without
 * alignment, so their order and widths are the format. The result tells only whether the peer
 * accepted the send; no reply is awaited here.
 */
#include "Platform/RakNet/LightweightDatabaseClient.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/StringCompressor.h"

namespace
{
void WriteVersion(BitStream& out, const uint8_t protocolVersion[3])
{
    for (int i = 0; i < 3; ++i)
        out.Write(protocolVersion[i]);
}

bool SendToServer(RakPeerInterface* peer, const BitStream& message, const SystemAddress& server)
{
    // A missing peer gives false before Send is reached.
    return peer != nullptr && peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false);
}
}  // namespace

bool LightweightDatabaseClient::QueryTable(const char* tableName, const uint8_t protocolVersion[3],
                                           const SystemAddress& server)
{
    BitStream out;
    out.Write(uint8_t(ID_DATABASE_QUERY_REQUEST));
    WriteVersion(out, protocolVersion);
    StringCompressor::Instance().EncodeString(tableName, kTableNameLimit, out);
    // This single bit shifts the three bytes after it off the byte boundary; a reader must take it
    // as one bit too.
    out.Write0();
    out.Write(uint8_t(0));
    out.Write(uint8_t(0));
    out.Write(uint8_t(0));
    return SendToServer(m_Peer, out, server);
}

bool LightweightDatabaseClient::UpdateRow(const char* tableName, const uint8_t protocolVersion[3], RowUpdateMode mode,
                                          bool hasRowID, int32_t rowID, const DatabaseCellUpdate* cells,
                                          uint8_t cellCount, const SystemAddress& server)
{
    BitStream out;
    out.Write(uint8_t(ID_DATABASE_UPDATE_ROW));
    WriteVersion(out, protocolVersion);
    StringCompressor::Instance().EncodeString(tableName, kTableNameLimit, out);
    out.Write0();
    out.Write(uint8_t(mode));
    // The flag bit tells the reader whether 32 bits of row ID follow; without it the cell count
    // comes next and rowID is ignored.
    out.Write(hasRowID);
    if (hasRowID)
        out.Write(rowID);
    out.Write(cellCount);
    for (uint8_t i = 0; i < cellCount; ++i)
    {
        StringCompressor::Instance().EncodeString(cells[i].columnName, kColumnNameLimit, out);
        // The type goes ahead of the value because WriteCell does not record it. An empty cell
        // still sends its name and type, then one bit.
        out.Write(uint8_t(cells[i].columnType));
        DataTable::WriteCell(out, cells[i].columnType, cells[i].cellValue);
    }
    return SendToServer(m_Peer, out, server);
}

// Unlike the other two requests, this one carries no protocol version: the table name directly
// follows the identifier.
bool LightweightDatabaseClient::RemoveRow(const char* tableName, int32_t rowID, const SystemAddress& server)
{
    BitStream out;
    out.Write(uint8_t(ID_DATABASE_REMOVE_ROW));
    StringCompressor::Instance().EncodeString(tableName, kTableNameLimit, out);
    out.Write0();
    out.Write(rowID);
    return SendToServer(m_Peer, out, server);
}
