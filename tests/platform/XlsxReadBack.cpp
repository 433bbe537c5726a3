// XlsxReadBack: reads a written .xlsx workbook back for tests.
#include "XlsxReadBack.h"

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace xlsxtest {

// ---- XML ----

const XmlNode* XmlNode::Child(const std::string& name) const {
    // Looks at direct children only and returns the first match. Names are compared with their
    // prefix, as in "c:chart". The pointer refers into this node and is valid only as long as the
    // tree is.
    for (const XmlNode& c : Children)
        if (c.Name == name) return &c;
    return nullptr;
}

// Walks depth first and adds a match before looking inside it, so results come in document order
// and nested matches are found too. The starting node itself is not tested.
static void Collect(const XmlNode& node, const std::string& name,
                    std::vector<const XmlNode*>& out) {
    for (const XmlNode& c : node.Children) {
        if (c.Name == name) out.push_back(&c);
        Collect(c, name, out);
    }
}

std::vector<const XmlNode*> XmlNode::All(const std::string& name) const {
    // The pointers refer into this tree, so callers keep the parsed root in a named variable while
    // they use the result.
    std::vector<const XmlNode*> out;
    Collect(*this, name, out);
    return out;
}

std::string XmlNode::Attr(const std::string& name) const {
    auto it = Attrs.find(name);
    // A missing attribute and an empty one look the same to the caller.
    return it == Attrs.end() ? std::string() : it->second;
}

// Joins the node's own text and that of its descendants. A shared string split into the runs "He"
// and "ad" therefore gives "Head".
std::string XmlNode::AllText() const {
    std::string s = Text;
    for (const XmlNode& c : Children) s += c.AllText();
    return s;
}

namespace {

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        // An entity runs from & to the next semicolon: in "a&lt;b" the name taken out is "lt", and
        // the result is "a<b".
        const std::size_t end = s.find(';', i);
        if (end == std::string::npos) throw std::runtime_error("bad XML entity");
        const std::string e = s.substr(i + 1, end - i - 1);
        if (e == "amp")
            out += '&';
        else if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else if (!e.empty() && e[0] == '#') {
            // Character references come in two forms: "&#x41;" is read from its third character as
            // hexadecimal and "&#65;" from its second as decimal. Both give 65, the letter A.
            const long code = e.size() > 1 && e[1] == 'x' ? std::stol(e.substr(2), nullptr, 16)
                                                          : std::stol(e.substr(1));
            // A larger code would need several UTF-8 bytes, and a cast to char would cut it short,
            // so it is refused.
            if (code > 127) throw std::runtime_error("non-ASCII character reference");
            out += static_cast<char>(code);
        } else
            throw std::runtime_error("unknown XML entity " + e);
        // Leaves i on the semicolon; the loop's own increment then steps past it.
        i = end;
    }
    return out;
}

// A recursive descent parser with one shared cursor, p. Each method starts reading at p and leaves
// it just behind what it consumed, so the order of calls is the grammar. The text is held by
// reference and must outlive the parser.
class XmlParser {
public:
    explicit XmlParser(const std::string& text) : s(text) {}

    // Stops after the root element; what follows it is not looked at.
    XmlNode Document() {
        SkipMisc();
        XmlNode root = Element();
        return root;
    }

private:
    const std::string& s;
    std::size_t p = 0;

