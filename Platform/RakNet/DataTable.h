#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BitStream;

// A table of typed cells, as the lightweight database answers a query with.
//
// Serialised form (on a bit stream, nothing aligned unless said): uint16 column count (at
// most 256); per column its name (StringCompressor, 64 with the terminator) and uint8 type;
// uint32 row count; per row a uint32 row ID and, per column, one bit "empty" and, when not
// empty, the value: numeric a 64-bit float, string through the StringCompressor (65535),
// binary an int32 length and that many bytes aligned to a byte boundary.
class DataTable
{
public:
    enum ColumnType : uint8_t
    {
        NUMERIC = 0,
        STRING = 1,
        BINARY = 2,
    };

    struct Cell
    {
        bool isEmpty = true;
        double i = 0;             // numeric
        std::string c;            // string
        std::vector<char> binary; // binary

        void SetNumeric(double value) { isEmpty = false; i = value; }
        void SetString(const std::string& value) { isEmpty = false; c = value; }
        void SetBinary(const char* data, size_t length) { isEmpty = false; binary.assign(data, data + length); }
        bool operator==(const Cell& other) const
        {
            return isEmpty == other.isEmpty && i == other.i && c == other.c && binary == other.binary;
        }
    };

    struct Column
    {
        std::string name;
        ColumnType type = NUMERIC;
    };

    struct Row
    {
        uint32_t rowID = 0;
        std::vector<Cell> cells;   // one per column
    };

    static constexpr size_t kMaximumColumns = 256;

    std::vector<Column> columns;
    std::vector<Row> rows;

    void Serialize(BitStream& out) const;
    // False, with the table left empty, for anything short, over-long or of an unknown type.
    bool Deserialize(BitStream& in);

    // A cell value on its own, as the row update and the table carry it.
    static void WriteCell(BitStream& out, ColumnType type, const Cell& cell);
    static bool ReadCell(BitStream& in, ColumnType type, Cell& cell);
};
