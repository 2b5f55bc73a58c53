/*
 * Lets the user edit the title-block texts, list choices and plot set-up of one sheet or of a
 * group. ReadElemData loads the members from a sheet, OnInitDialog fills the combo boxes from them
 * and from the host's plot lists, and the selection handlers copy the plot and format choices back
 * as they are made. OnOK turns the form into change flags, checks the lists and fetches the edit
 * boxes; WriteElemData then writes to a sheet only what those flags allow. The plot device decides
 * the media list and the medium decides the paper size, so a change of device has to run through
 * FillMediaList.
 */
#include "organisation/layers/PagesRedactDialogNew.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemPlacementMarkingData.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/TxtRedactDialog.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbPlotSettings.h"
#include "shell/NumberTexts.h"

namespace {

// Besides the document code under 1 and, on the entity, the layer name under 3, this record holds
// the copies of attribute texts under each field's mirror code.
const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kPlot = L"KVE_PLOT_PROPERTY";

// The order the fields are written in (indexes into kPageFields).
constexpr int kWriteOrder[] = {1, 7, 2, 4, 6, 3, 5, 9, 8, 10, 11};

// Keeps the attribute and its mirror in step. ReadElemData prefers the attribute, so a text
// written to the mirror alone would be hidden by the old attribute at the next reading.
void WriteField(NcDbObjectId page, const PageField& f, const CString& text) {
  if (f.tag) SetAttText(page, f.tag, text);
  if (f.mirror) SetElemString(page, kDraw, f.mirror, text);
}

// The check boxes of the plot values and of the common part that only the group form shows.
constexpr int kOtherChecks[] = {IDC_PAGE_DEVICE_CHECK,         IDC_PAGE_STYLE_CHECK,       IDC_PAGE_MEDIA_CHECK,
                                IDC_PAGE_ANNO_SCALE_CHECK,     IDC_PAGE_PLOT_LAYER_SET_CHECK, IDC_PAGE_NAMING_CHECK,
                                IDC_PAGE_BLOCK_SCALE_CHECK,    IDC_PAGE_LAYER_GROUP_CHECK, IDC_PAGE_MARKING_CHECK,
                                IDC_PAGE_FORMAT_CHECK,         IDC_PAGE_SIGNATURE_SET_CHECK, IDC_PAGE_EXTRA_CHECK,
                                IDC_PAGE_CHANGE_SIGNATURE1_CHECK, IDC_PAGE_CHANGE_SIGNATURE1_CHECK + 1,
                                IDC_PAGE_CHANGE_SIGNATURE1_CHECK + 2, IDC_PAGE_CHANGE_SIGNATURE1_CHECK + 3};

// Unlike FillHostList, this leaves the box without a selection when the chosen text is not in the
// list. With entries A and B and a stored C, at stays -1, and TakeListChoice can then ask for a
// choice instead of silently taking A.
void FillList(CComboBox* combo, const CStringArray& list, const CString& chosen) {
  if (!combo) return;
  combo->ResetContent();
  int at = -1;
  for (int i = 0; i < list.GetSize(); ++i) {
    const int index = combo->AddString(list[i]);
    if (list[i] == chosen) at = index;  // an exact match only
  }
  combo->SetCurSel(at);
}

// The entries of a host list into the combo box, the one equal to name chosen, else the first.
void FillHostList(CComboBox* combo, const NcArray<const wchar_t*>& list, const CString& name) {
  if (!combo) return;
  combo->ResetContent();
  int at = 0;
  for (const wchar_t* entry : list) {
    const int index = combo->AddString(entry);
    if (name == entry) at = index;
  }
  // An empty list has no entry 0 to select, so the selection is cleared.
  combo->SetCurSel(list.empty() ? -1 : at);
}

}  // namespace

// When chosen, this text itself is stored under code 6 of the plot record and looked up again by
// exact match. Changing it would leave sheets already written without a matching entry.
const wchar_t* const kNoPlotLayerSet = L"Не использовать";

CPagesRedactDialogNew::CPagesRedactDialogNew(CWnd* pParent) : CCommonInsertDialog(IDD_PAGES_REDACT, pParent) {}

