// The receiver dialog's catalogue: the series list of its catalogue part, the choice of "БАЗА" in the selection
// dialog of the class's interface code, and the catalogue refresh at confirmation that finds the row or the
// photometric file of each element again.
#include <cmath>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/SelectRoomDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/ReceiverSelectDialogs.h"

namespace {

void SetField(CWnd* dlg, int id, const CString& text) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetWindowText(text);
}

CString Fixed10(double v) {
  CString s;
  s.Format(L"%.10f", v);
  return s;
}

bool IsLuminaireCode(const CString& code) {
  return code == L"КИ.СВЕТИЛЬНИК" || code == L"КИ.СВЕТИЛЬНИК.LDT" || code == L"КИ.СВЕТИЛЬНИК.IES";
}

}  // namespace

ElemSupply CInsertReceiverDialog::CurrentSupply() const {
  return m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size()) ? m_aInputs[m_nCurInput] : ElemSupply();
}

void CInsertReceiverDialog::OpenLumCatalogSet() {
  if (m_sTable == kNoCatalogAccess) return;
  const ElemSupply supply = CurrentSupply();
  const int n = supply.PolusCountNoPE();
  const int p = supply.Has(ElemSupply::kPolePE) ? 1 : 0;
  const double u = supply.NominalVoltage(m_bSinglePolus != 0);
  const CString& code = m_sInterfaceCode;
  const bool wasOpen = m_db.IsOpen();
  if (code == L"КИ.СВЕТИЛЬНИК.LDT" || code == L"КИ.СВЕТИЛЬНИК.IES") {
    CArbitraryReceiverSet none;
    InitCatalogLists(KVQuery{}, none);
    return;
  }
  if (!wasOpen && !OpenElemDatabase()) return;
  if (CatalogTableExists(m_db, m_sTable)) {
    KVQuery query;
    if (code.IsEmpty()) {
      query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE PolusCnt=%d AND ProtPolus=%d AND Unom>=%f",
                          SqlName(m_sTable).GetString(), n, p, u);
      CArbitraryReceiverSet rows(&m_db);
      InitCatalogLists(query, rows);
    } else if (code == kLampCode) {
      query.strSQL.Format(L"SELECT *  FROM \"%s\"", SqlName(m_sTable).GetString());
      CLampsSet rows(&m_db);
      InitCatalogLists(query, rows);
    } else if (code == L"КИ.СВЕТИЛЬНИК") {
      query.strSQL.Format(L"SELECT *  FROM \"%s\" WHERE PolusCnt=%d", SqlName(m_sTable).GetString(), n);
      CLumSet rows(&m_db);
      InitCatalogLists(query, rows);
    }
  }
  if (!wasOpen) CloseElemDatabase();
}

void CInsertReceiverDialog::OnCatalogChoice() {
  const CString& code = m_sInterfaceCode;
  bool chosen = false;
  if (code == L"КИ.КВАРТИРА") {
    CReceiverSelectOwner owner(*this);
    CSelectRoomDialog flats(this);
    flats.m_pDatabase = &owner.m_ElemDb;
    flats.m_pRoomOwner = &owner;
    flats.m_dArea = m_dFlatValue;
    if (flats.DoModal() == IDOK) {
      CosFi = owner.CosFi;
      m_dFlatValue = flats.m_dArea;
      Pnom = ShownPower(flats.m_dPower, m_nPowerUnit);
      chosen = true;
    }
  } else if (code == kLampCode || IsLuminaireCode(code)) {
    chosen = GetLightingServices().ChooseLightCatalogueRow(*this);
  } else if (code.IsEmpty()) {
    CArbitraryReceiverSelectDialog rows(this);
    rows.m_pReceiver = this;
    if (rows.DoModal() == IDOK) {
      rows.Owner()->TakeInto(*this);
      if (m_nPowerUnit == 0) Pnom *= 1000.0;
      chosen = true;
    }
  }
  if (chosen) {
    SetField(this, 640, Seria);
    SetField(this, IDC_ELEM_MARK, Mark);
    Snom = CosFi > 1e-7 ? Pnom / CosFi : Pnom;
    Qnom = std::sqrt(std::fmax(0.0, Snom * Snom - Pnom * Pnom));
    SetField(this, 1051, Fixed10(CosFi));
    SetField(this, 1050, Fixed10(Pnom));
    SetField(this, 1052, Fixed10(Snom));
    SetField(this, 1053, Fixed10(Qnom));
    ShowNominalCurrent();
  }
  Invalidate();
}

