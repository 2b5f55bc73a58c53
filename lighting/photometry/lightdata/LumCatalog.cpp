#include "lighting/photometry/lightdata/LumCatalog.h"

#include <cwchar>
#include <filesystem>
#include <system_error>

#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/ReceiverSets.h"
#include "lighting/photometry/curves/CurvesDataSet.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Path.h"
#include "shell/Globals.h"

namespace {

bool FileExists(const CString& path) {
  std::string native;
  DWORD error = 0;
  std::error_code ec;
  return kv::win::NativePath(path, native, error) && std::filesystem::is_regular_file(native, ec);
}

template <std::size_t N>
void Put(wchar_t (&field)[N], const CString& text) {
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), N - 1);
  std::wmemcpy(field, text.GetString(), n);
  field[n] = L'\0';
}

CString Text(const wchar_t* format, const CString& a, const CString& b = CString()) {
  CString text;
  text.Format(format, a.GetString(), b.GetString());
  return text;
}

}  // namespace

void ShowLumMessage(const CString& text, bool showBoxes) {
  if (showBoxes) AfxMessageBox(text, MB_OK);
  else ncutPrintf(L"\n%s\n", text.GetString());
}

bool IsPhotometricCatalogName(const CString& name) {
  const CString start = name.Left(3);
  for (const wchar_t* prefix : {L"LDT", L"ldt", L"IES", L"ies"})
    if (start == prefix) return true;
  return false;
}

int GetLumFromBase(CDatabase* db, const CString& series, const CString& mark, const CString& table,
                   LumDataStruct& data, bool showBoxes) {
  (void)series;
  const CString refused = Text(L"Невозможно открыть таблицу  \"%s\"", table);
  if (!db || !db->IsOpen() || !CatalogTableExists(*db, table)) {
    ShowLumMessage(refused, showBoxes);
    return 0;
  }
  CLumSet set(db);
  set.m_strTableName = table;
  const int opened = set.OpenSQL(KVQuery{L"SELECT * FROM \"" + SqlName(table) + L"\" WHERE [Mark]=?", {mark}});
  if (opened == 0) {
    ShowLumMessage(Text(L"В базе данных светильник \"%s\" отсутствует", mark), showBoxes);
    return 0;
  }
  if (opened != 1) {
    ShowLumMessage(refused, showBoxes);
    return 0;
  }
  const int result = ReadLumRecord(set, data, showBoxes);
  set.Close();
  return result;
}

int GetLightSourceFromBase(CDatabase* db, const CString& lampMark, LampSetRecord& lamp, bool showBoxes) {
  CLampsSet set(db);
  const int opened = OpenLampOfMark(set, lampMark);
  if (opened == 0) {
    ShowLumMessage(Text(L"Невозможно возвратить свойства источника света %s.\nВ таблице источников света он "
                        L"отсутствует",
                        lampMark),
                   showBoxes);
    return 0;
  }
  if (opened != 1) {
    ShowLumMessage(L"Невозможно открыть таблицу  \"БД Источники света\"", showBoxes);
    return 0;
  }
  Put(lamp.GroupName, set.GroupName);
  Put(lamp.Presure, set.Presure);
  Put(lamp.LampText, set.Description);
  lamp.PowerPerLamp = set.Pnom;
  lamp.Unom = set.Unom;
  lamp.FluxPerLamp = set.LightStream;
  Put(lamp.SocleType, set.SocleType);
  Put(lamp.Factory, set.Factory);
  Put(lamp.Country, set.Country);
  Put(lamp.Catalog, set.Catalog);
  Put(lamp.CatalogNumber, set.CatalogNumber);
  Put(lamp.Standard, set.Standard);
  set.Close();
  return 1;
}

