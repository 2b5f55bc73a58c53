#include "reports/specification/SpecDocument.h"

#include <algorithm>
#include <functional>

#include "elements/insertion/ElemInsertDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "reports/common/ReportNumbers.h"
#include "reports/specification/SpecCollection.h"
#include "reports/specification/SpecOutput.h"
#include "reports/specification/SpecTexts.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kPieces = L"шт";
constexpr const wchar_t* kMetres = L"м";

using Cells = std::vector<SpecCell>;

class SpecWriter {
 public:
  SpecWriter(SpecOutput& out, const SpecDocumentSettings& s) : m_out(out), m_s(s) {}

  void Document(const SpecCollection& c) {
    if (!c.merged.empty()) {
      m_out.Heading(L"УСТРОЙСТВА РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ", true);
      m_out.NextRow();
      for (const auto& dev : c.merged) Device(*dev);
    }
    if (m_s.nComposeMode == 0) return;
    TopSection(c.commuts, L"УСТРОЙСТВА УПРАВЛЕНИЯ И ЗАЩИТЫ", [this](const SumRecNode& r) { Commut(r, true); });
    TopSection(c.sources, L"ИСТОЧНИКИ",
               [this](const SumRecNode& r) { SchemeLine(r, true, GetSpecSourceText(r, m_s.strSeparator)); });
    TopSection(c.converters, L"ПРЕОБРАЗОВАТЕЛИ",
               [this](const SumRecNode& r) { SchemeLine(r, true, GetSpecConverterText(r, m_s.strSeparator)); });
    TopSection(c.connections, L"ЛИНИИ ЭЛЕКТРОПЕРЕДАЧИ И СОЕДИНЕНИЯ", [this](const SumRecNode& r) { Connection(r); });
    TopSection(c.receivers, L"ЭЛЕКТРОПРИЁМНИКИ",
               [this](const SumRecNode& r) { SchemeLine(r, true, GetSpecSchemeElemText(r, m_s.strSeparator)); });
    Lighting(c.luminaires, c.lamps);
    if (!c.measureTransfs.empty()) {
      m_out.NextRow();
      for (const auto& r : c.measureTransfs) {
        SchemeLine(*r, false, GetSpecMeasureTransfText(*r, m_s.strSeparator));
        m_out.NextRow();
      }
    }
    GroupedSection(c.varSchemeElems, L"СХЕМНЫЕ ЭЛЕМЕНТЫ РАЗЛИЧНОГО НАЗНАЧЕНИЯ", 1,
                   [this](const SumRecNode& r) { SchemeLine(r, false, GetSpecSchemeElemText(r, m_s.strSeparator)); });
    GroupedSection(c.mountElems, L"Монтажные элементы различного назначения", 1,
                   [this](const SumRecNode& r) { ElemLine(r); });
    GroupedSection(c.cabelSupports, L"Кабеленесущие системы", 2, [this](const SumRecNode& r) { ElemLine(r); });
  }

 private:
  using LineOf = std::function<void(const SumRecNode&)>;

  // The position cell; the counter advances whether it is shown or not.
  SpecCell Position(const SumRecHead& row, bool numberOnly) {
    SpecCell cell{1, CString()};
    if (m_s.bShowPosition) cell.text = FormatInt(m_position);
    else if (!numberOnly) cell.text = GetSpecPositionText(row, m_s.strSeparator);
    ++m_position;
    return cell;
  }
  CString Mark(const SumRecHead& r) const { return GetSpecMarkText(r, m_s.strSeparator); }
  CString Factory(const SumRecHead& r) const { return GetSpecFactoryText(r, m_s.strSeparator); }
  static CString Count(const SumRecHead& r) { return FormatInt(r.m_nCount); }
  static CString Length(const SumRecHead& r) { return FineNumberText(r.m_dQuantity); }
  // Units and quantity by the element's counting: pieces, metres, or none.
  static void ByMode(const SumRecHead& r, Cells& cells) {
    if (r.m_pElem->m_nAccounting == 0) cells.insert(cells.end(), {{6, kPieces}, {7, Count(r)}});
    else if (r.m_pElem->m_nAccounting == 1) cells.insert(cells.end(), {{6, kMetres}, {7, Length(r)}});
  }
  // After a line of the top sections: two rows in a workbook, one in a table.
  void AfterTopLine() {
    m_out.NextRow();
    if (!m_out.IsTable()) m_out.NextRow();
  }

