// The workbook's read: its parts from the archive, their relationships, sheets, shared strings and defined
// names; a blank workbook made the same way; the workbook's own calls on its parts.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <zip.h>

#include "platform/excel/Xlsx.h"
#include "platform/excel/XlsxXml.h"

namespace kv::xlsx {

using namespace detail;

namespace {

struct SharedString {
    std::string text, rich;
};

void ReadCell(pugi::xml_node c, Cell& cell, const std::vector<SharedString>& strings, const std::string& part)
{
    int style = -1;
    if (auto s = c.attribute("s"); s && ParseInt(s.value(), style))
        cell.style = style;
    std::string_view type = c.attribute("t").value();
    pugi::xml_node v, is;
    for (pugi::xml_node ch = c.first_child(); ch; ch = ch.next_sibling()) {
        auto n = LocalName(ch.name());
        if (n == "v")
            v = ch;
        else if (n == "is")
            is = ch;
        else if (n == "f") {
            cell.formula = DecodeXString(ch.text().get());
            std::string attrs;
            for (pugi::xml_attribute a = ch.first_attribute(); a; a = a.next_attribute()) {
                if (!attrs.empty())
                    attrs += ' ';
                attrs.append(a.name()).append("=\"");
                AppendEscaped(attrs, a.value(), true);
                attrs += "\"";
            }
            cell.formulaAttrs = std::move(attrs);
        }
    }
    std::string_view value = v.text().get();
    if (type == "s") {
        int index = -1;
        if (!ParseInt(value, index) || index < 0 || static_cast<size_t>(index) >= strings.size())
            throw XlsxError("ячейка " + std::string(c.attribute("r").value()) + " части " + part + " ссылается на строку, которой нет в таблице строк");
        cell.kind = CellKind::Text;
        cell.text = strings[index].text;
        cell.richText = strings[index].rich;
    } else if (type == "inlineStr") {
        cell.kind = CellKind::Text;
        cell.text = StringItemText(is);
        if (IsRich(is))
            cell.richText = InnerXml(is);
    } else if (type == "str" || type == "d") {
        cell.kind = v ? CellKind::Text : CellKind::Empty;
        cell.text = DecodeXString(value);
    } else if (type == "b") {
        cell.kind = CellKind::Boolean;
        cell.number = value == "1" || value == "true" ? 1 : 0;
    } else if (type == "e") {
        cell.kind = CellKind::Error;
        cell.text = DecodeXString(value);
    } else if (v && !value.empty()) {
        double d = 0;
        if (!ParseDouble(value, d))
            throw XlsxError("ячейка " + std::string(c.attribute("r").value()) + " части " + part + " содержит неверное число \"" + std::string(value) + "\"");
        cell.kind = CellKind::Number;
        cell.number = d;
    }
}

void ReadSheet(Sheet& sheet, const std::string& bytes, const std::vector<SharedString>& strings)
{
    Parse(sheet.xml, bytes, sheet.part);
    pugi::xml_node root = sheet.xml.document_element();
    if (LocalName(root.name()) != "worksheet")
        throw XlsxError("часть " + sheet.part + " не является листом");
    if (pugi::xml_node f = Child(root, "sheetFormatPr")) {
        sheet.defaultRowHeight = f.attribute("defaultRowHeight").as_double(15);
        sheet.defaultColumnWidth = f.attribute("defaultColWidth").as_double(8.43);
    }
    ForChildren(Child(root, "cols"), "col", [&](pugi::xml_node c) {
        sheet.columns.push_back({c.attribute("min").as_int(), c.attribute("max").as_int(), c.attribute("width").as_double(),
                                 c.attribute("style") ? c.attribute("style").as_int() : -1});
    });
    pugi::xml_node data = Child(root, "sheetData");
    if (!data)
        throw XlsxError("в листе " + sheet.part + " нет данных (sheetData)");
    int rowNumber = 0;
    ForChildren(data, "row", [&](pugi::xml_node r) {
        int n = 0;
        rowNumber = r.attribute("r") && ParseInt(r.attribute("r").value(), n) ? n : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > kMaxRow)
            throw XlsxError("неверный номер строки в части " + sheet.part);
        Row& row = sheet.rows[rowNumber];
        for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute()) {
            std::string_view name = a.name();
            if (name != "r" && name != "spans")
                row.attrs.emplace_back(a.name(), a.value());
        }
        int col = 0;
        ForChildren(r, "c", [&](pugi::xml_node c) {
            if (c.attribute("r")) {
                auto ref = ParseCellRef(c.attribute("r").value());
                if (!ref || ref->row != rowNumber)
                    throw XlsxError("неверный адрес ячейки \"" + std::string(c.attribute("r").value()) + "\" в части " + sheet.part);
                col = ref->col;
            } else {
                ++col;
            }
            if (col > kMaxColumn)
                throw XlsxError("неверный адрес ячейки в части " + sheet.part);
            Cell cell;
            ReadCell(c, cell, strings, sheet.part);
            if (cell.HasContent() || cell.style >= 0)
                *row.Insert(col).first = std::move(cell);
        });
    });
    while (data.first_child())
        data.remove_child(data.first_child());
    if (pugi::xml_node m = Child(root, "mergeCells")) {
        ForChildren(m, "mergeCell", [&](pugi::xml_node mc) {
            if (auto r = ParseRangeRef(mc.attribute("ref").value()))
                sheet.merges.push_back(*r);
        });
        root.remove_child(m);
    }
}

} // namespace

