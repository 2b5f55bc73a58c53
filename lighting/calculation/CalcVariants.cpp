// The luminaire count of the zone dialog ("Расчёт вариантов"): the dialog's values checked, the chosen
// variant's luminaire read, the count searched (or the given one evaluated) by the utilisation-factor method,
// the results shown, and on acceptance the zone accepted and the luminaires placed over its contour.
#include <memory>

#include "catalogue/ElemSet.h"
#include "catalogue/LumDataStruct.h"
#include "catalogue/LumSet.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverCommands.h"
#include "lighting/calculation/CalcResDialog.h"
#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/calculation/LumCountSearch.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Shows the message and returns false, so a failed check can report and leave its function in one
// statement.
bool Refuse(const wchar_t* text) {
  AfxMessageBox(text, MB_OK);
  return false;
}

CString ItemText(const CWnd* dlg, int id) {
  CString text;
  dlg->GetDlgItemText(id, text);
  return text;
}

// The luminaire of the variant: its catalogue row, or its photometric file in the catalogue's folder for its
// database, table and series. False after the reader's own message.
bool ReadVariantLuminaire(const LumVariant& v, LumDataStruct& data) {
  // An empty file name marks a variant that lives as a row in a catalogue database; otherwise the
  // photometric file is read.
  if (v.file.IsEmpty()) {
    CDatabaseEx db;
    OpenCatalogDatabase(v.database, &db);
    // Only a result of 1 counts as read. The outcome is kept in a variable so that the database is
    // closed before either result is returned.
    const bool read = GetLumFromBase(&db, v.series, v.mark, v.table, data, false) == 1;
    if (db.IsOpen()) db.Close();
    return read;
  }
  // The drawing's names make a path: each must be one plain folder or file name inside the catalogue.
  CString relative = v.database;
  // An empty table or series adds no separator: database "A", no table and series "S" give "A\S",
  // not "A\\S".
  for (const CString* part : {&v.table, &v.series})
    if (!part->IsEmpty()) relative += L"\\" + *part;
  // The names are tested before the real path is built, so a name that fails the test never
  // reaches a file reader.
  if (!IsCatalogRelativePath(relative + L"\\" + v.file)) {
    ncutPrintf(L"\nФайл \"%s\" вне каталога светильников", v.file.GetString());
    return false;
  }
  CString path;
  GetCatalogBasePath(path, v.database, v.table, v.series);
  path += L"\\" + v.file;
  int read = 0;
  // The format is chosen by the letters found anywhere in the file name, in all upper or all lower
  // case. With neither, read stays 0 and the variant counts as not read.
  if (v.file.Find(L"IES") >= 0 || v.file.Find(L"ies") >= 0) read = GetCurvesFromIesFile(path, data, true);
  if (v.file.Find(L"LDT") >= 0 || v.file.Find(L"ldt") >= 0) read = GetCurvesFromLdtFile(path, data, true);
  return read == 1;
}

