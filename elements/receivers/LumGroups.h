#pragma once
// The light data of placed luminaires, grouped: luminaires of one mark, lamp, mounting height and maintenance
// factor form one LumLightData node carrying their identity, lamp data and main intensity curves once, and
// one point and one entity name a luminaire unit. The photometry subsystem builds and frees the lists and
// installs its builders here at start-up; until it does, no list is built.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct LumLightData {
  LumLightData* Next = nullptr;
  wchar_t TableName[50] = {};     // KVE_WHAT 307
  wchar_t Series[100] = {};       // KVE_WHAT 302
  wchar_t Mark[100] = {};         // KVE_WHAT 303
  wchar_t DatabaseName[50] = {};  // KVE_WHAT 308
  wchar_t FileName[50] = {};      // KVE_WHAT 9, the photometric file
  wchar_t Kind[50] = {};          // KVE_WHAT 8
  int LampsPerLuminaire = 0;      // KVE_LIGHT_CHAR 60
  wchar_t LampMark[100] = {};     // KVE_LTU_LAMPDATA 303
  double LampPower = 0.0;         // W, KVE_LTU_LAMPDATA 40
  double LampFlux = 0.0;          // lm, KVE_LTU_LAMPDATA 50
  double ReferenceFlux = 0.0;     // lm the curves refer to, KVE_LIGHT_CHAR 44
  wchar_t CurveNameAlongForw[100] = {}, CurveNameAlongBakw[100] = {};  // KVE_LIGHT_CHAR 1, 3
  wchar_t CurveNameReprLeft[100] = {}, CurveNameReprRight[100] = {};   // KVE_LIGHT_CHAR 2, 4
  float MainCurves[5][361] = {};  // row 0 gamma angles, rows 1 to 4 the planes C0, C90, C180, C270
  double MaintenanceFactor = 0.0;  // KVE_LIGHT_CHAR 41
  resbuf* Points = nullptr;        // one RT3DPOINT a luminaire unit; the first one's z is the group's height
  resbuf* Entities = nullptr;      // one RTENAME a luminaire unit, parallel to Points
  int Count = 0;
};

struct LumGroupServices {
  // The list of the luminaires of a chain of entity names (the chain stays the caller's); null for none.
  LumLightData* (*GetLumLightData)(const resbuf* luminaires) = nullptr;
  // The list of the luminaires inside a room outline; null when there are none.
  LumLightData* (*GetRoomLumList)(const ads_name room) = nullptr;
  // Frees a list with its chains and sets the head to null.
  void (*FreeLumDataList)(LumLightData*& head) = nullptr;
  // The per-command report switches of the photometric readers back to on.
  void (*ResetReaderReports)() = nullptr;
};

const LumGroupServices& GetLumGroupServices();
// Installs the non-null members over the ones in force; returns what was in force before.
LumGroupServices SetLumGroupServices(const LumGroupServices& services);
void ResetLumGroupServices();

// A luminaire element: a receiver ("KVE_WHAT" 2) of class "Светильник" ("KVE_WHAT" 6) or of a luminaire
// interface code ("KVE_WHAT" 8, as the receiver dialog tells a luminaire).
bool IsLuminaireElem(NcDbObjectId id);
