#include "elements/commutcatalogue/BreakerColumns.h"

#include "drawingdata/UnsetValue.h"
#include "elements/commut/SettingTexts.h"
#include "elements/commutcatalogue/CommutCommonSelectDialog.h"
#include "elements/commutcatalogue/ListColumns.h"
#include "shell/NumberTexts.h"

namespace {

// The zones of the time-current curve that the first line of a description names.
enum Zone { kNoZone, kL, kM, kM0, kG, kD, kS, kSi, kSn, kSG, kSGi, kSGn, kR };
const wchar_t* const kZoneSentences[] = {
    L"",
    L"Зона длительной временной задержки время-токовой кривой.",
    L"Зона мгновенного срабатывания для фазных сверхтоков время-токовой кривой.",
    L"Зона мгновенного срабатывания время-токовой кривой.",
    L"Зона мгновенного срабатывания для сверхтоков на землю время-токовой кривой.",
    L"Зона срабатывания для дифференциальных сверхтоков.",
    L"Зона срабатывания с короткой временной задержкой для фазных сверхтоков время-токовой кривой.",
    L"Зона срабатывания с короткой временной задержкой и обратной время-токовой характеристикой для фазных "
    L"сверхтоков время-токовой кривой.",
    L"Зона срабатывания с короткой временной задержкой без обратной время-токовой характеристики для фазных "
    L"сверхтоков время-токовой кривой.",
    L"Зона срабатывания с короткой временной задержкой для сверхтоков на землю время-токовой кривой.",
    L"Зона срабатывания с короткой временной задержкой и обратной время-токовой характеристикой для сверхтоков "
    L"на землю время-токовой кривой.",
    L"Зона срабатывания с короткой временной задержкой без обратной время-токовой характеристики для сверхтоков "
    L"на землю время-токовой кривой.",
    L"Резервная зона мгновенного срабатывания для фазных сверхтоков время-токовой кривой.",
};

// A base column's meaning: what it is the base of, and the base names it may hold.
CString BaseText(const wchar_t* setting, const wchar_t* names) {
  CString text;
  text.Format(L"Условное обозначение базового тока для расчёта настроечного тока %s при задании %s коэффициентами "
              L"кратностей: %s",
              setting, setting, names);
  return text;
}
CString FixedBaseText(const wchar_t* current, const wchar_t* time, const wchar_t* gap, const wchar_t* names) {
  CString text;
  text.Format(L"Условное обозначение базового тока для расчёта тока %s, определяющего совместно с %s%sположение "
              L"время-токовой кривой для электронных расцепителей, при задании %s коэффициентами кратностей: %s",
              current, time, gap, current, names);
  return text;
}

struct Column {
  const wchar_t* caption;
  Zone zone;
  CString text;
};

const wchar_t* const kLow = L"Нижняя граница временной погрешности";
const wchar_t* const kUpp = L"Верхняя граница временной погрешности";
const wchar_t* const kCurLow = L"Нижняя граница токовой погрешности";
const wchar_t* const kCurUpp = L"Верхняя граница токовой погрешности";
const wchar_t* const kType = L"Тип расцепителя";
const wchar_t* const kOff = L"Возможность вывода из действия расцепителя";
const wchar_t* const kOffMain = L"Возможность вывода из действия основного мгновенного расцепителя";
const wchar_t* const kInstMain = L"Тип мгновенного основного расцепителя";
const wchar_t* const kTrip = L"Время срабатывания";
const wchar_t* const kN0 = L"\"In\",\"Ibn\",\"I0\"";
const wchar_t* const kN1 = L"\"In\",\"Ibn\",\"I0\",\"I1\"";
const wchar_t* const kN1r = L"\"In\",\"Ibn\",\"I0\",\"I1\",\"I1r\"";
const wchar_t* const kN3 = L"\"In\",\"Ibn\",\"I0\",\"I1\",\"I1r\",\"I3\"";

// Columns 0 to 111; the maker, catalogue, symbol and record-number columns follow.
const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = {
      {L"Серия", kNoZone, L"Серия"},
      {L"Расширенная серия", kNoZone, L"Серия"},
      {L"Марка", kNoZone, L"Марка"},
      {L"Описание", kNoZone, L"Описание"},
      {L"Iном", kNoZone, L"Номинальный ток аппарата. "},
      {L"Icw", kNoZone, L"Максимальное значение 1-сек тока"},
      {L"K возврата", kNoZone, L"Kоэффициент возврата"},
      {L"Кол.полюсов", kNoZone, L"Количество полюсов"},
      {L"Состав полюсов", kNoZone, L"Условое обозначение количества и назначения полюсов"},
      {L"Кол.полюсов с расцеплением", kNoZone, L"Количество полюсов, в которых установлены расцепители сверхтока"},
      {L"~Uном", kNoZone, L"Номинальное напряжение переменного тока"},
      {L"~ПКС", kNoZone, L"Предельная коммутационная способность по переменному току"},
      {L"~Icn", kNoZone,
       L"Номинальная наибольшая отключающая способность по ГОСТ 50345 (МЭК 60898-1) по переменному току"},
      {L"~Icu", kNoZone,
       L"Номинальная предельная наибольшая отключающая способность по ГОСТ 50030 (МЭК 60947-2) по переменному току"},
      {L"~Ics", kNoZone,
       L"Номинальная рабочая наибольшая отключающая способность по ГОСТ 50030 (МЭК 60947-2) по переменному току"},
      {L"=Uном", kNoZone, L"Номинальное напряжение постоянного тока"},
      {L"=ПКС", kNoZone, L"Предельная коммутационная способность по постоянному току"},
      {L"=Icn", kNoZone,
       L"Номинальная наибольшая отключающая способность по ГОСТ 50345 (МЭК 60898) по постоянному току"},
      {L"=Icu", kNoZone,
       L"Номинальная предельная наибольшая отключающая способность по ГОСТ 50030 (МЭК 60947-2) по постоянному току"},
      {L"=Ics", kNoZone,
       L"Номинальная рабочая наибольшая отключающая способность по ГОСТ 50030 (МЭК 60947-2) по постоянному току"},
      {L"Марка расц.", kNoZone, L"Марка расцепителя сверхтока"},
      {L"Iрн", kNoZone, L"Номинальный ток расцепителя сверхтока"},
      {L"I0", kNoZone, L"Пороговый настроечный ток электронного расцепителя"},
      {L"Расц.LTD", kL, kType},
      {L"Int", kL, L"Кратность условного тока нерасцепления по ГОСТ 50030.1(МЭК 60947-1)"},
      {L"It", kL, L"Кратность условного тока расцепления по ГОСТ 50030.1(МЭК 60947-1)"},
      {L"База I1", kL, BaseText(L"I1", kN0)},
      {L"I1", kL,
       L"Значения настроечных токов I1(А) или коэффициентов кратностей К1(ое) от базового тока для вычисления I1"},
      {L"База I1r", kL, BaseText(L"I1r", kN1)},
      {L"I1r", kL,
       L"Значения настроечных токов I1r (А) или коэффициентов кратностей К1r(ое) от базового тока для вычисления "
       L"I1r"},
      {L"База I1f", kL, FixedBaseText(L"I1f", L"Т1f", L"  ", kN1r)},
      {L"I1f", kL,
       L"Значение тока I1f(А), определяющего совместно с Т1f положение время-токовой кривой для электронных "
       L"расцепителей, или коэффициента кратности К1f(ое) от базового тока для вычисления I1f"},
      {L"Т1f", kL,
       L"Значения времени Т1f, определяющего совместно с I1f положение время-токовой кривой для электронных "
       L"расцепителей"},
      {L"DT1нижн", kL, kLow},
      {L"DT1верх", kL, kUpp},
      {L"Мгнов.расц.основной", kM, kInstMain},
      {L"Откл.", kM, kOffMain},
      {L"База I3осн", kM, BaseText(L"I3", kN1r)},
      {L"I3осн", kM,
       L"Значения настроечных токов I3(А) или коэффициентов кратностей К3(ое) от базового тока для вычисления I3"},
      {L"DI3нижн", kM, kCurLow},
      {L"DI3верх", kM, kCurUpp},
      {L"Т3осн", kM, kTrip},
      {L"DТ3нижн", kM0, kLow},
      {L"DТ3верх", kM0, kUpp},
      {L"Мгнов.расц.G", kG, kInstMain},
      {L"Откл.", kG, kOffMain},
      {L"База I3G", kG, BaseText(L"I3G", kN3)},
      {L"I3G", kG,
       L"Значения настроечных токов I3G(А) или коэффициентов кратностей К3G(ое) от базового тока для вычисления "
       L"I3G"},
      {L"DI3Gнижн", kG, kCurLow},
      {L"DI3Gверх", kG, kCurUpp},
      {L"T3G", kG, kTrip},
      {L"DТ3G нижн", kG, kLow},
      {L"DТ3G верх", kG, kUpp},
      {L"Диф.расцепитель", kD, L"Тип расцепителя дифференциального сверхтока"},
      {L"Inm", kD, L" Предельное значение неотключающего сверхтока(А)"},
      {L"Im", kD, L"Номинальная включающая и отключающая способность (коммутационная способность)(А)"},
      {L"IDm", kD,
       L"Номинальная включающая и отключающая способность (коммутационная способность) по дифференциальному "
       L"току(А)"},
      {L"Inc", kD, L"Номинальный условный ток короткого замыкания(А)"},
      {L"IDc", kD, L"Номинальный условный дифференциальный ток короткого замыкания(А)"},
      {L"Iдиф", kD, L"Дифференциальные токи расцепления"},
      {L"Iдиф.несраб.", kD, L"Дифференциальные токи нерасцепления"},
      {L"Расц.STD", kS, kType},
      {L"Откл.", kS, kOff},
      {L"База I2", kS, BaseText(L"I2", kN1)},
      {L"I2", kS,
       L"Значения настроечных токов I2(А) или коэффициентов кратностей К2(ое) от базового тока для вычисления I2"},
      {L"DI2нижн", kS, kCurLow},
      {L"DI2верх", kS, kCurUpp},
      {L"База I2f", kS, FixedBaseText(L"I2f", L"Т2f", L" ", kN1)},
      {L"I2f", kSi,
       L"Значение тока I2f(А), определяющего совместно с Т2f положение время-токовой кривой для электронных "
       L"расцепителей, или коэффициента кратности К2f(ое) от базового тока для вычисления I2f"},
      {L"T2fOn", kSi,
       L"Значения времени Т2f, определяющего совместно с I2f положение время-токовой кривой для электронных "
       L"расцепителей"},
      {L"DT2 нижн", kSi, kLow},
      {L"DT2 верх", kSi, kUpp},
      {L"T2fOff", kSn, L"Значения времени срабатывания Т2"},
      {L"DT2 нижн", kSn, kLow},
      {L"DT2 верх", kSn, kUpp},
      {L"Расц.STDG", kSG, kType},
      {L"Откл.", kSG, kOff},
      {L"База I2G", kSG, BaseText(L"I2G", kN1)},
      {L"I2G", kSG,
       L"Значения настроечных токов I2G(А) или коэффициентов кратностей К2G(ое) от базового тока для вычисления "
       L"I2G"},
      {L"DI2нижн", kSG, kLow},
      {L"DI2верх", kSG, kUpp},
      {L"База I2fG", kSG, FixedBaseText(L"I2Gf", L"Т2Gf", L" ", kN1)},
      {L"I2fG", kSGi,
       L"Значение тока I2Gf(А), определяющего совместно с Т2Gf положение время-токовой кривой для электронных "
       L"расцепителей, или коэффициента кратности К2Gf(ое) от базового тока для вычисления I2Gf"},
      {L"T2fGOn", kSGi,
       L"Значения времени Т2Gf, определяющего совместно с I2Gf положение время-токовой кривой для электронных "
       L"расцепителей"},
      {L"DT2 нижн", kSGi, kLow},
      {L"DT2 верх", kSGi, kUpp},
      {L"T2fGOff", kSGn, L"Значения времени срабатывания Т2G"},
      {L"DT2 нижн", kSGn, kLow},
      {L"DT2 верх", kSGn, kUpp},
      {L"Мгнов.расц. рез", kR, L"Тип мгновенного резервного расцепителя"},
      {L"Откл.", kR, L"Возможность вывода из действия резервного расцепителя"},
      {L"База I3рез", kR, BaseText(L"I3рез", kN1r)},
      {L"I3рез", kR,
       L"Значения настроечных токов I3рез(А) или коэффициентов кратностей К3рез(ое) от базового тока для "
       L"вычисления I3рез"},
      {L"DI3", kR, kCurLow},
      {L"DI3", kR, kCurUpp},
      {L"Т3 рез", kR, kTrip},
      {L"DT3 нижн", kR, kLow},
      {L"DT3 верх", kR, kUpp},
      {L"Кривая LTD", kNoZone,
       L"Наименование время-токовой кривой в зоне длительного срабатывания для фазных сверхтоков"},
      {L"Кривая STD", kNoZone,
       L"Наименование время-токовой кривой в зоне короткой временной задержки для фазных сверхтоков"},
      {L"Кривая STDG", kNoZone,
       L"Наименование время-токовой кривой в зоне короткой временной задержки для сверхтоков по земле"},
      {L"Кривая DIF", kNoZone,
       L"Наименование время-токовой кривой в зоне короткой временной задержки для дифференциальных сверхтоков"},
      {L"IP", kNoZone, L"IP"},
      {L"Климат.условия", kNoZone, L"Климатические условия и категория применения по ГОСТ 15150"},
      {L"Взрывозащита", kNoZone, L"Взрывозащита"},
      {L"Электрозащита", kNoZone, L"Электрозащита"},
      {L"Установка", kNoZone, L"Установка"},
      {L"Глубина", kNoZone, L"Глубина"},
      {L"Ширина", kNoZone, L"Ширина"},
      {L"Высота", kNoZone, L"Высота"},
      {L"Smin", kNoZone, L"Минимальное сечение питающих проводников"},
      {L"Smax", kNoZone, L"Масксимальное сечение питающих проводников"},
  };
  return columns;
}