    [[noreturn]] void Fail(const char* what) {
        throw std::runtime_error(std::string("XML: ") + what + " at " + std::to_string(p));
    }
    void SkipSpace() {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    }
    // Declarations, comments and blanks before the root element.
    void SkipMisc() {
        // Loops because declarations, comments and blanks may follow one another in any order. At
        // the end of the text compare sees an empty piece and matches neither, so the loop ends
        // and Element reports the missing root.
        for (;;) {
            SkipSpace();
            if (s.compare(p, 2, "<?") == 0) {
                p = s.find("?>", p);
                if (p == std::string::npos) Fail("open declaration");
                p += 2;
            } else if (s.compare(p, 4, "<!--") == 0) {
                p = s.find("-->", p);
                if (p == std::string::npos) Fail("open comment");
                p += 3;
            } else
                return;
        }
    }
    std::string Name() {
        const std::size_t start = p;
        // Colons are not a stop character, so a prefix stays part of the name: "c:chart" is read
        // whole.
        while (p < s.size() && !std::isspace(static_cast<unsigned char>(s[p])) && s[p] != '>' &&
               s[p] != '/' && s[p] != '=')
            ++p;
        // An empty name is an error, which also keeps the attribute loop from going round without
        // moving p.
        if (p == start) Fail("name expected");
        return s.substr(start, p - start);
    }
    // Expects p on the "<" of a start tag and leaves it behind the matching end tag, or behind
    // "/>" for an empty element.
    XmlNode Element() {
        if (p >= s.size() || s[p] != '<') Fail("element expected");
        ++p;
        XmlNode node;
        node.Name = Name();
        // Reads attributes until the tag ends. "/>" returns the node without content, while ">"
        // leaves the loop for the content loop below.
        for (;;) {
            SkipSpace();
            if (p >= s.size()) Fail("open tag");
            if (s[p] == '/') {
                if (s.compare(p, 2, "/>") != 0) Fail("bad empty tag");
                p += 2;
                return node;
            }
            if (s[p] == '>') {
                ++p;
                break;
            }
            const std::string key = Name();
            SkipSpace();
            if (p >= s.size() || s[p] != '=') Fail("= expected");
            ++p;
            SkipSpace();
            // At the end of the text this reads the string's terminating null, which is no quote
            // and so fails on the next line.
            const char quote = s[p];
            if (quote != '"' && quote != '\'') Fail("quote expected");
            const std::size_t end = s.find(quote, p + 1);
            if (end == std::string::npos) Fail("open attribute");
            // The closing quote is looked for before entities are replaced, so an &quot; inside
            // the value cannot end it. A repeated attribute keeps its last value.
            node.Attrs[key] = Unescape(s.substr(p + 1, end - p - 1));
            p = end + 1;
        }
        // The end tag and the comment are tested before the plain "<", since all three begin with
        // that character and a child element is what remains.
        for (;;) {
            if (p >= s.size()) Fail("open element");
            if (s.compare(p, 2, "</") == 0) {
                p += 2;
                // An end tag must name the element being read, so wrongly nested tags are reported
                // here.
                if (Name() != node.Name) Fail("mismatched end tag");
                SkipSpace();
                if (p >= s.size() || s[p] != '>') Fail("> expected");
                ++p;
                return node;
            }
            if (s.compare(p, 4, "<!--") == 0) {
                p = s.find("-->", p);
                if (p == std::string::npos) Fail("open comment");
                p += 3;
            } else if (s[p] == '<') {
                // The recursive call moves p past the whole child, so the loop goes on with the
                // child's next sibling.
                node.Children.push_back(Element());
            } else {
                const std::size_t end = s.find('<', p);
                if (end == std::string::npos) Fail("open text");
                // Text may come in several pieces around children and comments, so it is appended:
                // "a<!--x-->b" gives "ab".
                node.Text += Unescape(s.substr(p, end - p));
                p = end;
            }
        }
    }
};