void Workbook::ReadParts(const std::filesystem::path& file)
{
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string why = err == ZIP_ER_NOENT ? "файл не найден" : err == ZIP_ER_NOZIP ? "это не zip-архив" : zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw XlsxError(why);
    }
    struct Closer {
        zip_t* za;
        ~Closer() { zip_discard(za); }
    } closer{za};
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, i, 0, &st) != 0)
            throw XlsxError(zip_strerror(za));
        std::string name = st.name;
        if (name.empty() || name.back() == '/')
            continue;
        zip_file_t* f = zip_fopen_index(za, i, 0);
        if (!f)
            throw XlsxError("часть " + name + ": " + zip_strerror(za));
        // The size the archive declares is not trusted for the allocation: a small damaged file may declare
        // gigabytes. The part is read as it comes, up to a bound no workbook part reaches.
        constexpr size_t kMaxPartBytes = size_t(512) << 20;
        std::string data;
        char buffer[1 << 16];
        zip_int64_t got = 0;
        bool tooLarge = false;
        while ((got = zip_fread(f, buffer, sizeof buffer)) > 0) {
            if (data.size() + static_cast<size_t>(got) > kMaxPartBytes) {
                tooLarge = true;
                break;
            }
            data.append(buffer, static_cast<size_t>(got));
        }
        bool bad = tooLarge || got < 0 || ((st.valid & ZIP_STAT_SIZE) && data.size() != st.size);
        std::string why = tooLarge ? "часть больше допустимого размера" : got < 0 ? zip_file_strerror(f) : bad ? "размер не совпадает с указанным в архиве" : "";
        zip_fclose(f);
        if (bad)
            throw XlsxError("часть " + name + " повреждена: " + why);
        parts_.emplace_back(std::move(name), std::move(data));
    }
}

std::string* Workbook::FindPart(const std::string& name)
{
    for (auto& [n, bytes] : parts_)
        if (n == name)
            return &bytes;
    return nullptr;
}

std::string& Workbook::Part(const std::string& name)
{
    if (std::string* p = FindPart(name))
        return *p;
    parts_.emplace_back(name, std::string());
    return parts_.back().second;
}

