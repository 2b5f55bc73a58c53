#pragma once
// What the connection dialog and commands ask of the parts built beside and after them: the line catalogue
// match and lists, the conductor, catalogue selection and group-mark dialogs, the labels of an element and the
// links of a new connection to the elements at its ends, its length measured on the drawing. Each owner
// installs its calls; until one does, the defaults here do the least the dialog relies on (a plain catalogue
// match, no sub-dialog, no label, links to the scheme elements under the ends, the length as stored).

#include <memory>
#include <vector>

#include "connections/data/ConnectionDataServices.h"
#include "connections/data/ConnectionLayingCondition.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class CInsertConnectionDialog;
class CConnectionsChangeDialog;

struct ConnectionDialogServices {
  // The query condition of the line's catalogue rows into the data's CatalogFilter.
  void (*MakeCatalogFilter)(CInsertConnectionDialog& dlg) = nullptr;
  // The first catalogue row that fits the data, its values taken in (in a group, the fields the group marks
  // free are taken, not compared); true when found or the line has no catalogue ("Без доступа к базе").
  bool (*RefreshCatalogData)(CInsertConnectionDialog& dlg, bool groupMode) = nullptr;
  // Refresh steps 3, 4, 6, 7: combos 680 and 682, media 965, placements 1233.
  void (*FillCatalogLists)(CInsertConnectionDialog& dlg, int step) = nullptr;
  // The series materials after a series change; false when the series has no row.
  bool (*TakeSeriesMaterials)(CInsertConnectionDialog& dlg) = nullptr;
  // The catalogue row selection of the kind ("БАЗА"); true on OK with the row taken in.
  bool (*SelectCatalogRow)(CInsertConnectionDialog& dlg) = nullptr;
  // The symbol properties of the connection object ("Свойства"); true on OK with the scale factor entered.
  bool (*EditObjectProperties)(CInsertConnectionDialog& dlg, double& scale) = nullptr;
  // The embedded elements of the edited element ("связать"), given the text of combo 1207.
  void (*ShowEmbeddedElems)(CInsertConnectionDialog& dlg, const CString& individual) = nullptr;
  // A laying condition of kind 4, 6 or 7 ("<<"); true with its text.
  bool (*ChooseLayingCondition)(CInsertConnectionDialog& dlg, int kind, CString& text) = nullptr;
  // The conductor temperature reached by the largest pole current in 1800 s from 20 °C ("по току"), installed
  // by the load calculation; false when it cannot be given. Null until installed: the button does nothing.
  bool (*WorkTemperatureByCurrent)(CInsertConnectionDialog& dlg, double& temperature) = nullptr;
  // Creates or refreshes the labels of the element; text is the label operation's text argument.
  void (*UpdateElemMarking)(NcDbObjectId elem, const wchar_t* text) = nullptr;
  // Links a new connection's ends to the elements there.
  void (*BindConnectionEnds)(NcDbObjectId conn) = nullptr;
  // The connection's whole length measured on the drawing, in metres, with the added length and the reserve
  // in percent.
  double (*MeasureLepLength)(NcDbObjectId conn, double added, double reserve) = nullptr;
  // The laying conditions of the line, one per fragment, and its laying heights as texts; both left as
  // they are until the laying readers are installed.
  void (*ReadLepLayingConditions)(NcDbObjectId conn, CConnectionLayingConditionArray& conditions,
                                  std::vector<CString>& heights) = nullptr;
  // The laying text of a kind (4, 6, 7, 467) of the fragment or rise the point lies on, embedded elements
  // resolved; empty when it lies on none (always, until the laying readers are installed).
  CString (*GetLepLayingTextAtPoint)(NcDbObjectId conn, const NcGePoint3d& point, int kind) = nullptr;
  // The symbol parameters a group edit changes ("УГО-объект"), into the dialog's symbol flags.
  void (*EditGroupSymbolFlags)(CConnectionsChangeDialog& dlg) = nullptr;
  // Brings the fragments of the written connection in line with its edited laying lists and heights and
  // stores the joined lists; does nothing until the laying editing is installed.
  void (*ApplyLepLayingLists)(NcDbObjectId conn, const LepLayingListEdits& lists) = nullptr;
};

class CConnectionSelectOwner;
// The owner a catalogue selection of the connection dialog reads and writes: the connection's data, its
// kind's database, classes, series choice and supplies; a catalogue row changed there refreshes the lists.
std::unique_ptr<CConnectionSelectOwner> MakeConnectionSelectOwner(CInsertConnectionDialog& dlg);

// The calls in force (defaults where nothing was installed).
const ConnectionDialogServices& GetConnectionDialogServices();
// Installs the non-null members over the ones in force (the data's own, ConnectionDataServices, among them);
// returns what was in force before.
ConnectionDialogServices SetConnectionDialogServices(const ConnectionDialogServices& services);
void ResetConnectionDialogServices();
