#include "connections/data/LineResistances.h"

#include <cmath>

#include "catalogue/KVRecordset.h"
#include "catalogue/LepElectricTables.h"
#include "catalogue/LepXresistSet.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Held(double value) { return value > kResistHeld; }
double CoreDiameter(double q) { return 2.0 * std::sqrt(q / kPi); }

// Ω·mm²/km of a conductor material; 0 for a non-conductor.
double Resistivity(const CString& nat, bool withLead) {
  if (nat == L"Медь") return 18.9;
  if (nat == L"Алюминий") return 31.5;
  if (withLead && nat == L"Свинец") return 208.0;
  return 0.0;
}

// Takes the computed core resistance when the stored one differs from it by more than 20 %.
void CheckCore(double computed, double& stored, const wchar_t* format, const CString& cls, const CString& seria,
               double q) {
  if (std::fabs(computed - stored) / computed <= 0.2) return;
  if (Held(stored)) {
    CString text;
    text.Format(format, cls.GetString(), seria.GetString(), q);
    AfxMessageBox(text);
  }
  stored = computed;
}

// A table that could not be opened, with the database's own words.
void ReportOpenFailure(const wchar_t* format, const CString& error) {
  CString text;
  text.Format(format, error.GetString());
  AfxMessageBox(text);
}

CString SectionText(int count, double q) { return count != 0 ? FormatDouble(q, 2) : CString(); }

}  // namespace

void LineResistanceData::CalcX50(double d) {
  if (!SingleCore) {
    CLepXresistSet rs;
    int opened = rs.OpenSQL(CLepXresistSet::Query(ClassName, Q));
    if (opened == 1) {
      X50 = rs.X50;
    } else if (opened == 0) {
      ncutPrintf(L"\nДля соединения %s \"%s\" с сечением основных жил %1.1f нет записи в таблице \"Реактивные "
                 L"сопротивления ЛЭП\". Будет предпринята попытка выполнить расчёт реактивного сопротивления",
                 Designation.GetString(), ClassName.GetString(), Q);
      // Touching bare cores: the axis distance equals the core diameter.
      X50 = 0.145 * std::log10(2.0);
    } else {
      ncutPrintf(L"Ошибка доступа к таблице \"Реактивные сопротивления ЛЭП\"");
    }
    return;
  }
  if (WorkingPoles == 1) {
    X50 = kResistEmpty;
  } else if (MeanDistance == 0.0) {
    AfxMessageBox(L"РАСЧЁТ СОПРОТИВЛЕНИЙ.\nРасстояние между одножильными соединениями равно 0.\nРеактивное "
                  L"сопротивление будет установлено равным 0");
    X50 = kResistEmpty;
  } else {
    X50 = CalcWireReactance(MeanDistance, Q, d);
  }
}

// Each separate conductor is computed from its own element: the N loop never takes the PE conductor's values.
void LineResistanceData::CalcSeparateLoop(const SeparateConductor& conductor, SeparateLoop& loop) const {
  if (!conductor.Set) return;
  if (conductor.Kind == L"Соединение") {
    loop.Rs = conductor.RC20;
    loop.X = CalcLoopReactance(conductor.Distance * 1000.0, Q, conductor.Q);
  }
  loop.R = RC20 + loop.Rs;
  loop.Z = std::hypot(loop.X, loop.R);
}

