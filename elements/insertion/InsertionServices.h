#pragma once
// What the insert dialogs ask of the subsystems built after them (layers and element groups, project codes,
// marking, the choice of a symbol, primitive conversion, symbol blocks and the carrying of an element to a
// new primitive). Each of those subsystems installs its own calls at start-up; until one does, the defaults
// here do the least the dialogs rely on.

#include <vector>

#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CWnd;
class CElemPlacementMarkingData;
class CSchemeElemInsertDialog;

struct InsertionServices {
  // Element groups in the order of "KV_ELEM_GROUP_LAYERS" (default: none).
  std::vector<CString> (*GetElemGroupNames)() = nullptr;
  // The layer for new elements of the group and the category ("Элементы" or "Ярлыки"), asking the user
  // where none is formed or it is off or frozen; "Не изменять" keeps the given layer; false when the user
  // declined (default: the layer stays, true).
  bool (*GetNewElemLayer)(const CString& group, const wchar_t* category, CString& layer) = nullptr;
  // The insert commands: true when the current layer group is displayed or the user goes on (default:
  // true).
  bool (*CheckCurLayerGroupShown)() = nullptr;
  // The insert dialogs: the same for the layer group that holds the new element's layer (default: true).
  bool (*CheckNewLayerGroupShown)(const CString& layer) = nullptr;
  // The element group of the element's layer; empty when none (default: empty).
  CString (*GetElemGroupName)(NcDbObjectId elem) = nullptr;
  // The layer of the category in the element group; empty when the group or the category is not there
  // (default: empty).
  CString (*GetElemGroupLayerName)(const wchar_t* group, const wchar_t* category) = nullptr;
  // The project codes of "KV_PROJECT_CODE_LIST" (default: none).
  std::vector<CString> (*GetProjectCodes)() = nullptr;
  // The project-code editor; true when it wrote the codes (default: none, false).
  bool (*EditProjectCodes)(CWnd* parent) = nullptr;
  // The marking placement editor on the data and the profile name, for the element group, kind and the
  // kinds of the group; true unless cancelled (default: none, false).
  bool (*EditMarkingPlacement)(CWnd* parent, const CString& group, const CString& kind,
                               const CStringArray& groupKinds, CString& profile,
                               CElemPlacementMarkingData& data) = nullptr;
  // Erases the label entities that the element's "KVE_DRAW", "KVE_DRAW1" and "KVE_DRAW2" codes 330-339 name.
  void (*EraseElemMarkingEntities)(const ads_name elem) = nullptr;
  // The choice of a symbol for the purpose, group and kind; true with its name and file unless cancelled
  // (default: the symbol drawings below the Elements folder).
  bool (*ChooseCommonSymbol)(CWnd* parent, const CString& purpose, const CString& group, const CString& kind,
                             CString& name, CString& file) = nullptr;
  // A connection object or a 2D polyline drawn by the user that becomes the element's primitive; true with
  // both names updated (default: none, false).
  bool (*ConvertToConnectPrimitive)(ads_name elem, ads_name primitive) = nullptr;
  bool (*ConvertToPolylinePrimitive)(ads_name elem, ads_name primitive) = nullptr;
  // A new connection object laid by the user from the branch point (WCS); true and its entity (default:
  // none, false).
  bool (*CreateConnectObject)(const ads_point branch, ads_name result) = nullptr;
  // The symbol block from its drawing file at the point, or at a point the user picks (prompt given), with
  // the scale on all axes; true and the new reference. "Не найден файл УГО %s" / "Невозможно прочитать
  // файл %s" otherwise.
  bool (*InsertCondImageBlock)(const CString& blockName, const CString& blockFile, bool pick, const ads_point point,
                               double scale, const wchar_t* prompt, ads_name result) = nullptr;
  // A reference of the named symbol at the old primitive's insertion point and rotation on the layer.
  bool (*ReplaceElemBlock)(const ads_name primitive, const CString& blockName, const CString& blockFile,
                           const CString& layer, ads_name result) = nullptr;
  // Carries the element records of copy (of source when both are one) to target, re-points the labels at it
  // and erases the old primitive; false when target is not valid.
  bool (*RestoreElemLinks)(const ads_name source, const ads_name copy, const ads_name target) = nullptr;
  // The editors of a scheme element's contact conditions and node properties on the insert dialog's members
  // (the dialog is also their parent); true when accepted, the members untouched otherwise (default: none,
  // false).
  bool (*EditContactConditions)(CSchemeElemInsertDialog& dlg) = nullptr;
  bool (*EditKnotConditions)(CSchemeElemInsertDialog& dlg) = nullptr;
  // The editor of the element's short-circuit conditions on the same members (default: none, false).
  bool (*EditShortConditions)(CSchemeElemInsertDialog& dlg) = nullptr;
  // The elements embedded in the host, listed, added, edited and erased by the user; text goes to the
  // routines that add an element, kindButton presets the kind radio (-1 none). True when shown, with the
  // ids of the elements listed when the user left with "Выйти" (none after Esc); default: nothing shown, false.
  bool (*ShowEmbeddedElems)(CWnd* parent, NcDbObjectId host, const CString& text, int kindButton,
                            NcDbObjectIdArray& result) = nullptr;
};

// The calls in force (defaults where nothing was installed).
const InsertionServices& GetInsertionServices();
// Installs the non-null members over the ones in force; returns what was in force before.
InsertionServices SetInsertionServices(const InsertionServices& services);
// Back to the defaults (tests).
void ResetInsertionServices();
