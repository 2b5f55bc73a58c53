#include "elements/insertion/CommonInsertDialog.h"

#include <cmath>
#include <cwchar>
#include <optional>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/Prompts.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/UgoPreview.h"

namespace {

const wchar_t* const kKeep = L"Не изменять";
const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kDraw1 = L"KVE_DRAW1";
const wchar_t* const kDocument = L"KVE_DOCUMENT";
const wchar_t* const kDocScales[] = {L"1:1", L"1:20", L"1:50", L"1:75", L"1:100", L"1:200", L"1:500", L"1:1000"};

// The placement modes that stand for a primitive type, with the class name of that primitive.
struct ModeClass {
  int mode;
  const wchar_t* className;
};
const ModeClass kModeClasses[] = {{0, L"INSERT"},      {1, L"ZT_CONNECT"}, {2, L"N_LIGHT"}, {3, L"ZT_LEADER"},
                                  {3, L"ZT_LEPLIDER"}, {5, L"MULTILEADER"}, {6, L"LINE"},   {8, L"LWPOLYLINE"},
                                  {10, L"CIRCLE"}};

int RadioOfMode(int mode) { return mode == 10 ? IDC_INSERT_MODE_LAST : IDC_INSERT_MODE_FIRST + mode; }

ads_name& NameOf(NcDbObjectId id, ads_name& name) {
  name[0] = name[1] = 0;
  ncdbGetAdsName(name, id);
  return name;
}

CString BlockNameOf(NcDbObjectId id) {
  CString name;
  GetBlockRefName(name, id);
  return name;
}

CString LayerOf(NcDbObjectId id) {
  CString layer;
  GetEntLayerName(layer, id);
  return layer;
}

}  // namespace

int GetPrimitiveTypeCode(NcDbObjectId id) {
  // The drawing data layer numbers the luminaire object 1 and the connection object 2; the modes the other
  // way round.
  int code = GetEntTypeCode(id);
  return code == 1 ? 2 : code == 2 ? 1 : code;
}

CCommonInsertDialog::CCommonInsertDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  // Until a template says which modes it offers, every primitive type stands for its own mode, so that a
  // dialog used as a data holder never takes an unchanged primitive for a changed one.
  for (int type = 0; type <= 10; ++type) m_aModeByType[type] = type == 4 || type == 7 ? 9 : type;
}

CCommonInsertDialog::~CCommonInsertDialog() = default;

BEGIN_MESSAGE_MAP(CCommonInsertDialog, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_INSERT_MODE_FIRST, IDC_INSERT_MODE_LAST, &CCommonInsertDialog::OnPlacementRadio)
  ON_BN_CLICKED(IDC_INSERT_MARKING_FORMAT, &CCommonInsertDialog::OnMarkingFormat)
  ON_BN_CLICKED(IDC_INSERT_PROJECT_CODES, &CCommonInsertDialog::OnProjectCodes)
  ON_BN_CLICKED(IDC_INSERT_MODES, &CCommonInsertDialog::OnInsertModes)
  ON_BN_CLICKED(IDC_INSERT_DOC_SCALE_HELP, &CCommonInsertDialog::OnDocScaleHelp)
  ON_BN_CLICKED(IDC_INSERT_CHOOSE_SYMBOL, &CCommonInsertDialog::OnChooseSymbol)
  ON_CBN_SELCHANGE(IDC_INSERT_DOC_SCALE, &CCommonInsertDialog::OnSelchangeDocScale)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CCommonInsertDialog::OnPaint() {
  CPaintDC dc(this);
  CWnd* preview = GetDlgItem(IDC_INSERT_PREVIEW);
  if (!preview) return;
  CString path = m_sBlockFile;  // the preview empties a path that names no file; the member stays
  GetUgoFilePath(preview, path);
}

void CCommonInsertDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_INSERT_REPLACE)) DDX_Check(pDX, IDC_INSERT_REPLACE, m_bReplace);
  if (GetDlgItem(IDC_INSERT_BLOCK_SCALE)) {
    // An empty scale is refused by the validation with its own message, so the text is read by hand.
    if (pDX->m_bSaveAndValidate) {
      CString text;
      GetDlgItemText(IDC_INSERT_BLOCK_SCALE, text);
      if (!text.Trim().IsEmpty()) DDX_Number(pDX, IDC_INSERT_BLOCK_SCALE, m_dBlockScale, KvDomain::Positive);
    } else {
      SetDlgItemText(IDC_INSERT_BLOCK_SCALE, FormatDouble(m_dBlockScale, 6));
    }
  }
  if (GetDlgItem(IDC_INSERT_DOC_SCALE)) DDX_CBString(pDX, IDC_INSERT_DOC_SCALE, m_sDocScale);
}

BOOL CCommonInsertDialog::OnInitDialog() {
  // The scale list is the dialog's own when the template brings none.
  if (auto* scales = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_DOC_SCALE)); scales && scales->GetCount() == 0)
    for (const wchar_t* s : kDocScales) scales->AddString(s);
  CDialog::OnInitDialog();
  if (m_bEdit) {
    if (!m_aElemIds.empty()) m_idFirstElem = m_aElemIds.front();
    if (!m_aPrimitiveIds.empty()) m_idFirstPrimitive = m_aPrimitiveIds.front();
  }
  if (m_nElemObjKind == 1) {
    if (!m_sBlockName.IsEmpty() && FindUgoFileInBase(m_sBlockName, g_strElementsPath, m_sBlockFile, false))
      Invalidate();  // the preview is painted with the dialog
    if (m_bEdit || m_bTemplateFromElem) {
      MatchPlacementMode();
      if (m_nPrimitiveType >= 0 && m_nPrimitiveType <= 10) m_nPlacementMode = m_aModeByType[m_nPrimitiveType];
    }
    CheckPlacementModeRadio();
    if (GetDlgItem(IDC_INSERT_REPLACE)) CheckDlgButton(IDC_INSERT_REPLACE, m_bReplace ? BST_CHECKED : BST_UNCHECKED);
    auto* scales = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_DOC_SCALE));
    if (!m_bEdit) {
      CString docScale;
      if (GetStringFromRootDic(L"KV_SCHEME_PREF", 2, docScale) && !docScale.IsEmpty()) m_sDocScale = docScale;
      if (scales) {
        scales->SetCurSel(scales->FindStringExact(-1, m_sDocScale));
        OnSelchangeDocScale();
      }
    } else if (scales) {
      scales->SetCurSel(scales->FindStringExact(-1, L"1:" + FormatDouble(m_dBlockScale, 0)));
    }
    FillLayerGroupCombo();
  }
  FillProjectCodeCombo();
  EnableByPlacementMode();
  return TRUE;
}

void CCommonInsertDialog::OnOK() { CDialog::OnOK(); }

void CCommonInsertDialog::OnCancel() { CDialog::OnCancel(); }

int CCommonInsertDialog::MatchPlacementMode() {
  for (int& mode : m_aModeByType) mode = 9;
  int result = 9;
  for (const ModeClass& m : kModeClasses) {
    if (!GetDlgItem(RadioOfMode(m.mode))) continue;
    m_aModeByType[m.mode] = m.mode;
    if (m_sPrimitiveClass.CompareNoCase(m.className) == 0) result = m.mode;
  }
  return result;
}

void CCommonInsertDialog::ReadPlacementMode() {
  for (int mode = 0; mode <= 10; ++mode) {
    int id = RadioOfMode(mode);
    if (GetDlgItem(id) && IsDlgButtonChecked(id)) {
      m_nPlacementMode = mode;
      return;
    }
  }
}

void CCommonInsertDialog::CheckPlacementModeRadio() {
  for (int mode = 0; mode <= 10; ++mode)
    if (int id = RadioOfMode(mode); GetDlgItem(id))
      CheckDlgButton(id, mode == m_nPlacementMode ? BST_CHECKED : BST_UNCHECKED);
}