BEGIN_MESSAGE_MAP(CPagesRedactDialogNew, CCommonInsertDialog)
  ON_CBN_SELCHANGE(IDC_PAGE_DEVICE, &CPagesRedactDialogNew::OnSelchangePrinter)
  ON_CBN_SELCHANGE(IDC_PAGE_STYLE, &CPagesRedactDialogNew::OnSelchangePlotStyle)
  ON_CBN_SELCHANGE(IDC_PAGE_MEDIA, &CPagesRedactDialogNew::OnSelchangeMedia)
  ON_CBN_SELCHANGE(IDC_PAGE_FORMAT_LIST, &CPagesRedactDialogNew::OnSelchangeFormat)
  ON_BN_CLICKED(IDC_PAGE_TEXT_PROPERTIES, &CPagesRedactDialogNew::OnTextProperties)
  ON_BN_CLICKED(IDC_INSERT_DOC_SCALE_HELP, &CPagesRedactDialogNew::OnPageDocScaleHelp)
END_MESSAGE_MAP()

void CPagesRedactDialogNew::DoDataExchange(CDataExchange* pDX) {
  // Runs in both directions: members to controls at opening, controls to members from
  // UpdateData(TRUE) in OnOK. The GetDlgItem tests let a template without some of these controls
  // work, since a DDX call on an absent control fails. DDX_Radio counts from the first button of
  // the group, so the local-number button, the third one, gives m_nNaming 2.
  CCommonInsertDialog::DoDataExchange(pDX);
  for (int i = 0; i < kPageFieldCount; ++i)
    if (GetDlgItem(kPageFields[i].edit)) DDX_Text(pDX, kPageFields[i].edit, m_aFields[i]);
  if (GetDlgItem(IDC_PAGE_ANNO_SCALE)) DDX_Text(pDX, IDC_PAGE_ANNO_SCALE, m_sAnnoScale);
  if (GetDlgItem(IDC_PAGE_NAMING_CODE)) DDX_Radio(pDX, IDC_PAGE_NAMING_CODE, m_nNaming);
}

BOOL CPagesRedactDialogNew::OnInitDialog() {
  CCommonInsertDialog::OnInitDialog();
  FillList(static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_FORMAT_LIST)), m_aFormats, m_sFormat);
  FillList(static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_SIGNATURE_SET)), m_aSignatureSets, m_sSignatureSet);
  for (int i = 0; i < 4; ++i)
    FillList(static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_CHANGE_SIGNATURE1 + i)), m_aChangeSignatureLists[i],
             m_aChangeSignatures[i]);
  // The one-sheet form applies its values without asking, and OnOK sets the flags there itself, so
  // the check boxes would have no effect.
  if (m_bOnePage) {
    for (const PageField& f : kPageFields)
      if (CWnd* w = GetDlgItem(f.check)) w->ShowWindow(SW_HIDE);
    for (int id : kOtherChecks)
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
  // Texts only the frame's attributes hold can be edited only where the sheet has them.
  for (const PageField& f : kPageFields) {
    // A field with a mirror stays editable even if the frame lacks the attribute, because its text
    // can still be kept in the record. With no first sheet, the fields that have only an attribute
    // are all disabled.
    if (!f.tag || f.mirror) continue;
    CString text;
    if (CWnd* w = GetDlgItem(f.edit)) w->EnableWindow(!m_idFirstElem.isNull() && GetAttText(m_idFirstElem, f.tag, text));
  }
  m_sFormatAtOpening = m_sFormat;
  // The three plot values are taken afresh from the first sheet. They are emptied before that so
  // that values left from an earlier use do not show when there is no sheet to read.
  m_sPlotDevice.Empty(), m_sPlotStyle.Empty(), m_sMedia.Empty();
  if (!m_idFirstElem.isNull()) {
    GetElemString(m_idFirstElem, kPlot, 1, m_sPlotDevice);
    GetElemString(m_idFirstElem, kPlot, 2, m_sPlotStyle);
    GetElemString(m_idFirstElem, kPlot, 3, m_sMedia);
  }
  NcDbPlotSettingsValidator* validator = ncdbPlotSettingsValidator();
  NcArray<const wchar_t*> list;
  validator->plotDeviceList(list);
  FillHostList(static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_DEVICE)), list, m_sPlotDevice);
  validator->plotStyleSheetList(list);
  FillHostList(static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_STYLE)), list, m_sPlotStyle);
  // Needs m_sPlotDevice and m_sMedia as read above: the first selects the device whose media are
  // listed, the second the entry to preselect.
  FillMediaList();
  if (auto* sets = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_PLOT_LAYER_SET))) {
    sets->ResetContent();
    sets->AddString(kNoPlotLayerSet);
    LayerGroupNode* groups = GetLayerGroupList();
    for (const LayerGroupNode* g = groups; g; g = g->next) sets->AddString(g->name);
    // The combo box keeps its own copies of the names, so the node list can go before the
    // selection is made.
    FreeLayerGroupList(groups);
    // In the edit form a group that no longer exists gives -1 and leaves the box unselected; OnOK
    // then keeps the stored m_sPlotLayerGroup. A new sheet starts with the entry for no layer set.
    sets->SetCurSel(m_bEdit ? sets->FindStringExact(-1, m_sPlotLayerGroup) : sets->FindStringExact(-1, kNoPlotLayerSet));
  }
  return TRUE;
}

