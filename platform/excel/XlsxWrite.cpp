// The workbook's write: the sheets' parts made of their kept XML with the rows and merges put back, the shared
// strings, and the archive written atomically beside the target.
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/excel/Xlsx.h"
#include "platform/excel/XlsxSharedStrings.h"
#include "platform/excel/XlsxXml.h"
#include "platform/excel/ZipWrite.h"

namespace kv::xlsx {

using namespace detail;

namespace {

// Worksheet children that the schema places after mergeCells: a new mergeCells goes before the first of them.
constexpr std::string_view kAfterMergeCells[] = {
    "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins",
    "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches", "ignoredErrors",
    "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls",
    "webPublishItems", "tableParts", "extLst"};

std::string Prefix(pugi::xml_node root)
{
    std::string_view n(root.name());
    auto colon = n.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

// The sheet's part, its kept XML with the rows and merges put back, handed to put in pieces of about
// ZipWriter::kChunkBytes, one buffer made again and again; textIndex gives the shared strings' indices of its texts one after the other, as
// SharedStringsWriter::Add gave them.
template <class Put>
void SheetXml(Sheet& sheet, const std::set<std::string>& sharedMasters, const std::vector<int>& textIndex, Put put)
{
    constexpr size_t kPiece = ZipWriter::kChunkBytes;
    pugi::xml_node root = sheet.xml.document_element();
    std::string prefix = Prefix(root);
    auto used = sheet.UsedRange();
    if (pugi::xml_node dim = Child(root, "dimension")) {
        if (!dim.attribute("ref"))
            dim.append_attribute("ref");
        dim.attribute("ref") = (used ? RangeName(*used) : std::string("A1")).c_str();
    }
    pugi::xml_node data = Child(root, "sheetData");
    pugi::xml_node marker = data.append_child(pugi::node_comment);
    marker.set_value("kv-sheetdata");
    pugi::xml_node merges;
    if (!sheet.merges.empty()) {
        pugi::xml_node before;
        for (pugi::xml_node c = data.next_sibling(); c && !before; c = c.next_sibling())
            for (std::string_view after : kAfterMergeCells)
                if (c.type() == pugi::node_element && LocalName(c.name()) == after)
                    before = c;
        std::string name = prefix + "mergeCells";
        merges = before ? root.insert_child_before(name.c_str(), before) : root.append_child(name.c_str());
        merges.append_attribute("count") = static_cast<unsigned>(sheet.merges.size());
        std::string cellName = prefix + "mergeCell";
        for (const Rect& m : sheet.merges)
            merges.append_child(cellName.c_str()).append_attribute("ref") = RangeName(m).c_str();
    }
    std::string xml = Serialize(sheet.xml);
    data.remove_child(marker);
    if (merges)
        root.remove_child(merges);

    const size_t cellCount = CellCount(sheet);
    size_t nextText = 0;

    constexpr std::string_view kMarker = "<!--kv-sheetdata-->";
    size_t at = xml.find(kMarker);
    std::string out;
    out.reserve(std::min(xml.size() + sheet.rows.size() * 32 + cellCount * 40, kPiece) + 65536);
    out.append(xml, 0, at);

    // The names written again and again, made once: "<c r=\"", "</c>", "<v>", "</v>", ...
    const std::string cellOpen = "<" + prefix + "c r=\"", cellClose = "</" + prefix + "c>";
    const std::string valueOpen = "<" + prefix + "v>", valueClose = "</" + prefix + "v>";
    const std::string rowOpen = "<" + prefix + "row r=\"", rowClose = "</" + prefix + "row>";
    // The most a cell takes up to its value, and a shared string's cell whole, but for its row number.
    const size_t cellRoom = cellOpen.size() + 3 + 1 + 4 + 12 + 1 + 7 + valueOpen.size() + 12 + valueClose.size() + cellClose.size();
    char rowName[16];
    for (const auto& [r, row] : sheet.rows) {
        if (row.attrs.empty() && row.cells.empty())
            continue;
        size_t rowNameSize = static_cast<size_t>(std::to_chars(rowName, rowName + sizeof rowName, r).ptr - rowName);
        out += rowOpen;
        out.append(rowName, rowNameSize);
        out += '"';
        for (const auto& [k, v] : row.attrs) {
            out.append(" ").append(k).append("=\"");
            AppendEscaped(out, v, true);
            out += '"';
        }
        if (row.cells.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        for (const auto& [c, cell] : row.cells) {
            // The cell's start, and the whole of a shared string's cell (most cells are), put straight into room
            // made for the most they can take.
            size_t at = out.size();
            out.resize(at + cellRoom + rowNameSize);
            char* p = out.data() + at;
            auto copy = [&p](std::string_view s) {
                std::memcpy(p, s.data(), s.size());
                p += s.size();
            };
            copy(cellOpen);
            char column[4];
            int n = 0;
            for (int k = c; k > 0; k = (k - 1) / 26)
                column[n++] = static_cast<char>('A' + (k - 1) % 26);
            while (n > 0)
                *p++ = column[--n];
            copy(std::string_view(rowName, rowNameSize));
            *p++ = '"';
            if (cell.style >= 0) {
                copy(" s=\"");
                p = std::to_chars(p, p + 12, cell.style).ptr;
                *p++ = '"';
            }
            bool formula = HasFormula(cell, sharedMasters);
            if (cell.kind == CellKind::Text && !formula) {
                copy(" t=\"s\">");
                copy(valueOpen);
                p = std::to_chars(p, p + 12, textIndex[nextText++]).ptr;
                copy(valueClose);
                copy(cellClose);
                out.resize(static_cast<size_t>(p - out.data()));
                continue;
            }
            out.resize(static_cast<size_t>(p - out.data()));
            // The value goes after the formula: a shared string's index is written straight away, the rest kept here.
            std::string value;
            bool hasValue = true;
            switch (cell.kind) {
            case CellKind::Empty:
                hasValue = false;
                break;
            case CellKind::Number:
                if (std::isfinite(cell.number)) {
                    value = FormatDouble(cell.number);
                } else {
                    out += " t=\"e\"";
                    value = "#NUM!";
                }
                break;
            case CellKind::Text: // with a formula: a shared string's cell is written above
                out += " t=\"str\"";
                AppendEscaped(value, cell.text, false);
                break;
            case CellKind::Boolean:
                out += " t=\"b\"";
                value = cell.number != 0 ? "1" : "0";
                break;
            case CellKind::Error:
                out += " t=\"e\"";
                AppendEscaped(value, cell.text, false);
                hasValue = !value.empty();
                break;
            }
            if (!formula && !hasValue) {
                out += "/>";
                continue;
            }
            out += '>';
            if (formula) {
                out += "<" + prefix + "f" + (cell.formulaAttrs.empty() ? "" : " " + cell.formulaAttrs.str()) + ">";
                AppendEscaped(out, cell.formula, false);
                out += "</" + prefix + "f>";
            }
            if (hasValue)
                out.append(valueOpen).append(value).append(valueClose);
            out += cellClose;
        }
        out += rowClose;
        if (out.size() >= kPiece) {
            put(std::string_view(out));
            out.clear();
        }
    }
    out.append(xml, at + kMarker.size());
    put(std::string_view(out));
}

} // namespace

void Workbook::Save(const std::filesystem::path& file)
{
    size_t cells = 0;
    for (const auto& sheet : sheets)
        cells += CellCount(*sheet);
    SharedStringsWriter strings(cells);
    std::vector<std::set<std::string>> masters;
    std::vector<std::vector<int>> textIndex;
    for (const auto& sheet : sheets) {
        std::set<std::string> sheetMasters;
        textIndex.push_back(strings.Add(*sheet, sheetMasters));
        masters.push_back(std::move(sheetMasters));
    }
    // The archive's entries in the order of the parts; the parts kept as read are deflated at once, the sheets
    // (the last of those naming one part) and the shared strings as they are written.
    ZipWriter zip;
    ZipWriter::Deflater deflater(zip);
    std::map<std::string_view, size_t> sheetOfPart;
    for (size_t i = 0; i < sheets.size(); ++i)
        sheetOfPart[sheets[i]->part] = i;
    std::vector<size_t> sheetEntry(sheets.size(), SIZE_MAX);
    size_t stringsEntry = SIZE_MAX;
    std::vector<std::pair<size_t, std::string_view>> kept;
    for (const auto& [name, bytes] : parts_) {
        size_t entry = zip.AddEntry(name);
        if (name == sharedStringsPart_)
            stringsEntry = entry;
        else if (auto s = sheetOfPart.find(name); s != sheetOfPart.end())
            sheetEntry[s->second] = entry;
        else
            kept.emplace_back(entry, bytes);
    }
    // Once every text has its index the shared strings' part is known: a large one is written and deflated on
    // a thread of its own while the sheets are.
    auto writeStrings = [&](ZipWriter::Deflater& d) {
        if (stringsEntry == SIZE_MAX)
            return;
        d.Begin(stringsEntry, strings.XmlSizeHint());
        strings.Xml([&](std::string_view piece) { d.Append(piece); });
        d.End();
    };
    std::future<void> sst;
    if (strings.Size() >= 10000) {
        try {
            sst = std::async(std::launch::async, [&] {
                ZipWriter::Deflater own(zip);
                writeStrings(own);
            });
        } catch (const std::system_error&) {
            // no thread to be had: written after the sheets
        }
    }
    for (const auto& [entry, bytes] : kept)
        deflater.Put(entry, bytes);
    // A large sheet is deflated on a thread of its own while its XML is made here.
    std::optional<ZipWriter::ThreadDeflater> sheetDeflater;
    if (cells >= 10000) {
        try {
            sheetDeflater.emplace(zip);
        } catch (const std::system_error&) {
            // no thread to be had: deflated here
        }
    }
    auto writeSheet = [&](size_t i, auto& d) {
        d.Begin(sheetEntry[i], CellCount(*sheets[i]) * 40);
        SheetXml(*sheets[i], masters[i], textIndex[i], [&](std::string_view piece) { d.Append(piece); });
        d.End();
    };
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheetEntry[i] == SIZE_MAX)
            continue;
        if (sheetDeflater)
            writeSheet(i, *sheetDeflater);
        else
            writeSheet(i, deflater);
    }
    if (sheetDeflater)
        sheetDeflater->Finish();
    if (sst.valid())
        sst.get();
    else
        writeStrings(deflater);

    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    try {
        zip.Write(temp);
        std::filesystem::rename(temp, file);
    } catch (const std::filesystem::filesystem_error& e) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw XlsxError("не удаётся записать \"" + file.string() + "\": " + e.code().message());
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw;
    }
}

} // namespace kv::xlsx