int ReadLumRecord(const CLumSet& set, LumDataStruct& data, bool showBoxes) {
  const CString& table = set.m_strTableName;
  const CString& mark = set.Mark;
  int result = 1;
  // 1. The photometric file the forward curve name names, below Base\LDT or Base\IES; a name that is no
  // relative path of plain folder and file names reads nothing.
  const CString& name = set.CurveNameAlongForw;
  const char kind = PhotometricFileKind(name);
  bool fileRead = false;
  if (kind) {
    const CString safe = PhotometricFilePath(name);
    const CString path = safe.IsEmpty() ? g_strBasePath + (kind == 'L' ? L"\\LDT\\" : L"\\IES\\") + name : safe;
    if (!safe.IsEmpty() && FileExists(path)) {
      fileRead = (kind == 'L' ? GetCurvesFromLdtFile(path, data, true) : GetCurvesFromIesFile(path, data, true)) == 1;
      if (!fileRead) result = 0;
    } else {
      if (kind == 'L')
        ShowLumMessage(Text(L"Светотехнический файл %s, заданный в таблице \"%s\", отсутствует", path, table), showBoxes);
      else
        ShowLumMessage(Text(L"Ошибка в таблице \"%s\".Светотехнический файл %s отсутствует в каталогах\n", table, name),
                       showBoxes);
      result = 0;
    }
  }
  // 2. The four curves of the curve table, for a row that names no photometric file.
  const bool allCurves = !set.CurveNameAlongForw.IsEmpty() && !set.CurveNameAlongBakw.IsEmpty() &&
                         !set.CurveNameReprLeft.IsEmpty() && !set.CurveNameReprRight.IsEmpty();
  if (!kind && allCurves) {
    data.CurveNameAlongForw = set.CurveNameAlongForw;
    data.CurveNameAlongBakw = set.CurveNameAlongBakw;
    data.CurveNameReprLeft = set.CurveNameReprLeft;
    data.CurveNameReprRight = set.CurveNameReprRight;
    if (GetCurvesFromBase(set.m_pDatabase, data, showBoxes) == 0) result = 0;
  } else if (kind && !fileRead) {
    ShowLumMessage(Text(L"Ошибка в таблице \"%s\".\nДля светильника %s не задан набор КСС и имеются ошибки при "
                        L"доступе к IES(LDT)-файлу",
                        table, mark),
                   showBoxes);
    result = 0;
  }
  // 3. Dimensions.
  const bool l = IsSet(set.SizeL1), b = IsSet(set.SizeB1), h = IsSet(set.SizeH1);
  if (l && b && h) {
    data.SizeL1 = set.SizeL1, data.SizeB1 = set.SizeB1, data.SizeH1 = set.SizeH1;
  } else if (l && h) {
    data.SizeL1 = set.SizeL1, data.SizeB1 = 0.0, data.SizeH1 = set.SizeH1;
  } else if (kind && !fileRead) {
    ShowLumMessage(Text(L"Ошибка в таблице \"%s\".\nДля светильника %s не заданы габариты и имеются ошибки при "
                        L"доступе к IES(LDT)-файлу",
                        table, mark),
                   showBoxes);
    result = 0;
  }
  // 4. Supply poles: A, B, C, spare, N, PE.
  unsigned char* poles = data.PoleFlags;
  if (set.PolusCount == 1) poles[0] = 1, poles[1] = 0, poles[2] = 0, poles[4] = 0;
  if (set.PolusCount == 2) poles[0] = 1, poles[1] = 0, poles[2] = 0, poles[4] = 1;
  if (set.PolusCount == 3) poles[0] = 1, poles[1] = 1, poles[2] = 1, poles[4] = 0;
  poles[5] = set.ProtPolus ? 1 : 0;
  // 5. Power.
  if (IsSet(set.Pnom)) {
    data.Power = set.Pnom;
  } else if (!fileRead) {
    ShowLumMessage(Text(L"Ошибка в таблице \"%s\". Для светильника %s не задана мощность и имеются ошибки при "
                        L"доступе к IES(LDT)-файлу.\nБудет установлено 100Вт",
                        table, mark),
                   showBoxes);
    data.Power = 100.0;
  }
  // 6.
  data.PowerFactor = set.CosFi;
  data.RatedVoltage = set.Unom;
  // 7. The lamp list: "mark:flux" items separated by commas, at most five.
  if (set.LampMarkList.IsEmpty()) {
    if (!set.CurveNameAlongForw.IsEmpty() && !kind) {
      ShowLumMessage(Text(L"Ошибка в таблице \"%s\". Для светильника %s заданы КСС, но не задан список марок ИС",
                          table, mark),
                     showBoxes);
      result = 0;
    }
  } else {
    int taken = 0;
    int start = 0;
    const CString& list = set.LampMarkList;
    while (taken < LumCurveData::kLampSets && start <= list.GetLength()) {
      int end = list.Find(L',', start);
      if (end < 0) end = list.GetLength();
      const CString item = list.Mid(start, end - start);
      start = end + 1;
      LampSetRecord& lamp = data.LampSets[taken];
      const int colon = item.Find(L':');
      Put(lamp.LampType, colon < 0 ? item : item.Left(colon));
      lamp.FluxPerLamp = colon < 0 ? 0.0 : std::wcstod(item.Mid(colon + 1).GetString(), nullptr);
      lamp.LampCount = set.LampCount;
      if (!set.CurveNameAlongForw.IsEmpty() && lamp.FluxPerLamp == 0.0 &&
          GetLightSourceFromBase(set.m_pDatabase, CString(lamp.LampType), lamp, showBoxes) == 0) {
        result = 0;
        break;
      }
      ++taken;
      if (end >= list.GetLength()) break;
    }
    data.LampSetCount = taken;
  }
  // 8. Catalogue texts and numbers.
  data.Description = set.Description;
  data.Factory = set.Factory;
  data.Country = set.Country;
  data.Standard = set.Standard;
  data.Catalog = set.Catalog;
  data.CatalogNumber = set.CatalogNumber;
  data.ProtRate = set.ProtRate;
  data.BreakProtMark = set.BreakProtMark;
  data.BuildingMat = set.BuildingMat;
  data.BuildingCover = set.BuildingCover;
  data.ReflDescription = set.ReflDescription;
  data.ReflConstruction = set.ReflConstruction;
  data.LouverDescription = set.LouverDescription;
  data.DispersDescription = set.DispersDescription;
  data.ProtectGlassMat = set.ProtectGlassMat;
  data.ProtectGlassTranspar = set.ProtectGlassTranspar;
  data.OptAxisAlong = set.OptAxisAlong;
  data.OptAxisRepr = set.OptAxisRepr;
  return result;
}
