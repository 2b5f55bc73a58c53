-- Marking placement profiles: how the reference records of an element are placed and formatted, under a
-- name, for an element group and a kind list ("Для всех видов": every kind of the group). Columns are
-- read by name in this order. Distances are in fractions of the text height (RecDistanceUnit 0) or in
-- drawing units (1); StepCountsList holds the block step multiples, block 1 first; a separator of one
-- space is stored as an empty text. A dialog lists the profiles whose kind list holds the element's whole
-- kind; a piece of a kind name in a list passes the dialogs' kind check all the same.
CREATE TABLE "Маркировка Формат" (
  "ElemGroup" TEXT COLLATE KVNOCASE,
  "ElemKind" TEXT COLLATE KVNOCASE,
  "ProfilName" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "RecDistanceUnit" INTEGER,
  "DistBetweenRows" REAL,
  "DistToFirstRowX" REAL,
  "DistToFirstRowY" REAL,
  "StepCountsList" TEXT,
  "RecPlacementMethod" INTEGER,
  "RecPlacement" INTEGER,
  "RecBasePoint" INTEGER,
  "TextAlignment" INTEGER,
  "RecOrient" INTEGER,
  "TxtSize" REAL,
  "TxtXScale" REAL,
  "TxtStyle" TEXT,
  "NetCellWidth" REAL,
  "Underline" INTEGER,
  "InPluralSeparator" TEXT,
  "InBlockSeparator" TEXT
);

INSERT INTO "Маркировка Формат" VALUES
  ('Соединение', 'Для всех видов', 'Линия: над серединой', 'записи над линией, по установленному стилю', 0, -1.3, 0, 0.5, '0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19', 1, 1, 11, 7, 0, 0, 0, 'По установленному', 0, 0, '', ''),
  ('Соединение', 'Кабельное изделие,Шина электротехническая', 'Кабель: вдоль линии', 'записи вдоль линии снизу вверх, подчёркнуты', 1, 2.5, 1, -1, '0,1,2,3', 1, 1, 4, 3, 1, 2.5, 0.8, 'KvTxtStyle01', 40, 1, '; ', ', '),
  ('Электроприемник', 'Электродвигатели,Устройство осветительное', 'Приемник: справа', 'записи справа от приемника, только на выноске', 0, -1.5, 2, 0, '0,2,4,6,8,10,12,14,16,18', 0, 0, 5, 0, 0, 3, 1, 'По установленному', 0, 0, '/', ''),
  ('Соединение', 'Кабельное изделие', 'ВЛ: над пролётом', 'только для воздушных линий', 0, -1.3, 0, 1, '0,1,2', 1, 1, 11, 7, 0, 0, 0, 'По установленному', 0, 0, '', ''),
  ('Электроприемник', 'Для всех видов', 'Приемник: по умолчанию', 'значения по умолчанию', 0, -1.3, 0, -0.3, '0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19', 1, 1, 11, 0, 0, 0, 0, 'По установленному', 0, 0, '', ''),
  ('Аппарат защиты и управления', 'Для всех видов', 'Аппарат: под УГО', 'записи под аппаратом', 0, -1.3, 0, -0.3, '0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19', 1, 1, 11, 0, 0, 0, 0, 'По установленному', 0, 0, '', ''),
  ('Аппарат защиты и управления', 'Автоматические выключатели,Предохранители', 'Автомат: справа вверху', 'записи справа сверху в единицах чертежа, подчёркнуты', 1, -4, 3, 1, '2,0,1', 1, 1, 7, 2, 0, 2.5, 0.9, 'KvTxtStyle01', 30, 1, '', ' / '),
  ('Аппарат защиты и управления', 'Автоматические', 'Автомат: по части вида', 'вид дан частью имени', 0, -1.3, 0, -0.3, '0,1', 1, 1, 4, 4, 0, 0, 0, 'По установленному', 0, 0, '', ''),
  ('Аппарат защиты и управления', 'Электродвигатели', 'Двигатель: вид другой группы', 'не для аппаратов', 0, -1.3, 0, -0.3, '0,1,2', 1, 1, 11, 0, 0, 0, 0, 'По установленному', 0, 0, '', '');