// Reads a little-endian number whatever the machine's own byte order: the bytes 50 4b 05 06 give
// 0x06054b50. The casts through unsigned char stop bytes of 0x80 and above from being
// sign-extended into the higher bits.
uint32_t U32(const std::string& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("zip: truncated");
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("zip: truncated");
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

// The caller passes the unpacked size, so the output buffer is allocated once and the data must
// fill it exactly.
std::string Inflate(const std::string& data, std::size_t size) {
    std::string out(size, '\0');
    z_stream z{};
    // Negative window bits tell zlib to expect raw deflate data without its own header and
    // checksum, which is how zip entries are stored.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("zip: inflate init");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    // Ends the stream before the result is checked, so that the throw below does not leak zlib's
    // state.
    inflateEnd(&z);
    // Both conditions are needed: the stream must have reached its end, and it must have produced
    // as many bytes as the directory promised.
    if (rc != Z_STREAM_END || z.total_out != size) throw std::runtime_error("zip: bad data");
    return out;
}

// Keeps the trailing slash, so a file name can be appended directly: "xl/workbook.xml" gives
// "xl/", and a name without a slash gives an empty string.
std::string Dir(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Joins a relative target to a directory, folding "../".
std::string Resolve(std::string dir, std::string target) {
    // A target with a leading slash counts from the package root. Zip entry names carry no such
    // slash, so it is dropped.
    if (!target.empty() && target[0] == '/') return target.substr(1);
    // Each "../" removes one directory. With "xl/worksheets/" and "../drawings/drawing1.xml" the
    // final slash is popped, the rest is cut back to "xl/", and the result is
    // "xl/drawings/drawing1.xml".
    while (target.compare(0, 3, "../") == 0) {
        target.erase(0, 3);
        if (!dir.empty()) dir.pop_back();
        const std::size_t slash = dir.rfind('/');
        dir = slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
    }
    return dir + target;
}

}  // namespace

XmlNode ParseXml(const std::string& xml) { return XmlParser(xml).Document(); }

// ---- zip ----

ZipFile::ZipFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string b = ss.str();
    if (b.size() < 22) throw std::runtime_error("zip: too short");
    // The end record takes 22 bytes but may be followed by a comment, so the search for its
    // signature starts at the last possible place and moves backwards.
    std::size_t eocd = b.size() - 22;
    while (U32(b, eocd) != 0x06054b50) {
        if (eocd == 0) throw std::runtime_error("zip: no end record");
        --eocd;
    }
    const uint16_t count = U16(b, eocd + 10);
    std::size_t at = U32(b, eocd + 16);
    // Walks the central directory, which lists every entry together with the position of its local
    // header.
    for (int i = 0; i < count; ++i) {
        if (U32(b, at) != 0x02014b50) throw std::runtime_error("zip: bad directory");
        const uint16_t method = U16(b, at + 10);
        // Sizes are taken from the directory, because a local header may hold zeros when the
        // writer did not yet know them.
        const uint32_t csize = U32(b, at + 20);
        const uint32_t usize = U32(b, at + 24);
        const uint16_t nlen = U16(b, at + 28), xlen = U16(b, at + 30), clen = U16(b, at + 32);
        const uint32_t local = U32(b, at + 42);
        const std::string name = b.substr(at + 46, nlen);
        // A directory record is 46 fixed bytes plus name, extra field and comment. All three
        // lengths must be added, or the next record's signature check fails.
        at += 46u + nlen + xlen + clen;
        if (U32(b, local) != 0x04034b50) throw std::runtime_error("zip: bad local header");
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's, so the start of the data is worked out from the local values.
        const std::size_t data = local + 30u + U16(b, local + 26) + U16(b, local + 28);
        // Tested here because substr would return a shorter string without an error.
        if (data + csize > b.size()) throw std::runtime_error("zip: truncated entry");
        const std::string raw = b.substr(data, csize);
        // Method 0 is stored as it is and 8 is deflate; other methods raise an error.
        if (method == 0)
            Entries[name] = raw;
        else if (method == 8)
            Entries[name] = Inflate(raw, usize);
        else
            throw std::runtime_error("zip: unknown method");
    }
}

const std::string& ZipFile::Entry(const std::string& name) const {
    auto it = Entries.find(name);
    // A missing part is an error for the test. Callers for which a part is optional ask Has first.
    if (it == Entries.end()) throw std::runtime_error("zip: no entry " + name);
    return it->second;
}

// ---- workbook ----

Workbook::Workbook(const std::string& path) : Zip(path) {
    const XmlNode book = Part("xl/workbook.xml");
    // The order of the sheet elements is the order of the tabs, and FSheets keeps it.
    for (const XmlNode* s : book.All("sheet")) {
        Sheet sheet;
        sheet.Name = s->Attr("name");
        // The workbook part gives only a relationship id; the path of the sheet's own part comes
        // from the relationships file.
        sheet.Part = RelTarget("xl/workbook.xml", s->Attr("r:id"));
        // The sheet element does not tell the two kinds apart, so the part's directory decides.
        sheet.IsChart = sheet.Part.find("chartsheets/") != std::string::npos;
        FSheets.push_back(sheet);
    }
    // A workbook without shared text may lack this part, and Strings then stays empty.
    if (Zip.Has("xl/sharedStrings.xml")) {
        const XmlNode sst = Part("xl/sharedStrings.xml");
        // Cells refer to strings by position, so each child adds exactly one entry, even when its
        // text is empty.
        for (const XmlNode& si : sst.Children) Strings.push_back(si.AllText());
    }
}

