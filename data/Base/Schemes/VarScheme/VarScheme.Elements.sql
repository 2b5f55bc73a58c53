-- Elements without an interface code (41 columns in binding order): phases 1 and 3, with and without
-- PE; R and X NULL, 0 and set; free parameters told apart.
CREATE TABLE "Элементы схем" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ConductNat" TEXT COLLATE KVNOCASE,
  "ConstructNat" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "BreakProtMark" TEXT COLLATE KVNOCASE,
  "InstMethod" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "InstEnvment" TEXT COLLATE KVNOCASE,
  "InstEnvmentChar" TEXT COLLATE KVNOCASE,
  "MaxRMS1sIdop" REAL,
  "MaxPickIdop" REAL,
  "ElectricalProtect" TEXT COLLATE KVNOCASE,
  "SupplyPolusCnt" INTEGER,
  "ProtPolus" INTEGER,
  "VarUnom" REAL,
  "ConstUnom" REAL,
  "Inom" REAL,
  "R" REAL,
  "X" REAL,
  "BlockComposition" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "SizeB2" REAL,
  "SizeH2" REAL,
  "WireSMin" REAL,
  "WireSMax" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "Parameter1" TEXT COLLATE KVNOCASE,
  "Parameter2" TEXT COLLATE KVNOCASE,
  "Parameter3" TEXT COLLATE KVNOCASE,
  "Parameter4" TEXT COLLATE KVNOCASE
);

INSERT INTO "Элементы схем" VALUES
  ('Элемент схемы', 'Модуль', 'МН-230', 'Ограничитель перенапряжения однофазный', 'Медь', 'Пластмасса', 'IP20', 'УХЛ4', NULL, 'На DIN-рейку', 'Щит', NULL, NULL, 1.5, 3.0, 'II', 1, 0, 230.0, NULL, 20.0, NULL, NULL, NULL, 90.0, 18.0, 60.0, NULL, NULL, 1.5, 16.0, 'Завод низковольтной аппаратуры', 'Россия', 'Каталог 2026', 'НА-01', 'ГОСТ 30331', 'X1', 'Класс II', 'Uc 275 В', 'In 20 кА', 'A'),
  ('Элемент схемы', 'Модуль', 'МН-230П', 'Ограничитель перенапряжения однофазный с PE', 'Медь', 'Пластмасса', 'IP20', 'УХЛ4', NULL, 'На DIN-рейку', 'Щит', NULL, NULL, 1.5, 3.0, 'II', 1, 1, 230.0, NULL, 20.0, 0.0, 0.0, NULL, 90.0, 18.0, 60.0, NULL, NULL, 1.5, 16.0, 'Завод низковольтной аппаратуры', 'Россия', 'Каталог 2026', 'НА-01', 'ГОСТ 30331', 'X1', 'Класс II', 'Uc 275 В', 'In 20 кА', 'B'),
  ('Элемент схемы', 'Модуль', 'МН-400', 'Ограничитель перенапряжения трёхфазный', 'Медь', 'Пластмасса', 'IP20', 'УХЛ4', NULL, 'На DIN-рейку', 'Щит', NULL, NULL, 1.5, 3.0, 'II', 3, 0, 400.0, NULL, 40.0, 0.5, 0.2, NULL, 90.0, 18.0, 60.0, NULL, NULL, 1.5, 16.0, 'Завод низковольтной аппаратуры', 'Россия', 'Каталог 2026', 'НА-01', 'ГОСТ 30331', 'X1', 'Класс I', 'Uc 440 В', 'In 40 кА', 'C'),
  ('Элемент схемы', 'Модуль', 'МН-400П', 'Ограничитель перенапряжения трёхфазный с PE', 'Медь', 'Пластмасса', 'IP20', 'УХЛ4', NULL, 'На DIN-рейку', 'Щит', NULL, NULL, 1.5, 3.0, 'II', 3, 1, 400.0, 220.0, 40.0, 0.5, 0.2, NULL, 90.0, 18.0, 60.0, NULL, NULL, 1.5, 16.0, 'Завод низковольтной аппаратуры', 'Россия', 'Каталог 2026', 'НА-01', 'ГОСТ 30331', 'X1', 'Класс I', 'Uc 440 В', 'In 40 кА', 'D'),
  ('Элемент схемы', 'Индикатор', 'ИН-1', 'Индикатор наличия напряжения', 'Медь', 'Пластмасса', 'IP20', 'УХЛ4', NULL, 'На DIN-рейку', 'Щит', NULL, NULL, 1.5, 3.0, 'II', 1, 0, 230.0, 220.0, NULL, NULL, NULL, NULL, 90.0, 18.0, 60.0, NULL, NULL, 1.5, 16.0, 'Завод низковольтной аппаратуры', 'Россия', 'Каталог 2026', 'НА-01', 'ГОСТ 30331', 'X1', '', '', '', '');

-- Its table of editable base properties, of the same layout.
CREATE TABLE "РБД для КИ.ЭЛЕМЕНТ СХЕМЫ" AS SELECT * FROM "Элементы схем" WHERE 0;
