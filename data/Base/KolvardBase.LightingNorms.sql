-- Main catalogue: the lighting norms of rooms and work places, the standard series of illuminances, and the
-- room prototypes of a departmental document. Each table is read with all its columns and bound by
-- position, so the columns stand in this order.
--
-- "Нормы освещённости": a row per kind of room or work place of a normative document, the rooms and the
-- subgroups of a row listed with commas. A number the norm does not set is NULL ("не нормируется"); a
-- plane the norm does not set is named "Нет". The values are those typical of the documents named, for
-- sample projects; a project checks them against the document in force.
CREATE TABLE "Нормы освещённости" (
  "NormDocName" TEXT COLLATE KVNOCASE, "BuildGroup" TEXT COLLATE KVNOCASE,
  "BuildSubgroup" TEXT COLLATE KVNOCASE, "Buildprofil" TEXT COLLATE KVNOCASE, "RoomName" TEXT COLLATE KVNOCASE,
  "HorPlaneZone" TEXT COLLATE KVNOCASE, "HorPlainH" REAL, "HorEyeWorkHar" TEXT COLLATE KVNOCASE,
  "HorEyeObjectSize" TEXT COLLATE KVNOCASE, "HorEyeWorkMode" TEXT COLLATE KVNOCASE,
  "HorEyeWorkSubmode" TEXT COLLATE KVNOCASE, "HorEyeWorkLong" TEXT COLLATE KVNOCASE, "HorCombinLight" REAL,
  "HorCommonInCombinLight" REAL, "HorCommonLight" REAL, "VertPlaneZone" TEXT COLLATE KVNOCASE, "VertPlainH" REAL,
  "VertEyeWorkHar" TEXT COLLATE KVNOCASE, "VertEyeObjectSize" TEXT COLLATE KVNOCASE,
  "VertEyeWorkMode" TEXT COLLATE KVNOCASE, "VertEyeWorkSubmode" TEXT COLLATE KVNOCASE,
  "VertEyeWorkLong" TEXT COLLATE KVNOCASE, "VertCombinLight" REAL, "VertCommonInCombinLight" REAL,
  "VertCommonLight" REAL, "CylLight" REAL, "DiskomfRate" REAL, "PulsRate" REAL, "ColorInd" REAL
);

