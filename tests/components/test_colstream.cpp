// Tests of the column stream: value encoding, column records in both layouts, errors, and the
// stored table definitions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "ColStream.h"
#include "ColumnTypes.h"
#include "Table.h"
#include "test_table_support.h"

using namespace tabletest;

namespace {

using Bytes = std::vector<uint8_t>;

// Joins the pieces in order, so a record can be spelled as literal tags mixed with the results of
// Str and Common. Cat({{2, 1}, Str("x")}) gives 2, 1, 6, 1, 'x'.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// Builds the short string form: tag 6, one length byte, then the characters. The length is cast to
// one byte, so the text must not exceed 255 bytes; at 256 the length byte would wrap to 0. Longer
// strings need tag 12 instead.
Bytes Str(const std::string& s) {
    Bytes b{6, static_cast<uint8_t>(s.size())};
    for (char ch : s) b.push_back(static_cast<uint8_t>(ch));
    return b;
}

// Turns the outcome of a read into a string, so that tables of cases can compare it with one
// EXPECT_EQ. A read that unexpectedly succeeds yields "no error", which matches none of the
// expected messages. Exceptions other than EReadError are not caught and fail the test.
template <class F>
std::string ReadError(F op) {
    try {
        op();
    } catch (const EReadError& e) {
        return e.what();
    }
    return "no error";
}

// Tags 2, 3 and 4 announce a signed value of one, two or four bytes, lowest byte first. The cases
// sit on both sides of each limit: 127 fits one byte, while 128 would read back as -128 there and
// so takes tag 3 with 0x80, 0x00. Encoding and decoding are checked separately against the literal
// bytes, so matching mistakes in writer and reader cannot cancel out.
TEST(ColStream, IntegersTakeTheSmallestTag) {
    const struct {
        int32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {2, 0x00}},
        {100, {2, 0x64}},
        {127, {2, 0x7F}},
        {-128, {2, 0x80}},
        {128, {3, 0x80, 0x00}},
        {200, {3, 0xC8, 0x00}},
        {-129, {3, 0x7F, 0xFF}},
        {32767, {3, 0xFF, 0x7F}},
        {-32768, {3, 0x00, 0x80}},
        {32768, {4, 0x00, 0x80, 0x00, 0x00}},
        {40000, {4, 0x40, 0x9C, 0x00, 0x00}},
        {-32769, {4, 0xFF, 0x7F, 0xFF, 0xFF}},
        {INT32_MAX, {4, 0xFF, 0xFF, 0xFF, 0x7F}},
        {INT32_MIN, {4, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const auto& c : cases) {
        TColWriter w;
        w.WriteInteger(c.value);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.value;
        TColReader r(c.bytes);
        EXPECT_EQ(r.ReadInteger(), c.value);
        EXPECT_TRUE(r.AtEnd());
    }
}

// Tag 12 carries a four-byte length, lowest byte first: 70000 is 0x00011170, hence 0x70, 0x11,
// 0x01, 0x00. The pair 255 and 256 pins the switch between the two tags.
TEST(ColStream, StringsOfMoreThan255BytesTakeTheLongTag) {
    const struct {
        size_t length;
        Bytes head;
    } cases[] = {
        {0, {6, 0}},
        {1, {6, 1}},
        {255, {6, 255}},
        {256, {12, 0x00, 0x01, 0x00, 0x00}},
        {70000, {12, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        TColWriter w;
        w.WriteString(text);
        const Bytes& b = w.Bytes();
        // This has to stop the test on a mismatch, because the std::equal below reads head.size()
        // bytes from b without checking its end.
        ASSERT_EQ(b.size(), c.head.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), b.begin())) << c.length;
        TColReader r(b);
        EXPECT_EQ(r.ReadString(), text);
        EXPECT_TRUE(r.AtEnd());
    }
}

// After tag 5 come the ten bytes of an x87 extended value: a 64-bit mantissa with an explicit
// leading bit, lowest byte first, then sign and exponent. For -2.5 the mantissa 0xA0... means
// 1.25, and 0xC000 is the sign bit plus exponent 16384, which is 1 above the bias of 16383, so the
// value is -(1.25 * 2). The expected bytes need a long double of that format.
TEST(ColStream, ExtendedFloatsAreTenBytes) {
    const struct {
        long double value;
        Bytes bytes;
    } cases[] = {
        {0.0L, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1.0L, {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.5L, {5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
        {1.3L, {5, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xA6, 0xFF, 0x3F}},
    };
    for (const auto& c : cases) {
        TColWriter w;
        w.WriteFloat(c.value);
        EXPECT_EQ(w.Bytes(), c.bytes) << static_cast<double>(c.value);
        TColReader r(c.bytes);
        EXPECT_EQ(r.ReadFloat(), c.value);
    }
    // These values reveal a detour through double: 1e-4000 would become 0 and 0.1L would lose its
    // lowest mantissa bits. The casts to double serve the failure message only.
    for (long double v : {0.1L, -1e300L, 3.14159L, 1e-4000L, 224.8089237L}) {
        TColWriter w;
        w.WriteFloat(v);
        TColReader r(w.Bytes());
        EXPECT_EQ(r.ReadFloat(), v) << static_cast<double>(v);
    }
}

// One reader takes three integers of different sizes in a row, so each read must consume exactly
// its own payload. The single byte 0xFE must be sign-extended to give -2 rather than 254.
TEST(ColStream, FloatReaderAcceptsIntegers) {
    const Bytes b{2, 0xFE, 3, 0xC8, 0x00, 4, 0x40, 0x9C, 0x00, 0x00};
    TColReader r(b);
    EXPECT_EQ(r.ReadFloat(), -2);
    EXPECT_EQ(r.ReadFloat(), 200);
    EXPECT_EQ(r.ReadFloat(), 40000);
}

// Booleans are bare tags, 8 for false and 9 for true, without a payload. A list is tag 1, its
// values, then a 0. EndOfList only looks ahead: after it returns true the 0 is still unread, and
// ReadListEnd has to consume it before AtEnd holds.
TEST(ColStream, BooleansAndLists) {
    TColWriter w;
    w.WriteBoolean(false);
    w.WriteBoolean(true);
    w.WriteListBegin();
    w.WriteInteger(1);
    w.WriteListEnd();
    EXPECT_EQ(w.Bytes(), (Bytes{8, 9, 1, 2, 1, 0}));
    TColReader r(w.Bytes());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_TRUE(r.ReadBoolean());
    r.ReadListBegin();
    EXPECT_FALSE(r.EndOfList());
    EXPECT_EQ(r.ReadInteger(), 1);
    EXPECT_TRUE(r.EndOfList());
    r.ReadListEnd();
    EXPECT_TRUE(r.AtEnd());
}

// Two kinds of failure are kept apart: a tag that does not suit the requested type gives "Invalid
// property value", and data that runs out gives "Stream read error". The long string claims
// 0xFFFFFFFF bytes with one present; it must end in the read error, since a failed allocation
// would be another exception type and escape ReadError.
TEST(ColStream, ValuesOfTheWrongKindAreErrors) {
    const struct {
        const char* name;
        Bytes bytes;
        void (*read)(TColReader&);
        const char* message;
    } cases[] = {
        // Only the two boolean tags are booleans.
        {"integer as boolean",
         {2, 1},
         [](TColReader& r) { r.ReadBoolean(); },
         "Invalid property value"},
        {"list as boolean", {1}, [](TColReader& r) { r.ReadBoolean(); }, "Invalid property value"},
        {"string as integer",
         {6, 0},
         [](TColReader& r) { r.ReadInteger(); },
         "Invalid property value"},
        {"boolean as integer",
         {9},
         [](TColReader& r) { r.ReadInteger(); },
         "Invalid property value"},
        {"integer as string",
         {2, 0},
         [](TColReader& r) { r.ReadString(); },
         "Invalid property value"},
        {"string as float", {6, 0}, [](TColReader& r) { r.ReadFloat(); }, "Invalid property value"},
        {"no list start",
         {2, 0},
         [](TColReader& r) { r.ReadListBegin(); },
         "Invalid property value"},
        {"empty stream", {}, [](TColReader& r) { r.ReadInteger(); }, "Stream read error"},
        {"short integer", {4, 1, 2}, [](TColReader& r) { r.ReadInteger(); }, "Stream read error"},
        {"short string", {6, 5, 'a'}, [](TColReader& r) { r.ReadString(); }, "Stream read error"},
        {"long string past the end",
         {12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
         [](TColReader& r) { r.ReadString(); },
         "Stream read error"},
        {"short float", {5, 0, 0}, [](TColReader& r) { r.ReadFloat(); }, "Stream read error"},
        {"open list",
         {1},
         [](TColReader& r) {
             // The list start is read without trouble, and the look-ahead then finds no byte.
             // EndOfList has to raise here; returning false would send a loop over the items on
             // into missing data.
             r.ReadListBegin();
             r.EndOfList();
         },
         "Stream read error"},
    };
    for (const auto& c : cases) {
        TColReader r(c.bytes);
        EXPECT_EQ(ReadError([&] { c.read(r); }), c.message) << c.name;
    }
}

// ------------------------------------------------------------ column records

Bytes Common(int typeId, std::initializer_list<const char*> captions, bool visible = true) {
    // The part shared by the column records: type id, caption lines as a list of strings, Visible,
    // and a second boolean left false. Common(2, {"x"}) gives 2, 2, 1, 6, 1, 'x', 0, 9, 8. The id
    // is written behind tag 2, whose byte is signed, so it must stay below 128.
    Bytes b{2, static_cast<uint8_t>(typeId), 1};
    for (const char* c : captions) b = Cat({b, Str(c)});
    b.push_back(0);
    b.push_back(visible ? 9 : 8);
    b.push_back(8);
    return b;
}

// After the column count 1 and the common part, a float column stores TopDepth, the marker, the
// units code and the default. Comparing with literal bytes catches a changed field order even when
// reader and writer were changed together, which a round trip alone would miss.
TEST(ColStream, GoldenRecordOfTheDepthTable) {
    const Bytes expected = Cat({{2, 1},
                                Common(2, {"Depth below the ground", "surface"}),
                                {8},
                                Str("FLOATCOLUMN2"),
                                Str("L2"),
                                {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    TGridTable t;
    ReadColumns(t, expected);
    EXPECT_EQ(WriteColumns(t), expected);
}

// The string after TopDepth decides the layout: if it is not the marker, it is itself the units
// code, the record ends there and the default becomes 0.
TEST(ColStream, OlderFloatLayoutHasNoMarkerAndNoDefault) {
    const Bytes older = Cat({{2, 1}, Common(2, {"Max. Side Friction", ""}), {9}, Str("F/L2^2")});
    TGridTable t;
    ReadColumns(t, older);
    ASSERT_EQ(t.ColumnCount(), 1);
    auto* f = dynamic_cast<TFloatColumn*>(t.GetColumn(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->UnitsCode, "F/L2^2");
    EXPECT_EQ(f->Default, 0);
    EXPECT_TRUE(f->TopDepth);
    EXPECT_EQ(f->Captions,
              (std::vector<std::string>{"Max. Side Friction", ""}));  // empty line kept
    EXPECT_EQ(f->CaptionLineCount(), 2);
    // Written back in the current layout.
    const Bytes current = Cat({{2, 1},
                               Common(2, {"Max. Side Friction", ""}),
                               {9},
                               Str("FLOATCOLUMN2"),
                               Str("F/L2^2"),
                               {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(WriteColumns(t), current);
}

// The record ends right after the string. A comparison that ignored case would take it for the
// marker and go on to read a units code and a default from an exhausted stream.
TEST(ColStream, MarkerIsComparedExactly) {
    // A lower-case marker is a units code of the older layout.
    const Bytes b = Cat({{2, 1}, Common(2, {"x"}), {8}, Str("floatcolumn2")});
    TGridTable t;
    ReadColumns(t, b);
    EXPECT_EQ(dynamic_cast<TFloatColumn*>(t.GetColumn(0))->UnitsCode, "floatcolumn2");
}

// The settings are picked to use different encodings: -300 needs tag 3, -40000 tag 4, the
// 300-character default tag 12, and 1/3 the full extended precision. Writing the columns read back
// and comparing the bytes also covers stored fields that have no check of their own below.
TEST(ColStream, EveryColumnTypeRoundTrips) {
    TGridTable t;
    auto* e = AddEnum(t, {"one", "two"});
    e->PerGroup = true;
    auto* i = AddInt(t, {"n", "m"}, -300);
    i->Min = -40000;
    i->Max = 200;
    auto* f = AddFloat(t, "F/L2^3", 1.0L / 3, {"f"});
    f->Visible = false;
    auto* s = AddString(t, std::string(300, 's'));
    s->MinWidth = 0.75L;
    AddSubTable(t);
    const Bytes first = WriteColumns(t);

    TGridTable back;
    ReadColumns(back, first);
    ASSERT_EQ(back.ColumnCount(), 5);
    EXPECT_EQ(WriteColumns(back), first);
    // In the order the columns were added: enum, integer, float, string, sub-table. The last two
    // ids are not ascending, because the string column has 4 and the sub-table column 3.
    const int ids[] = {0, 1, 2, 4, 3};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(TypeIdOf(*back.GetColumn(c)), ids[c]) << c;
    EXPECT_TRUE(back.GetColumn(0)->PerGroup);
    EXPECT_FALSE(back.GetColumn(2)->Visible);
    EXPECT_EQ(dynamic_cast<TIntColumn*>(back.GetColumn(1))->Min, -40000);
    EXPECT_EQ(dynamic_cast<TFloatColumn*>(back.GetColumn(2))->Default, 1.0L / 3);
    EXPECT_EQ(dynamic_cast<TStringColumn*>(back.GetColumn(3))->Default.size(), 300u);
    // The sub-table column's list follows the two choices, neither with a template.
    EXPECT_EQ(dynamic_cast<TTableColumn*>(back.GetColumn(4))->Templates.Count(), 2);
}

// The columns read in must get cells for the three rows that exist already, or the table would
// hold columns of unequal length. Two columns arrive, yet OnChange fires once for the whole read.
TEST(ColStream, ReadColumnsAppendsToExistingColumnsAndGivesThemRows) {
    TGridTable t;
    AddInt(t);
    t.SetRowCount(3);
    int changes = 0;
    t.OnChange = [&] { ++changes; };
    TGridTable source;
    AddFloat(source, "L2");
    AddFloat(source, "L^2");
    ReadColumns(t, WriteColumns(source));
    ASSERT_EQ(t.ColumnCount(), 3);
    EXPECT_EQ(t.GetColumn(2)->RowCount(), 3);
    EXPECT_EQ(changes, 1);
}

// Three tables with the identifiers 1, 2 and 19, as the layer templates.
struct Templates {
    TGridTable sand, clay, silt;
    Templates() {
        sand.SetIdentifier(1);
        clay.SetIdentifier(2);
        silt.SetIdentifier(19);
        sand.Caption = "sand";
        clay.Caption = "clay";
        silt.Caption = "silt";
    }
};

// A choice column record ends with the list of its choice names. Its three choices set the number
// of templates that a following sub-table column needs.
Bytes EnumOfThree() {
    return Cat({Common(0, {"Soil Type"}), {1}, Str("sand"), Str("clay"), Str("silt"), {0}});
}

// Behind the marker FLEXCOLUMN2 stands a list of integers, one identifier per choice: 1, 2 and 19.
// The third choice leads to silt through identifier 19, which shows that the numbers are not
// positions.
TEST(ColStream, SubTableTemplatesByIdentifier) {
    Templates tpl;
    const Bytes b = Cat({{2, 2},
                         EnumOfThree(),
                         Common(3, {"Layer Data"}),
                         Str("FLEXCOLUMN2"),
                         {1, 2, 1, 2, 2, 2, 19, 0}});
    TGridTable t;
    ReadColumns(t, b);
    auto* c = dynamic_cast<TTableColumn*>(t.GetColumn(1));
    ASSERT_EQ(c->Templates.Count(), 3);
    EXPECT_TRUE(c->Templates.Item(2).IsIdentifier);
    EXPECT_EQ(c->Templates.Tables(0), &tpl.sand);
    EXPECT_EQ(c->Templates.Tables(1), &tpl.clay);
    EXPECT_EQ(c->Templates.Tables(2), &tpl.silt);
    EXPECT_EQ(WriteColumns(t), b);
}

// Without the marker, the string is skipped and a single table index follows. What becomes of it
// depends on the table: a hard-wired button repeats it for each of the three choices, a choice
// column otherwise overrides it with identifiers 1, 2 and 3, and without a choice column it is the
// sole item.
TEST(ColStream, OlderSubTableLayout) {
    Templates tpl;
    const int clayIndex = IndexOfTable(&tpl.clay);
    // The index depends on how many tables exist in the test run, and it is written below as one
    // signed byte; from 128 on it would read back negative.
    ASSERT_LT(clayIndex, 127);
    const Bytes record =
        Cat({Common(3, {"Layer Data"}), Str("anything"), {2, static_cast<uint8_t>(clayIndex)}});
    const struct {
        const char* name;
        bool withEnum;
        bool hardwired;
        std::vector<TGridTable*> expected;
    } cases[] = {
        {"hard-wired: one fixed template", true, true, {&tpl.clay, &tpl.clay, &tpl.clay}},
        {"choice k refers to identifier k", true, false, {&tpl.sand, &tpl.clay, nullptr}},
        {"no choice column: one index item", false, false, {&tpl.clay}},
    };
    for (const auto& c : cases) {
        TGridTable t;
        // The first two cases read identical bytes, so this flag alone makes their templates
        // differ. It is set before the read.
        t.HardwiredButton = c.hardwired;
        const Bytes b = c.withEnum ? Cat({{2, 2}, EnumOfThree(), record}) : Cat({{2, 1}, record});
        ReadColumns(t, b);
        auto* col = dynamic_cast<TTableColumn*>(t.GetColumn(t.ColumnCount() - 1));
        ASSERT_EQ(col->Templates.Count(), static_cast<int>(c.expected.size())) << c.name;
        for (size_t k = 0; k < c.expected.size(); ++k) {
            // Identifier 3 may belong to some table of the test run; only 1 and 2 are pinned here.
            if (!c.expected[k]) continue;
            EXPECT_EQ(col->Templates.Tables(static_cast<int>(k)), c.expected[k])
                << c.name << " " << k;
        }
    }
}

// A failure inside a record is reported with the zero-based number of its column in front of the
// original message, while a bad count has one message whatever the cause. Columns completed before
// the failure stay in the table and the broken one is not added, as columnsKept shows.
TEST(ColStream, ReadingErrorsNameTheColumn) {
    const Bytes goodInt = Cat({Common(1, {"n"}), {2, 0, 2, 0, 2, 100}});
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
        int columnsKept;
    } cases[] = {
        {"no count", {}, "Error reading column count", 0},
        {"count of wrong kind", {6, 0}, "Error reading column count", 0},
        {"unknown type id",
         {2, 1, 2, 7},
         "Error occured when creating column 0: Error Column Class not defined",
         0},
        {"second column broken", Cat({{2, 2}, goodInt, {2, 1, 1, 0, 2}}),
         "Error occured when creating column 1: Invalid property value", 1},
        {"stream ends in a record", Cat({{2, 2}, goodInt, {2, 4, 1}}),
         "Error occured when creating column 1: Stream read error", 1},
        // A boolean with another tag is an error, not False.
        {"Visible as an integer", Cat({{2, 1}, {2, 1, 1, 0, 2, 0, 8, 2, 0, 2, 0, 2, 0}}),
         "Error occured when creating column 0: Invalid property value", 0},
    };
    for (const auto& c : cases) {
        TGridTable t;
        EXPECT_EQ(ReadError([&] { ReadColumns(t, c.bytes); }), c.message) << c.name;
        EXPECT_EQ(t.ColumnCount(), c.columnsKept) << c.name;
    }
}

// A column class the stream does not know until it is registered.
class NoteColumn : public TStringColumn {
public:
    using TStringColumn::TStringColumn;
    // The reading function handed to the registry. The type id has already been consumed by then,
    // since it selected this function. The unique_ptr destroys the half-read column if ReadData
    // raises.
    static std::unique_ptr<TColumn> Read(TGridTable& table, TColReader& reader) {
        auto c = std::make_unique<NoteColumn>(&table);
        c->ReadData(reader);
        return c;
    }
};

// The lookup works in both directions, with -1 for an unregistered class and nullptr for an unused
// id. NoteColumn is unknown at first although its base is registered, so the match is on the exact
// class.
TEST(ColStream, RegistryOfColumnTypes) {
    EXPECT_EQ(TypeIdOf(std::type_index(typeid(TFloatColumn))), 2);
    EXPECT_EQ(TypeIdOf(std::type_index(typeid(NoteColumn))), -1);
    EXPECT_EQ(ColumnClassOf(7), nullptr);
    ASSERT_NE(ColumnClassOf(3), nullptr);
    EXPECT_EQ(ColumnClassOf(3)->Type, std::type_index(typeid(TTableColumn)));

    // The registry is shared by the whole test run, and the unknown id case of
    // ReadingErrorsNameTheColumn relies on 7 being free. Up to the matching UnregisterColumnType
    // the checks are therefore EXPECT; a failing ASSERT would return early and leave 7 taken.
    RegisterColumnType({std::type_index(typeid(NoteColumn)), &NoteColumn::Read}, 7);
    // The string column's own part is its default and its minimum width. The width comes as an
    // integer, which the float reader accepts.
    const Bytes b = Cat({{2, 1}, Common(7, {"note"}), Str("d"), {2, 1}});
    TGridTable t;
    ReadColumns(t, b);
    EXPECT_NE(dynamic_cast<NoteColumn*>(t.GetColumn(0)), nullptr);
    EXPECT_EQ(TypeIdOf(*t.GetColumn(0)), 7);
    UnregisterColumnType(std::type_index(typeid(NoteColumn)));
    EXPECT_EQ(ColumnClassOf(7), nullptr);
    TGridTable u;
    EXPECT_EQ(ReadError([&] { ReadColumns(u, b); }),
              "Error occured when creating column 0: Error Column Class not defined");
}

}  // namespace
