// Column stream: the tagged binary values of a table's stored column definition, and its reading
// and writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VelString.h"

class TGridTable;

// A column stream that cannot be read.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Value tags. Multi-byte numbers are little-endian.
enum TValueTag : uint8_t {
    vaNull = 0,  // end of list
    vaList = 1,  // start of list
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,  // 80-bit extended precision, 10 bytes
    vaString = 6,    // 1-byte length
    vaFalse = 8,
    vaTrue = 9,
    vaLString = 12,  // 4-byte length
};

class TColWriter {
public:
    void WriteInteger(int32_t value);
    void WriteString(const std::string& text);
    void WriteBoolean(bool value);
    void WriteFloat(long double value);
    void WriteListBegin();
    void WriteListEnd();
    const std::vector<uint8_t>& Bytes() const { return Data; }

private:
    void Put(uint8_t b) { Data.push_back(b); }
    void PutLE(uint64_t v, int bytes);
    std::vector<uint8_t> Data;
};

// Reads values back; a value of the wrong kind or a stream that ends early
// raises EReadError.
class TColReader {
public:
    TColReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    explicit TColReader(const std::vector<uint8_t>& bytes)
        : TColReader(bytes.data(), bytes.size()) {}
    int32_t ReadInteger();
    std::string ReadString();
    bool ReadBoolean();
    long double ReadFloat();
    void ReadListBegin();
    void ReadListEnd();
    // True when the next value is the end of a list.
    bool EndOfList();
    size_t Position() const { return Pos; }
    bool AtEnd() const { return Pos >= Size; }

private:
    uint8_t Take();
    uint64_t TakeLE(int bytes);
    int32_t ReadIntegerOfTag(uint8_t tag);
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
};

// 80-bit extended encoding of a value, independent of the host's long double.
void EncodeExtended(long double value, uint8_t out[10]);
long double DecodeExtended(const uint8_t in[10]);

// Appends the columns of a stored definition to the table. Failures raise
// EReadError; the columns read before the failure stay in the table.
void ReadColumns(TGridTable& table, TColReader& reader);
void WriteColumns(const TGridTable& table, TColWriter& writer);

// Convenience forms over a byte vector.
void ReadColumns(TGridTable& table, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> WriteColumns(const TGridTable& table);