INSERT INTO "Нормы освещённости" VALUES
  ('СП 52.13330.2016', 'Общественные здания', 'Административные здания,Проектные организации', 'Административный',
   'Кабинеты,Рабочие комнаты,Офисы', 'Г', 0.8, 'Высокой точности', 'от 0,3 до 0,5', 'Б', '1', '',
   NULL, NULL, 300, 'Нет', NULL, '', '', '', '', '', NULL, NULL, NULL, NULL, 21, 15, 80),
  ('СП 52.13330.2016', 'Общественные здания', 'Административные здания,Проектные организации', 'Административный',
   'Проектные залы,Конструкторские бюро', 'Г', 0.8, 'Очень высокой точности', 'от 0,15 до 0,3', 'А', '2', '',
   NULL, NULL, 500, 'Нет', NULL, '', '', '', '', '', NULL, NULL, NULL, NULL, 21, 10, 80),
  ('СП 52.13330.2016', 'Общественные здания', 'Административные здания', 'Административный',
   'Конференц-залы,Залы заседаний', 'Г', 0.8, 'Высокой точности', 'от 0,3 до 0,5', 'Б', '2', '',
   NULL, NULL, 200, 'Нет', NULL, '', '', '', '', '', NULL, NULL, NULL, 100, 24, 15, 80),
  ('СП 52.13330.2016', 'Общественные здания', 'Школы,Колледжи', 'Учебный',
   'Классные комнаты,Аудитории,Учебные кабинеты', 'Г', 0.8, 'Высокой точности', 'от 0,3 до 0,5', 'А', '2', '',
   NULL, NULL, 400, 'В (на доске)', 1.5, 'Высокой точности', 'от 0,3 до 0,5', 'А', '2', '',
   NULL, NULL, 500, NULL, 21, 10, 80),
  ('СП 52.13330.2016', 'Общественные здания', 'Административные здания,Школы,Колледжи', 'Административный',
   'Коридоры,Холлы,Лестницы', 'Пол', NULL, 'Общее наблюдение', '', 'Ж', '1', '',
   NULL, NULL, 75, 'Нет', NULL, '', '', '', '', '', NULL, NULL, NULL, NULL, NULL, NULL, 60),
  ('СП 52.13330.2016', 'Производственные здания', 'Механические цеха,Инструментальные цеха', 'Производственный',
   'Участки точной обработки,Слесарные участки', 'Г', 0.8, 'Высокой точности', 'от 0,3 до 0,5', 'IV', 'б', '',
   750, 200, 300, 'Нет', NULL, '', '', '', '', '', NULL, NULL, NULL, NULL, 25, 20, 60),
  ('СП 52.13330.2016', 'Производственные здания', 'Склады', 'Складской',
   'Склады штучных грузов,Кладовые', 'Пол', NULL, 'Общее наблюдение', '', 'VIII', 'в', '',
   NULL, NULL, 75, 'В', 1.0, '', '', '', '', '', NULL, NULL, 50, NULL, NULL, NULL, 40),
  ('СП 31-110-2003', 'Жилые здания', 'Жилые дома', 'Жилой',
   'Жилые комнаты,Кухни,Ванные комнаты', 'Пол', NULL, '', '', '', '', '',
   NULL, NULL, 150, 'Нет', NULL, '', '', '', '', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- "Стандартный ряд освещённостей", in ascending order.
CREATE TABLE "Стандартный ряд освещённостей" ("Lightment" REAL);

INSERT INTO "Стандартный ряд освещённостей" VALUES
  (0.2), (0.3), (0.5), (1), (2), (3), (4), (5), (6), (7), (10), (15), (20), (30), (50), (75), (100), (150),
  (200), (300), (400), (500), (600), (750), (1000), (1250), (1500), (2000), (2500), (3000), (3500), (4000),
  (4500), (5000);

-- The room prototypes of the departmental document "СП 31-110-2003" (the table carries the document's
-- name): requirements by lamp kind (LL fluorescent, LN incandescent) and the codes of the room media of
-- "Среды помещений по ПУЭ" allowed for the prototype.
CREATE TABLE "СП 31-110-2003" (
  "Prototype" TEXT COLLATE KVNOCASE, "Plains" TEXT COLLATE KVNOCASE, "HorPlainH" REAL, "VertPlainH" REAL,
  "EyeWorkMode" TEXT COLLATE KVNOCASE, "EyeWorkSubmode" TEXT COLLATE KVNOCASE, "CommonLight_LL" REAL,
  "CommonLight_LN" REAL, "CommonPulsRate" REAL, "CombinLight" REAL, "CommonInCombinLight_LL" REAL,
  "CommonInCombinLight_LN" REAL, "CombinPulsRate" REAL, "CylLight_LL" REAL, "CylLight_LN" REAL, "BlindRate" REAL,
  "DiskomfRate" REAL, "NoEqual_LL" REAL, "NoEqual_LN" REAL, "Media" TEXT COLLATE KVNOCASE,
  "Lamps" TEXT COLLATE KVNOCASE, "LightUnits" TEXT COLLATE KVNOCASE
);

INSERT INTO "СП 31-110-2003" VALUES
  ('Жилые комнаты', 'Пол', 0.0, 0.0, '', '', 150, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '1,2', 'ЛЛ,ЛН', ''),
  ('Кухни', 'Пол', 0.0, 0.0, '', '', 150, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '3', 'ЛЛ,ЛН', ''),
  ('Ванные комнаты', 'Пол', 0.0, 0.0, '', '', 75, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '4,5', 'ЛН', ''),
  ('Кладовые', 'Пол', 0.0, 0.0, '', '', 30, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 'ЛН', '');