CString Dec(double v, int decimals) { return IsSet(v) ? FormatDouble(v, decimals) : CString(); }

CString AtVoltage(const CString& text, double u) { return Dec(ParseSettingValueByUnom(u, text), 2); }

// The off flag after a release type: empty without a type.
CString YesNo(const CString& type, BOOL off) {
  if (type.IsEmpty()) return CString();
  return off ? L"Да" : L"Нет";
}

}  // namespace

void InsertBreakerColumns(CCommutCommonSelectDialog& dlg) {
  static std::vector<CString> hints;
  const std::vector<Column>& columns = Columns();
  if (hints.empty()) {
    for (const Column& c : columns)
      hints.push_back(c.zone == kNoZone ? c.text : CString(kZoneSentences[c.zone]) + L"\n" + c.text);
  }
  int* s = dlg.m_nSlots;
  using D = CElemSelectDialog;
  int* slots[] = {&s[D::SlotSeria], &s[D::SlotExSeria], &s[D::SlotMark], &s[D::SlotDescription]};
  std::vector<CommutListColumn> list;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    int* index = i < 4 ? slots[i] : i == 103 ? &s[D::SlotClimaExecution] : nullptr;
    list.push_back({columns[i].caption, false, i == 3 ? 12 : 10, hints[i].GetString(), index});
  }
  InsertCommutColumns(dlg, std::move(list));
}

