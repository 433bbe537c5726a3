// Column stream: value codec and the reading and writing of a table's column definitions.
#include "ColStream.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "ColumnTypes.h"
#include "Table.h"

namespace {
// Turns a table's column definitions into a flat run of tagged bytes and back. Each value starts
// with a tag byte that TColWriter picks from the value and TColReader checks before it decodes the
// payload. WriteColumns puts out a column count, then for each column a type id and whatever the
// column's WriteData adds; ReadColumns uses the id to find the class that reads those values back.
// Columns carry no length, so both sides must agree value for value, or what follows a mismatch is
// misread.
const char* const InvalidValue = "Invalid property value";
const char* const StreamReadError = "Stream read error";
}  // namespace

// ---------------------------------------------------------------- extended floats

void EncodeExtended(long double value, uint8_t out[10]) {
    uint64_t significand = 0;
    uint16_t exponent = 0;
    // signbit also sees the sign of -0.0, which a comparison with 0 would miss. Zero takes none of
    // the branches below, so its exponent and significand stay 0.
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        significand = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        significand = 0x8000000000000000ULL;
    } else if (value != 0) {
        int e = 0;
        long double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
        // frexp gives a mantissa below 1 while the format wants one from 1 up to 2, hence e - 1.
        // For 1.0, m is 0.5 and e is 1, so biased is 16383 and the significand 2^63.
        int biased = e - 1 + 16383;
        if (biased <= 0) {  // below the normal range: denormal
            // The exponent field can go no lower than 0, so the mantissa is shifted down instead:
            // by one bit when biased is 0, by four when it is -3.
            m = std::ldexp(m, biased - 1);
            biased = 0;
        }
        significand = static_cast<uint64_t>(std::ldexp(m, 64));
        exponent = static_cast<uint16_t>(biased);
    }
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(significand >> (8 * i));
    const uint16_t top = static_cast<uint16_t>(exponent | (negative ? 0x8000 : 0));
    out[8] = static_cast<uint8_t>(top & 0xFF);
    out[9] = static_cast<uint8_t>(top >> 8);
}

long double DecodeExtended(const uint8_t in[10]) {
    uint64_t significand = 0;
    for (int i = 0; i < 8; ++i) significand |= static_cast<uint64_t>(in[i]) << (8 * i);
    const uint16_t top = static_cast<uint16_t>(in[8] | (in[9] << 8));
    const bool negative = (top & 0x8000) != 0;
    const int exponent = top & 0x7FFF;
    // The left shift below drops the explicit integer bit, leaving a fraction that is zero for
    // infinity and nonzero for NaN. For finite values an exponent field of 0 has the same scale as
    // 1, matching the encoder's denormals.
    long double value;
    if (exponent == 0x7FFF)
        value = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                        : std::numeric_limits<long double>::quiet_NaN();
    else
        value = std::ldexp(static_cast<long double>(significand),
                           (exponent == 0 ? 1 : exponent) - 16383 - 63);
    return negative ? -value : value;
}

// ---------------------------------------------------------------- writer

void TColWriter::PutLE(uint64_t v, int bytes) {
    // Low byte first: 300 in two bytes goes out as 2C 01.
    for (int i = 0; i < bytes; ++i) Put(static_cast<uint8_t>(v >> (8 * i)));
}

// Takes the shortest form that holds the value: with its tag, 127 needs two bytes, 128 three and
// 40000 five.
void TColWriter::WriteInteger(int32_t value) {
    if (value >= -128 && value <= 127) {
        Put(vaInt8);
        PutLE(static_cast<uint8_t>(static_cast<int8_t>(value)), 1);
    } else if (value >= -32768 && value <= 32767) {
        Put(vaInt16);
        PutLE(static_cast<uint16_t>(static_cast<int16_t>(value)), 2);
    } else {
        Put(vaInt32);
        PutLE(static_cast<uint32_t>(value), 4);
    }
}

void TColWriter::WriteString(const std::string& text) {
    // 255 is the largest length one byte can hold. Lengths count bytes, not characters.
    if (text.size() <= 255) {
        Put(vaString);
        Put(static_cast<uint8_t>(text.size()));
    } else {
        Put(vaLString);
        PutLE(static_cast<uint32_t>(text.size()), 4);
    }
    Data.insert(Data.end(), text.begin(), text.end());
}

void TColWriter::WriteBoolean(bool value) { Put(value ? vaTrue : vaFalse); }

void TColWriter::WriteFloat(long double value) {
    Put(vaExtended);
    uint8_t bytes[10];
    EncodeExtended(value, bytes);
    Data.insert(Data.end(), bytes, bytes + 10);
}

// A list stores no count; it runs until vaNull, a tag that none of the value writers here emits,
// so an element cannot be taken for the end.
void TColWriter::WriteListBegin() { Put(vaList); }
void TColWriter::WriteListEnd() { Put(vaNull); }

