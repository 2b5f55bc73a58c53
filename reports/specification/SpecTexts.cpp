#include "reports/specification/SpecTexts.h"

#include <algorithm>

#include "drawingdata/UnsetValue.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/insertion/SchemeElemInsertDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "reports/common/SumRec.h"
#include "shell/NumberTexts.h"

namespace {

// The parts of one text: each present part is its name (when named), its value and the separator.
class SpecParts {
 public:
  explicit SpecParts(const CString& separator) : m_sep(separator) {}

  // A part whose value goes with the separator; present only with a value unless always is asked.
  void Add(bool shown, bool named, const wchar_t* label, const CString& value, bool always = false) {
    if (!shown || (!always && value.IsEmpty())) return;
    if (named) m_text += label;
    m_text += value;
    m_text += m_sep;
  }
  // A part formatted whole: the format takes the name, the values in order and the separator.
  template <typename... Values>
  void Format(bool shown, bool named, const wchar_t* label, const wchar_t* format, const Values&... values) {
    if (!shown) return;
    CString part;
    part.Format(format, named ? label : L"", values..., m_sep.GetString());
    m_text += part;
  }
  void Append(const CString& text) { m_text += text; }
  CString Result() {
    CutEndSeparator(m_text, m_sep);
    return m_text;
  }

 private:
  const CString& m_sep;
  CString m_text;
};

CString Number(double v, int decimals) { return FormatDouble(v, decimals); }

// Element switches: shown and named.
struct Switches {
  const CElemSpecMarkingData& d;
  bool Shown(int i) const { return d.m_nSpecShow[i] != 0; }
  bool Named(int i) const { return d.m_nSpecName[i] != 0; }
};
struct SchemeSwitches {
  const CSchemeElemSpecMarkingData& d;
  bool Shown(int i) const { return d.m_nSchemeSpecShow[i] != 0; }
  bool Named(int i) const { return d.m_nSchemeSpecName[i] != 0; }
};

void AddText(SpecParts& p, const Switches& s, int i, const wchar_t* label, const CString& value) {
  p.Add(s.Shown(i), s.Named(i), label, value);
}

void AddOuterSizes(SpecParts& p, const Switches& s, const CElemInsertDialog& e) {
  const int i = kSpecOuterSizes;
  const wchar_t* label = L"Наружные габариты: ";
  const bool l = IsSet(e.SizeL1), b = IsSet(e.SizeB1), h = IsSet(e.SizeH1);
  const CString L = Number(e.SizeL1, 5), B = Number(e.SizeB1, 5), H = Number(e.SizeH1, 5);
  const bool shown = s.Shown(i), named = s.Named(i);
  if (l && b && h) p.Format(shown, named, label, L"%sLxBxH=%sx%sx%s%s", L.GetString(), B.GetString(), H.GetString());
  else if (l && !b && !h) p.Format(shown, named, label, L"%sL=%s%s", L.GetString());
  else if (l && b) p.Format(shown, named, label, L"%sLxD=%sx%s%s", L.GetString(), B.GetString());
  else if (l) p.Format(shown, named, label, L"%sLxH=%sx%s%s", L.GetString(), H.GetString());
  else if (b && !h) p.Format(shown, named, label, L"%sD=%s%s", B.GetString());
  else if (b) p.Format(shown, named, label, L"%sBxH=%sx%s%s", B.GetString(), H.GetString());
  else if (h) p.Format(shown, named, label, L"%sH=%s%s", H.GetString());
}

void AddInnerSizes(SpecParts& p, const Switches& s, const CElemInsertDialog& e) {
  const int i = kSpecInnerSizes;
  const wchar_t* label = L"Внутренние габариты: ";
  const bool b = IsSet(e.SizeB2), h = IsSet(e.SizeH2);
  const CString B = Number(e.SizeB2, 5), H = Number(e.SizeH2, 5);
  if (b && h) p.Format(s.Shown(i), s.Named(i), label, L"%sbxh=%sx%s%s", B.GetString(), H.GetString());
  else if (b) p.Format(s.Shown(i), s.Named(i), label, L"%sd=%s%s", B.GetString());
  else if (h) p.Format(s.Shown(i), s.Named(i), label, L"%sh=%s%s", H.GetString());
}

// The phase part of sources and converters: "3Ф" when poles are shown and the phases known.
CString PhasePart(const CSchemeElemInsertDialog& e) {
  CString part;
  if (e.m_nSchemeSpecShow[kSpecPoles] && e.PhaseCnt != 0) part.Format(L"%dФ", e.PhaseCnt);
  return part;
}

// The poles of a switching device: the pole set, else the first non-zero of the supply poles, the poles and
// the phases.
void AddPoles(SpecParts& p, const SchemeSwitches& s, const CSchemeElemInsertDialog& e) {
  const int i = kSpecPoles;
  const wchar_t* label = L"Полюса: ";
  if (!e.PolusSet.IsEmpty()) p.Format(s.Shown(i), s.Named(i), label, L"%s%s%s", e.PolusSet.GetString());
  else if (e.SupplyPolusCnt != 0) p.Format(s.Shown(i), s.Named(i), label, L"%s%dP%s", e.SupplyPolusCnt);
  else if (e.PolusCount != 0) p.Format(s.Shown(i), s.Named(i), label, L"%s%dP%s", e.PolusCount);
  else if (e.PhaseCnt != 0) p.Format(s.Shown(i), s.Named(i), label, L"%s%dP%s", e.PhaseCnt);
}

// The accuracy classes of the first count windings (at most max), joined by commas.
CString AccuracyClasses(const MeasureWindingData* windings, int count, int max) {
  CString list;
  for (int i = 0; i < std::min(count, max); ++i) list += windings[i].Pres + L",";
  if (!list.IsEmpty()) list.Delete(list.GetLength() - 1);
  return list;
}

}  // namespace