  // A line whose name column is a scheme element's text, in pieces.
  void SchemeLine(const SumRecNode& r, bool numberOnly, const CString& name) {
    m_out.Line({Position(r, numberOnly), {2, name, true}, {3, GetSpecLepMarkText(r, m_s.strSeparator), true}, {4, r.m_pElem->CatalogNumber},
                {5, Factory(r), true}, {6, kPieces}, {7, Count(r)}});
  }
  void Commut(const SumRecNode& r, bool numberOnly) { SchemeLine(r, numberOnly, GetSpecCommutText(r, m_s.strSeparator)); }
  void Connection(const SumRecNode& r) {
    m_out.Line({Position(r, true), {2, GetSpecSchemeElemText(r, m_s.strSeparator), true},
                {3, GetSpecLepMarkText(r, m_s.strSeparator), true}, {4, r.m_pElem->CatalogNumber},
                {5, r.m_pElem->Factory, true}, {6, kMetres}, {7, Length(r)}});
  }
  // Mounting and cable-carrying items, and the scheme elements of various purpose in a composition.
  void ElemLine(const SumRecNode& r) {
    Cells cells = {Position(r, false), {2, GetSpecDescriptionText(r, m_s.strSeparator), true}, {3, Mark(r), true},
                   {4, r.m_pElem->CatalogNumber}, {5, Factory(r), true}};
    ByMode(r, cells);
    m_out.Line(cells);
  }

  void Device(const SpecDevNode& d) {
    const SpecCell position = Position(d, false);
    m_out.DeviceLine(position, GetSpecPositionText(d, m_s.strSeparator), GetSpecDescriptionText(d, m_s.strSeparator),
                     {{3, Mark(d), true}, {4, d.m_pElem->CatalogNumber}, {5, Factory(d), true}, {6, kPieces},
                      {7, Count(d)}, {9, GetSpecDesignationsText(d, m_s.strSeparator)}});
    if (d.HasComposition()) {
      m_out.NextRow();
      m_out.Line({{2, m_out.IsTable() ? L" Состав устройства:" : L"Состав устройства:"}});
      m_out.NextRow();
      const CString& sep = m_s.strSeparator;
      Composition(d.m_lstSources, L"Источники", [&](const SumRecNode& r) { SchemeLine(r, false, GetSpecSchemeElemText(r, sep)); });
      Composition(d.m_lstConverters, L"Преобразователи",
                  [&](const SumRecNode& r) { SchemeLine(r, false, GetSpecSchemeElemText(r, sep)); });
      Composition(d.m_lstCommuts, L"Устройства управления и защиты", [&](const SumRecNode& r) { Commut(r, false); });
      Composition(d.m_lstMeasureTransfs, L"Измерительные трансформаторы",
                  [&](const SumRecNode& r) { SchemeLine(r, false, GetSpecMeasureTransfText(r, sep)); });
      Composition(d.m_lstVarSchemeElems, L"Схемные элементы различного назначения", [&](const SumRecNode& r) { ElemLine(r); });
      Composition(d.m_lstMountElems, L"Монтажные элементы", [&](const SumRecNode& r) { ElemLine(r); });
      Composition(d.m_lstCabelSupports, L"Кабеленесущие элементы", [&](const SumRecNode& r) { ElemLine(r); });
      DeviceConnections(d.m_lstConnections);
    }
    m_out.NextRow();
  }

  void Composition(const SpecRows& rows, const wchar_t* heading, const LineOf& line) {
    if (rows.empty()) return;
    m_out.Line({{2, heading}});
    m_out.NextRow();
    for (const auto& r : rows) {
      line(*r);
      m_out.NextRow();
    }
  }

