#include "drawingsetup/InsertDefaultRecords.h"

#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/SettingsRecords.h"
#include "platform/nrx/NcDbObject.h"

namespace {

using K = RunKind;

// The shared layout; the two variants differ only by a single space in one text.
constexpr RecordRun kShared[] = {{1, 4, K::Text}, {6, 9, K::Text}, {60, 69, K::Int, 0}, {39, 49, K::Real, 0.0}};
constexpr RecordRun kCommut[] = {{1, 1, K::Text}, {2, 2, K::Text, 0, L" "}, {3, 4, K::Text}, {6, 9, K::Text},
                                 {60, 69, K::Int, 0}, {39, 49, K::Real, 0.0}};
constexpr RecordRun kConverter[] = {{1, 2, K::Text}, {3, 3, K::Text, 0, L" "}, {4, 4, K::Text}, {6, 9, K::Text},
                                    {60, 69, K::Int, 0}, {39, 49, K::Real, 0.0}};

constexpr RecordRun kSavedElem[] = {{1, 1, K::Text, 0, L"KV_SAVEDELEM"}, {40, 40, K::Real, 0.0}, {60, 60, K::Int, 1}};

constexpr const wchar_t* kZeros90 =
    L"000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000";

// Fixed-length texts of zeros are tails of the ninety zeros.
constexpr const wchar_t* Zeros(int n) { return kZeros90 + 90 - n; }

constexpr RecordRun kRoom[] = {
    {1, 4, K::Text},        {6, 9, K::Text},           {300, 302, K::Text},
    {303, 303, K::Text, 0, L"LBH000000000000"},        {304, 306, K::Text, 0, Zeros(15)},
    {307, 307, K::Text, 0, Zeros(19)},                 {308, 308, K::Text, 0, Zeros(25)},
    {309, 309, K::Text, 0, Zeros(90)},                 {60, 61, K::Int, 1},
    {62, 68, K::Int, 100},  {69, 69, K::Int, 1},       {170, 173, K::Int, 100},
    {174, 175, K::Int, 0},  {176, 176, K::Int, 100},   {177, 179, K::Int, 0},
    {270, 271, K::Int, 0},  {272, 273, K::Int, 1},     {274, 274, K::Int, 0},
    {275, 275, K::Int, 4},  {276, 276, K::Int, 0},     {277, 277, K::Int, 1},
    {278, 278, K::Int, 0},  {279, 279, K::Int, 2},     {280, 288, K::Int, 0},
    {289, 289, K::Int, 1},  {39, 39, K::Real, -1.3},   {40, 40, K::Real, -0.3},
    {41, 41, K::Real, 0.0}, {42, 42, K::Real, 0.3},    {43, 49, K::Real, 0.0},
    {50, 50, K::Real, 500.0}, {51, 51, K::Real, 1.8},  {52, 55, K::Real, 0.0},
};

// Completion runs appended behind older forms of the room record.
constexpr RecordRun kRoomTexts[] = {{300, 309, K::Text}, {39, 39, K::Real, -1.3}, {51, 55, K::Real, 0.0}};
constexpr RecordRun kRoomInts[] = {{280, 289, K::Int, 0}};

constexpr const wchar_t* kNames[] = {
    L"KV_RECEIVER_INFORMATION",    L"KV_COMMUT_INFORMATION",          L"KV_CONNECTION_INFORMATION",
    L"KV_DISTRIBDEV_INFORMATION",  L"KV_VARSCHEME_INFORMATION",       L"KV_MOUNTELEM_INFORMATION",
    L"KV_CABELSUPPORT_INFORMATION", L"KV_WIRINGACCESSORE_INFORMATION", L"KV_CONVERTER_INFORMATION",
    L"KV_SOURCE_INFORMATION",
};

constexpr const wchar_t* kRoomName = L"KV_ROOM_INFORMATION";

bool HasCode(const resbuf* chain, int code) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == code) return true;
  return false;
}

// Appends the runs' values to the room record when its chain lacks the code.
void AppendWhenLacking(NcDbObjectId dict, int code, std::span<const RecordRun> runs) {
  resbuf* chain = GetDicEntryChain(dict, kRoomName);
  if (chain && !HasCode(chain, code)) {
    resbuf* tail = chain;
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = BuildSettingsChain(runs);
    SetDicEntryChain(dict, chain, kRoomName);
  }
  FreeRb(chain);
}

void ReplaceText(const wchar_t* from, const wchar_t* to, int code) {
  CString value;
  if (GetStringFromRootDic(kRoomName, code, value) && value == from) ModStringInRootDic(kRoomName, code, to);
}

void ReplaceReal(double from, double to, int code) {
  double value;
  if (GetRealFromRootDic(kRoomName, code, value) && value == from) ModRealInRootDic(kRoomName, code, to);
}

}  // namespace

std::span<const wchar_t* const> GetInsertDefaultNames() { return kNames; }

std::span<const RecordRun> GetInsertDefaultLayout(const wchar_t* name) {
  if (!name) return {};
  if (std::wcscmp(name, L"KV_COMMUT_INFORMATION") == 0) return kCommut;
  if (std::wcscmp(name, L"KV_CONVERTER_INFORMATION") == 0) return kConverter;
  if (std::wcscmp(name, kRoomName) == 0) return kRoom;
  for (const wchar_t* n : kNames)
    if (std::wcscmp(name, n) == 0) return kShared;
  return {};
}

bool CreateInsertDefaultRecord(const wchar_t* name) {
  NcDbObjectId id;
  if (!CreateSettingsRecordWhenMissing(name, &id)) return false;
  resbuf* marker = BuildSettingsChain(kSavedElem);
  bool ok = marker && AddExtDicRec(id, L"KV_SAVEDELEM", marker);
  FreeRb(marker);
  return ok;
}

void SetUpRoomInformation(short version) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  NcDbObjectId dict = db->namedObjectsDictionaryId();
  CreateSettingsRecordWhenMissing(kRoomName);
  if (!HasDicEntry(dict, kRoomName)) return;
  AppendWhenLacking(dict, 300, kRoomTexts);
  AppendWhenLacking(dict, 280, kRoomInts);
  ReplaceReal(0.0, 500.0, 50);
  ReplaceReal(0.0, 1.8, 51);
  CString value;
  if (GetStringFromRootDic(kRoomName, 308, value) && value.GetLength() == 15)
    ModStringInRootDic(kRoomName, 308, value + Zeros(10));
  ReplaceText(L"", Zeros(19), 307);
  if (GetStringFromRootDic(kRoomName, 307, value) && value.GetLength() == 9)
    ModStringInRootDic(kRoomName, 307, value + Zeros(10));
  for (int code : {306, 305, 304}) ReplaceText(L"", Zeros(15), code);
  if (GetStringFromRootDic(kRoomName, 309, value)) {
    CString fixed = value.IsEmpty() ? CString(Zeros(90)) : value.GetLength() == 48 ? value + Zeros(42) : value;
    if (fixed.GetLength() != 90) fixed = Zeros(90);
    if (fixed != value) ModStringInRootDic(kRoomName, 309, fixed);
  }
  short mode;
  if (GetShortFromRootDic(kRoomName, 278, mode) && mode == 2) ModIntInRootDic(kRoomName, 278, 0);
  ReplaceText(L"", L" ", 2);
  ReplaceText(L"", L" ", 3);
  if (version < 47) ModStringInRootDic(kRoomName, 303, L"LBH000000000000");
}