// The receiver dialog preset to place the counted luminaires of the variant over the zone.
void PresetLuminaires(CInsertReceiverDialog& dlg, const ZoneCountInput& in, const LumDataStruct& data,
                      const LampSetRecord& lamp, const GroupElemPlacementData& placement, NcDbObjectId contour) {
  // The luminaire's catalogue data as read, so that the dialog finds it again in the catalogue.
  static_cast<CElemCatalogData&>(dlg) = static_cast<const CElemCatalogData&>(data);
  // These assignments follow the copy of the catalogue part, so where both cover a field, the
  // value given here is the one that stays.
  dlg.ClassName = L"Светильник";
  dlg.m_sClassTableFormat = L"LTU_LONCOMMON_V1";
  dlg.Seria = in.variant.series;
  dlg.Mark = in.variant.mark;
  dlg.m_sTable = in.variant.table;
  dlg.m_sDatabase = in.variant.database;
  dlg.m_sIdentity9 = in.variant.file;
  dlg.m_sKind = L"Устройство осветительное";
  dlg.m_sCalcCategory = L"Электроосвещение";
  // The lamp values come from the lamp set the count was made with, not from the luminaire's first
  // set, so the placed luminaires match the calculated flux.
  dlg.LampCount = lamp.LampCount;
  dlg.LampPower = lamp.PowerPerLamp;
  dlg.m_Lamp.Mark = lamp.LampType;
  dlg.m_Lamp.LightStream = lamp.FluxPerLamp;
  dlg.m_Lamp.Description = lamp.LampText;
  dlg.m_Lamp.GroupName = lamp.GroupName;
  dlg.m_Lamp.Presure = lamp.Presure;
  dlg.m_Lamp.SocleType = lamp.SocleType;
  dlg.m_Lamp.Factory = lamp.Factory;
  dlg.m_Lamp.Country = lamp.Country;
  dlg.m_Lamp.Catalog = lamp.Catalog;
  dlg.m_Lamp.CatalogNumber = lamp.CatalogNumber;
  dlg.m_Lamp.Standard = lamp.Standard;
  dlg.CosFi = data.PowerFactor;
  // Active power over the power factor, divided by 1000: 2 lamps of 36 W at 0.9 give 72 / 0.9 /
  // 1000 = 0.08 kVA. Without a power factor the division is skipped and Snom stays as it was.
  if (data.PowerFactor != 0.0) dlg.Snom = lamp.LampCount * lamp.PowerPerLamp / data.PowerFactor / 1000.0;
  dlg.m_dInstallHeight = in.h;
  dlg.m_Placement = placement;
  dlg.m_dMaintenance = in.kz;
  // Only an input the dialog already has is filled; none is added. L2 and L3 are cleared whatever
  // the pole flags say, so the supply has at most the one phase L1.
  if (!dlg.m_aInputs.empty()) {
    ElemSupply& supply = dlg.m_aInputs.front();
    supply.Unom1 = data.RatedVoltage;
    supply.Set(ElemSupply::kL1, data.PoleFlags[0] != 0);
    supply.Set(ElemSupply::kL2, false);
    supply.Set(ElemSupply::kL3, false);
    supply.Set(ElemSupply::kVirtualPEN, data.PoleFlags[3] != 0);
    supply.Set(ElemSupply::kVirtualN, data.PoleFlags[4] != 0);
    supply.Set(ElemSupply::kVirtualPE, data.PoleFlags[5] != 0);
  }
  dlg.m_PlaceContour = contour;
}

}  // namespace

// Checks run in a fixed order and the first failure ends the reading with a message, so the input
// is complete only when true is returned. On false some of its members may already be filled and
// must not be used.
bool CCalcZoneDialog::ReadCountInput(ZoneCountInput& in) {
  // Only the common-system button is asked: when it is not checked, the requirement for common
  // lighting within the combined system is taken.
  const bool common = IsDlgButtonChecked(IDC_ZONE_SYSTEM_COMMON) != 0;
  const int normId = common ? IDC_ZONE_E_HOR_COMMON : IDC_ZONE_E_HOR_COMMON_IN_COMBIN;
  const CString norm = ItemText(this, normId);
  if (norm.IsEmpty() || norm == kNotNormalised)
    return Refuse(common ? L"Для системы общего освещения не установлено значение нормируемой общей освещённости для "
                           L"общейгоризонтальной плоскости"
                         : L"Для системы комбинированного освещения не установлено значение нормируемой общей "
                           L"освещённости в комбинированной для горизонтальной плоскости");
  if (!ReadField(normId, in.en)) return false;
  if (!ReadNumber(IDC_ZONE_MOUNT_HEIGHT, in.h)) return false;
  // Stored in the zone at once, so the height stays there even if a later check refuses the count.
  m_zone.mountHeight = in.h;
  if (in.h < 0.001) return Refuse(L"Не задана монтажная высота светильников");
  const struct {
    int id;
    // A reference into the input structure, so reading the field through the table fills the
    // matching reflection factor directly.
    double& value;
    const wchar_t* message;
  } factors[] = {{IDC_ZONE_REF_WALL, in.wall, L"Не задан коэффициент отражения от стен"},
                 {IDC_ZONE_REF_CEIL, in.ceil, L"Не задан коэффициент отражения от потолка"},
                 {IDC_ZONE_REF_SURF, in.surf, L"Не задан коэффициент отражения от рабочей поверхности"}};
  for (const auto& f : factors) {
    // Emptiness is tested separately because a missing factor has its own message here, whereas
    // ReadNumber would quietly take it as 0.
    if (ItemText(this, f.id).Trim().IsEmpty()) return Refuse(f.message);
    if (!ReadField(f.id, f.value)) return false;
  }
  POSITION pos = m_VariantList.GetFirstSelectedItemPosition();
  if (!pos) return Refuse(L"Не выбран вариант светильника из списка");
  // With several rows selected, the first one is counted.
  in.variant = RowVariant(m_VariantList.GetNextSelectedItem(pos));
  if (ItemText(this, IDC_ZONE_MAINTENANCE).Trim().IsEmpty()) return Refuse(L"Не установлен коэффициент запаса");
  // Below 1 the count has its own word for it; the range above is the field's.
  if (!KvReadDlgNumber(this, IDC_ZONE_MAINTENANCE, KvNumberDomain{0.0, 10.0}, in.kz)) return false;
  if (in.kz < 1.0) return Refuse(L"Коэффициент запаса не может быть меньше 1");
  if (!IsDlgButtonChecked(IDC_ZONE_HOR_PLANE))
    return Refuse(L"Не установлен расчёт для горизонтальной плоскости нормирования");
  if (ItemText(this, IDC_ZONE_HOR_HEIGHT).Trim().IsEmpty())
    return Refuse(L"Не установлено расстояние горизонтальной плоскости нормирования от пола");
  if (!ReadField(IDC_ZONE_HOR_HEIGHT, in.hp)) return false;
  // Overhang and direction may be left empty and then count as 0, unlike the fields above.
  if (!ReadNumber(IDC_ZONE_OVERHANG, in.hc) || !ReadNumber(IDC_ZONE_DIRECTION, in.direction)) return false;
  // Height from the luminaire down to the working plane: mounted at 3.0 with an overhang of 0.2
  // and a plane at 0.8, it is 3.0 - 0.2 - 0.8 = 2.0.
  in.H = in.h - in.hc - in.hp;
  // The method divides by the height and by the room's area and perimeter.
  if (in.H <= 0.0)
    return Refuse(L"Расчётная высота (высота установки за вычетом свеса и высоты плоскости нормирования) должна "
                  L"быть больше 0");
  if (m_dArea <= 0.0 || m_dPerimeter <= 0.0) return Refuse(L"Площадь и периметр расчётной зоны должны быть больше 0");
  return true;
}