bool LineResistanceData::CalcResistances() {
  double rho = Resistivity(ConductNat, false);
  if (rho > 0.0) {
    CheckCore(rho / Q, RC20,
              L"Для соединения \"%s\" серии \"%s\" с основным сечением %1.1f сопротивление основных жил в базе "
              L"отличается от расчетного более, чем на 20 проц. Принято расчётное",
              ClassName, Seria, Q);
    if (Count1 != 0) {
      CheckCore(rho / Q1, RC20_1,
                L"Для соединения \"%s\" серии \"%s\" с дополнительным сечением %1.1f сопротивление 1-х "
                L"дополнительных жил в базе отличается от расчетного более, чем на 20 проц. Принято расчётное",
                ClassName, Seria, Q1);
    }
    if (Count2 != 0) {
      CheckCore(rho / Q2, RC20_2,
                L"Для соединения \"%s\" серии \"%s\" с дополнительным сечением %1.1f сопротивление 2-х "
                L"дополнительных жил в базе отличается от расчетного более, чем на 20 проц. Принято расчётное",
                ClassName, Seria, Q2);
    }
  }

  double d = CoreDiameter(Q);
  if (!Held(X50)) CalcX50(d);
  LoopR = 2.0 * RC20;
  if (!Held(LoopX)) LoopX = CalcLoopReactance(Count == 1 ? MeanDistance * 1000.0 : d, Q, Q);
  if (!Held(LoopZ)) LoopZ = std::hypot(LoopX, LoopR);

  if (Count1 != 0) {
    LoopR1 = RC20 + RC20_1;
    if (!Held(LoopX1) && Count != 1) LoopX1 = CalcLoopReactance(0.5 * d, Q, Q1);
    if (!Held(LoopZ1)) LoopZ1 = std::hypot(LoopX1, LoopR1);
  }

  double rhoCover = Resistivity(CoverNat, true);
  if (rhoCover > 0.0) {
    // The geometry of the sheath: the catalogue's dimensions (one thickness over the inner diameter),
    // else an estimate from the insulation and sheath thickness tables.
    double over, thickness, dout;
    if (IsSet(CoverDmin) && IsSet(CoverH)) {
      over = CoverDmin - 0.4;
      thickness = CoverH;
      dout = CoverDmin + CoverH;
      if (!Held(CoverRC20)) CoverRC20 = rhoCover / (kPi / 4.0 * (dout * dout - CoverDmin * CoverDmin));
    } else {
      double h = 3.0;
      CString error;
      int izol = LookupIzolH(Q, L"переменный", Unom, IzolNat, h, &error, Lookups);
      if (izol != 0 && izol != 1) {
        h = 3.0;
        ReportOpenFailure(L"Невозможно открыть таблицу \"Кабели и провода Толщина изоляции\" :%s", error);
      } else if (izol == 0) {
        h = 3.0;
        ncutPrintf(L"\nДля параметров кабеля(провода) Q=%.2f, род тока-%s, Unom=%.f изоляция-%s нет данных по "
                   L"толщине изоляции. Установлено 3мм",
                   Q, L"переменный", Unom, IzolNat.GetString());
      } else if (!(h > 0.0 && IsSet(h))) {
        h = 3.0;
      }
      double insulated = d + 2.0 * h;
      switch (Count) {
        case 1: over = insulated; break;
        case 2: over = 2.0 * insulated; break;
        case 3: over = (Count1 == 1 ? 2.4142 : 2.1547) * insulated; break;
        case 4: over = 2.4142 * insulated; break;
        case 5: over = 2.7013 * insulated; break;
        default: over = 0.0;
      }
      double din = over + 0.4;
      thickness = 2.0;
      int cover = LookupCoverH(din, CoverNat, thickness, &error, Lookups);
      if (cover != 0 && cover != 1) {
        thickness = 2.0;
        ReportOpenFailure(L"Невозможно открыть таблицу \"Кабели и провода Толщина оболочки\" :%s", error);
      } else if (cover == 0) {
        thickness = 2.0;
        ncutPrintf(L"\nДля параметров кабеля(провода) Толщина кабеля под оболочкой=%.2f, Материал оболочки-%s, нет "
                   L"данных по толщине оболочки. Установлено 2мм",
                   din, CoverNat.GetString());
      } else if (!(thickness > 0.0 && IsSet(thickness))) {
        thickness = 2.0;
      }
      dout = din + thickness;
      if (!Held(CoverRC20)) CoverRC20 = rhoCover / (kPi / 4.0 * (dout * dout - din * din));
    }
    LoopCoverR = RC20 + CoverRC20;
    if (!Held(LoopCoverX)) {
      double r = 0.5 * over + 0.4 + 0.5 * thickness;
      LoopCoverX = 0.145 * std::log10(r * r / (0.384 * d * 0.45 * dout));
    }
    if (!Held(LoopCoverZ)) LoopCoverZ = std::hypot(LoopCoverX, LoopCoverR);
  }

  CalcSeparateLoop(SeparateN, LoopN);
  CalcSeparateLoop(SeparatePe, LoopPe);

  R1 = X1 = R0 = X0 = kResistEmpty;
  LepNullResistQuery query;
  query.ClassName = ClassName;
  query.Unom = Unom;
  query.ConductNat = ConductNat;
  query.CoverNat = CoverNat;
  query.Count = Count;
  query.Q = Q;
  query.Count1 = Count1;
  query.Q1 = Q1;
  query.Count2 = Count2;
  query.Q2 = Q2;
  LepNullResist values;
  CString error;
  int found = LookupNullResist(query, values, &error, Lookups);
  if (found == 1) {
    R1 = values.R1;
    X1 = values.X1;
    R0 = values.R0;
    X0 = values.X0;
  } else if (found == 0) {
    ncutPrintf(L"\nДля ЛЭП %s по исходным данным \n КЛАСС = %s \n НАПРЯЖЕНИЕ = %s \n МАТЕРИАЛ ПРОВОДНИКА = %s \n "
               L"МАТЕРИАЛ ОБОЛОЧКИ = %s \n КОЛИЧЕСТВО ОСНОВНЫХ ЖИЛ = %d \n СЕЧЕНИЕ ОСНОВНЫХ ЖИЛ = %s \n СЕЧЕНИЕ "
               L"ПЕРВЫХ ДОПОЛНИТЕЛЬНЫХ ЖИЛ = %s \n СЕЧЕНИЕ ВТОРЫХ ДОПОЛНИТЕЛЬНЫХ ЖИЛ = %s \n не найдена строка в "
               L"таблице \"Нулевые сопротивления ЛЭП\"",
               Designation.GetString(), ClassName.GetString(), FormatDouble(Unom, 2).GetString(),
               ConductNat.GetString(), CoverNat.GetString(), Count, FormatDouble(Q, 2).GetString(),
               SectionText(Count1, Q1).GetString(), SectionText(Count2, Q2).GetString());
  } else {
    ReportOpenFailure(L"Невозможно открыть таблицу \"Нулевые сопротивления ЛЭП\" и установить сопротивления: %s ",
                      error);
  }
  return true;
}