void CCommonInsertDialog::EnableByPlacementMode() {
  for (int id : {IDC_INSERT_DOC_SCALE, IDC_INSERT_BLOCK_SCALE, IDC_INSERT_CHOOSE_SYMBOL})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(m_nPlacementMode == 0);
}

void CCommonInsertDialog::FillLayerGroupCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_LAYER_GROUP));
  if (!combo) return;
  combo->ResetContent();
  if (m_bEdit) combo->AddString(kKeep);
  for (const CString& group : GetInsertionServices().GetElemGroupNames()) combo->AddString(group);
  if (m_bEdit) {
    combo->SetCurSel(0);
  } else if (!m_sLayerGroup.IsEmpty() && m_sLayerGroup != kKeep) {
    combo->SetCurSel(combo->FindStringExact(-1, m_sLayerGroup));
  } else {
    CString current;
    GetStringFromRootDic(L"KV_SCHEME_PREF", 7, current);
    int at = current.IsEmpty() ? -1 : combo->FindStringExact(-1, current);
    combo->SetCurSel(at >= 0 ? at : 0);
  }
}

void CCommonInsertDialog::FillProjectCodeCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_PROJECT_CODE));
  if (!combo) return;
  combo->ResetContent();
  for (const CString& code : GetInsertionServices().GetProjectCodes()) combo->AddString(code);
  combo->SetCurSel(m_sProjectCode.IsEmpty() ? -1 : combo->FindStringExact(-1, m_sProjectCode));
}

void CCommonInsertDialog::OnPlacementRadio(UINT nID) {
  m_nPlacementMode = nID == IDC_INSERT_MODE_LAST ? 10 : static_cast<int>(nID) - IDC_INSERT_MODE_FIRST;
  EnableByPlacementMode();
}

void CCommonInsertDialog::OnSelchangeDocScale() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_DOC_SCALE));
  if (!combo || combo->GetCurSel() < 0) return;
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  double n = std::wcstod(text.Mid(2).GetString(), nullptr);
  if (GetDlgItem(IDC_INSERT_BLOCK_SCALE)) SetDlgItemText(IDC_INSERT_BLOCK_SCALE, FormatDouble(n, 6));
}

void CCommonInsertDialog::OnInsertModes() {
  CElemInsertRejimeDialog dlg(this);
  dlg.m_bTemplateFromElem = m_bTemplateFromElem;
  dlg.m_bNoDialog = m_bNoDialog;
  if (dlg.DoModal() != IDOK) return;
  m_bTemplateFromElem = dlg.m_bTemplateFromElem;
  m_bNoDialog = dlg.m_bNoDialog;
}

void CCommonInsertDialog::GetGroupKinds(CStringArray&) const {}

void CCommonInsertDialog::OnMarkingFormat() {
  CStringArray kinds;
  GetGroupKinds(kinds);
  GetInsertionServices().EditMarkingPlacement(this, m_sGroup, m_sKind, kinds, m_sMarkingProfile, *this);
}

void CCommonInsertDialog::OnProjectCodes() {
  if (GetInsertionServices().EditProjectCodes(this)) FillProjectCodeCombo();
}

void CCommonInsertDialog::OnDocScaleHelp() {
  AfxMessageBox(L"   Масштаб документа для плана или текстового документа должен быть равен масштабу листа-блока, в "
                L"пределах которого предусматривается установка элемента.\n   Это относится не только к схемным, "
                L"обеспечивающим и вспомогательным элементам, но и к отчётным шаблонам-таблицам");
}

void CCommonInsertDialog::OnChooseSymbol() {
  CString name, file;
  if (!GetInsertionServices().ChooseCommonSymbol(this, m_sPurpose, m_sGroup, m_sKind, name, file)) return;
  m_sBlockName = name;
  m_sBlockFile = file;
  Invalidate();  // the preview is painted with the dialog
}

