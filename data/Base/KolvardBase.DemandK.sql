-- Demand coefficients (Kc) of receiver groups by building and supply level, tabulated over the number of
-- receivers ("по количеству") or over power in kW ("по мощности") at the abscissa of each Kc column; an empty
-- cell gives no point. The rows up to the machine-building shop's are sample data: their Kc, Cos and Ki values
-- are estimates shaped like the normative tables they name, not copies of them; of the shop's, see below.
CREATE TABLE "Коэффициенты спроса" (
  "KindName" TEXT COLLATE KVNOCASE,
  "ClassName" TEXT COLLATE KVNOCASE,
  "CalcCategory" TEXT COLLATE KVNOCASE,
  "DistrLevel" TEXT COLLATE KVNOCASE,
  "BuildGroup" TEXT COLLATE KVNOCASE,
  "BuildSubgroup" TEXT COLLATE KVNOCASE,
  "BuildProfil" TEXT COLLATE KVNOCASE,
  "Construct" TEXT COLLATE KVNOCASE,
  "RGroup" TEXT COLLATE KVNOCASE,
  "RSubgroup" TEXT COLLATE KVNOCASE,
  "Condition" TEXT COLLATE KVNOCASE,
  "NormDoc" TEXT COLLATE KVNOCASE,
  "Cos" REAL,
  "Ki" REAL,
  "Kc1" REAL,
  "Kc2" REAL,
  "Kc3" REAL,
  "Kc4" REAL,
  "Kc5" REAL,
  "Kc6" REAL,
  "Kc7" REAL,
  "Kc8" REAL,
  "Kc9" REAL,
  "Kc10" REAL,
  "Kc12" REAL,
  "Kc14" REAL,
  "Kc15" REAL,
  "Kc16" REAL,
  "Kc18" REAL,
  "Kc20" REAL,
  "Kc25" REAL,
  "Kc30" REAL,
  "Kc35" REAL,
  "Kc40" REAL,
  "Kc50" REAL,
  "Kc60" REAL,
  "Kc70" REAL,
  "Kc80" REAL,
  "Kc100" REAL,
  "Kc125" REAL,
  "Kc150" REAL,
  "Kc175" REAL,
  "Kc200" REAL,
  "Kc250" REAL,
  "Kc300" REAL,
  "Kc400" REAL,
  "Kc500" REAL,
  "Kc600" REAL,
  "Kc700" REAL,
  "Kc800" REAL,
  "Kc900" REAL,
  "Kc1000" REAL
);

