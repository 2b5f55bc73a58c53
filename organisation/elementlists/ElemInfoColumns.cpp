/*
 * Keeps the fixed description of each list column and answers, from one set of user choices,
 * whether a column shows and what its heading says. The column number ties everything together: it
 * indexes the table here and the switch array in ElemInfoSwitches, so both share one numbering.
 * Shown and Header look up the column's show rule in the table first, then read the member that
 * rule points to: a switch, the coordinate pair, the user record, a tag or a parameter name.
 * Neither checks its argument, so callers must pass 1 to 117.
 */
#include "organisation/elementlists/ElemInfoColumns.h"

// A column's number is simply its place in this list, so a row inserted or dropped shifts every
// later column away from the ElemInfoColumnNo values and the saved switches by number. The array
// size is fixed: one row too many does not compile, but one too few does, leaving a last entry
// with no heading that counts as Always. Headings do not identify a column, since 5 and 32, 6 and
// 76, and 1 and 72 share theirs. The sums title may differ from the heading: column 21 is headed
// B1 and summed as "Ширина". The included header's extern declaration gives this const table
// external linkage.
const ElemInfoColumn kElemInfoColumns[kElemInfoColumnCount + 1] = {
    {nullptr, false, ElemInfoShow::Always, nullptr, false},
    {L"Номер", true, ElemInfoShow::Always, nullptr, false},  // 1
    {L"Файл", false, ElemInfoShow::Switch, nullptr, false},  // 2
    {L"Позиция", true, ElemInfoShow::Switch, nullptr, true},  // 3
    {L"Обозначение", false, ElemInfoShow::Switch, nullptr, true},  // 4
    {L"Назначение", false, ElemInfoShow::Switch, nullptr, false},  // 5
    {L"Группа", false, ElemInfoShow::Switch, nullptr, false},  // 6
    {L"Вид", false, ElemInfoShow::Switch, nullptr, false},  // 7
    {L"Класс", false, ElemInfoShow::Switch, nullptr, false},  // 8
    {L"Тип", false, ElemInfoShow::Switch, nullptr, false},  // 9
    {L"Осн/Встр", false, ElemInfoShow::Always, nullptr, false},  // 10
    {L"Ярлык", false, ElemInfoShow::Always, nullptr, false},  // 11
    {L"ID0", false, ElemInfoShow::Always, nullptr, false},  // 12
    {L"ID1", false, ElemInfoShow::Always, nullptr, false},  // 13
    {L"Серия", false, ElemInfoShow::Switch, nullptr, false},  // 14
    {L"Марка", false, ElemInfoShow::Switch, nullptr, false},  // 15
    {L"Длина", true, ElemInfoShow::Switch, L"Длина", false},  // 16
    {L"Сумм.длина", true, ElemInfoShow::Switch, L"Сумм.длина", false},  // 17
    {L"Абс.припуск", true, ElemInfoShow::Switch, nullptr, false},  // 18
    {L"Отн.припуск", true, ElemInfoShow::Switch, nullptr, false},  // 19
    {L"L1", true, ElemInfoShow::Switch, nullptr, false},  // 20
    {L"B1", true, ElemInfoShow::Switch, L"Ширина", false},  // 21
    {L"B2", true, ElemInfoShow::Switch, nullptr, false},  // 22
    {L"H1", true, ElemInfoShow::Switch, nullptr, false},  // 23
    {L"H2", true, ElemInfoShow::Switch, nullptr, false},  // 24
    {L"Динамич.длина", true, ElemInfoShow::Switch, nullptr, false},  // 25
    {L"Динамич.ширина", true, ElemInfoShow::Switch, nullptr, false},  // 26
    {L"Проект", false, ElemInfoShow::Switch, nullptr, false},  // 27
    {L"Код проекта", true, ElemInfoShow::Switch, nullptr, false},  // 28
    {L"Кол.эл-тов", true, ElemInfoShow::Switch, L"Сумм.кол-во", false},  // 29
    {L"Ед.учёта", true, ElemInfoShow::Switch, nullptr, false},  // 30
    {L"Режим длины", true, ElemInfoShow::Switch, nullptr, false},  // 31
    {L"Назначение", true, ElemInfoShow::Switch, nullptr, true},  // 32
    {L"Помещения", true, ElemInfoShow::Switch, nullptr, true},  // 33
    {L"Размещение", true, ElemInfoShow::Switch, nullptr, true},  // 34
    {L"Высота установки", true, ElemInfoShow::Switch, nullptr, false},  // 35
    {L"Полюса", true, ElemInfoShow::Switch, nullptr, false},  // 36
    {L"Unom", true, ElemInfoShow::Switch, nullptr, false},  // 37
    {L"Iном", true, ElemInfoShow::Switch, nullptr, false},  // 38
    {L"Sном", true, ElemInfoShow::Switch, L"Номин.полн.мощность", false},  // 39
    {L"Pном", true, ElemInfoShow::Switch, L"Номин.активн.мощность", false},  // 40
    {L"Qном", true, ElemInfoShow::Switch, L"Номин.реакт.мощность", false},  // 41
    {L"cos", true, ElemInfoShow::Switch, nullptr, false},  // 42
    {L"Тип сети", true, ElemInfoShow::Switch, nullptr, false},  // 43
    {L"U источника", true, ElemInfoShow::Switch, nullptr, false},  // 44
    {L"R1", true, ElemInfoShow::Switch, nullptr, false},  // 45
    {L"X1", true, ElemInfoShow::Switch, nullptr, false},  // 46
    {L"R0", true, ElemInfoShow::Switch, nullptr, false},  // 47
    {L"X0", true, ElemInfoShow::Switch, nullptr, false},  // 48
    {L"Pу сум", true, ElemInfoShow::Switch, L"Суммарн.устан.активн.мощность", false},  // 49
    {L"Qу сум", true, ElemInfoShow::Switch, L"Суммарн.устан.реактивн.мощность", false},  // 50
    {L"Sу сум", true, ElemInfoShow::Switch, L"Суммарн.устан.полн.мощность", false},  // 51
    {L"Pр сум", true, ElemInfoShow::Switch, L"Суммарн.расч.активн.мощность", false},  // 52
    {L"Qр сум", true, ElemInfoShow::Switch, L"Суммарн.расч.реактивн.мощность", false},  // 53
    {L"Sр сум", true, ElemInfoShow::Switch, L"Суммарн.расч.полн.мощность", false},  // 54
    {L"Ip при Uном", true, ElemInfoShow::Switch, nullptr, false},  // 55
    {L"Is макс. при Uфакт", true, ElemInfoShow::Switch, nullptr, false},  // 56
    {L"Is средн. при Uном", true, ElemInfoShow::Switch, nullptr, false},  // 57
    {L"Is макс. при Uном", true, ElemInfoShow::Switch, nullptr, false},  // 58
    {L"I контрольный", true, ElemInfoShow::Switch, nullptr, false},  // 59
    {L"Базовый слой", true, ElemInfoShow::Switch, nullptr, false},  // 60
    {L"Cлой", true, ElemInfoShow::Switch, nullptr, false},  // 61
    {L"Тип линии", true, ElemInfoShow::Switch, nullptr, false},  // 62
    {L"Цвет", true, ElemInfoShow::Switch, nullptr, false},  // 63
    {L"УГО", true, ElemInfoShow::Switch, nullptr, false},  // 64
    {L"коорд.X", true, ElemInfoShow::CoordX, nullptr, false},  // 65
    {L"коорд.Y", true, ElemInfoShow::CoordY, nullptr, false},  // 66
    {L"коорд.X;Y", true, ElemInfoShow::CoordXY, nullptr, false},  // 67
    {L"Размеры", true, ElemInfoShow::Switch, nullptr, false},  // 68
    {L"Производитель", true, ElemInfoShow::Switch, nullptr, false},  // 69
    {L"Страна", true, ElemInfoShow::Switch, nullptr, false},  // 70
    {L"Каталог", true, ElemInfoShow::Switch, nullptr, false},  // 71
    {L"Номер", true, ElemInfoShow::Switch, nullptr, false},  // 72
    {L"Стандарт", false, ElemInfoShow::Switch, nullptr, false},  // 73
    {L"Гр.контакт с соед-нием", true, ElemInfoShow::Switch, nullptr, false},  // 74
    {L"Катег.ЭП", true, ElemInfoShow::Switch, nullptr, false},  // 75
    {L"Группа", true, ElemInfoShow::Switch, nullptr, false},  // 76
    {L"Подгруппа", true, ElemInfoShow::Switch, nullptr, false},  // 77
    {L"Уров.снабжения", true, ElemInfoShow::Switch, nullptr, false},  // 78
    {L"гр.Coop", true, ElemInfoShow::Switch, nullptr, false},  // 79
    {L"п/гр.Соор", true, ElemInfoShow::Switch, nullptr, false},  // 80
    {L"Профиль", true, ElemInfoShow::Switch, nullptr, false},  // 81
    {L"КПД", true, ElemInfoShow::Switch, nullptr, false},  // 82
    {L"Кисп.", true, ElemInfoShow::Switch, nullptr, false},  // 83
    {L"Кспр.групп.", true, ElemInfoShow::Switch, nullptr, false},  // 84
    {L"Кспр.распред.", true, ElemInfoShow::Switch, nullptr, false},  // 85
    {L"Кспр.вводн.", true, ElemInfoShow::Switch, nullptr, false},  // 86
    {L"Кспр.ИП", true, ElemInfoShow::Switch, nullptr, false},  // 87
    {L"Кспр. на уст.мощн.", true, ElemInfoShow::Switch, nullptr, false},  // 88
    {L"Icn", true, ElemInfoShow::Switch, nullptr, false},  // 89
    {L"Icu", true, ElemInfoShow::Switch, nullptr, false},  // 90
    {L"Ics", true, ElemInfoShow::Switch, nullptr, false},  // 91
    {L"Марка расц", true, ElemInfoShow::Switch, nullptr, false},  // 92
    {L"Iн расц", true, ElemInfoShow::Switch, nullptr, false},  // 93
    {L"I0 расц", true, ElemInfoShow::Switch, nullptr, false},  // 94
    {L"I1 расц", true, ElemInfoShow::Switch, nullptr, false},  // 95
    {L"I1r расц", true, ElemInfoShow::Switch, nullptr, false},  // 96
    {L"T1 расц", true, ElemInfoShow::Switch, nullptr, false},  // 97
    {L"I2 расц", true, ElemInfoShow::Switch, nullptr, false},  // 98
    {L"T2 расц", true, ElemInfoShow::Switch, nullptr, false},  // 99
    {L"I3 расц", true, ElemInfoShow::Switch, nullptr, false},  // 100
    {L"T3 расц", true, ElemInfoShow::Switch, nullptr, false},  // 101
    {L"Зам/Разом", true, ElemInfoShow::Switch, nullptr, false},  // 102
    {L"Уч.в АВР", true, ElemInfoShow::Switch, nullptr, false},  // 103
    {L"Выбор расчётом", true, ElemInfoShow::Switch, nullptr, false},  // 104
    {L"Расч.групп.ЛЭП,ЭП..", true, ElemInfoShow::Switch, nullptr, false},  // 105
    {L"Способ прокл", true, ElemInfoShow::Switch, nullptr, false},  // 106
    {L"Высоты", true, ElemInfoShow::Switch, nullptr, false},  // 107
    {L"RC20", true, ElemInfoShow::Switch, nullptr, false},  // 108
    {L"X50", true, ElemInfoShow::Switch, nullptr, false},  // 109
    {L"Гр.контакт с элементом", true, ElemInfoShow::Switch, nullptr, false},  // 110
    {nullptr, true, ElemInfoShow::UserRecord, nullptr, false},  // 111
    {nullptr, true, ElemInfoShow::Attribute, nullptr, false},  // 112
    {nullptr, true, ElemInfoShow::Attribute, nullptr, false},  // 113
    {nullptr, true, ElemInfoShow::Attribute, nullptr, false},  // 114
    {nullptr, true, ElemInfoShow::Parameter, nullptr, false},  // 115
    {nullptr, true, ElemInfoShow::Parameter, nullptr, false},  // 116
    {nullptr, true, ElemInfoShow::Parameter, nullptr, false},  // 117
};