int CCommonInsertDialog::CheckData() {
  int result = 1;
  if (m_nElemObjKind == 1) {
    if (GetDlgItem(IDC_INSERT_REPLACE)) m_bReplace = IsDlgButtonChecked(IDC_INSERT_REPLACE) ? 1 : 0;
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_LAYER_GROUP))) {
      if (combo->GetCurSel() < 0) {
        AfxMessageBox(L"Не выбран слой");
        result = 0;
      } else {
        combo->GetLBText(combo->GetCurSel(), m_sLayerGroup);
      }
    }
    short label = 0;
    const wchar_t* category =
        !m_idFirstPrimitive.isNull() && GetShortFromExtDic(m_idFirstPrimitive, kWhat, 60, label) && label >= 1
            ? L"Ярлыки"
            : L"Элементы";
    if (result == 1 && !GetInsertionServices().GetNewElemLayer(m_sLayerGroup, category, m_sLayer)) result = 0;
    if (result == 1 && !GetInsertionServices().CheckNewLayerGroupShown(m_sLayer)) result = 0;
    ReadPlacementMode();
    if (result == 1 && GetDlgItem(IDC_INSERT_MODE_FIRST) && IsDlgButtonChecked(IDC_INSERT_MODE_FIRST) &&
        !CheckElemUgo(m_bEdit != 0, m_idFirstPrimitive, m_sBlockName, m_sBlockFile, g_strElementsPath))
      result = 0;
    if (m_nPlacementMode == 0) {
      if (m_sBlockName.IsEmpty()) {
        AfxMessageBox(L"Не задано имя блока");
        result = 0;
      }
      if (GetDlgItem(IDC_INSERT_BLOCK_SCALE)) {
        CString text;
        GetDlgItemText(IDC_INSERT_BLOCK_SCALE, text);
        if (text.Trim().IsEmpty()) {
          AfxMessageBox(L"Не задан масштаб УГО");
          result = 0;
        } else if (!KvReadDlgNumber(this, IDC_INSERT_BLOCK_SCALE, KvDomain::Positive, m_dBlockScale)) {
          result = 0;
        }
      }
    }
  }
  if (auto* codes = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_PROJECT_CODE));
      codes && codes->GetCount() > 0 && codes->GetCurSel() >= 0)
    codes->GetLBText(codes->GetCurSel(), m_sProjectCode);
  return result;
}

void CCommonInsertDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId primitive, bool keepDrawData) {
  {
    const CElemRecordRead what(elem, kWhat);
    what.ReadString(1, m_sPurpose);
    what.ReadString(2, m_sGroup);
    what.ReadString(4, m_sKind);
  }
  m_nElemObjKind = GetObjKind(elem);
  if (m_nElemObjKind == 1) {
    m_sBlockName = BlockNameOf(primitive);
    GetObjClassName(m_sPrimitiveClass, primitive);
    m_nPrimitiveType = GetPrimitiveTypeCode(primitive);
    m_sLayer = LayerOf(primitive);
    GetBlockRefScale(m_blockRefScale, primitive);
    m_dBlockScale = std::fabs(m_blockRefScale.sx);
  }
  ReadPlacementMarkingRec(primitive, kDraw1, *this, m_sMarkingProfile);
  GetElemString(elem, kDocument, 1, m_sProjectCode);
  if (keepDrawData) return;
  const CElemRecordRead draw(primitive, kDraw);
  draw.GetInt(61, m_nPrimitiveType);
  draw.GetReal(39, m_dBlockScale);
  draw.ReadString(4, m_sLayerGroup);
  draw.ReadString(6, m_sBlockName);
}

