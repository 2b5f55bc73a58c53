-- Distribution boards and boxes: the element tables of the classes КИ.ЩИТ
-- ("Щиты", two series) and КИ.ЯЩИК ("Ящики", one series). Sizes in mm.
CREATE TABLE "Щиты" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Щиты" VALUES
  ('КИ.ЩИТ', 'ЩРН', 'ЩРН-12', 'Щит распределительный навесной на 12 модулей', 'IP31,IP54', 'УХЛ4,У3', 'навесной',
   220, 95, 300, 'Электрощит', 'Россия', 'ГОСТ 32397-2013', 'Щиты 2024', 'ЩРН-12-31', 'SH1'),
  ('КИ.ЩИТ', 'ЩРН', 'ЩРН-24', 'Щит распределительный навесной на 24 модуля', 'IP31', 'УХЛ4', 'навесной',
   300, 95, 400, 'Электрощит', 'Россия', 'ГОСТ 32397-2013', 'Щиты 2024', 'ЩРН-24-31', 'SH1'),
  ('КИ.ЩИТ', 'ЩРВ', 'ЩРВ-36', 'Щит распределительный встраиваемый на 36 модулей', 'IP40', 'УХЛ4', 'встраиваемый',
   420, 120, 500, 'Электрощит', 'Россия', 'ГОСТ 32397-2013', 'Щиты 2024', 'ЩРВ-36-40', 'SH2');

CREATE TABLE "Ящики" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Ящики" VALUES
  ('КИ.ЯЩИК', 'ЯРП', 'ЯРП-100', 'Ящик с рубильником и предохранителями на 100 А', 'IP54', 'У3', 'навесной',
   300, 160, 400, 'Электрощит', 'Россия', 'ГОСТ 32397-2013', 'Ящики 2024', 'ЯРП-100-54', 'YA1'),
  ('КИ.ЯЩИК', 'ЯРП', 'ЯРП-250', 'Ящик с рубильником и предохранителями на 250 А', 'IP54', 'У3', 'навесной',
   400, 200, 600, 'Электрощит', 'Россия', NULL, 'Ящики 2024', 'ЯРП-250-54', 'YA1');
