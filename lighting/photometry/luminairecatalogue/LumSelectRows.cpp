// The rows of the luminaire choice's list: the catalogue's rows or the photometric files of the folder, and
// the photometric data of a row.
#include <memory>

#include "catalogue/KVRecordset.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Prompts.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "lighting/photometry/luminairecatalogue/LumSelectLists.h"
#include "platform/win/Files.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

CString IfSet(double value, int decimals) { return IsSet(value) ? FormatDouble(value, decimals) : CString(); }

}  // namespace

void CLumSelectDialog::FillList() {
  CInsertReceiverDialog& r = *m_pReceiver;
  m_bFilling = true;
  m_List.DeleteAllItems();
  m_nCurrentRow = 0;
  int row = 0;
  if (Photometric()) {
    const bool ldt = r.m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT";
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    resbuf* names = SetCurrentDirectoryW(m_strFolder.GetString()) ? GetFileNamesInFolder(ldt ? L"*.LDT" : L"*.IES")
                                                                  : nullptr;
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      const CString name = rb->resval.rstring;
      auto data = std::make_unique<LumDataStruct>();
      const CString path = m_strFolder + L"\\" + name;
      // Whatever the reader could not read stays empty in the row.
      if (ldt) GetCurvesFromLdtFile(path, *data, false);
      else GetCurvesFromIesFile(path, *data, false);
      CString cells[FileColumnCount];
      cells[FileName] = name;
      cells[FileMark] = data->Mark;
      cells[FileDescription] = data->Description;
      for (int i = 0; i < data->LampSetCount; ++i)
        cells[FileLamps] += (i ? L"," : L"") + CString(data->LampSets[i].LampType);
      cells[FilePnom] = FormatDouble(data->Power, 4);
      cells[FileL] = IfSet(data->SizeL1, 2);
      cells[FileB] = IfSet(data->SizeB1, 2);
      cells[FileH] = IfSet(data->SizeH1, 2);
      cells[FileFactory] = data->Factory;
      cells[FileRecordNumber] = FormatInt(row);
      if (name == r.m_sIdentity9) m_nCurrentRow = row;
      InsertLumRow(m_List, row++, cells, FileColumnCount);
    }
    FreeRb(names);
    SetCurrentDirectoryW(saved);
  } else if (m_Set.IsOpen()) {
    for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext()) {
      if (m_Set.Seria == r.Seria && m_Set.Mark == r.Mark) m_nCurrentRow = row;
      const CString cells[LumColumnCount] = {
          m_Set.Seria, m_Set.Mark, m_Set.Description, m_Set.ClimaExecution, m_Set.ProtRate, m_Set.BreakProtMark,
          m_Set.LampMarkList, m_Set.CurveNameAlongForw, m_Set.CurveNameAlongBakw, m_Set.CurveNameReprLeft,
          m_Set.CurveNameReprRight, IfSet(m_Set.Pnom, 4), IfSet(m_Set.CosFi, 4), IfSet(m_Set.SizeL1, 2),
          IfSet(m_Set.SizeB1, 2), IfSet(m_Set.SizeH1, 2), m_Set.Factory, m_Set.Country, m_Set.Catalog,
          m_Set.CatalogNumber, m_Set.Standard, FormatInt(row)};
      InsertLumRow(m_List, row++, cells, LumColumnCount);
    }
  }
  FinishListFill();
  // Every cell of the catalogue list can be edited in place; none of the file list.
  if (Photometric()) m_List.m_EditColumns.RemoveAll();
  else
    for (int c : {LumLamps, LumPnom, LumCos, LumL, LumH, LumB, LumCurveAlongForw, LumCurveAlongBakw,
                  LumCurveReprLeft, LumCurveReprRight})
      m_List.m_EditColumns.Add(c);
  m_bFilling = false;
  ShowCurrentLumData();
}

int CLumSelectDialog::ReadRow(int row, LumDataStruct& data, bool showBoxes) {
  if (Photometric()) {
    const CString name = m_List.GetItemText(row, FileName);
    if (!IsCatalogPathPart(name)) return -1;  // nothing outside the folder
    const CString path = m_strFolder + L"\\" + name;
    return m_pReceiver->m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" ? GetCurvesFromLdtFile(path, data, true)
                                                                 : GetCurvesFromIesFile(path, data, true);
  }
  int selected = 0;
  if (!m_Set.IsOpen() || !MoveToSelectedRecord(&m_Set, selected)) return -1;
  return ReadLumRecord(m_Set, data, showBoxes);
}
