// Writes the sample symbol drawings of the installation's Elements folder with the host's own drawing
// database: one drawing file per row of the table below, its entities in model space around the symbol's
// insertion point (0,0).
//
// A row names the folder below Elements, the symbol (the file name without extension, as the catalogue's
// [BlockList] gives it) and its figure, a list of items separated by ';':
//   L x1,y1 x2,y2             line; LW (and RW) for a thick one, 0.5 mm
//   P x1,y1 x2,y2 ...         open polyline; PC for a closed one
//   R x1,y1 x2,y2             rectangle by two corners (a closed polyline)
//   C x,y r                   circle
//   A x,y r start end         arc, angles in degrees counter-clockwise
//   T x,y h text              text (the rest of the item); TV for one turned to read upwards
//   D x,y h TAG default       attribute definition, invisible when written DI
// A symbol's letter code is the default of its attribute TNUM alone, and no text of the figure repeats it: where
// the standard's figure holds the letter (the motor's M in its circle, the board's ЩР in its box), the attribute
// stands there in its place.
// and, for a dynamic block, its parameters: "NAME=text" (a text, the list of allowed values holding it
// alone) or "NAME#real" (a real), separated by ';'.
// Usage: MakeSymbols <Elements folder>

#include <cmath>
#include <exception>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDynBlock.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/win/WideText.h"