// Database errors from anywhere in the count end here, so they do not leave the button handler.
// The text is copied before Delete, because the exception object is gone after it.
void CCalcZoneDialog::OnCalcVariants() {
  try {
    CalcVariants();
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Ошибка базы данных: %s", e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(text, MB_OK);
  }
}

// Both ways of counting go through the same trial function: a search varies the number and layout
// until the required illuminance is met, while a given number is evaluated once with the stored
// layout. Each early return leaves the dialog open.
void CCalcZoneDialog::CalcVariants() {
  ZoneCountInput in;
  if (!ReadCountInput(in)) return;
  auto data = std::make_unique<LumDataStruct>();
  if (!ReadVariantLuminaire(in.variant, *data)) return;
  // Points into the lamp sets held by data, so data must live as long as the lamp is used, up to
  // the presetting of the receiver dialog. The first set with the variant's lamp type is taken.
  const LampSetRecord* lamp = nullptr;
  for (int i = 0; i < data->LampSetCount && !lamp; ++i)
    if (in.variant.lamp == data->LampSets[i].LampType) lamp = &data->LampSets[i];
  if (!lamp) {
    AfxMessageBox(L"Марка лампы из списка вариантов расчёта отсутствует в светильнике.\nНеобходимо в режиме "
                  L"редактирования заменить марку лампы",
                  MB_YESNO);
    return;
  }

  const GroupElemPlacementData& placement = m_zone.placement;
  // A working copy of the zone's arrangement. A given count is evaluated with it as it stands; the
  // search replaces it. The zone's own values change only after the results are accepted.
  LumRowsLayout layout{placement.m_nRows,   placement.m_nPerRow,  placement.m_dRowPitch,
                       placement.m_dRowEdge, placement.m_dElemPitch, placement.m_dElemEdge};
  int count = placement.m_nTotal;
  // Cleared first, so a count that is stopped or fails leaves 0 rather than the result of an
  // earlier one.
  m_zone.calcLightment = 0.0;
  m_zone.calc55 = 0.0;
  // The direction is entered in degrees and needed in radians: 90 becomes about 1.571.
  const VertList chain = GetPlineVertList(m_idContour, in.direction * kPi / 180.0);
  IntensityTable table;
  GetIntensityTable(*data, table);
  double eta = 0, surfFinal = 0, wallFinal = 0, ceilFinal = 0, surfKss = 0, wallFlux = 0, ceilFlux = 0, E = 0, Ew = 0,
         Ec = 0;
  // Only the number and the two pitches vary between trials; room, lamp and factors stay fixed.
  // Each call overwrites the captured results, so eta, Ew and Ec shown later are those of the last
  // trial.
  const auto trial = [&](int n, const LumRowsLayout& l) {
    return CalcUtilizationFactor(m_dPerimeter, m_dArea, l.La, l.Lb, in.H, in.hc, n, table, lamp->LampCount,
                                 lamp->FluxPerLamp, data->ReferenceFlux, in.kz, in.surf, in.wall, in.ceil, eta,
                                 surfFinal, wallFinal, ceilFinal, surfKss, wallFlux, ceilFlux, E, Ew, Ec);
  };

  if (m_zone.countMode == 0) {
    const int rowsMode = placement.m_nRowsMode;
    LumCountSteps steps;
    steps.layOut = [&](int n, LumRowsLayout& l) {
      return CalcLumGrid(chain, n, 0, rowsMode, l.rows, l.perRow, l.La, l.a1, l.Lb, l.a2);
    };
    // A failed trial reports 0.0 instead of E, which could still hold the value of an earlier
    // trial.
    steps.trial = [&](int n, const LumRowsLayout& l) { return trial(n, l) == 1 ? E : 0.0; };
    steps.goOn = [](int limit) {
      CString text;
      text.Format(L"При количестве итераций %d увеличения количества светильников расчёт освещённости не выполнен. "
                  L"Продолжать выполнение процедуры?",
                  limit);
      return AfxMessageBox(text, MB_YESNO) == IDYES;
    };
    steps.accepted = [](int n) { ncutPrintf(L"\n Предварительное количество элементов=%d\n", n); };
    double found = 0.0;
    switch (SearchLumCount(in.en, steps, count, layout, found)) {
      case LumCountEnd::found:
        // E holds whatever the last trial left, so it is set to the illuminance the search reports
        // for its chosen count.
        E = found;
        break;
      case LumCountEnd::stopped:
        return;
      case LumCountEnd::noLayout:
        AfxMessageBox(L"Расстановка светильников в зоне не построена ни для одного количества светильников", MB_OK);
        return;
      case LumCountEnd::tooMany: {
        CString text;
        text.Format(L"Нормируемая освещённость не достигается при количестве светильников до %d", kMaxLumCount);
        AfxMessageBox(text, MB_OK);
        return;
      }
    }
  } else if (trial(count, layout) < 1) {
    // A given count has no retry: any result below 1 ends the calculation, and calcLightment keeps
    // the 0 set above.
    return;
  }
  // Stored before the results are shown, so it stays in the dialog's zone data even when the
  // results are cancelled.
  m_zone.calcLightment = E;

  CCalcResDialog res;
  res.m_dRequired = in.en;
  res.m_dHorizontal = E;
  res.m_sWalls.Format(L"%.f", Ew);
  res.m_sCeiling.Format(L"%.f", Ec);
  res.m_nCount = static_cast<short>(count);
  res.m_nRows = static_cast<short>(layout.rows);
  res.m_dRowDist = layout.La;
  res.m_dStep = layout.Lb;
  res.m_dRowMargin = layout.a1;
  res.m_dStepMargin = layout.a2;
  // Mean of the two pitches over the calculated height: pitches of 3 and 2 at a height of 2 give
  // 2.5 / 2 = 1.25.
  res.m_dLh = (layout.La + layout.Lb) / 2.0 / in.H;
  // Area over half the perimeter and the height. A room of 6 by 4 with a height of 2 gives 24 / 10
  // / 2 = 1.2.
  res.m_dIndex = m_dArea / (m_dPerimeter / 2.0) / in.H;
  res.m_dEta = eta;
  if (res.DoModal() != IDOK) return;

  GroupElemPlacementData& zonePlacement = m_zone.placement;
  // From here on the accepted layout replaces the zone's arrangement. A cancelled result has
  // returned above and keeps the earlier one.
  zonePlacement.m_nRows = layout.rows;
  zonePlacement.m_dRowPitch = layout.La;
  zonePlacement.m_dElemPitch = layout.Lb;
  zonePlacement.m_dRowEdge = layout.a1;
  zonePlacement.m_dElemEdge = layout.a2;
  zonePlacement.m_nTotal = count;
  double direction = 0.0;
  // An empty field gives 0, and an unreadable one stops before anything is written to the zone's
  // record.
  if (!ReadNumber(IDC_ZONE_DIRECTION, direction)) return;
  ModRealInExtDic(m_idZone, L"KVE_CONSTRUCTION", 43, direction);

  CInsertReceiverDialog place;
  PresetLuminaires(place, in, *data, *lamp, zonePlacement, m_idContour);
  // The luminaires go in only with the zone they belong to: a refused acceptance keeps the dialog open.
  if (!AcceptZone()) return;
  // EndDialog only marks the zone dialog to close once this handler returns, so the lines below
  // still run with the object alive. Cancelling the placing therefore leaves the zone accepted,
  // only without new luminaires.
  EndDialog(IDOK);
  if (place.DoModal() != IDOK) return;
  NcDbObjectIdArray placed;
  WriteInsertedReceivers(place, placed);
}
