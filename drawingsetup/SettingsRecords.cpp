#include "drawingsetup/SettingsRecords.h"

#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingsetup/InsertDefaultRecords.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

using K = RunKind;

constexpr RecordRun kSchemePref[] = {
    {1, 1, K::Text},        {2, 2, K::Text, 0, L"1:1"},         {3, 3, K::Text, 0, L"KVОбщее"},
    {4, 4, K::Text, 0, L"E"}, {6, 6, K::Text, 0, L"-"},           {7, 7, K::Text, 0, L"Общее"},
    {8, 8, K::Text, 0, L"{"}, {9, 9, K::Text, 0, L"}"},           {300, 300, K::Text},
    {301, 301, K::Text, 0, L"Элементы"},                          {302, 302, K::Text, 0, L"Маркировка"},
    {303, 303, K::Text, 0, L"СправЗаписи"},                       {304, 304, K::Text, 0, L"Габариты"},
    {305, 305, K::Text, 0, L"Расстояния"},                        {306, 306, K::Text, 0, L"Ярлыки"},
    {307, 309, K::Text},    {39, 39, K::Real, 0.0},             {40, 40, K::Real, 400.0},
    {41, 41, K::Real, 380.0}, {42, 42, K::Real, 220.0},         {43, 44, K::Real, 0.0},
    {45, 45, K::Real, 0.001}, {46, 46, K::Real, 0.1},           {47, 59, K::Real, 0.0},
    {140, 149, K::Real, 0.0}, {60, 66, K::Int, 0},              {67, 69, K::Int, 1},
    {90, 90, K::Int, 0},    {91, 91, K::Int, 5},                {92, 92, K::Int, 7},
    {93, 93, K::Int, 4},    {94, 95, K::Int, 7},                {96, 96, K::Int, 140},
    {97, 99, K::Int, 0},    {170, 172, K::Int, 0},              {173, 173, K::Int, 3},
    {174, 176, K::Int, 0},  {177, 177, K::Int, 1},              {178, 179, K::Int, 0},
    {270, 271, K::Int, 0},  {272, 272, K::Int, 1},              {273, 279, K::Int, 0},
};

constexpr RecordRun kSchemePrefShort[] = {
    {1, 4, K::Text},          {6, 9, K::Text},         {300, 309, K::Text},     {39, 39, K::Real, 0.0},
    {40, 40, K::Real, 1.5},   {41, 41, K::Real, 50.0}, {42, 59, K::Real, 0.0},  {140, 149, K::Real, 0.0},
    {60, 61, K::Int, 1},      {62, 62, K::Int, 50},    {63, 66, K::Int, 0},     {67, 67, K::Int, 1},
    {68, 69, K::Int, 0},      {90, 99, K::Int, 0},     {170, 179, K::Int, 0},   {270, 279, K::Int, 0},
};

constexpr RecordRun kLightPref[] = {
    {1, 4, K::Text},         {6, 9, K::Text},          {300, 309, K::Text},     {39, 39, K::Real, 0.2},
    {40, 40, K::Real, 0.25}, {41, 41, K::Real, 0.3},   {42, 42, K::Real, 0.99}, {43, 43, K::Real, 3.0},
    {44, 44, K::Real, 30.0}, {45, 46, K::Real, 1.0},   {47, 59, K::Real, 0.0},  {140, 149, K::Real, 0.0},
    {60, 60, K::Int, 0},     {61, 61, K::Int, 2},      {62, 62, K::Int, 5},     {63, 69, K::Int, 0},
    {90, 99, K::Int, 0},     {170, 179, K::Int, 0},    {270, 279, K::Int, 0},
};

constexpr RecordRun kConnectPref[] = {
    {1, 4, K::Text},          {39, 39, K::Real, 250.0}, {40, 40, K::Real, 500.0}, {41, 41, K::Real, 800.0},
    {42, 42, K::Real, 100.0}, {43, 43, K::Real, 300.0}, {44, 59, K::Real, 0.0},   {60, 60, K::Int, 1},
    {61, 66, K::Int, 0},      {67, 67, K::Int, 1},      {68, 69, K::Int, 0},      {170, 179, K::Int, 0},
    {270, 279, K::Int, 0},
};