void CutEndSeparator(CString& text, const CString& separator) {
  const int n = separator.GetLength(), length = text.GetLength();
  if (n == 0 || n > length) return;
  if (text.Right(n) == separator) text.Truncate(length - n);
}

CString GetSpecPositionText(const SumRecHead& row, const CString& separator) {
  const CElemInsertDialog& e = *row.m_pElem;
  const Switches s{e};
  SpecParts p(separator);
  p.Add(s.Shown(kSpecDesignation), false, L"", e.m_sDesignation, true);
  p.Add(s.Shown(kSpecPosition), false, L"", e.m_sPosition, true);
  return p.Result();
}

CString GetSpecDesignationsText(const SumRecHead& row, const CString& separator) {
  const CElemInsertDialog& e = *row.m_pElem;
  const Switches s{e};
  SpecParts p(separator);
  p.Add(s.Shown(kSpecDesignationList), false, L"", row.m_strDesignations, true);
  p.Add(s.Shown(kSpecPurpose), false, L"", e.m_sAssignment, true);
  return p.Result();
}

namespace {

CString MarkText(const CElemInsertDialog& e, const CString& mark, const CString& separator) {
  const Switches s{e};
  SpecParts p(separator);
  p.Add(s.Shown(kSpecMark), false, L"", mark);
  AddText(p, s, kSpecStandard, L"Стандарт: ", e.Standard);
  AddText(p, s, kSpecCatalog, L"Каталог: ", e.Catalog);
  return p.Result();
}

}  // namespace

CString GetSpecMarkText(const SumRecHead& row, const CString& separator) {
  return MarkText(*row.m_pElem, row.m_pElem->Mark, separator);
}

CString GetSpecLepMarkText(const SumRecNode& row, const CString& separator) {
  const CElemInsertDialog& e = *row.m_pElem;
  return MarkText(e, row.m_strComposition.IsEmpty() ? e.Mark : row.m_strComposition, separator);
}

CString GetSpecFactoryText(const SumRecHead& row, const CString& separator) {
  const CElemInsertDialog& e = *row.m_pElem;
  const Switches s{e};
  SpecParts p(separator);
  p.Add(s.Shown(kSpecFactory), false, L"", e.Factory);
  p.Add(s.Shown(kSpecCountry), false, L"", e.Country);
  return p.Result();
}