std::vector<CString> BreakerRowCells(const CCircuitBreakerSet& r, double u, int n) {
  const CString none;  // the records keep no electrical protection rating or numeric sections
  return {r.Seria, r.ExtSeria, r.Mark, r.Description, Dec(r.Inom, 5), Dec(r.Icw, 5), Dec(r.Kv, 5),
          FormatInt(r.PolusCount), r.PolusSet, FormatInt(r.BreakPolusCount), Dec(r.VarUnom, 2),
          AtVoltage(r.VarIpksList, u), AtVoltage(r.VarIcnList, u), AtVoltage(r.VarIcuList, u),
          AtVoltage(r.VarIcsList, u), Dec(r.ConstUnom, 2), AtVoltage(r.ConstIpksList, u),
          AtVoltage(r.ConstIcnList, u), AtVoltage(r.ConstIcuList, u), AtVoltage(r.ConstIcsList, u), r.BreakerMark,
          r.IbnList, r.I0List,
          // Long-time delay.
          r.LTDBreaker, Dec(r.KbLTDLow, 5), Dec(r.KbLTDUpp, 5), r.I1From, r.I1List, r.I1rFrom, r.I1rList, r.I1fFrom,
          r.I1f, r.T1fList, r.DT1Low, r.DT1Upp,
          // Instantaneous main and earth.
          r.INSTMainBreaker, YesNo(r.INSTMainBreaker, r.INSTMainOff), r.I3MainFrom, r.I3MainList,
          Dec(r.DI3MainLow, 5), Dec(r.DI3MainUpp, 5), r.T3MainList, r.DT3MainLow, r.DT3MainUpp, r.INSTGMainBreaker,
          YesNo(r.INSTGMainBreaker, r.INSTGMainOff), r.I3GMainFrom, r.I3GMainList, Dec(r.DI3GMainLow, 5),
          Dec(r.DI3GMainUpp, 5), r.T3GMainList, r.DT3GMainLow, r.DT3GMainUpp,
          // Residual current.
          r.DifBreaker, Dec(r.Inm, 5), Dec(r.Im, 5), Dec(r.IDm, 5), Dec(r.Imc, 5), Dec(r.IDc, 5), r.IDnList,
          r.IDn0List,
          // Short-time delay, main and earth.
          r.STDBreaker, YesNo(r.STDBreaker, r.STDOff), r.I2From, r.I2List, Dec(r.DI2Low, 5), Dec(r.DI2Upp, 5),
          r.I2fFrom, r.I2f, r.T2fOnList, r.DT2OnLow, r.DT2OnUpp, r.T2fOffList, r.DT2OffLow, r.DT2OffUpp,
          r.STDGBreaker, YesNo(r.STDGBreaker, r.STDGOff), r.I2GFrom, r.I2GList, Dec(r.DI2GLow, 5),
          Dec(r.DI2GUpp, 5), r.I2fGFrom, r.I2fG, r.T2fGOnList, r.DT2GOnLow, r.DT2GOnUpp, r.T2fGOffList,
          r.DT2GOffLow, r.DT2GOffUpp,
          // Reserve instantaneous.
          r.INSTRezBreaker, YesNo(r.INSTRezBreaker, r.INSTRezOff), r.I3RezFrom, r.I3RezList, Dec(r.DI3RezLow, 5),
          Dec(r.DI3RezUpp, 5), r.T3RezList, r.DT3RezLow, r.DT3RezUpp,
          // Curves, conditions, sizes and catalogue.
          r.LTDName, r.STDName, r.STDGName, r.DIFName, r.ProtRate, r.ClimaExecution, r.BreakProtMark, none,
          r.InstPlace, Dec(r.SizeL1, 5), Dec(r.SizeB1, 5), Dec(r.SizeH1, 5), none, none, r.Factory, r.Country,
          r.Catalog, r.CatalogNumber, r.Standard, r.BaseCondImageFile, FormatInt(n)};
}