// Lists the media of m_sPlotDevice by display name and makes m_sMedia agree with the selection. A
// medium the device does not offer is replaced by the first entry. If the device is refused or
// offers nothing, the list stays empty and m_sMedia keeps its value.
void CPagesRedactDialogNew::FillMediaList() {
  auto* media = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_MEDIA));
  if (!media) return;
  media->ResetContent();
  NcDbPlotSettingsValidator* validator = ncdbPlotSettingsValidator();
  NcDbPlotSettings settings(true);
  // The media names depend on the device, so the scratch settings object must be given the device
  // before it is asked for them.
  if (validator->setPlotCfgName(&settings, m_sPlotDevice) != Nc::eOk) return;
  NcArray<const wchar_t*> names;
  validator->canonicalMediaNameList(&settings, names);
  int at = 0;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const wchar_t* display = nullptr;
    // A medium without a display name is skipped, so positions in the box can differ from i; the
    // index AddString returns is the one to remember.
    if (validator->getLocaleMediaName(&settings, i, display) != Nc::eOk) continue;
    const int index = media->AddString(display);
    if (m_sMedia == display) at = index;
  }
  if (media->GetCount() == 0) return;
  media->SetCurSel(at);
  media->GetLBText(at, m_sMedia);
  // Setting the selection from code sends no CBN_SELCHANGE, so OnSelchangeMedia does not run and
  // the size has to be refreshed here.
  ShowPaperSize();
}

// Both boxes are cleared first, so any failure below leaves them blank rather than showing the
// size of the previous medium.
void CPagesRedactDialogNew::ShowPaperSize() {
  SetDlgItemText(IDC_PAGE_PAPER_WIDTH, L"");
  SetDlgItemText(IDC_PAGE_PAPER_HEIGHT, L"");
  if (m_sMedia.IsEmpty()) return;
  NcDbPlotSettingsValidator* validator = ncdbPlotSettingsValidator();
  NcDbPlotSettings settings(true);
  CString canonical;
  // The order matters: device first, then the canonical name found for the display name, then the
  // medium. m_sMedia cannot be passed directly, as it holds the display name.
  if (validator->setPlotCfgName(&settings, m_sPlotDevice) != Nc::eOk ||
      !GetCanonicalMediaName(m_sPlotDevice, m_sMedia, canonical) ||
      validator->setCanonicalMediaName(&settings, canonical) != Nc::eOk)
    return;
  double width = 0, height = 0;
  if (settings.getPlotPaperSize(width, height) != Nc::eOk) return;
  SetDlgItemText(IDC_PAGE_PAPER_WIDTH, FormatDouble(width, 0));
  SetDlgItemText(IDC_PAGE_PAPER_HEIGHT, FormatDouble(height, 0));
}

// Display names are read by position, so the index that matches also picks the canonical name from
// names. If two media show the same display name the first one wins. On false, canonical is left
// as the caller passed it.
bool CPagesRedactDialogNew::GetCanonicalMediaName(const CString& device, const CString& display, CString& canonical) {
  NcDbPlotSettingsValidator* validator = ncdbPlotSettingsValidator();
  NcDbPlotSettings settings(true);
  if (validator->setPlotCfgName(&settings, device) != Nc::eOk) return false;
  NcArray<const wchar_t*> names;
  validator->canonicalMediaNameList(&settings, names);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const wchar_t* name = nullptr;
    if (validator->getLocaleMediaName(&settings, i, name) == Nc::eOk && display == name) {
      canonical = names[i];
      return true;
    }
  }
  return false;
}