CString GetSpecDescriptionText(const SumRecHead& row, const CString& separator) {
  const CElemInsertDialog& e = *row.m_pElem;
  const Switches s{e};
  SpecParts p(separator);
  p.Add(s.Shown(kSpecKind), false, L"", e.m_sKind, true);
  p.Add(s.Shown(kSpecClass), false, L"", e.ClassName, true);
  AddText(p, s, kSpecDescription, L"Описание: ", e.Description);
  AddText(p, s, kSpecExtConstruct, L"Наружная конструкция: ", e.ExtConstruct);
  AddText(p, s, kSpecInsConstruct, L"Внутреняя конструкция: ", e.InsConstruct);
  AddText(p, s, kSpecConstructNat, L"Основной материал: ", e.ConstructNat);
  AddText(p, s, kSpecCovering, L"Материал покрытия: ", e.CoveringNat);
  AddText(p, s, kSpecColor, L"Цвет: ", e.Color);
  AddText(p, s, kSpecProtRate, L"Защита оболочки:", e.ProtRate);
  AddText(p, s, kSpecClimate, L"Климатическое исполнение: ", e.ClimaExecution);
  AddText(p, s, kSpecWorkTemperature, L"Диапазон рабочих температур: ", e.TWorkRange);
  AddText(p, s, kSpecBreakProtMark, L"Маркировка взрывозащиты: ", e.BreakProtMark);
  // The fire columns keep the catalogue's names of the cable tables' fields.
  AddText(p, s, kSpecFireClass, L"Класс пож.безопасности:", e.FireData4);
  AddText(p, s, kSpecFireRate, L"Степень горючести: ", e.FireProtRate);
  AddText(p, s, kSpecFireTime, L"Время сопротивления пламени: ", e.FireData6);
  AddText(p, s, kSpecSmoke, L"Степень дымовыделения: ", e.FireData7);
  AddText(p, s, kSpecHalogen, L"Степень выделения коррозионных в-в: ", e.FireData8);
  AddText(p, s, kSpecToxicity, L"Степень выделения токсических в-в: ", e.FirePropagation);
  AddText(p, s, kSpecBlocks, L"Блочный состав: ", e.BlockComposition);
  AddText(p, s, kSpecSolidityRate, L"Степень прочност: ", e.SolidityRate);
  // The strength text wins over the energy number.
  if (!e.Solidity.IsEmpty()) AddText(p, s, kSpecSolidity, L"Прочность: ", e.Solidity);
  else if (IsSet(e.SolidityEnergy)) AddText(p, s, kSpecSolidity, L"Прочность:", Number(e.SolidityEnergy, 2));
  AddText(p, s, kSpecSolidityMethod, L"При силовом воздействии: ", e.SolidityMeasureMethod);
  AddText(p, s, kSpecBreakSolidityRate, L"Степень ударной прочности: ", e.BreakSolidityRate);
  if (IsSet(e.BreakSolidity)) AddText(p, s, kSpecBreakSolidity, L"Ударная прочность: ", Number(e.BreakSolidity, 2));
  AddOuterSizes(p, s, e);
  AddInnerSizes(p, s, e);
  AddText(p, s, kSpecInstallPlace, L"Место установки: ", e.InstPlace);
  AddText(p, s, kSpecInstallDevice, L"Установка на устройство: ", e.InstDevice);
  AddText(p, s, kSpecEnvironment, L"Среда установки: ", e.InstEnvment);
  AddText(p, s, kSpecEnvironmentChars, L"Характеристики среды установки: ", e.InstallationEnvironment);
  return p.Result();
}

