/*
 * Turns a table into a bit stream and back, with both directions visiting columns, then rows, then
 * cells in the same order. A cell's type is not stored with the cell but comes from its column, so
 * the column list must be known before any row can be read. Deserialize checks counts before it
 * allocates and drops everything on the first failure.
 */
#include "Platform/RakNet/DataTable.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/StringCompressor.h"

void DataTable::WriteCell(BitStream& out, ColumnType type, const Cell& cell)
{
    out.Write(cell.isEmpty);
    if (cell.isEmpty)
        return;
    switch (type)
    {
        case NUMERIC:
            out.Write(cell.i);
            break;
        case STRING:
            StringCompressor::Instance().EncodeString(cell.c, 65535, out);
            break;
        case BINARY:
            out.Write(int32_t(cell.binary.size()));
            // The padding is written even for zero bytes, and ReadAlignedBytes skips it likewise,
            // so both sides stay in step.
            out.WriteAlignedBytes(reinterpret_cast<const uint8_t*>(cell.binary.data()), uint32_t(cell.binary.size()));
            break;
    }
}

bool DataTable::ReadCell(BitStream& in, ColumnType type, Cell& cell)
{
    // Starting from a fresh cell leaves the fields of the other types at their defaults, which
    // operator== also compares. After a failed value read the cell may be marked non-empty.
    cell = Cell();
    bool empty = true;
    if (!in.Read(empty))
        return false;
    if (empty)
        return true;
    cell.isEmpty = false;
    switch (type)
    {
        case NUMERIC:
            return in.Read(cell.i);
        case STRING:
            return StringCompressor::Instance().DecodeString(cell.c, 65535, in);
        case BINARY:
        {
            int32_t length = 0;
            // Checked before the resize, so a huge length cannot force a large allocation.
            // ReadAlignedBytes tests again, since alignment may use up to 7 more bits.
            if (!in.Read(length) || length < 0 || uint64_t(length) * 8 > in.GetNumberOfUnreadBits())
                return false;
            cell.binary.resize(size_t(length));
            return in.ReadAlignedBytes(reinterpret_cast<uint8_t*>(cell.binary.data()), uint32_t(length));
        }
    }
    return false;
}

void DataTable::Serialize(BitStream& out) const
{
    out.Write(uint16_t(columns.size()));
    for (const Column& column : columns)
    {
        StringCompressor::Instance().EncodeString(column.name, 64, out);
        out.Write(uint8_t(column.type));
    }
    out.Write(uint32_t(rows.size()));
    for (const Row& row : rows)
    {
        out.Write(row.rowID);
        // A row shorter than the column list is filled up with empty cells, because the reader
        // expects one per column; cells beyond the list are not written.
        for (size_t i = 0; i < columns.size(); ++i)
            WriteCell(out, columns[i].type, i < row.cells.size() ? row.cells[i] : Cell());
    }
}

bool DataTable::Deserialize(BitStream& in)
{
    columns.clear();
    rows.clear();
    uint16_t columnCount = 0;
    if (!in.Read(columnCount) || columnCount > kMaximumColumns)
        return false;
    columns.resize(columnCount);
    for (Column& column : columns)
    {
        uint8_t type = 0;
        // The type is range-checked as a plain byte before it becomes a ColumnType.
        if (!StringCompressor::Instance().DecodeString(column.name, 64, in) || !in.Read(type) || type > BINARY)
        {
            columns.clear();
            return false;
        }
        column.type = ColumnType(type);
    }
    // The count is tested before rows are allocated: 1000 rows of 3 columns need at least 35000
    // unread bits. The product is 64-bit, so a large count cannot wrap past the test.
    uint32_t rowCount = 0;
    // A row is at least its ID and one bit per cell.
    if (!in.Read(rowCount) || uint64_t(rowCount) * (32 + columnCount) > in.GetNumberOfUnreadBits())
    {
        columns.clear();
        return false;
    }
    rows.resize(rowCount);
    for (Row& row : rows)
    {
        row.cells.resize(columnCount);
        bool ok = in.Read(row.rowID);
        for (size_t i = 0; ok && i < columnCount; ++i)
            ok = ReadCell(in, columns[i].type, row.cells[i]);
        if (!ok)
        {
            columns.clear();
            rows.clear();
            return false;
        }
    }
    return true;
}