namespace {

struct SymbolRow {
  const wchar_t* folder;  // below Elements; empty for Elements itself
  const wchar_t* name;
  const wchar_t* figure;
  const wchar_t* dynamic = L"";
};

// A switching device's contact: terminals above and below a blade open to the right.
#define KV_CONTACT L"L 0,0 0,-4; L 0,-4 3,-10; L 0,-10 0,-14; "

const SymbolRow kSymbols[] = {
    // The placeholders the symbol previews fall back on.
    {L"", L"ПУСТО", L"R -6,-6 6,6"},
    {L"", L"Нет УГО", L"R -6,-6 6,6; L -6,-6 6,6; L -6,6 6,-6"},
    // The number block of rooms: a circle around the number.
    {L"", L"НОМЕР ПОМЕЩЕНИЯ", L"C 0,0 4; D -2,-1.25 2.5 НОМЕР 1"},
    // A sheet frame of A3 across: the frame 20 mm from the left edge and 5 mm from the others, the main
    // inscription of drawings (185 x 55 mm, its grid of 5 mm rows: the change table, the staff rows, the
    // designation, the object, the sheet's title, stage, sheet and sheets, the organisation), the additional
    // columns on the left margin, every field an attribute in its cell, the staff rows captioned Разраб., Пров.,
    // Н. контр. and Утв. by default; the frame, the outlines and the dividing lines of the fields thick, the rows
    // thin; its format and size as the frame's dynamic properties.
    {L"", L"ЛИСТ А3",
     L"R 0,0 420,297; RW 20,5 415,292; RW 230,5 415,60; L 230,10 295,10; L 230,15 295,15; L 230,20 295,20; "
     L"L 230,25 295,25; L 230,30 295,30; LW 230,35 295,35; LW 230,40 295,40; L 230,45 295,45; "
     L"L 230,50 295,50; L 230,55 295,55; LW 250,5 250,60; LW 270,5 270,60; LW 285,5 285,60; LW 295,5 295,60; "
     L"LW 240,35 240,60; LW 260,35 260,60; LW 295,50 415,50; LW 295,35 415,35; LW 295,20 415,20; "
     L"L 365,30 415,30; LW 365,5 365,35; LW 380,20 380,35; LW 395,20 395,35; T 231,36.5 1.8 Изм.; "
     L"T 240.6,36.5 1.8 Кол.уч; T 250.6,36.5 1.8 Лист; T 260.6,36.5 1.8 № док.; T 271,36.5 1.8 Подп.; "
     L"T 286,36.5 1.8 Дата; T 366,31.5 1.8 Стадия; T 383.5,31.5 1.8 Лист; T 400,31.5 1.8 Листов; "
     L"RW 8,5 20,90; LW 13,5 13,90; LW 8,30 20,30; LW 8,65 20,65; TV 11.8,6 1.8 Инв. № подл.; "
     L"TV 11.8,31 1.8 Подп. и дата; TV 11.8,66 1.8 Взам. инв. №; T 232,1.5 1.8 Копировал; "
     L"T 380,1.5 1.8 Формат; RW 400,285 415,292; D 401,287 2.5 НомерСквозн.; "
     L"D 297,53.5 3.5 Обознач.док-та; D 297,41 2.5 ОбъектСтроит-ва; D 297,26 2.5 ВидСтроит-ва; "
     L"D 297,11 2.5 Наименов.док-та; D 367,11 2.5 Проектн.организ.; D 369,23.5 2.5 СтадияПроекта; "
     L"D 385,23.5 2.5 НомерЛокальн.; D 401,23.5 2.5 Кол.листов; D 392,1.5 2.5 МаркировкаФормата; "
     L"D 260,1.5 2.5 МаркировкаМасштаба; D 231,31.5 1.8 Должность1 Разраб.; D 251,31.5 1.8 ФИО1; "
     L"D 286,31.5 1.8 Дата1; D 231,26.5 1.8 Должность2 Пров.; D 251,26.5 1.8 ФИО2; D 286,26.5 1.8 Дата2; "
     L"D 231,21.5 1.8 Должность3; D 251,21.5 1.8 ФИО3; D 286,21.5 1.8 Дата3; D 231,16.5 1.8 Должность4; "
     L"D 251,16.5 1.8 ФИО4; D 286,16.5 1.8 Дата4; D 231,11.5 1.8 Должность5 Н. контр.; D 251,11.5 1.8 ФИО5; "
     L"D 286,11.5 1.8 Дата5; D 231,6.5 1.8 Должность6 Утв.; D 251,6.5 1.8 ФИО6; D 286,6.5 1.8 Дата6; "
     L"D 231,56.5 1.8 Изм.1; D 241,56.5 1.8 Кол.изм.1; D 251,56.5 1.8 Тип.изм.1; D 261,56.5 1.8 NДок.1; "
     L"D 286,56.5 1.8 ДатаИзм.1; D 231,51.5 1.8 Изм.2; D 241,51.5 1.8 Кол.изм.2; "
     L"D 251,51.5 1.8 Тип.изм.2; D 261,51.5 1.8 NДок.2; D 286,51.5 1.8 ДатаИзм.2; D 231,46.5 1.8 Изм.3; "
     L"D 241,46.5 1.8 Кол.изм.3; D 251,46.5 1.8 Тип.изм.3; D 261,46.5 1.8 NДок.3; "
     L"D 286,46.5 1.8 ДатаИзм.3; D 231,41.5 1.8 Изм.4; D 241,41.5 1.8 Кол.изм.4; "
     L"D 251,41.5 1.8 Тип.изм.4; D 261,41.5 1.8 NДок.4; D 286,41.5 1.8 ДатаИзм.4",
     L"Формат=А3; Ширина листа#420; Высота листа#297"},
    // A sheet frame of A4 upright whose title block lacks the document's name and code, the object, the
    // organisation and the sheet count: their texts live in the sheet's records alone.
    {L"", L"ЛИСТ А4",
     L"R 0,0 210,297; R 20,5 205,292; R 20,5 205,45; T 22,38 3 ЛИСТ; D 22,8 1.8 НомерСквозн.; "
     L"D 48,8 1.8 НомерЛокальн.; D 74,8 1.8 СтадияПроекта; D 100,8 1.8 МаркировкаФормата; "
     L"D 126,8 1.8 Должность1; D 152,8 1.8 ФИО1; D 178,8 1.8 Дата1",
     L"Формат=А4; Ширина листа#210; Высота листа#297"},

    // Circuit breakers, contactors, fuses, residual-current devices.
    {L"Apparatus", L"QF1", KV_CONTACT L"L -1,-3 1,-5; L -1,-5 1,-3; D 3,-8 2.5 TNUM QF"},
    {L"Apparatus", L"QF2", KV_CONTACT L"L -1,-3 1,-5; L -1,-5 1,-3; R 2,-9 5,-6; D 6,-8 2.5 TNUM QF"},
    {L"Apparatus", L"QF3", KV_CONTACT L"L -1,-3 1,-5; L -1,-5 1,-3; A 4,-7 1.5 0 180; "
                   L"D 6,-8 2.5 TNUM QF"},
    {L"Apparatus", L"KM1", KV_CONTACT L"A 0,-4 1 180 360; D 3,-8 2.5 TNUM KM"},
    {L"Apparatus", L"KM2", KV_CONTACT L"A 0,-4 1 180 360; R -4,-9 -2,-6; D 3,-8 2.5 TNUM KM"},
    {L"Apparatus", L"FU1", L"L 0,0 0,-3; R -1.5,-11 1.5,-3; L 0,-3 0,-11; L 0,-11 0,-14; "
                   L"D 3,-8 2.5 TNUM FU"},
    {L"Apparatus", L"FU2", L"L 0,0 0,-3; R -1.5,-11 1.5,-3; L 0,-11 0,-14; D 3,-8 2.5 TNUM FU"},
    {L"Apparatus", L"QD1", KV_CONTACT L"C 5,-7 2; L 3,-7 1.5,-7; D 8,-8 2.5 TNUM QD"},
    {L"Apparatus", L"QD2", KV_CONTACT L"C 5,-7 2; L 3,-7 1.5,-7; L -1,-3 1,-5; L -1,-5 1,-3; "
                   L"D 8,-8 2.5 TNUM QD"},
    // Load switches, installation switches and overload relays.
    {L"Apparatus", L"QS1", KV_CONTACT L"L 0,-4 -1,-4; D 3,-8 2.5 TNUM QS"},
    {L"Apparatus", L"QS2", KV_CONTACT L"L 0,-4 -1,-4; L 1,-7 3,-7; D 5,-8 2.5 TNUM QS"},
    {L"Apparatus", L"SA1", KV_CONTACT L"L 1.5,-7 3,-6; D 4,-8 2.5 TNUM SA"},
    {L"Apparatus", L"SA2", KV_CONTACT L"L 1.5,-7 3,-6; L 2,-8 4,-7; D 5,-8 2.5 TNUM SA"},
    {L"Apparatus", L"KK1", L"L 0,0 0,-3; R -2,-11 2,-3; L -2,-7 2,-7; L 0,-11 0,-14; D 3,-8 2.5 TNUM KK"},

    // Power sources: transformers and generator sets.
    {L"Sources", L"T1", L"L 0,0 0,-3; C 0,-7 4; C 0,-12 4; L 0,-16 0,-19; D 5,-10 2.5 TNUM T"},
    {L"Sources", L"T2", L"L 0,0 0,-3; C 0,-7 4; C 0,-12 4; L 0,-16 0,-19; L -2,-13 0,-11; L 0,-11 2,-13; "
                 L"D 5,-10 2.5 TNUM T"},
    {L"Sources", L"GS1", L"R -5,-8 5,0; L -5,-8 5,0; L -5,0 5,-8; L 0,-8 0,-11; D 6,-4 2.5 TNUM GS"},
    {L"Sources", L"G1", L"C 0,-5 5; A -1.25,-5 1.25 0 180; A 1.25,-5 1.25 180 360; L 0,-10 0,-13; "
                 L"D 6,-6 2.5 TNUM G"},

    // Receivers: motors, heaters, flats, luminaires.
    {L"Receivers", L"M1", L"L 0,0 0,-3; C 0,-8 5; D -1.5,-9 3 TNUM M"},
    {L"Receivers", L"M2", L"L 0,0 0,-3; C 0,-8 5; D -1.5,-9 3 TNUM M; L -2,-14 2,-14"},
    // A heater (water heater, heating element): the element's rectangle, its letter code beside it.
    {L"Receivers", L"EK1", L"L 0,0 0,-3; R -3,-13 3,-3; D 4,-9 2.5 TNUM EK"},
    {L"Receivers", L"KV1", L"L 0,0 0,-3; R -5,-11 5,-3; P -3,-8 0,-5 3,-8; D 6,-8 2.5 TNUM Кв"},
    {L"Receivers", L"EL1", L"L 0,0 0,-3; C 0,-6 3; L -2.1,-3.9 2.1,-8.1; L -2.1,-8.1 2.1,-3.9; "
                   L"D 4,-7 2.5 TNUM EL"},
    {L"Receivers", L"EL2", L"L 0,0 0,-3; R -6,-5 6,-3; L -6,-4 6,-4; D 7,-5 2.5 TNUM EL"},

    // Conductors: cables and wires, overhead lines, busbars.
    {L"Lines", L"W1", L"L 0,0 0,-14; L -1.5,-6 1.5,-8; D 2,-8 2.5 TNUM W"},
    {L"Lines", L"W2", L"L 0,0 0,-14; L -1.5,-5 1.5,-7; L -1.5,-7 1.5,-9; D 2,-8 2.5 TNUM W"},
    {L"Lines", L"WL1", L"L 0,0 0,-14; C 0,-7 1; D 2,-8 2.5 TNUM WL"},
    {L"Lines", L"WB1", L"R -1,-14 1,0; D 2,-8 2.5 TNUM WB"},

    // Distribution boards and boxes.
    {L"Distrib", L"SH1", L"L 0,0 0,-3; R -10,-9 10,-3; D -3,-7 2.5 TNUM ЩР"},
    {L"Distrib", L"SH2", L"L 0,0 0,-3; R -10,-9 10,-3; L -10,-9 10,-3; D 11,-7 2.5 TNUM ЩР"},
    {L"Distrib", L"YA1", L"L 0,0 0,-3; R -5,-9 5,-3; D -1.5,-7 2.5 TNUM Я"},

    // Scheme elements of various purpose: current transformer, meter, terminal, socket, other element.
    {L"VarScheme", L"TA1", L"L 0,0 0,-8; C 0,-4 2.5; L -3,-4 3,-4; D 4,-4 2.5 TNUM TA"},
    {L"VarScheme", L"PI1", L"L 0,0 0,-3; R -4,-9 4,-3; T -2.5,-7 2.5 Wh; L 0,-9 0,-12; D 5,-8 2.5 TNUM PI"},
    {L"VarScheme", L"XT1", L"L 0,0 0,-3; C 0,-4 1; L 0,-5 0,-8; D 2,-5 2.5 TNUM XT"},
    {L"VarScheme", L"XS1", L"L 0,0 0,-3; A 0,-6 3 180 360; L -3,-6 3,-6; D 4,-6 2.5 TNUM XS"},
    {L"VarScheme", L"X1", L"L 0,0 0,-3; R -3,-9 3,-3; L 0,-9 0,-12; D 4,-6 2.5 TNUM X"},

    // Cable-carrying products in plan: a tray section, and the 2500 × 400 tray of the load calculation.
    {L"Supports", L"ЛОТОК", L"R 0,-5 50,5; L 0,0 50,0; D 0,8 2.5 TNUM ЛК"},
    {L"Supports", L"ЛОТОК-2500-400", L"R 0,-200 2500,200; L 0,0 2500,0"},

    // Wiring accessories in plan: a junction box, a mounting box, a board enclosure, a mounting element.
    {L"Wiring", L"КО", L"C 0,0 4; L -4,0 4,0; D 5,5 2.5 TNUM КО"},
    {L"Wiring", L"КМ", L"C 0,0 4; C 0,0 2; D 5,5 2.5 TNUM КМ"},
    {L"Wiring", L"КЩ", L"R -8,-4 8,4; L -8,-4 8,4; D 9,5 2.5 TNUM КЩ"},
    {L"Wiring", L"МЭ", L"R -3,-3 3,3; D 4,4 2.5 TNUM МЭ"},
};

#undef KV_CONTACT

constexpr double kPi = 3.14159265358979323846;

bool ReadPoint(std::wistringstream& in, NcGePoint3d& p) {
  wchar_t comma = 0;
  p.z = 0.0;
  return static_cast<bool>(in >> p.x >> comma >> p.y) && comma == L',';
}

std::wstring Rest(std::wistringstream& in) {
  std::wstring text;
  std::getline(in, text);
  const auto first = text.find_first_not_of(L' ');
  const auto last = text.find_last_not_of(L' ');
  return first == std::wstring::npos ? std::wstring() : text.substr(first, last - first + 1);
}

NcDbPolyline* Polyline(const std::vector<NcGePoint3d>& points, bool closed) {
  auto* pl = new NcDbPolyline;
  for (unsigned i = 0; i < points.size(); ++i) pl->addVertexAt(i, NcGePoint2d(points[i].x, points[i].y));
  pl->setClosed(closed);
  return pl;
}

// The entity of one figure item; null (with the reason in error) for an item that does not read.
NcDbEntity* MakeItem(const std::wstring& item, NcDbObjectId style, std::wstring& error) {
  std::wistringstream in(item);
  std::wstring op;
  in >> op;
  NcGePoint3d a, b;
  double r = 0, h = 0, start = 0, end = 0;
  if (op == L"LW" || op == L"RW") {
    // The thick line of a frame: the item without its W, 0.5 mm wide.
    NcDbEntity* thick = MakeItem(item.substr(item.find(L'W') + 1).insert(0, op.substr(0, 1)), style, error);
    if (thick) thick->setLineWeight(NcDb::kLnWt050);
    return thick;
  }
  if (op == L"L" && ReadPoint(in, a) && ReadPoint(in, b)) return new NcDbLine(a, b);
  if (op == L"R" && ReadPoint(in, a) && ReadPoint(in, b))
    return Polyline({a, NcGePoint3d(b.x, a.y, 0), b, NcGePoint3d(a.x, b.y, 0)}, true);
  if (op == L"P" || op == L"PC") {
    std::vector<NcGePoint3d> points;
    while (ReadPoint(in, a)) points.push_back(a);
    if (points.size() >= 2) return Polyline(points, op == L"PC");
  }
  if (op == L"C" && ReadPoint(in, a) && (in >> r) && r > 0) return new NcDbCircle(a, NcGeVector3d(0, 0, 1), r);
  if (op == L"A" && ReadPoint(in, a) && (in >> r >> start >> end) && r > 0)
    return new NcDbArc(a, r, start * kPi / 180.0, end * kPi / 180.0);
  if ((op == L"T" || op == L"TV") && ReadPoint(in, a) && (in >> h) && h > 0) {
    const std::wstring text = Rest(in);
    if (!text.empty()) return new NcDbText(a, text.c_str(), style, h, op == L"TV" ? kPi / 2 : 0.0);
  }
  if ((op == L"D" || op == L"DI") && ReadPoint(in, a) && (in >> h) && h > 0) {
    std::wstring tag;
    in >> tag;
    if (!tag.empty()) {
      auto* def = new NcDbAttributeDefinition;
      def->setPosition(a);
      def->setHeight(h);
      def->setTextStyle(style);
      def->setTag(tag.c_str());
      def->setPrompt(tag.c_str());
      def->setTextString(Rest(in).c_str());
      def->setInvisible(op == L"DI");
      return def;
    }
  }
  error = L"unreadable item \"" + item + L"\"";
  return nullptr;
}

// The dynamic parameters of a row, on the model space the drawing's block is defined from.
bool AddParameters(NcDbDatabase& db, const SymbolRow& row, std::wstring& error) {
  std::wistringstream items(row.dynamic);
  std::wstring item;
  while (std::getline(items, item, L';')) {
    const auto first = item.find_first_not_of(L' ');
    if (first == std::wstring::npos) continue;
    item = item.substr(first);
    const auto mark = item.find_first_of(L"=#");
    if (mark == std::wstring::npos || mark == 0) {
      error = L"unreadable parameter \"" + item + L"\"";
      return false;
    }
    const std::wstring name = item.substr(0, mark), value = item.substr(mark + 1);
    Nc::ErrorStatus es;
    if (item[mark] == L'=') {
      const NcDbEvalVariant text(value.c_str());
      es = nrx::addDynBlockParameter(db.modelSpaceId(), name.c_str(), text, {text});
    } else {
      std::size_t used = 0;
      double real = 0;
      try {
        real = std::stod(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != value.size()) {
        error = L"unreadable parameter \"" + item + L"\"";
        return false;
      }
      es = nrx::addDynBlockParameter(db.modelSpaceId(), name.c_str(), NcDbEvalVariant(real));
    }
    if (es != Nc::eOk) {
      error = L"parameter \"" + name + L"\" not added";
      return false;
    }
  }
  return true;
}

bool WriteSymbol(const SymbolRow& row, const std::wstring& root, std::wstring& error) {
  NcDbDatabase db;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    if (ms.openStatus() != Nc::eOk) {
      error = L"no model space";
      return false;
    }
    std::wistringstream items(row.figure);
    std::wstring item;
    while (std::getline(items, item, L';')) {
      if (item.find_first_not_of(L' ') == std::wstring::npos) continue;
      NcDbEntity* ent = MakeItem(item, db.textstyle(), error);
      if (!ent) return false;
      NcDbObjectId id;
      if (ms->appendNcDbEntity(id, ent) != Nc::eOk) {
        delete ent;
        error = L"append failed";
        return false;
      }
      ent->close();
    }
  }
  if (!AddParameters(db, row, error)) return false;
  std::wstring folder = root;
  if (*row.folder) folder += std::wstring(L"/") + row.folder;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(kv::win::ToUtf8(folder)), ec);
  const std::wstring file = folder + L"/" + row.name + L".dxf";
  if (db.saveAs(file.c_str()) != Nc::eOk) {
    error = db.lastFileError();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeSymbols <Elements folder>\n");
    return 2;
  }
  const std::wstring root = kv::win::FromUtf8(argv[1]);
  int failed = 0;
  for (const SymbolRow& row : kSymbols) {
    std::wstring error;
    if (!WriteSymbol(row, root, error)) {
      std::fprintf(stderr, "MakeSymbols: %s: %s\n", kv::win::ToUtf8(row.name).c_str(), kv::win::ToUtf8(error).c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