CString GetSpecSchemeElemText(const SumRecNode& row, const CString& separator) {
  const CSchemeElemInsertDialog& e = *row.m_pSchemeElem;
  const SchemeSwitches s{e};
  SpecParts p(separator);
  p.Append(GetSpecDescriptionText(row, separator) + separator);
  const bool var = IsSet(e.VarUnom), dc = IsSet(e.ConstUnom);
  const CString v = Number(e.VarUnom, 5), c = Number(e.ConstUnom, 5);
  const bool shown = s.Shown(kSpecVoltage);
  if (var && dc) p.Format(shown, false, L"", L"%s~Uном/=Uном=%s/%sВ%s", v.GetString(), c.GetString());
  else if (var) p.Format(shown, false, L"", L"%s~Uном=%sВ%s", v.GetString());
  else if (dc) p.Format(shown, false, L"", L"%s=Uном=%sВ%s", c.GetString());
  if (IsSet(e.Inom))
    p.Format(s.Shown(kSpecRatedCurrent), s.Named(kSpecRatedCurrent), L"Номинальный ток: ", L"%sIном=%sА%s",
             Number(e.Inom, 5).GetString());
  p.Add(s.Shown(kSpecConductor), s.Named(kSpecConductor), L"Материал проводников: ", e.ConductNat);
  p.Add(s.Shown(kSpecInsulation), s.Named(kSpecInsulation), L"Материал изоляции: ", e.IzolNat);
  if (IsSet(e.TShort1sIDop))
    p.Format(s.Shown(kSpecThermalCurrent), s.Named(kSpecThermalCurrent), L"Термическая стойкость: ", L"%s%sА%s",
             Number(e.TShort1sIDop, 5).GetString());
  if (IsSet(e.DShortIDop))
    p.Format(s.Shown(kSpecDynamicCurrent), s.Named(kSpecDynamicCurrent), L"Динамическая стойкость: ", L"%s%sА%s",
             Number(e.DShortIDop, 5).GetString());
  return p.Result();
}

CString GetSpecMeasureTransfText(const SumRecNode& row, const CString& separator) {
  const CString scheme = GetSpecSchemeElemText(row, separator);
  const auto* t = dynamic_cast<const CInsertVarSchemeElemDialog*>(row.m_pElem);
  if (!t) return scheme;
  SpecParts p(separator);
  p.Append(scheme + separator);
  p.Format(t->m_bSpecShow[0] != 0, false, L"", L"%sТочность измерения:%s%s",
           AccuracyClasses(t->m_Measure, t->m_nMeasureCnt, kMeasureWindingMax).GetString());
  p.Format(t->m_bSpecShow[1] != 0, false, L"", L"%sТочность защ:%s%s",
           AccuracyClasses(t->m_Protect, t->m_nProtectCnt, kProtectWindingMax).GetString());
  return p.Result();
}

CString GetSpecSourceText(const SumRecNode& row, const CString& separator) {
  CString text;
  text.Format(L"%s. %s", GetSpecSchemeElemText(row, separator).GetString(), PhasePart(*row.m_pSchemeElem).GetString());
  CutEndSeparator(text, separator);
  return text;
}

CString GetSpecConverterText(const SumRecNode& row, const CString& separator) {
  CString text = GetSpecSchemeElemText(row, separator) + separator + PhasePart(*row.m_pSchemeElem);
  CutEndSeparator(text, separator);
  return text;
}

CString GetSpecCommutText(const SumRecNode& row, const CString& separator) {
  const CString scheme = GetSpecSchemeElemText(row, separator);
  const auto* d = dynamic_cast<const CInsertCommutDialog*>(row.m_pElem);
  if (!d) return scheme;
  const CCommutMarkingSpecData& f = *d;
  SpecParts p(separator);
  p.Append(scheme + separator);
  AddPoles(p, SchemeSwitches{*d}, *d);
  p.Add(f.FirstFlags[0] != 0, f.SecondFlags[0] != 0, L"Марка расцепителя: ", d->TripMark);
  // The trip unit's currents carry the Latin A, the rated current above the Cyrillic one.
  const struct {
    double value;
    int decimals;
    const wchar_t* label;
    const wchar_t* format;
  } values[] = {{d->IbnVal, 1, L"Номинальный ток расцепителя: ", L"%sIнр=%sA%s"},
                {d->IDnVal, 3, L"Дифференциальный отключающий ток: ", L"%sIдиф=%sA%s"},
                {d->IcnVal, 1, L"Номинальная отключающя способность: ", L"%sIcn=%sкА%s"},
                {d->IcuVal, 1, L"Предельная отключающя способность: ", L"%sIcu=%sкА%s"},
                {d->IcsVal, 1, L"Рабочая отключающя способность: ", L"%sIcs=%sкА%s"}};
  for (int i = 0; i < 5; ++i)
    if (IsSet(values[i].value))
      p.Format(f.FirstFlags[i + 1] != 0, f.SecondFlags[i + 1] != 0, values[i].label, values[i].format,
               Number(values[i].value, values[i].decimals).GetString());
  return p.Result();
}