void Workbook::ReadStructure()
{
    auto rootRels = ReadRelationships(FindPart("_rels/.rels"), "_rels/.rels", "");
    for (const auto& [id, rel] : rootRels)
        if (EndsWith(rel.type, "/officeDocument"))
            workbookPart_ = rel.target;
    if (workbookPart_.empty() && FindPart("xl/workbook.xml"))
        workbookPart_ = "xl/workbook.xml";
    const std::string* wbBytes = workbookPart_.empty() ? nullptr : FindPart(workbookPart_);
    if (!wbBytes)
        throw XlsxError("в архиве нет книги (xl/workbook.xml)");
    if (!FindPart("[Content_Types].xml"))
        throw XlsxError("в архиве нет описания типов частей ([Content_Types].xml)");
    workbookRelsPart_ = RelsPartOf(workbookPart_);
    auto rels = ReadRelationships(FindPart(workbookRelsPart_), workbookRelsPart_, FolderOf(workbookPart_));

    pugi::xml_document wb;
    Parse(wb, *wbBytes, workbookPart_);
    if (LocalName(wb.document_element().name()) != "workbook")
        throw XlsxError("часть " + workbookPart_ + " не является книгой");

    std::vector<SharedString> strings;
    for (const auto& [id, rel] : rels) {
        if (EndsWith(rel.type, "/sharedStrings") && FindPart(rel.target)) {
            sharedStringsPart_ = rel.target;
            pugi::xml_document sst;
            Parse(sst, *FindPart(rel.target), rel.target);
            ForChildren(sst.document_element(), "si", [&](pugi::xml_node si) {
                strings.push_back({StringItemText(si), IsRich(si) ? InnerXml(si) : std::string()});
            });
        } else if (EndsWith(rel.type, "/calcChain")) {
            calcChainPart_ = rel.target;
        }
    }

    std::vector<std::string> allSheetNames;
    ForChildren(Child(wb.document_element(), "sheets"), "sheet", [&](pugi::xml_node s) {
        allSheetNames.push_back(s.attribute("name").value());
        auto rel = rels.find(RelationshipId(s));
        if (rel == rels.end() || !EndsWith(rel->second.type, "/worksheet"))
            return; // chart sheets and the like are kept, not modelled
        const std::string* bytes = FindPart(rel->second.target);
        if (!bytes)
            throw XlsxError("в архиве нет листа \"" + std::string(s.attribute("name").value()) + "\" (" + rel->second.target + ")");
        auto sheet = std::make_unique<Sheet>();
        sheet->name = s.attribute("name").value();
        sheet->part = rel->second.target;
        ReadSheet(*sheet, *bytes, strings);
        sheets.push_back(std::move(sheet));
    });
    if (sheets.empty())
        throw XlsxError("в книге нет листов");

    ForChildren(Child(wb.document_element(), "definedNames"), "definedName", [&](pugi::xml_node d) {
        int local = -1;
        if (auto a = d.attribute("localSheetId")) {
            // localSheetId counts every sheet; map it to our list of worksheets by name.
            size_t i = a.as_uint();
            for (size_t k = 0; i < allSheetNames.size() && k < sheets.size(); ++k)
                if (sheets[k]->name == allSheetNames[i])
                    local = static_cast<int>(k);
        }
        definedNames.push_back({d.attribute("name").value(), local, d.text().get()});
    });

    // The calculation chain lists formula cells by address; once cells move it is stale, and the
    // spreadsheet program rebuilds it when it is missing.
    pugi::xml_document types;
    Parse(types, *FindPart("[Content_Types].xml"), "[Content_Types].xml");
    pugi::xml_document wbRels;
    if (const std::string* b = FindPart(workbookRelsPart_))
        Parse(wbRels, *b, workbookRelsPart_);
    else
        wbRels.append_child("Relationships").append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    bool typesChanged = false, relsChanged = false;
    if (!calcChainPart_.empty()) {
        std::erase_if(parts_, [&](const auto& p) { return p.first == calcChainPart_; });
        for (pugi::xml_node o = types.document_element().first_child(); o;) {
            pugi::xml_node next = o.next_sibling();
            if (std::string_view(o.attribute("PartName").value()) == "/" + calcChainPart_) {
                types.document_element().remove_child(o);
                typesChanged = true;
            }
            o = next;
        }
        for (pugi::xml_node r = wbRels.document_element().first_child(); r;) {
            pugi::xml_node next = r.next_sibling();
            if (EndsWith(r.attribute("Type").value(), "/calcChain")) {
                wbRels.document_element().remove_child(r);
                relsChanged = true;
            }
            r = next;
        }
    }
    if (sharedStringsPart_.empty()) {
        sharedStringsPart_ = FolderOf(workbookPart_) + "sharedStrings.xml";
        std::string id = "rIdKvStrings";
        pugi::xml_node rel = wbRels.document_element().append_child("Relationship");
        rel.append_attribute("Id") = id.c_str();
        rel.append_attribute("Type") = kSharedStringsRel;
        rel.append_attribute("Target") = sharedStringsPart_.substr(FolderOf(workbookPart_).size()).c_str();
        pugi::xml_node o = types.document_element().append_child("Override");
        o.append_attribute("PartName") = ("/" + sharedStringsPart_).c_str();
        o.append_attribute("ContentType") = kSharedStringsType;
        Part(sharedStringsPart_);
        typesChanged = relsChanged = true;
    }
    if (typesChanged)
        Part("[Content_Types].xml") = Serialize(types);
    if (relsChanged)
        Part(workbookRelsPart_) = Serialize(wbRels);
}

std::unique_ptr<Workbook> Workbook::Load(const std::filesystem::path& file)
{
    std::unique_ptr<Workbook> wb(new Workbook);
    try {
        wb->ReadParts(file);
        wb->ReadStructure();
    } catch (const XlsxError& e) {
        throw XlsxError("\"" + file.string() + "\" не читается как книга: " + e.what());
    }
    return wb;
}

std::unique_ptr<Workbook> Workbook::Blank()
{
    std::unique_ptr<Workbook> wb(new Workbook);
    wb->parts_ = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
         "</Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<dimension ref=\"A1\"/><sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
         "</worksheet>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
         "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "</styleSheet>"},
    };
    wb->ReadStructure();
    return wb;
}

void Workbook::MakeOrdinary()
{
    std::string& types = Part("[Content_Types].xml");
    for (auto [from, to] : {std::pair<std::string_view, std::string_view>{"spreadsheetml.template.main+xml", "spreadsheetml.sheet.main+xml"}}) {
        for (auto p = types.find(from); p != std::string::npos; p = types.find(from, p + to.size()))
            types.replace(p, from.size(), to);
    }
}

std::optional<std::string> Workbook::PrintArea(int sheetIndex) const
{
    for (const auto& d : definedNames)
        if (d.name == "_xlnm.Print_Area" && d.localSheet == sheetIndex)
            return d.value;
    return std::nullopt;
}

} // namespace kv::xlsx