// Parses the part afresh on each call and returns the tree by value, so the caller owns it.
// Nothing is cached.
XmlNode Workbook::Part(const std::string& path) const { return ParseXml(Zip.Entry(path)); }

std::string Workbook::RelTarget(const std::string& part, const std::string& id) const {
    const std::string dir = Dir(part);
    const std::string file = part.substr(dir.size());
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels". Their targets
    // are relative to the directory of the part itself, not to "_rels".
    const XmlNode rels = Part(dir + "_rels/" + file + ".rels");
    for (const XmlNode& r : rels.Children)
        if (r.Attr("Id") == id) return Resolve(dir, r.Attr("Target"));
    throw std::runtime_error("no relationship " + id + " of " + part);
}

std::vector<std::string> Workbook::SheetNames() const {
    std::vector<std::string> names;
    for (const Sheet& s : FSheets) names.push_back(s.Name);
    return names;
}

const Workbook::Sheet& Workbook::Find(const std::string& name) const {
    for (const Sheet& s : FSheets)
        if (s.Name == name) return s;
    throw std::runtime_error("no sheet " + name);
}

// No value at all means that the sheet has no such cell element. A cell that exists but is blank
// comes back as a Cell with only its style set, so callers can tell the two apart.
std::optional<Cell> Workbook::CellAt(const std::string& sheet, const std::string& ref) const {
    const XmlNode ws = Part(Find(sheet).Part);
    for (const XmlNode* c : ws.All("c")) {
        if (c->Attr("r") != ref) continue;
        Cell cell;
        const std::string style = c->Attr("s");
        // A cell without a style attribute uses style 0.
        cell.StyleIndex = style.empty() ? 0 : std::stoi(style);
        const XmlNode* v = c->Child("v");
        if (!v) return cell;
        if (c->Attr("t") == "s") {
            // For type "s" the value is an index into the shared strings; at() throws if it is out
            // of range.
            cell.Text = Strings.at(static_cast<std::size_t>(std::stoi(v->Text)));
        } else if (c->Attr("t").empty() || c->Attr("t") == "n") {
            // A missing type means a number, just as "n" does.
            cell.Number = true;
            cell.Value = std::stod(v->Text);
        } else {
            // The remaining types, such as inline formula results, keep their raw text.
            cell.Text = v->Text;
        }
        return cell;
    }
    return std::nullopt;
}

std::string Workbook::Text(const std::string& sheet, const std::string& ref) const {
    const auto cell = CellAt(sheet, ref);
    // A missing cell, a blank one and a number all give an empty string, so use CellAt where the
    // difference matters.
    return cell && !cell->Number ? cell->Text : std::string();
}

std::string Workbook::LinkAt(const std::string& sheet, const std::string& ref) const {
    const XmlNode ws = Part(Find(sheet).Part);
    // Only the location inside the workbook is returned. A cell without a link gives an empty
    // string.
    for (const XmlNode* h : ws.All("hyperlink"))
        if (h->Attr("ref") == ref) return h->Attr("location");
    return "";
}

double Workbook::ColumnWidth(const std::string& sheet, int col) const {
    const XmlNode ws = Part(Find(sheet).Part);
    // One col element may cover several columns, from min to max inclusive and counted from 1. The
    // result 0 means that no width was set for the column.
    for (const XmlNode* c : ws.All("col"))
        if (std::stoi(c->Attr("min")) <= col && col <= std::stoi(c->Attr("max")))
            return std::stod(c->Attr("width"));
    return 0;
}

bool Workbook::Bold(const Cell& cell) const {
    const XmlNode styles = Part("xl/styles.xml");
    const XmlNode* xfs = styles.Child("cellXfs");
    // The cell's style index picks an entry of cellXfs, whose fontId in turn picks an entry of
    // fonts. Both are positions from 0, and at() throws on a bad one.
    const XmlNode& xf = xfs->Children.at(static_cast<std::size_t>(cell.StyleIndex));
    const XmlNode* fonts = styles.Child("fonts");
    const XmlNode& font =
        fonts->Children.at(static_cast<std::size_t>(std::stoi(xf.Attr("fontId"))));
    return font.Child("b") != nullptr;
}