  // Cables of one series after another share a group line and its position.
  void DeviceConnections(const SpecRows& rows) {
    if (rows.empty()) return;
    m_out.Line({{2, L"Соединения"}});
    m_out.NextRow();
    CString series;
    for (const auto& r : rows) {
      const CString& s = r->m_pElem->Seria;
      if (s != series) {
        series = s;
        m_out.Line({Position(*r, false), {2, GetSpecSchemeElemText(*r, m_s.strSeparator), true},
                    {3, GetSpecLepMarkText(*r, m_s.strSeparator)}});
        m_out.NextRow();
      }
      m_out.Line({{2, GetSpecSchemeElemText(*r, m_s.strSeparator)}, {4, r->m_pElem->CatalogNumber},
                  {5, r->m_pElem->Factory, true}, {6, kMetres}, {7, Length(*r)}});
      m_out.NextRow();
    }
  }

  // Sections 2 to 6: two blank rows before the heading in a workbook.
  void TopSection(const SpecRows& rows, const wchar_t* heading, const LineOf& line) {
    if (rows.empty()) return;
    if (!m_out.IsTable()) {
      m_out.NextRow();
      m_out.NextRow();
    }
    m_out.Heading(heading, false);
    if (CString(heading) == L"ЭЛЕКТРОПРИЁМНИКИ") m_out.SkipReceiverHeadingRows();
    else m_out.NextRow();
    for (const auto& r : rows) {
      line(*r);
      AfterTopLine();
    }
  }

  void Lighting(const SpecRows& luminaires, const SpecRows& lamps) {
    if (luminaires.empty() && lamps.empty()) return;
    m_out.NextRow();
    m_out.Heading(L"СВЕТОТЕХНИЧЕСКИЕ ИЗДЕЛИЯ", false);
    m_out.NextRow();
    for (const auto& r : luminaires) {
      const CElemInsertDialog& e = *r->m_pElem;
      m_out.Line({Position(*r, true), {2, L"Светильник " + e.Description, true}, {3, e.Mark}, {4, e.CatalogNumber},
                  {5, e.Factory}, {6, kPieces}, {7, Count(*r)}});
      AfterTopLine();
    }
    for (const auto& r : lamps) {
      const auto* lum = dynamic_cast<const CInsertReceiverDialog*>(r->m_pElem);
      if (!lum) continue;
      const CString name = L"Лампа " + lum->m_Lamp.Description + L" для светильника " + lum->Mark;
      m_out.Line({Position(*r, true), {2, name, true}, {3, lum->m_Lamp.Mark}, {4, lum->m_Lamp.CatalogNumber},
                  {5, lum->m_Lamp.Factory}, {6, kPieces}, {7, Count(*r)}});
      AfterTopLine();
    }
  }

  // Sections 9 to 11: the rows by kind (an upper-case heading each), within a kind by class, both in the order
  // they first appear.
  void GroupedSection(const SpecRows& rows, const wchar_t* heading, int rowsAfterHeading, const LineOf& line) {
    if (rows.empty()) return;
    m_out.Heading(heading, false);
    for (int i = 0; i < rowsAfterHeading; ++i) m_out.NextRow();
    std::vector<CString> kinds;
    for (const auto& r : rows)
      if (std::find(kinds.begin(), kinds.end(), r->m_pElem->m_sKind) == kinds.end()) kinds.push_back(r->m_pElem->m_sKind);
    for (const CString& kind : kinds) {
      if (!m_out.IsTable()) m_out.NextRow();
      CString upper = kind;
      upper.MakeUpper();
      m_out.Line({{2, upper, true}});
      m_out.NextRow();
      std::vector<CString> classes;
      for (const auto& r : rows)
        if (r->m_pElem->m_sKind == kind &&
            std::find(classes.begin(), classes.end(), r->m_pElem->ClassName) == classes.end())
          classes.push_back(r->m_pElem->ClassName);
      for (const CString& cls : classes)
        for (const auto& r : rows)
          if (r->m_pElem->m_sKind == kind && r->m_pElem->ClassName == cls) {
            line(*r);
            m_out.NextRow();
          }
    }
  }

  SpecOutput& m_out;
  const SpecDocumentSettings& m_s;
  int m_position = 1;
};

}  // namespace

void WriteSpecDocument(SpecOutput& out, const SpecCollection& c, const SpecDocumentSettings& settings) {
  SpecWriter(out, settings).Document(c);
}