// The state before the user chooses anything. The array starts all false, so with these four
// switches and the five Always columns (1, 10, 11, 12 and 13) a fresh object shows nine columns:
// 1, 4, 6, 7, 8, 10, 11, 12 and 13. Coordinates, user record, tags and parameters start off or
// empty, which hides their columns.
ElemInfoSwitches::ElemInfoSwitches() {
  // Only columns whose rule is Switch react to this array; setting an entry for a coordinate or
  // attribute column would have no effect on Shown.
  for (int c : {kColDesignation, kColGroup, kColKind, kColClass}) on[c] = true;
}

// Works from the rule in the table and not from the column number, so changing a column's rule
// there changes which member decides it here.
bool ElemInfoSwitches::Shown(int column) const {
  switch (kElemInfoColumns[column].show) {
    case ElemInfoShow::Always: return true;
    case ElemInfoShow::Switch: return on[column];
    // The three coordinate columns exclude one another. X alone shows 65, Y alone shows 66, and
    // both together show only the combined column 67, so a coordinate never appears twice; with
    // neither set, none of the three shows.
    case ElemInfoShow::CoordX: return coordX && !coordY;
    case ElemInfoShow::CoordY: return coordY && !coordX;
    case ElemInfoShow::CoordXY: return coordX && coordY;
    // The record name alone decides; the group code is not tested, so a code without a name shows
    // nothing.
    case ElemInfoShow::UserRecord: return !userRecord.IsEmpty();
    // The offset turns the column number into an index of 0 to 2: column 113 reads tags[1]. The
    // table must give this rule to exactly the three columns from 112, or the index leaves the
    // array.
    case ElemInfoShow::Attribute: return !tags[column - kColFirstAttribute].IsEmpty();
    // The same offset from 115, so column 117 reads params[2]. Each name counts by itself: with
    // only the second one filled, 116 shows while 115 and 117 stay hidden.
    case ElemInfoShow::Parameter: return !params[column - kColFirstParameter].IsEmpty();
  }
  // Reached only by a rule with no case above, so a new ElemInfoShow value stays hidden until it
  // gets its own case.
  return false;
}

// Does not ask Shown, so the caller has to. For a hidden user column with an empty name and code 0
// it would give "-0", and for a hidden attribute or parameter column an empty text.
CString ElemInfoSwitches::Header(int column) const {
  switch (kElemInfoColumns[column].show) {
    case ElemInfoShow::UserRecord: {
      CString header;
      // Name and code are joined, so a record REC read at code 40 is headed "REC-40". GetString
      // passes a plain character pointer, which is what %s expects.
      header.Format(L"%s-%d", userRecord.GetString(), userCode);
      return header;
    }
    case ElemInfoShow::Attribute: return tags[column - kColFirstAttribute];
    case ElemInfoShow::Parameter: return params[column - kColFirstParameter];
    // Takes in the Always, Switch and coordinate rules. Columns 1 to 110 all have a constant
    // heading in the table; the null ones, 111 to 117, are answered by the cases above.
    default: return kElemInfoColumns[column].header;
  }
}