std::string Workbook::VerticalAlign(const Cell& cell) const {
    const XmlNode styles = Part("xl/styles.xml");
    const XmlNode& xf =
        styles.Child("cellXfs")->Children.at(static_cast<std::size_t>(cell.StyleIndex));
    const XmlNode* align = xf.Child("alignment");
    // An empty result means that the style states no alignment.
    return align ? align->Attr("vertical") : std::string();
}

Chart Workbook::ChartOf(const std::string& sheet) const {
    const Sheet& s = Find(sheet);
    if (!s.IsChart) throw std::runtime_error(sheet + " is no chart sheet");
    const XmlNode cs = Part(s.Part);
    // The chart is two steps away: the chart sheet names a drawing and the drawing names the chart
    // part. Each id is looked up in the relationships of the part that holds it.
    const std::string drawing = RelTarget(s.Part, cs.Child("drawing")->Attr("r:id"));
    const XmlNode dr = Part(drawing);
    // The first chart of the drawing is taken; at() throws if there is none.
    const XmlNode* ref = dr.All("c:chart").at(0);
    const std::string chartPart = RelTarget(drawing, ref->Attr("r:id"));
    const XmlNode space = Part(chartPart);
    const XmlNode* chart = space.Child("c:chart");
    Chart out;
    if (const XmlNode* deleted = chart->Child("c:autoTitleDeleted"))
        out.TitleDeleted = deleted->Attr("val") == "1";
    const XmlNode* plotArea = chart->Child("c:plotArea");
    // The plot area holds chart groups and axes side by side, so one pass sorts its children into
    // series and axes.
    for (const XmlNode& c : plotArea->Children) {
        // Matches a chart group by its ending, as in "c:scatterChart", so a test can see which
        // kind was written. With several groups Kind keeps the last, while the series of all are
        // collected.
        if (c.Name.size() > 5 && c.Name.compare(c.Name.size() - 5, 5, "Chart") == 0) {
            out.Kind = c.Name;
            if (const XmlNode* style = c.Child("c:scatterStyle"))
                out.ScatterStyle = style->Attr("val");
            for (const XmlNode* ser : c.All("c:ser")) {
                Series series;
                // The formula lies deeper than the direct children, inside a reference element, so
                // it is searched for at all levels. A part that is absent or has no formula gives
                // an empty string.
                auto formula = [&](const char* part) {
                    const XmlNode* n = ser->Child(part);
                    if (!n) return std::string();
                    const auto fs = n->All("c:f");
                    return fs.empty() ? std::string() : fs[0]->Text;
                };
                series.Name = formula("c:tx");
                series.X = formula("c:xVal");
                series.Y = formula("c:yVal");
                if (const XmlNode* marker = ser->Child("c:marker"))
                    if (const XmlNode* symbol = marker->Child("c:symbol"))
                        series.Marker = symbol->Attr("val");
                out.SeriesList.push_back(series);
            }
        }
        // A scatter chart has two value axes with the same element name, so the position tells
        // them apart: left or right becomes Y, and top or bottom becomes X.
        if (c.Name == "c:valAx" || c.Name == "c:catAx") {
            Axis axis;
            axis.Position = c.Child("c:axPos")->Attr("val");
            // A title may be split into several text runs, which are joined in order.
            if (const XmlNode* title = c.Child("c:title"))
                for (const XmlNode* t : title->All("a:t")) axis.Title += t->Text;
            // The orientation "maxMin" means that values run from the largest to the smallest, the
            // reverse of the usual direction. Without the element the axis keeps its default.
            if (const XmlNode* scaling = c.Child("c:scaling"))
                if (const XmlNode* o = scaling->Child("c:orientation"))
                    axis.Reversed = o->Attr("val") == "maxMin";
            axis.MajorGridlines = c.Child("c:majorGridlines") != nullptr;
            (axis.Position == "l" || axis.Position == "r" ? out.Y : out.X) = axis;
        }
    }
    return out;
}

}  // namespace xlsxtest
