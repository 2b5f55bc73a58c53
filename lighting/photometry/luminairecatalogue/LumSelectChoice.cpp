// The luminaire choice written into the receiver.
#include <memory>

#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "lighting/photometry/luminairecatalogue/LumSelectLists.h"
#include "platform/mfc/MessageBox.h"
#include "shell/CellNumbers.h"
#include "shell/DialogNumbers.h"

void CLumSelectDialog::OnOK() {
  if (!SelectCurrentRecord(m_Set.IsOpen() ? &m_Set : nullptr)) return;
  CListCtrl* lamps = LumList(this, IDC_LUM_LAMPS);
  const int lamp = lamps->GetNextItem(-1, LVNI_SELECTED);
  if (lamps->GetItemCount() > 0 && lamp < 0) {
    AfxMessageBox(L"Не выбрана марка лампы", MB_OK);
    return;
  }
  const bool files = Photometric();
  const int row = m_nCurrentRow;
  // The photometric data of the row; what the reader or the catalogue read reported keeps the dialog open.
  auto data = std::make_unique<LumDataStruct>();
  if ((files ? ReadRow(row, *data, true) : ReadLumRecord(m_Set, *data, true)) != 1) return;
  CInsertReceiverDialog& r = *m_pReceiver;
  // The lamp set chosen: its power and flux as the record holds them (the list shows them rounded, and the
  // receiver compares them with the file's at confirmation); none when the luminaire has no lamp sets.
  const LampSetRecord* set = lamp >= 0 && lamp < data->LampSetCount ? &data->LampSets[lamp] : nullptr;
  // The row's sizes and power (W) as the user may have edited them, and, without a lamp set of the data, the
  // lamp list's cells: each held to its quantity before anything is taken.
  const SelectColumn* headers = files ? kFileColumns : kLumColumns;
  const int sizeColumns[4] = {files ? int{FileL} : int{LumL}, files ? int{FileB} : int{LumB},
                              files ? int{FileH} : int{LumH}, files ? int{FilePnom} : int{LumPnom}};
  double sizes[4] = {};
  for (int i = 0; i < 4; ++i)
    if (!LumCellNumber(m_List, row, sizeColumns[i], headers[sizeColumns[i]].header, sizes[i])) return;
  double lampPower = 0.0, lampFlux = 0.0;
  int lampCount = 0;
  if (lamp >= 0 && (!ReadCellNumber(lamps->GetItemText(lamp, LampCount), KvNumberDomain{0, 32767}, L"Кол.", lampCount, 0) ||
                    (!set && (!LumCellNumber(*lamps, lamp, LampPnom, L"Pном", lampPower) ||
                              !LumCellNumber(*lamps, lamp, LampFlux, L"Поток", lampFlux)))))
    return;
  r.m_Lamp.Mark = lamp >= 0 ? lamps->GetItemText(lamp, LampMark) : CString();
  r.LampPower = set ? set->PowerPerLamp : lampPower;
  r.m_Lamp.LightStream = set ? set->FluxPerLamp : lampFlux;
  r.LampCount = lampCount;
  if (files) {
    r.m_sIdentity9 = m_List.GetItemText(row, FileName);
    r.Mark = m_List.GetItemText(row, FileMark);
    r.Description = m_List.GetItemText(row, FileDescription);
    // The maker too: the receiver finds its file again at confirmation by name, mark, maker and lamp.
    r.Factory = m_List.GetItemText(row, FileFactory);
  } else {
    r.Seria = m_Set.Seria;
    r.Mark = m_Set.Mark;
    r.Description = m_Set.Description;
    r.BreakProtMark = m_Set.BreakProtMark;
    r.CosFi = m_Set.CosFi;
    r.CurveNameAlongForw = m_Set.CurveNameAlongForw;
    r.CurveNameAlongBakw = m_Set.CurveNameAlongBakw;
    r.CurveNameReprLeft = m_Set.CurveNameReprLeft;
    r.CurveNameReprRight = m_Set.CurveNameReprRight;
    r.Factory = m_Set.Factory;
    r.Country = m_Set.Country;
    r.Catalog = m_Set.Catalog;
    r.CatalogNumber = m_Set.CatalogNumber;
    r.Standard = m_Set.Standard;
  }
  r.SizeL1 = sizes[0];
  r.SizeB1 = sizes[1];
  r.SizeH1 = sizes[2];
  // The files give watts, the catalogue kilowatts.
  const double pnom = sizes[3];
  r.Pnom = files || !IsSet(pnom) ? pnom : pnom * 1000.0;
  // The intensity under the luminaire, kept by the receiver as its first C0 intensity.
  r.NadirIntensity = r.m_dFirstIntensity = data->MainCurves[1][0];
  r.Unom = data->RatedVoltage;
  if (m_Set.IsOpen()) m_Set.Close();
  // The owner takes the mark, the four condition texts and the chosen flag; the dialog ends.
  m_owner->m_ElemData.Mark = r.Mark;
  CSchemeElemSelectDialog::OnOK();
}