INSERT INTO "Коэффициенты спроса" VALUES
  -- Kitchen machines: three points only, for any supply level and once more for the input board.
  ('Электродвигатели', 'Асинхронный двигатель', 'Силовая нагрузка', 'любого типа', 'Общественные', 'Питания', 'Столовая', 'любого типа', 'Технология общепита механическая', 'любого типа', 'по количеству ЭП', 'СП 256.1325800.2016', 0.65, 0.1234, 0.8, 0.7, NULL, NULL, 0.5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Электродвигатели', 'Асинхронный двигатель', 'Силовая нагрузка', 'вводной', 'Общественные', 'Питания', 'Столовая', 'любого типа', 'Технология общепита механическая', 'любого типа', 'по количеству ЭП', 'СП 256.1325800.2016', 0.7, 0.8, 0.9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0.6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Working lighting: a full profile over power.
  ('Устройство осветительное', 'Светильник общего освещения', 'Электроосвещение', 'групповой', 'Жилые', 'Многоквартирные', 'Жилой дом', 'любого типа', 'Рабочее освещение', 'Общее', 'по мощности', 'СП 31-110-2003', 0.95, 0.8, 1.0, 1.0, 1.0, 1.0, 1.0, 0.95, 0.95, 0.95, 0.95, 0.95, 0.9, 0.9, 0.9, 0.9, 0.9, 0.85, 0.85, 0.8, 0.8, 0.8, 0.75, 0.75, 0.7, 0.7, 0.65, 0.65, 0.6, 0.6, 0.6, 0.55, 0.55, 0.5, 0.5, 0.5, 0.45, 0.45, 0.45, 0.4),
  -- Lifts: a condition naming both, interpolated over power.
  ('Электродвигатели', 'Лифтовая установка', 'Силовая нагрузка', 'любого типа', 'Жилые', 'Многоквартирные', 'Жилой дом', 'любого типа', 'Лифты', 'любого типа', 'по количеству ЭП или по мощности', 'СП 256.1325800.2016', 0.6, 0.2, 1.0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0.5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0.3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- A row with an empty Kc1: a fault of the table the lookup reports.
  ('Нагреватель', 'Водонагреватель', 'Силовая нагрузка', 'любого типа', 'Жилые', 'Многоквартирные', 'Жилой дом', 'любого типа', 'Сантехническое оборудование', 'любого типа', 'по количеству ЭП', 'СП 256.1325800.2016', 1.0, 0.5, NULL, 0.7, NULL, NULL, 0.6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- No kind: listed to no receiver.
  (NULL, 'Асинхронный двигатель', 'Силовая нагрузка', 'любого типа', 'Жилые', 'Многоквартирные', 'Жилой дом', 'любого типа', 'Отопление', 'любого типа', 'по количеству ЭП', 'СП 256.1325800.2016', 0.85, 0.7, 0.9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Flats of every kind and class, profile "Нет", no Cos and no Ki.
  ('Все виды', 'Все классы', 'Жилая нагрузка', 'любого типа', 'Жилые', 'Многоквартирные', 'Нет', 'любого типа', 'Квартиры', 'С плитами на природном газе', 'по количеству квартир', 'СП 256.1325800.2016', NULL, NULL, 1.0, NULL, NULL, NULL, 0.8, NULL, NULL, NULL, NULL, 0.6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0.4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Fans at the distribution and the substation board.
  ('Электродвигатели, Вентилятор', 'Асинхронный двигатель', 'Силовая нагрузка', 'распределительный', 'Общественные', 'Торговля', 'Магазин продовольственный', 'Каркасное', 'Вентиляция', 'Приточная', 'по количеству ЭП', 'СП 256.1325800.2016', 0.8, 0.6, 0.9, NULL, 0.8, NULL, NULL, NULL, NULL, NULL, NULL, 0.7, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Электродвигатели', 'Все классы', 'Силовая нагрузка', 'РУ на ТП', 'Общественные', 'Торговля', 'Магазин продовольственный', 'Каркасное', 'Вентиляция', 'Приточная', 'по количеству ЭП', 'СП 256.1325800.2016', 0.8, 0.6, 0.85, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- A machine-building shop (the demo's): one demand coefficient per group of receivers, for any number of
  -- receivers. Not checked against the tables: neither РТМ 36.18.32.4-92 (its reference coefficients Ки and
  -- cos of industrial receivers) nor СП 256.1325800.2016 could be consulted when these rows were written, so
  -- no table or row is cited and the values stand as recalled, to be checked before a design relies on
  -- them: metal-cutting machines of small-batch production Кс 0.14 (cos 0.5, Ки 0.14), general ventilation
  -- fans Кс 0.65 (cos 0.8, Ки 0.6), water heaters Кс 0.8 (cos 0.95, Ки 0.7), the working lighting of a
  -- production building of large bays Кс 0.95 (cos 0.95, Ки 0.8). [NormDoc] names the kind of document such
  -- values come from (the electrical-supply design handbook for the power receivers, the instruction on the
  -- design of the electrical equipment of industrial plants for the lighting), not a verified source.
  ('Электродвигатели', 'Асинхронный двигатель', 'Силовая нагрузка', 'любого типа', 'Производственные', 'Машиностроение', 'Цех механической обработки', 'любого типа', 'Металлорежущие станки', 'Мелкосерийное производство', 'по количеству ЭП', 'Справочник по проектированию электроснабжения', 0.5, 0.14, 0.14, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Электродвигатели, Вентилятор', 'Асинхронный двигатель', 'Силовая нагрузка', 'любого типа', 'Производственные', 'Машиностроение', 'Цех механической обработки', 'любого типа', 'Вентиляция', 'Общеобменная', 'по количеству ЭП', 'Справочник по проектированию электроснабжения', 0.8, 0.6, 0.65, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Нагреватель', 'Водонагреватель', 'Силовая нагрузка', 'любого типа', 'Производственные', 'Машиностроение', 'Цех механической обработки', 'любого типа', 'Нагревательные приборы', 'Водонагреватели', 'по количеству ЭП', 'Справочник по проектированию электроснабжения', 0.95, 0.7, 0.8, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Устройство осветительное', 'Светильник общего освещения', 'Электроосвещение', 'любого типа', 'Производственные', 'Машиностроение', 'Цех механической обработки', 'любого типа', 'Рабочее освещение', 'Общее', 'по количеству ЭП', 'СН 357-77', 0.95, 0.8, 0.95, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
