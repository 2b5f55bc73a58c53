#pragma once
// The lighting statement ("Светотехническая ведомость") of the rooms the user picks: per room with a
// calculation zone its number, floor, name with the norm it follows, dimensions, reflection factors and
// normalised illuminance, and a row per group of like luminaires with the luminaire, its lamps, the heights,
// the room index, the utilisation factor, the maintenance factor, the count, the calculated illuminance and
// the installed power; into a workbook from a document template or into a table of the drawing, as the
// picked template decides. The run is logged in "LighttehvedReport.txt" of the installation folder.

#include <array>
#include <functional>
#include <vector>

#include "elements/receivers/LumGroups.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "reports/common/InsertReportDialog.h"

class CDocClassSet;
class CLumPhotometryMemo;

inline constexpr const wchar_t* kLightStatementClass = L"Светотехническая ведомость";

enum { IDD_LIGHT_LIST_CONDITION = 20012, IDC_LIGHT_LIST_HELP = 1827 };

// The conditions dialog: the report base's templates of the class, its output kind and sources.
class CLightListConditionDialog : public CInsertReportDialog {
 public:
  explicit CLightListConditionDialog(CWnd* pParent = nullptr);
};

// A picked room: its floor (KVE_DRAW 64), its number (KVE_DRAW 2) and the room.
struct LightRoomNode {
  int floor = 0;
  CString number;
  NcDbObjectId room;
};
using LightRoomList = std::vector<LightRoomNode>;

// Puts the room before the first node of a greater floor, or of the same floor and a greater number compared
// as text; rooms of equal floor and number keep the order they came in.
void AddLightRoom(LightRoomList& rooms, const LightRoomNode& node);
// The list of the rooms of a chain of entity names, sorted so.
LightRoomList MakeLightRoomList(const resbuf* rooms);

// The values of a room and its zone the statement uses (metres, square metres, lux).
struct LightRoomValues {
  CString name, normRoom, normDoc;
  int fromNorm = 0;
  double perimeter = 0, area = 0, height = 0;
  double planeHeight = 0.8, normLightment = 0;
  double refWall = 0.5, refCeil = 0.7, refSurf = 0.3;
};
// The room's values and its zone's (the first element embedded in it); false when it has no zone.
bool ReadLightRoomValues(NcDbObjectId room, LightRoomValues& values);

using LightRoomTexts = std::array<CString, 6>;    // columns 1 to 6
using LightGroupTexts = std::array<CString, 10>;  // columns 7 to 16

LightRoomTexts LightRoomColumns(const LightRoomNode& node, const LightRoomValues& room);
// The texts of a luminaire group with its photometry read and, when it has a lamp set of the group's lamp,
// the utilisation factor and mean illuminance of the method; mm: the drawing is in millimetres. A calculation
// height that is not positive reads "Ошибка" and nothing is computed from it. With a memo the photometry is
// read once for all the groups asked through it.
LightGroupTexts LightGroupColumns(const LightRoomValues& room, const LumLightData& group, bool mm,
                                  CLumPhotometryMemo* photometry = nullptr);

// Where the statement's rows go: a workbook, a drawing table, or nowhere (a template of neither kind).
class LightStatementOutput {
 public:
  virtual ~LightStatementOutput() = default;
  virtual void Room(const LightRoomTexts&) {}
  virtual void Group(const LightGroupTexts&) {}
  virtual void RoomEnd() {}
};

// The rows of every room of the list with a zone into the output, each room's name logged through log (may
// be empty); the number of rooms without a zone.
int WriteLightStatement(const LightRoomList& rooms, LightStatementOutput& output,
                        const std::function<void(const CString&)>& log = {});

// The class row of the template; false after telling why there is none (a database error, or no row).
bool OpenLightStatementLayout(CDocClassSet& layout, const CString& docName);

// The command.
void DrawLightTehVed();

// Template 20012.
void AddLightStatementResources(HINSTANCE module);