// Shows the size of the sheet block on paper. The block's properties are in drawing units, so they
// are divided by the insertion scale: a width of 42000 at scale 100 shows as 420. The X scale
// serves for both directions, which relies on a uniformly scaled block. A property that cannot be
// read counts as 0.
void CPagesRedactDialogNew::ShowSheetBlockSize() {
  double width = 0, height = 0;
  if (GetDynBlockPropReal(m_idFirstElem, L"Ширина листа", width) != 1) width = 0;
  if (GetDynBlockPropReal(m_idFirstElem, L"Высота листа", height) != 1) height = 0;
  NcGeScale3d scale;
  GetBlockRefScale(scale, m_idFirstElem);
  // A zero scale would divide by zero, so 1 is used instead.
  const double sx = scale.sx != 0 ? scale.sx : 1;
  SetDlgItemText(IDC_PAGE_BLOCK_WIDTH, FormatDouble(width / sx, 0));
  SetDlgItemText(IDC_PAGE_BLOCK_HEIGHT, FormatDouble(height / sx, 0));
}

// The medium chosen before survives a change of device if the new one has a medium with the same
// display name; otherwise FillMediaList moves to the first entry.
void CPagesRedactDialogNew::OnSelchangePrinter() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_DEVICE));
  if (!combo || combo->GetCurSel() < 0) return;
  combo->GetLBText(combo->GetCurSel(), m_sPlotDevice);
  FillMediaList();
}

void CPagesRedactDialogNew::OnSelchangePlotStyle() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_STYLE));
  if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), m_sPlotStyle);
}

void CPagesRedactDialogNew::OnSelchangeMedia() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_MEDIA));
  if (!combo || combo->GetCurSel() < 0) return;
  combo->GetLBText(combo->GetCurSel(), m_sMedia);
  ShowPaperSize();
}

void CPagesRedactDialogNew::OnSelchangeFormat() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_FORMAT_LIST));
  if (!combo || combo->GetCurSel() < 0) return;
  combo->GetLBText(combo->GetCurSel(), m_sFormat);
  // The property is set on the block before the size is read, because ShowSheetBlockSize takes the
  // width and height from the block itself.
  SetDynBlockPropText(m_idFirstElem, L"Формат", m_sFormat);
  ShowSheetBlockSize();
}

void CPagesRedactDialogNew::OnTextProperties() {
  CTxtRedactDialog dlg(this);
  if (dlg.DoModal() != IDOK) return;
  m_idTextStyle = dlg.m_idStyle;
  m_dOblique = dlg.m_dOblique;
}

void CPagesRedactDialogNew::OnPageDocScaleHelp() {
  AfxMessageBox(
      L"   Масштаб документа для плана определяет размеры листа-блока для формирования плана в пределах этого "
      L"листа-блока и должен быть равен масштабу элементов этого плана на бумаге. Например:\n"
      L"- для масштаба документа 1:100 1 мм на бумаге будет соответствовать 100 мм плана \n"
      L"- для масштаба документа 1:500 1 мм на бумаге будет соответствовать 500 мм плана \n"
      L"   Масштаб документа для текстового документа может быть любой. В некоторых случаях рекомендуется "
      L"использовать одинаковые масштабы для планов и текстовых документов, например для использования для всех "
      L"документов шрифтов одного размера, равного размеру \"по-умолчанию\"");
}

// Passes when the value is not to be changed, and also when nothing is selected but the form is
// not in edit mode or the list is empty; chosen then keeps its earlier value. Only a real
// selection overwrites it.
bool CPagesRedactDialogNew::TakeListChoice(int id, int flag, const CStringArray& list, CString& chosen,
                                           const wchar_t* message) {
  if (!flag) return true;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
  const int at = combo ? combo->GetCurSel() : -1;
  if (at < 0) {
    if (m_bEdit && list.GetSize() > 0) {
      AfxMessageBox(message);
      return false;
    }
    return true;
  }
  combo->GetLBText(at, chosen);
  return true;
}

