#pragma once
// The groups of the element-set dialog: the filter row each writes, its check box and kind and class
// combos, the words of the row and the group code it reports.

#define IDC_GROUP_SCHEME 1879
#define IDC_GROUP_PROPERTY_TEXTS 1588
#define IDC_GROUP_ALL 1882
#define IDC_GROUPS_ALL_ON 1589
#define IDC_GROUPS_ALL_OFF 1590
#define IDC_EMBEDDED_FRAME 890
#define IDC_EMBEDDED_NONE 887
#define IDC_EMBEDDED_ALSO 888
#define IDC_EMBEDDED_ONLY 889

struct ElemGroupRow {
  int row;
  int box;
  int kindCombo, classCombo;  // 0: none
  int entry;                  // the group entry of the dialog the combos list, -1 for none
  // Columns 1 to 4 of the row; with chosen, columns 4 and 6 are the combos' choice instead.
  const wchar_t* cells[4];
  bool chosen;
  int code;
  const wchar_t* caption;
};

inline constexpr ElemGroupRow kElemGroupRows[] = {
    {1, 486, 654, 655, 6, {L"Схемный элемент", L"Схемный элемент", L"", L""}, true, 8, L"схемные различн. назначения"},
    {2, 1881, 661, 753, 0, {L"Схемный элемент", L"Источник питания", L"Источник питания", L"Источник питания"}, false,
     1, L"источники питания"},
    {3, 666, 662, 754, 1, {L"Схемный элемент", L"Преобразователь", L"", L"Преобразователь"}, false, 2,
     L"преобразователи"},
    {4, 421, 660, 752, 3, {L"Схемный элемент", L"Соединение", L"Промежуточный элемент", L""}, true, 6, L"соединения"},
    {5, 588, 663, 574, 2, {L"Схемный элемент", L"Аппарат защиты и управления", L"Промежуточный элемент", L""}, true,
     5, L"устройства управления и защиты"},
    {6, 495, 664, 627, 5,
     {L"Схемный элемент", L"Устройство распределения и управления", L"Промежуточный элемент", L""}, true, 3,
     L"распределительные устройства"},
    {7, 598, 658, 625, 4, {L"Схемный элемент", L"Электроприемник", L"Электроприемник", L""}, true, 7,
     L"электроприёмники"},
    {8, 589, 659, 575, 7, {L"Обеспечивающий элемент", L"Кабеленесущее изделие", L"", L""}, true, 12,
     L"кабеленесущие изделия"},
    {9, 487, 656, 657, 8, {L"Обеспечивающий элемент", L"Монтажное изделие", L"", L""}, true, 11, L"монтажные изделия"},
    {10, 527, 0, 0, -1, {L"Вспомогательный элемент", L"Помещение", L"", L""}, false, 9, L"помещения"},
    {11, 528, 0, 0, -1, {L"Вспомогательный элемент", L"Расчетная зона освещения", L"", L"Расчетная зона освещения"},
     false, 15, L"расчетные зоны"},
    {12, 1880, 0, 0, -1, {L"Групповой элемент отображения свойств", L"Выноска", L"", L"Выноска"}, false, 10,
     L"выносные указатели"},
    {13, 643, 0, 0, -1, {L"Групповой элемент отображения свойств", L"Лист", L"", L"Лист"}, false, 14,
     L"листы проекта"},
    {14, 1591, 0, 0, -1, {L"Элемент графиков", L"", L"", L""}, false, 17, L"все"},
    {28, IDC_GROUP_PROPERTY_TEXTS, 0, 0, -1, {L"Персональный элемент отображения свойств", L"", L"", L""}, false, 16,
     L"все элементы свойств"},
    {29, IDC_GROUP_ALL, 0, 0, -1, {L"", L"", L"", L""}, false, 38, L"все элементы"},
};

// The order "Принять" reads the boxes in (the last ticked gives the group code), after box 1879.
inline constexpr int kOkOrderRows[] = {2, 3, 6, 5, 4, 7, 1, 9, 10, 12, 8, 13, 11, 28, 14, 29};
// The boxes "Включить все группы" and "Отключить все группы" act on.
inline constexpr int kAllGroupsRows[] = {2, 3, 6, 5, 4, 7, 1, 10, 12, 9, 8, 13, 11};

inline const ElemGroupRow& ElemGroupRowOf(int row) {
  for (const ElemGroupRow& r : kElemGroupRows)
    if (r.row == row) return r;
  return kElemGroupRows[0];
}