constexpr RecordRun kLeaderPref[] = {
    {1, 1, K::Text, 0, L"1"}, {2, 2, K::Text, 0, L"Общее"}, {3, 4, K::Text},      {39, 39, K::Real, 0.0},
    {40, 40, K::Real, 0.8},   {41, 42, K::Real, 0.0},       {43, 43, K::Real, 0.3}, {44, 59, K::Real, 0.0},
    {60, 60, K::Int, 0},      {61, 61, K::Int, 100},        {62, 64, K::Int, 0},    {65, 65, K::Int, 1},
    {66, 66, K::Int, 0},      {67, 67, K::Int, 1},          {68, 69, K::Int, 0},    {90, 99, K::Int, 0},
    {170, 179, K::Int, 0},    {270, 279, K::Int, 0},
};

constexpr RecordRun kSpecCondition[] = {
    {1, 1, K::Text, 0, L". "}, {2, 4, K::Text},      {6, 9, K::Text},        {60, 69, K::Int, 1},
    {170, 174, K::Int, 1},     {175, 179, K::Int, 0}, {270, 278, K::Int, 0}, {279, 279, K::Int, 3},
    {39, 50, K::Real, 0.0},
};

constexpr RecordRun kCabJurCondition[] = {
    {1, 4, K::Text},       {6, 9, K::Text},        {60, 69, K::Int, 0},   {170, 179, K::Int, 0},
    {270, 278, K::Int, 0}, {279, 279, K::Int, 6},  {39, 39, K::Real, 1.0}, {40, 50, K::Real, 0.0},
};

// The element-list filter and the receiver-group exchange: all zero or empty.
constexpr RecordRun kZeroCondition[] = {
    {1, 4, K::Text},       {6, 9, K::Text},        {60, 69, K::Int, 0},
    {170, 179, K::Int, 0}, {270, 279, K::Int, 0},  {39, 50, K::Real, 0.0},
};

constexpr RecordRun kUpdate[] = {
    {1, 2, K::Text}, {39, 40, K::Real, 0.0}, {60, 60, K::Int, 0}, {61, 61, K::Int, 0},
};

constexpr SettingsRecord kRecords[] = {
    {L"KV_SCHEME_PREF", kSchemePref},
    {L"KV_LEADER_PREF", kLeaderPref},
    {L"KV_CONNECT_PREF", kConnectPref},
    {L"KV_SCHEME_PREF_SHORT", kSchemePrefShort},
    {L"KV_LIGHT_PREF", kLightPref},
    {L"KV_SPEC_CONDITION", kSpecCondition},
    {L"KV_CAB_JUR_CONDITION", kCabJurCondition},
    {L"KV_ELEM_INFO_CONDITION", kZeroCondition},
    {L"KV_REC_GROUPS_EXCHANGE_CONDITION", kZeroCondition},
};

}  // namespace

std::span<const SettingsRecord> GetSettingsRecords() { return kRecords; }

std::span<const RecordRun> GetSettingsRecordLayout(const wchar_t* name) {
  if (!name) return {};
  if (std::wcscmp(name, L"KV_UPDATE") == 0) return kUpdate;
  for (const SettingsRecord& r : kRecords)
    if (std::wcscmp(name, r.name) == 0) return r.layout;
  return GetInsertDefaultLayout(name);
}

resbuf* BuildSettingsChain(std::span<const RecordRun> layout) {
  resbuf* chain = BuildRecordList(layout, L"", nullptr);
  // The layout builder writes 16-bit integers; the codes of 32-bit integers take theirs widened.
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (nrx::rbKind(rb->restype) == nrx::RbKind::Int32) {
      int v = rb->resval.rint;
      rb->resval.rlong = v;
    }
  return chain;
}

resbuf* BuildUpdateChain(short version) {
  resbuf* chain = BuildSettingsChain(kUpdate);
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 60) rb->resval.rint = version;
  return chain;
}

bool AddRootSettingsRecord(const wchar_t* name, resbuf* chain, NcDbObjectId* id, bool report) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) {
    FreeRb(chain);
    return false;
  }
  if (!chain) {
    if (report) ncutPrintf(L"\nОшибки при построении списка xrecord\n");
    return false;
  }
  bool added = !HasDicEntry(db->namedObjectsDictionaryId(), name) &&
               AddDicRec(db->namedObjectsDictionaryId(), name, chain, id);
  FreeRb(chain);
  return added;
}

bool CreateSettingsRecordWhenMissing(const wchar_t* name, NcDbObjectId* id) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || HasDicEntry(db->namedObjectsDictionaryId(), name)) return false;
  return AddRootSettingsRecord(name, BuildSettingsChain(GetSettingsRecordLayout(name)), id);
}
