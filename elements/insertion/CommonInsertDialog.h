#pragma once
// The base of every insert dialog: the primitive that carries the element (its placement mode, symbol block,
// block and document scale), the layer group and layer, the project code, the placement of the reference
// records, the replacement of an edited element's primitive and the two insertion modes. It reads these from
// an element (or a kind's defaults record) and writes them back, for one element or for a group under the
// change flags. Every control is touched only when the derived dialog's template holds it.

#include <vector>

#include "elements/insertion/CCommonsChangeDialog.h"
#include "elements/insertion/ElemPlacementMarkingData.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcDbObjectId.h"

// Control ids of the common part.
enum : int {
  IDC_INSERT_PROJECT_CODE = 775,
  IDC_INSERT_LAYER_GROUP = 37550,
  IDC_INSERT_DOC_SCALE = 43052,
  IDC_INSERT_BLOCK_SCALE = 690,
  IDC_INSERT_MODE_FIRST = 37535,  // radio of mode 0; modes 1 to 9 follow, mode 10 is 37545
  IDC_INSERT_MODE_LAST = 37545,
  IDC_INSERT_REPLACE = 37549,
  IDC_INSERT_PREVIEW = 35999,
  IDC_INSERT_MARKING_FORMAT = 382,
  IDC_INSERT_PROJECT_CODES = 1427,
  IDC_INSERT_MODES = 1648,
  IDC_INSERT_DOC_SCALE_HELP = 1827,
  IDC_INSERT_CHOOSE_SYMBOL = 37551,
  IDC_INSERT_SAVE_AS_DEFAULT = 65001,
};

class CCommonInsertDialog : public CDialog, public CCommonsChangeData, public CElemPlacementMarkingData {
 public:
  CCommonInsertDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CCommonInsertDialog() override;

  // 1 when the common part is complete; each failure is shown and checking goes on.
  int CheckData();
  // The common properties of an element or of a defaults record; with keepDrawData the "KVE_DRAW" values
  // (type, scale, layer group, block) stay as they are.
  void ReadElemData(NcDbObjectId elem, NcDbObjectId primitive, bool keepDrawData);
  // Group editing: the element's own values for the properties whose change flag is 0.
  void ReadUnchangedElemData(NcDbObjectId elem, NcDbObjectId primitive, const CCommonsChangeData& flags);
  // Writes the common properties; elem and primitive designate the new primitive once it is replaced.
  void WriteElemData(NcDbObjectId& elem, NcDbObjectId& primitive, bool groupChange, bool skipDrawCodes);
  // The primitive of an element: a symbol block at the first point (picked without points), or the first of
  // the primitives the user selects; true and its id appended.
  bool PlaceNewPrimitive(NcDbObjectIdArray& ids, const std::vector<NcGePoint3d>& points);
  bool PlaceNewPrimitive(NcDbObjectIdArray& ids);
  int MatchPlacementMode();
  void ReadPlacementMode();
  void CheckPlacementModeRadio();
  void EnableByPlacementMode();
  void FillLayerGroupCombo();
  void FillProjectCodeCombo();

  int m_bEdit = 0;
  int m_bSaveAsDefault = 0;
  CString m_sPurpose;
  CString m_sGroup;
  CString m_sKind;
  CString m_sProjectCode;
  CString m_sPrimitiveClass;
  NcDbObjectIdArray m_aElemIds;
  NcDbObjectIdArray m_aPrimitiveIds;
  // The picked object of an edited element: the first of m_aPrimitiveIds that is the element or one of its
  // labels; the element itself when none is.
  NcDbObjectId PickedSourceOf(NcDbObjectId elem) const;
  CStringArray m_aClassBlockLists;
  CString m_sBlockName;
  CString m_sBlockFile;
  CString m_sClassImageList;
  int m_nPlacementMode = 0;
  int m_nPrimitiveType = 0;
  int m_aModeByType[11];  // by primitive type, the mode standing for it (MatchPlacementMode)
  double m_dBlockScale = 1.0;
  CString m_sDocScale = L"1:100";
  NcGeScale3d m_blockRefScale{1, 1, 1};
  int m_bReplace = 0;
  NcDbObjectId m_idFirstElem;
  NcDbObjectId m_idFirstPrimitive;
  int m_nElemObjKind = 1;
  CString m_sLayerGroup;
  CString m_sLayer;
  CString m_sMarkingProfile;
  int m_bTemplateFromElem = 0;
  int m_bNoDialog = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnPaint();
  void OnPlacementRadio(UINT nID);
  // "Формат" (382): the placement of the reference records in the marking placement editor.
  void OnMarkingFormat();
  // The element kinds of the group that the placement profiles are checked against (none here).
  virtual void GetGroupKinds(CStringArray& kinds) const;
  void OnProjectCodes();
  void OnInsertModes();
  void OnDocScaleHelp();
  void OnChooseSymbol();
  void OnSelchangeDocScale();
  DECLARE_MESSAGE_MAP()

 private:
  // Replaces the mode-0 primitive by a reference of m_sBlockName and carries the element over to it, with
  // the old scale factors; false (nothing changed) when the symbol cannot be placed.
  bool ReplaceBlock(NcDbObjectId& elem, NcDbObjectId& primitive, const CString& layer, const NcGeScale3d& scale,
                    bool announce);
  // Carries the element over to a new primitive and puts it on the layer.
  bool CarryOver(NcDbObjectId& elem, NcDbObjectId& primitive, NcDbObjectId newPrimitive, const CString& layer);
};

// The primitive type of an entity in the numbering of the placement modes (0 block reference, 1 connection
// object, 2 luminaire object, 3 leader, 5 multileader, 6 line, 8 polyline, 10 circle, 9 anything else).
int GetPrimitiveTypeCode(NcDbObjectId id);