void CCommonInsertDialog::ReadUnchangedElemData(NcDbObjectId elem, NcDbObjectId primitive,
                                                const CCommonsChangeData& flags) {
  if (GetObjKind(elem) == 1) {
    if (!flags.m_bBlock) m_sBlockName = BlockNameOf(primitive);
    if (!flags.m_bPrimitiveType) {
      m_nPrimitiveType = GetPrimitiveTypeCode(primitive);
      m_nPlacementMode = m_aModeByType[m_nPrimitiveType];
    }
    if (!flags.m_bReplacePrimitive) m_bReplace = 0;
    if (!flags.m_bBlockScale) {
      GetBlockRefScale(m_blockRefScale, primitive);
      m_dBlockScale = std::fabs(m_blockRefScale.sx);
    }
    if (!flags.m_bLayerGroup) m_sLayer = LayerOf(primitive);
  }
  if (!flags.m_bProjectCode) GetElemString(elem, kDocument, 1, m_sProjectCode);
  ReadPlacementMarkingRec(primitive, kDraw1, *this, m_sMarkingProfile, flags.m_bMarkingFields);
}

bool CCommonInsertDialog::CarryOver(NcDbObjectId& elem, NcDbObjectId& primitive, NcDbObjectId newPrimitive,
                                    const CString& layer) {
  ads_name oldName, elemName, newName;
  if (!GetInsertionServices().RestoreElemLinks(NameOf(primitive, oldName), NameOf(elem, elemName),
                                               NameOf(newPrimitive, newName)))
    return false;
  if (elem == primitive) elem = newPrimitive;
  primitive = newPrimitive;
  if (!layer.IsEmpty()) MoveEntToLayer(primitive, layer);
  return true;
}

bool CCommonInsertDialog::ReplaceBlock(NcDbObjectId& elem, NcDbObjectId& primitive, const CString& layer,
                                       const NcGeScale3d& scale, bool announce) {
  ads_name oldName, newName;
  if (!GetInsertionServices().ReplaceElemBlock(NameOf(primitive, oldName), m_sBlockName, m_sBlockFile, layer, newName))
    return false;
  NcDbObjectId newId;
  if (ncdbGetObjectId(newId, newName) != Nc::eOk || !CarryOver(elem, primitive, newId, CString())) {
    EraseEnt(newName);
    return false;
  }
  if (announce) AfxMessageBox(L"Свойства элемента заменены");
  SetBlockRefScale(primitive, scale);
  return true;
}

void CCommonInsertDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& primitive, bool groupChange,
                                        bool skipDrawCodes) {
  auto allows = [groupChange](int flag) { return !groupChange || flag != 0; };
  for (NcDbObjectId owner : {elem, primitive}) {
    for (const wchar_t* rec : {kWhat, kDraw, kDraw1, L"KVE_BLOCK_POSITION_NUMS", kDocument}) {
      if (HasExtDicRec(owner, rec) || !CreateDefaultElemRec(owner, rec) || rec != kWhat) continue;
      SetElemString(owner, kWhat, 1, m_sPurpose);
      SetElemString(owner, kWhat, 2, m_sGroup);
    }
    if (elem == primitive) break;
  }
  if (GetObjKind(primitive) == 1) {
    if (m_bEdit) {
      const bool sameType =
          m_nPrimitiveType >= 0 && m_nPrimitiveType <= 10 && m_nPlacementMode == m_aModeByType[m_nPrimitiveType];
      if (allows(m_bPrimitiveType)) {
        const CString layer = LayerOf(primitive);
        NcGeScale3d scale;
        GetBlockRefScale(scale, primitive);
        if (sameType) {
          if (m_nPlacementMode == 0 && BlockNameOf(primitive) != m_sBlockName)
            ReplaceBlock(elem, primitive, layer, scale, true);
          NcDbObjectIdArray made;
          if (m_bReplace && PlaceNewPrimitive(made) && !made.empty()) CarryOver(elem, primitive, made.front(), layer);
        } else if (m_nPlacementMode == 1 || m_nPlacementMode == 8) {
          ads_name elemName, primName;
          NameOf(elem, elemName);
          NameOf(primitive, primName);
          const auto& s = GetInsertionServices();
          bool made = m_nPlacementMode == 1 ? s.ConvertToConnectPrimitive(elemName, primName)
                                            : s.ConvertToPolylinePrimitive(elemName, primName);
          if (made && ncdbGetObjectId(elem, elemName) == Nc::eOk && ncdbGetObjectId(primitive, primName) == Nc::eOk)
            MoveEntToLayer(primitive, layer);
        } else if (m_nPlacementMode == 0 || m_nPlacementMode == 9) {
          ads_name primName;
          ads_point center = {0, 0, 0};
          GetEntCenter(NameOf(primitive, primName), center);
          NcDbObjectIdArray made;
          if (PlaceNewPrimitive(made, {NcGePoint3d(center[0], center[1], center[2])}) && !made.empty())
            CarryOver(elem, primitive, made.front(), layer);
        }
      }
      // The type step has tried the same replacement already (and said why it failed).
      const bool typeStepReplaced = allows(m_bPrimitiveType) && sameType;
      if (allows(m_bBlock) && !typeStepReplaced && m_nPlacementMode == 0 && IsBlockRef(primitive) &&
          BlockNameOf(primitive) != m_sBlockName) {
        NcGeScale3d scale;
        GetBlockRefScale(scale, primitive);
        ReplaceBlock(elem, primitive, LayerOf(primitive), scale, false);
      }
      if (allows(m_bBlockScale) && m_nPlacementMode == 0 && IsBlockRef(primitive)) {
        NcGeScale3d scale;
        GetBlockRefScale(scale, primitive);
        const double current = std::fabs(scale.sx);
        if (current > 0 && m_dBlockScale > 0 && m_dBlockScale != current) {
          double base[3] = {0, 0, 0};
          GetBlockRefPosition(primitive, base);
          ads_name primName;
          ncedCommandS(RTSTR, L"_SCALE", RTENAME, NameOf(primitive, primName), RTSTR, L"", RT3DPOINT, base, RTREAL,
                       m_dBlockScale / current, RTNONE);
        }
      }
    } else {
      SetElemInt(primitive, kDraw, 61, m_nPlacementMode);
    }
    if (allows(m_bLayerGroup) && m_sLayerGroup != kKeep) {
      MoveEntToLayer(primitive, m_sLayer);
      SetElemString(primitive, kDraw, 3, m_sLayer);
    }
    AttachElemEditReactor(elem);
  }
  if (!skipDrawCodes) {
    // The record is opened once for all four values, unless the group is to be asked for in between.
    const bool askGroup = m_bSaveAsDefault && !m_aElemIds.empty() && m_sLayerGroup == kKeep;
    std::optional<CElemRecordWrite> draw(std::in_place, primitive, kDraw);
    draw->SetInt(61, m_bSaveAsDefault ? m_nPlacementMode : m_nPrimitiveType);
    draw->SetReal(39, m_dBlockScale);
    CString group = m_sLayerGroup;
    if (askGroup) {
      draw.reset();
      group = GetInsertionServices().GetElemGroupName(m_aElemIds.front());
      draw.emplace(primitive, kDraw);
    }
    draw->SetString(4, group);
    draw->SetString(6, m_sBlockName);
  }
  if (allows(m_bProjectCode)) SetElemString(elem, kDocument, 1, m_sProjectCode);
  if (allows(m_bMarkingPlacement)) WritePlacementMarkingRec(primitive, kDraw1, *this, m_sMarkingProfile);
}

bool CCommonInsertDialog::PlaceNewPrimitive(NcDbObjectIdArray& ids) { return PlaceNewPrimitive(ids, {}); }

bool CCommonInsertDialog::PlaceNewPrimitive(NcDbObjectIdArray& ids, const std::vector<NcGePoint3d>& points) {
  if (m_nPlacementMode == 0)
    return InsertDialogBlock(*this, points.empty(), points.empty() ? NcGePoint3d() : points[0], ids);
  return m_nPlacementMode == 9 && TakeChosenPrimitives(ids, true);
}

NcDbObjectId CCommonInsertDialog::PickedSourceOf(NcDbObjectId elem) const {
  for (NcDbObjectId picked : m_aPrimitiveIds) {
    NcDbObjectId owner;
    if (picked == elem || (GetLabelElem(picked, owner) == 1 && owner == elem)) return picked;
  }
  return elem;
}