// Sets the change flags, then runs every check even after one has failed, so a single press of OK
// reports all the problems found. The dialog closes only if all of them pass and the edit boxes
// transfer.
void CPagesRedactDialogNew::OnOK() {
  bool ok = CheckData() == 1;
  // A check box the template does not have counts as unchecked.
  auto checked = [this](int id) { return GetDlgItem(id) && IsDlgButtonChecked(id) ? 1 : 0; };
  if (m_bOnePage) {
    for (int& f : m_aFieldFlags) f = 1;
    m_bChangeFormat = m_bChangeSignatureSet = 1;
    for (int& f : m_aChangeSignatureFlags) f = 1;
    m_bChangeDevice = m_bChangeStyle = m_bChangeMedia = m_bChangeAnnoScale = m_bChangePlotLayerGroup = 1;
    m_bChangeNaming = 1;
    m_bPrimitiveType = m_bBlock = m_bBlockScale = m_bLayerGroup = m_bMarkingPlacement = 1;
  } else {
    for (int i = 0; i < kPageFieldCount; ++i) m_aFieldFlags[i] = checked(kPageFields[i].check);
    m_bChangeFormat = checked(IDC_PAGE_FORMAT_CHECK);
    m_bChangeSignatureSet = checked(IDC_PAGE_SIGNATURE_SET_CHECK);
    for (int i = 0; i < 4; ++i) m_aChangeSignatureFlags[i] = checked(IDC_PAGE_CHANGE_SIGNATURE1_CHECK + i);
    m_bChangeExtra = checked(IDC_PAGE_EXTRA_CHECK);
    m_bChangeDevice = checked(IDC_PAGE_DEVICE_CHECK);
    m_bChangeStyle = checked(IDC_PAGE_STYLE_CHECK);
    m_bChangeMedia = checked(IDC_PAGE_MEDIA_CHECK);
    m_bChangeAnnoScale = checked(IDC_PAGE_ANNO_SCALE_CHECK);
    m_bChangePlotLayerGroup = checked(IDC_PAGE_PLOT_LAYER_SET_CHECK);
    m_bChangeNaming = checked(IDC_PAGE_NAMING_CHECK);
    m_bBlockScale = checked(IDC_PAGE_BLOCK_SCALE_CHECK);
    m_bLayerGroup = checked(IDC_PAGE_LAYER_GROUP_CHECK);
    m_bMarkingPlacement = checked(IDC_PAGE_MARKING_CHECK);
    // A group edit never replaces the sheets' blocks.
    m_bPrimitiveType = m_bBlock = 0;
  }
  // In the one-sheet form the flags were all set to 1 just above, so the message below can appear
  // only for a group with nothing checked.
  bool any = m_bChangeFormat || m_bChangeSignatureSet || m_bChangeExtra || m_bChangeDevice || m_bChangeStyle ||
             m_bChangeMedia || m_bChangeAnnoScale || m_bChangePlotLayerGroup || m_bChangeNaming || m_bBlockScale ||
             m_bLayerGroup || m_bMarkingPlacement;
  for (int f : m_aFieldFlags) any = any || f;
  for (int f : m_aChangeSignatureFlags) any = any || f;
  if (!any) {
    AfxMessageBox(L"Не установлены признаки изменения для группового редактирования");
    ok = false;
  }
  // The call stands before && ok on purpose: with the operands swapped, an earlier failure would
  // skip the call, and with it both the message and the copying of the choice.
  ok = TakeListChoice(IDC_PAGE_FORMAT_LIST, m_bChangeFormat, m_aFormats, m_sFormat,
                      L"Не выбрано значение формата из списка") && ok;
  ok = TakeListChoice(IDC_PAGE_SIGNATURE_SET, m_bChangeSignatureSet, m_aSignatureSets, m_sSignatureSet,
                      L"Не выбрано значение набора подписей из списка") && ok;
  for (int i = 0; i < 4; ++i) {
    CString message;
    message.Format(L"Не выбрана подпись для изменения %d из списка", i + 1);
    ok = TakeListChoice(IDC_PAGE_CHANGE_SIGNATURE1 + i, m_aChangeSignatureFlags[i], m_aChangeSignatureLists[i],
                        m_aChangeSignatures[i], message) && ok;
  }
  // No selection handler tracks this box, so its text is fetched here; without a selection the
  // member stays as it was.
  if (auto* sets = static_cast<CComboBox*>(GetDlgItem(IDC_PAGE_PLOT_LAYER_SET)); sets && sets->GetCurSel() >= 0)
    sets->GetLBText(sets->GetCurSel(), m_sPlotLayerGroup);
  if (!ok || !UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// Goes straight to CDialog, passing over the direct base class.
void CPagesRedactDialogNew::OnCancel() { CDialog::OnCancel(); }

// The attribute text wins, and the mirror is read only when the attribute gives nothing. The
// document code is read separately, straight from code 1 of the record.
void CPagesRedactDialogNew::ReadElemData(NcDbObjectId page, NcDbObjectId entity) {
  CCommonInsertDialog::ReadElemData(page, entity, true);
  AfxMessageBox(L"Данная версия НаноКАД не поддерживает возврат свойств динамических блоков", MB_ICONINFORMATION);
  GetElemString(page, kDraw, 1, m_aFields[kPageDocCode]);
  for (int i = 1; i < kPageFieldCount; ++i) {
    const PageField& f = kPageFields[i];
    if (GetAttText(page, f.tag, m_aFields[i])) continue;
    if (f.mirror) GetElemString(page, kDraw, f.mirror, m_aFields[i]);
  }
  ReadPlacementMarkingRec(entity, L"KVE_DRAW1", *this, m_sMarkingProfile);
  GetElemString(page, kPlot, 1, m_sPlotDevice);
  GetElemString(page, kPlot, 2, m_sPlotStyle);
  GetElemString(page, kPlot, 3, m_sMedia);
  GetElemString(page, kPlot, 4, m_sAnnoScale);
  GetElemString(page, kPlot, 6, m_sPlotLayerGroup);
  GetElemInt(page, kPlot, 60, m_nCarried);
  GetElemInt(page, kPlot, 61, m_nNaming);
}

void CPagesRedactDialogNew::WriteElemData(NcDbObjectId page, NcDbObjectId entity) {
  // The element group is this writer's own step below: the sheets go to the reference-record layer.
  const int groupFlag = m_bLayerGroup;
  // Switched off so that the base class does not act on the element group as well, and restored
  // right after because the same dialog object can be applied to further sheets.
  m_bLayerGroup = 0;
  CCommonInsertDialog::WriteElemData(page, entity, true, true);
  m_bLayerGroup = groupFlag;
  if (groupFlag) {
    CString layer = m_sLayer;
    // By this point the common data is already written; leaving here skips the document code, plot
    // values and title-block fields.
    if (!GetNewElemLayer(m_sLayerGroup, L"Справочные записи", layer)) return;
    MoveEntToLayer(entity, layer);
    // The record keeps the layer name too, so it must follow the move.
    SetElemString(entity, kDraw, 3, layer);
  }
  // kWriteOrder starts at index 1, so the document code is not covered by the loops below.
  if (m_aFieldFlags[kPageDocCode]) SetElemString(page, kDraw, 1, m_aFields[kPageDocCode]);
  const struct {
    int flag;
    int code;
    const CString& text;
  } plot[] = {{m_bChangeDevice, 1, m_sPlotDevice},      {m_bChangeStyle, 2, m_sPlotStyle},
              {m_bChangeMedia, 3, m_sMedia},            {m_bChangeAnnoScale, 4, m_sAnnoScale},
              {m_bChangePlotLayerGroup, 6, m_sPlotLayerGroup}};
  for (const auto& p : plot)
    if (p.flag) SetElemString(page, kPlot, p.code, p.text);
  if (m_bChangeNaming) SetElemInt(page, kPlot, 61, m_nNaming);
  // The table names each index from 1 to 11 once and the next loop takes the rest from 12, so no
  // field is written twice. A change in the order or number of kPageFields has to be carried into
  // both.
  for (int i : kWriteOrder)
    if (m_aFieldFlags[i]) WriteField(page, kPageFields[i], m_aFields[i]);
  for (int i = 12; i < kPageFieldCount; ++i)
    if (m_aFieldFlags[i]) WriteField(page, kPageFields[i], m_aFields[i]);
}
