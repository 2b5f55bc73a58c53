#include "drawingsetup/WordRenames.h"

#include <initializer_list>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"

void ElemWords::Set(int code, const wchar_t* value) {
  (code == 308 ? c308 : c[code]) = value;
  written |= 1u << (code == 308 ? 10 : code);
}

namespace {

enum class Op { Is, Contains, Lacks };

struct Cond {
  short code;
  Op op;
  std::vector<const wchar_t*> values;  // Is: any of them; Contains, Lacks: the first
  bool Holds(const ElemWords& w) const {
    const CString& v = w.Get(code);
    if (op == Op::Contains) return v.Find(values[0]) >= 0;
    if (op == Op::Lacks) return v.Find(values[0]) < 0;
    // Most values differ from the word at its first letter.
    const wchar_t first = v.GetString()[0];
    for (const wchar_t* s : values)
      if (s[0] == first && v == s) return true;
    return false;
  }
};

struct Write {
  short code;
  const wchar_t* value;
};

using Extra = void (*)(const ads_name elem, ElemWords& w);

struct Rule {
  std::vector<Cond> when;
  std::vector<Write> writes;
  Extra before = nullptr;  // runs before the writes
  Extra after = nullptr;   // runs after them
};

Cond Is(short code, std::initializer_list<const wchar_t*> any) { return {code, Op::Is, any}; }
Cond Is(short code, const wchar_t* value) { return {code, Op::Is, {value}}; }
Cond Contains(short code, const wchar_t* value) { return {code, Op::Contains, {value}}; }
Cond Lacks(short code, const wchar_t* value) { return {code, Op::Lacks, {value}}; }

constexpr const wchar_t* kScheme = L"Схемный элемент";
constexpr const wchar_t* kPredefined = L"Предопределённый";
constexpr const wchar_t* kExtra = L"Дополнительный элемент";
constexpr const wchar_t* kUser = L"Пользовательский";
constexpr const wchar_t* kMiddle = L"Промежуточный элемент";
constexpr const wchar_t* kProvide = L"Обеспечивающий элемент";
constexpr const wchar_t* kCarrier = L"Кабеленесущее изделие";
constexpr const wchar_t* kCable = L"Кабельное изделие";
constexpr const wchar_t* kBusway = L"Токопровод";
constexpr const wchar_t* kDistrib = L"Устройство распределения и управления";
constexpr const wchar_t* kSwitching = L"Аппарат защиты и управления";
constexpr const wchar_t* kReceiver = L"Электроприемник";
constexpr const wchar_t* kConstruction = L"Элемент конструкции";
constexpr const wchar_t* kAuxiliary = L"Вспомогательный элемент";

void SocketPoles(const ads_name elem, ElemWords&) {
  SetElemInt(elem, L"KVE_POLUSN", 60, 1);
  SetElemInt(elem, L"KVE_POLUSG", 60, 1);
}

void BusbarChars(const ads_name elem, ElemWords&) {
  for (const wchar_t* rec : {L"KVE_LEP_ELECTRICAL_CHAR", L"KVE_LEP_ELECTRICAL_CHAR2"})
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
}

void DistribBoard(const ads_name, ElemWords& w) {
  if (w.c[6] == L"Щит распред.") w.Set(6, L"Щит распределительный");
  if (w.c[4] != L"РУ") return;
  for (const wchar_t* type : {L"Щит распределительный", L"Панель РУ", L"Шинопровод", L"Коробка", L"Ящик"})
    if (w.c[6] == type) {
      w.Set(2, kDistrib);
      return;
    }
}

void FloorHeating(const ads_name, ElemWords& w) {
  if (w.c[6] == L"Регулятор теплого пола") w.Set(4, L"Комплектное устройство управления и автоматики");
}

void LightDimmer(const ads_name, ElemWords& w) {
  if (w.c[6] == L"Светорегулятор") w.Set(4, L"Аппарат регулирования");
}

void ReceiverKind(const ads_name, ElemWords& w) {
  const CString& type = w.c[6];
  auto any = [&type](std::initializer_list<const wchar_t*> words) {
    for (const wchar_t* s : words)
      if (type == s) return true;
    return false;
  };
  if (any({L"Насос", L"Вентилятор", L"Компрессор"})) w.Set(4, L"Электропривод");
  else if (type == L"Сварка") w.Set(4, L"Термическая технология");
  else if (type == L"Шаровой электропривод") {
    w.Set(4, L"Электропривод");
    w.Set(6, L"Привод задвижки");
  } else if (type == L"любого типа") {
    w.Set(4, kReceiver);
    w.Set(6, kReceiver);
  } else if (any({L"Дом одноквартирный", L"Дом садовый", L"Квартира", L"Сооружение", L"Группа освещения",
                  L"Группа розеток"}))
    w.Set(4, L"Потребитель");
  else if (type == L"Светильник") w.Set(4, L"Светильник");
}

const std::vector<Rule>& Rules() {
  static const std::vector<Write> socket = {
      {1, kScheme}, {2, kScheme}, {3, kMiddle}, {4, L"Соединитель штепсельный"}, {6, L"Розетка электропитания"}};
  static const std::vector<Write> busbar = {{2, L"Соединение"},
                                            {4, L"Шина электротехническая"},
                                            {6, L"Шина неизолированная"},
                                            {8, L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ"},
                                            {308, L"Шины электротехнические"}};
  static const std::vector<Write> box = {
      {1, kScheme}, {2, kDistrib}, {3, kMiddle}, {4, L"Комплектное устройство разветвления"},
      {6, L"Коробка распределительная"}};
  static const std::vector<Write> wallSwitch = {
      {1, kScheme}, {2, kSwitching}, {3, kMiddle}, {4, L"Выключатель нагрузки"},
      {6, L"Выключатель электроустановочный"}};
  static const std::vector<Write> sensor = {
      {1, kScheme}, {2, kReceiver}, {3, kReceiver}, {4, L"Датчик"}, {8, L""}, {308, L"Электроприемники"}};
  auto sensorAs = [](const wchar_t* type) {
    std::vector<Write> w = sensor;
    w.push_back({6, type});
    return w;
  };
  static const std::vector<Write> tray = {{1, kProvide}, {2, kCarrier}, {4, L"Лоток"}, {6, L"Лоток комплектный"}};
  static const std::vector<Write> duct = {{1, kProvide}, {2, kCarrier}, {4, L"Короб"}, {6, L"Короб комплектный"}};
  auto auxiliary = [](const wchar_t* word) {
    return std::vector<Write>{{1, kAuxiliary}, {2, word}, {4, word}, {6, word}};
  };
  static const std::vector<Rule> rules = {
      /* 1 */ {{Is(1, kScheme), Is(2, kPredefined), Is(4, L"Источник питания"), Is(6, L"Генератор")},
               {{2, L"Источник питания"}}},
      /* 2 */ {{Is(1, kScheme), Is(2, kPredefined), Is(4, L"Преобразователь"), Is(6, L"Трансформатор")},
               {{2, L"Преобразователь"}}},
      /* 3 */ {{Is(1, kScheme), Is(2, {L"Клеммы", L"КЛЕММЫ"})},
               {{1, kScheme}, {2, kScheme}, {4, L"Соединительное устройство"}, {6, L"Клемма строительно-монтажная"}}},
      /* 4 */ {{Is(1, kScheme), Is(2, L"ПРОИЗВОЛЬНЫЙ"), Is(4, L"Измерительный прибор"), Is(6, L"Амперметр")},
               {{1, kScheme}, {2, kScheme}}},
      /* 5 */ {{Is(1, kScheme), Is(2, L"ПРОИЗВОЛЬНЫЙ"), Is(4, L"Измерительный прибор"), Is(6, L"Вольтметр")},
               {{1, kScheme}, {2, kScheme}}},
      /* 6 */ {{Is(1, kExtra), Is(2, kUser), Is(4, L"Электроустановочное изделие"), Is(6, L"Розетка")}, socket,
               nullptr, SocketPoles},
      /* 7 */ {{Is(2, kUser), Is(4, L"Измерительный прибор"), Is(6, L"Трансформатор тока")},
               {{1, kScheme}, {2, kScheme}, {3, kMiddle}, {4, L"Измерительный трансформатор"},
                {6, L"Измерительный трансформатор тока"}}},
      /* 8 */ {{Is(4, kReceiver), Is(6, {L"Розетка", L"Розетки Legrand"})},
               {{2, kScheme}, {3, kMiddle}, {4, L"Соединитель штепсельный"}, {6, L"Розетка электропитания"}},
               nullptr, SocketPoles},
      /* 9 */ {{Is(1, kScheme), Is(2, L"СОЕДИНЕНИЕ"), Is(4, L"ЛЭП")}, {{2, L"Соединение"}}},
      /* 10 */ {{Is(1, kScheme), Is(2, kPredefined), Is(4, L"ЛЭП")}, {{1, kScheme}, {2, L"Соединение"}}},
      /* 11 */ {{Is(6, L"Провод изол.")}, {{6, L"Провод изолированный"}, {4, kCable}}},
      /* 12 */ {{Is(6, L"Провод неизол.")}, {{4, kCable}, {6, L"Провод неизолированный"}}},
      /* 13 */ {{Is(6, L"Шинопровод магистр.")}, {{4, kBusway}, {6, L"Шинопровод магистральный"}}},
      /* 14 */ {{Is(6, L"Шинопровод осветит.")}, {{4, kBusway}, {6, L"Шинопровод осветительный"}}},
      /* 15 */ {{Is(6, L"Шинопровод распред.")}, {{4, kBusway}, {6, L"Шинопровод распределительный"}}},
      /* 16 */ {{Is(6, {L"Кабель силовой", L"Провод неизолированный", L"Провод изолированный",
                          L"Провод изолированный самонесущий", L"Кабель контрольный", L"Кабель передачи данных"})},
                {{4, kCable}}},
      /* 17 */ {{Is(6, {L"Шинопровод магистральный", L"Шинопровод осветительный", L"Шинопровод распределительный",
                          L"Шинопровод тролейный"})},
                {{4, kBusway}}},
      /* 18 */ {{}, {{8, L"КИ.ЛЭП"}, {308, L"Линии электропередачи"}}},
      /* 19 */ {{Is(1, kScheme), Is(2, L"ШИНЫ")}, busbar, BusbarChars},
      /* 20 */ {{Is(4, L"Распределитель"), Is(6, L"Шина")}, busbar, BusbarChars},
      /* 21 */ {{Is(1, kScheme), Is(2, L"РУ")}, {}, nullptr, DistribBoard},
      /* 22 */ {{Is(1, kScheme), Is(2, kPredefined), Is(4, L"Распределительное устройство")}, {{2, kDistrib}},
                nullptr, FloorHeating},
      /* 23 */ {{Is(1, kExtra), Is(2, kUser), Is(4, L"Комплектующий элемент"), Is(6, L"Коробка распаячная")}, box},
      /* 24 */ {{Is(2, kUser), Is(4, L"Комплектующий элемент"), Is(6, L"Коробка установочная")}, box},
      /* 25 */ {{Is(2, kUser), Is(4, L"Комплектующий элемент"), Is(6, L"Коробка установочнная")}, box},
      /* 26 */ {{Is(1, kExtra), Is(2, kUser), Is(4, L"Электроустановочное изделие"), Is(6, L"Выключатель")},
                wallSwitch},
      /* 27 */ {{Is(4, L"Комплектующий электромеханизм"), Contains(6, L"Выключатель")}, wallSwitch},
      /* 28 */ {{Is(1, kScheme), Is(2, kPredefined), Is(4, L"Коммутатор")}, {{2, kSwitching}}, nullptr, LightDimmer},
      /* 29 */ {{Is(1, kScheme), Is(2, kPredefined), Is(4, kReceiver), Lacks(6, L"Розет")}, {{2, kReceiver}},
                nullptr, ReceiverKind},
      /* 30 */ {{Is(6, L"Датчик протечки")}, sensor},
      /* 31 */ {{Is(6, L"Тепловой датчик")}, sensorAs(L"Извещатель тепловой")},
      /* 32 */ {{Is(6, L"Дымовой датчик")}, sensorAs(L"Извещатель дымовой")},
      /* 33 */ {{Is(6, L"Датчик"), Contains(7, L"движения")}, sensorAs(L"Датчик движения")},
      /* 34 */ {{Is(1, kScheme), Is(2, L"ПРОИЗВОЛЬНЫЙ"), Is(4, L"Электромонтажное изделие"), Is(6, L"Лоток")}, tray},
      /* 35 */ {{Is(1, kScheme), Is(2, L"ПРОИЗВОЛЬНЫЙ"), Is(4, L"Электромонтажное изделие"), Is(6, L"Короб")}, duct},
      /* 36 */ {{Is(6, L"Лоток")}, tray},
      /* 37 */ {{Is(6, L"Короб")}, duct},
      /* 38 */ {{Is(6, L"Труба")}, {{1, kProvide}, {2, kCarrier}, {4, L"Труба"}}},
      /* 39 */ {{Is(1, kProvide), Is(2, kUser)}, {{2, L"Монтажное изделие"}}},
      /* 40 */ {{Is(1, L"Точка связи схемы")}, {{1, kScheme}, {2, L"Точка связи схемы"}}},
      /* 41 */ {{Is(1, L"Справочная запись")}, {{1, L"Указатель свойств"}}},
      /* 42 */ {{Is(1, kConstruction), Is(2, kPredefined), Is(4, L"Помещение")}, auxiliary(L"Помещение")},
      /* 43 */ {{Is(1, kConstruction), Is(2, kPredefined), Is(4, L"Расчетная зона")},
                auxiliary(L"Расчетная зона освещения")},
      /* 44 */ {{Is(1, kConstruction), Is(2, kPredefined), Is(4, L"Интерьер")}, auxiliary(L"Интерьер")},
      /* 45 */ {{Is(2, L"СПРАВОЧНАЯ ЗАПИСЬ"), Is(4, L"Текст свойств")},
                {{1, L"Персональный элемент отображения свойств"}, {2, L"Текст свойств"}, {4, L"Текст свойств"},
                 {6, L"Текст свойств"}}},
  };
  return rules;
}

}  // namespace

void ApplyWordRenames(const ads_name elem, ElemWords& words) {
  for (const Rule& rule : Rules()) {
    bool holds = true;
    for (const Cond& cond : rule.when) holds = holds && cond.Holds(words);
    if (!holds) continue;
    if (rule.before) rule.before(elem, words);
    for (const Write& w : rule.writes) words.Set(w.code, w.value);
    if (rule.after) rule.after(elem, words);
  }
}