bool CInsertReceiverDialog::IsReceiverRowEqual(const CArbitraryReceiverSet& row, double pKW,
                                              const CSchemeElemsChangeDialog* change) {
  const ElemSupply supply = CurrentSupply();
  if (GetSupplyPhaseCnt(supply) != row.PolusCount) return false;
  if (supply.Has(ElemSupply::kPolePE) != (row.ProtPolus != FALSE)) return false;
  if (IsSet(row.Pnom) && (!change || change->m_nGroupState[kGroupPower] != 2)) {
    double tolerance = 0.0;
    GetRealFromRootDic(L"KV_SCHEME_PREF", 45, tolerance);
    if (!(row.Pnom > pKW - tolerance / 2 && row.Pnom < pKW + tolerance / 2)) return false;
  }
  return IsCatalogEqual(row, change);
}
int CInsertReceiverDialog::RefreshCatalogData(NcDbObjectId elem, NcDbObjectId source, bool group) {
  if (group && !elem.isNull()) ReadKeptElemData(elem, source, m_ChangeStates);
  if (m_sTable == kNoCatalogAccess) return 1;
  const CString& code = m_sInterfaceCode;
  if (code == L"КИ.КВАРТИРА" || code == L"КИ.СООРУЖЕНИЕ" || code == L"КИ.КОМПЕНСАТОР.ЕМКОСТНОЙ") return 1;
  const CReceiversChangeDialog* states = group ? &m_ChangeStates : nullptr;
  if (code == L"КИ.СВЕТИЛЬНИК.LDT" || code == L"КИ.СВЕТИЛЬНИК.IES") return RefreshPhotometricFile(states);
  if (!code.IsEmpty() && code != kLampCode && code != L"КИ.СВЕТИЛЬНИК") return 1;
  const bool wasOpen = m_db.IsOpen();
  if ((!wasOpen && !OpenElemDatabase()) || !CatalogTableExists(m_db, m_sTable)) {
    if (!wasOpen) CloseElemDatabase();
    return 0;
  }
  const CSchemeElemsChangeDialog* change = group ? &m_ChangeStates : nullptr;
  const KVQuery query{L"SELECT * FROM " + SqlName(m_sTable), {}};
  int result = 0;
  if (code.IsEmpty()) {
    // The catalogue holds kW; at confirmation the dialog's S is stored in kVA whatever unit it showed.
    const double p = Snom * CosFi;
    CArbitraryReceiverSet rows(&m_db);
    if (rows.OpenSQL(query) == 1) {
      for (; !rows.IsEOF(); rows.MoveNext()) {
        if (IsReceiverRowEqual(rows, p, change)) {
          CopyCatalogData(rows, change);
          result = 1;
          break;
        }
      }
      rows.Close();
    }
  } else if (code == L"КИ.СВЕТИЛЬНИК") {
    CLumSet rows(&m_db);
    rows.m_strTableName = m_sTable;
    if (rows.OpenSQL(query) == 1) {
      for (; !rows.IsEOF() && !result; rows.MoveNext()) {
        if (!IsLumRowEqual(rows, states)) continue;
        CopyLumCatalogData(rows, states);
        result = 1;
      }
      rows.Close();
    }
  } else {
    const int lampMarkState = group ? m_ChangeStates.m_nLampMarkState : 2;
    CLampsSet rows(&m_db);
    if (rows.OpenSQL(query) == 1) {
      for (; !rows.IsEOF(); rows.MoveNext()) {
        if (lampMarkState != 2 && rows.Mark != m_Lamp.Mark) continue;
        if (lampMarkState == 2) m_Lamp.Mark = rows.Mark;
        m_Lamp.Seria = rows.Seria;
        m_Lamp.Description = rows.Description;
        LampPower = rows.Pnom;
        m_Lamp.LightStream = rows.LightStream;
        m_Lamp.Factory = rows.Factory;
        m_Lamp.Country = rows.Country;
        m_Lamp.Catalog = rows.Catalog;
        m_Lamp.CatalogNumber = rows.CatalogNumber;
        m_Lamp.Standard = rows.Standard;
        result = 1;
        break;
      }
      rows.Close();
    }
  }
  if (!wasOpen) CloseElemDatabase();
  return result;
}