// ---------------------------------------------------------------- reader

uint8_t TColReader::Take() {
    // Fails before Pos moves, which keeps Pos at or below Size; the length check in ReadString
    // relies on that.
    if (Pos >= Size) throw EReadError(StreamReadError);
    return Data[Pos++];
}

uint64_t TColReader::TakeLE(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(Take()) << (8 * i);
    return v;
}

// The tag has already been consumed, which lets ReadFloat pass on one it does not handle. The
// narrow signed casts restore the sign: byte FF becomes -1, not 255.
int32_t TColReader::ReadIntegerOfTag(uint8_t tag) {
    switch (tag) {
        case vaInt8:
            return static_cast<int8_t>(TakeLE(1));
        case vaInt16:
            return static_cast<int16_t>(TakeLE(2));
        case vaInt32:
            return static_cast<int32_t>(static_cast<uint32_t>(TakeLE(4)));
        default:
            throw EReadError(InvalidValue);
    }
}

int32_t TColReader::ReadInteger() { return ReadIntegerOfTag(Take()); }

std::string TColReader::ReadString() {
    const uint8_t tag = Take();
    uint64_t length;
    if (tag == vaString)
        length = TakeLE(1);
    else if (tag == vaLString)
        length = TakeLE(4);
    else
        throw EReadError(InvalidValue);
    // Tested before the string is built, so an overlong length allocates nothing. Size - Pos
    // cannot wrap, as Pos never passes Size.
    if (length > Size - Pos) throw EReadError(StreamReadError);
    std::string text(reinterpret_cast<const char*>(Data + Pos), static_cast<size_t>(length));
    Pos += static_cast<size_t>(length);
    return text;
}

// Only the two boolean tags are booleans; anything else would silently read
// as False and shift every value after it.
bool TColReader::ReadBoolean() {
    const uint8_t tag = Take();
    if (tag == vaTrue) return true;
    if (tag == vaFalse) return false;
    throw EReadError(InvalidValue);
}

long double TColReader::ReadFloat() {
    const uint8_t tag = Take();
    // A number stored under an integer tag is accepted as a float too.
    if (tag != vaExtended) return ReadIntegerOfTag(tag);
    uint8_t bytes[10];
    for (auto& b : bytes) b = Take();
    return DecodeExtended(bytes);
}

void TColReader::ReadListBegin() {
    if (Take() != vaList) throw EReadError(InvalidValue);
}

void TColReader::ReadListEnd() {
    if (Take() != vaNull) throw EReadError(InvalidValue);
}

// Looks at the tag without consuming it; ReadListEnd takes it. Raising at the end of the data
// stops a loop over a list that lacks its end tag.
bool TColReader::EndOfList() {
    if (Pos >= Size) throw EReadError(StreamReadError);
    return Data[Pos] == vaNull;
}

// ---------------------------------------------------------------- columns

void WriteColumns(const TGridTable& table, TColWriter& writer) {
    writer.WriteInteger(table.ColumnCount());
    for (int i = 0; i < table.ColumnCount(); ++i) {
        const TColumn* column = table.GetColumn(i);
        writer.WriteInteger(TypeIdOf(*column));
        column->WriteData(writer);
    }
}

// Each column is attached before the next is read, because a nested table column in the older
// layout looks at column 0 while reading its own data. DoChange runs once, after the last column,
// and is skipped when one fails.
void ReadColumns(TGridTable& table, TColReader& reader) {
    int32_t count;
    try {
        count = reader.ReadInteger();
    } catch (const std::exception&) {
        throw EReadError("Error reading column count");
    }
    for (int32_t i = 0; i < count; ++i) {
        try {
            const int32_t id = reader.ReadInteger();
            const TColumnClass* cls = ColumnClassOf(id);
            if (!cls) throw EReadError("Error Column Class not defined");
            // The half-made column is freed by its owner pointer if anything fails.
            std::unique_ptr<TColumn> column = cls->CreateFromReader(table, reader);
            table.AttachColumn(std::move(column));
        } catch (const std::exception& e) {
            // The index in the message counts from 0.
            throw EReadError(
                Format("Error occured when creating column %d: %s", i, std::string(e.what())));
        }
        table.SyncTemplateLists();
    }
    table.DoChange();
}

void ReadColumns(TGridTable& table, const std::vector<uint8_t>& bytes) {
    // The reader keeps a pointer into the vector and copies nothing, so the bytes must stay in
    // place while it reads.
    TColReader reader(bytes);
    ReadColumns(table, reader);
}

std::vector<uint8_t> WriteColumns(const TGridTable& table) {
    TColWriter writer;
    WriteColumns(table, writer);
    return writer.Bytes();
}
