-- Arbitrary receivers (a class without interface code) and light sources, with their classes. Columns in
-- binding order. Powers in kW, voltages in V, currents in A, sizes in mm, lamp flux in lm, colour
-- temperature in K, service life in h. Values marked "est." are typical figures, not a maker's data.
INSERT INTO "Классы" VALUES
  ('Электроприемники', 'Электроприемник общего назначения', 'Силовое электрооборудование,Электроосвещение', 'RL,R',
   'Электроприемник', NULL, 'Электроприемники,РБД для КИ.ЭЛЕКТРОПРИЕМНИК,Без доступа к базе', 'M1,EK1', NULL, 'ЭП'),
  ('Источники света', 'КИ.ИСТОЧНИК СВЕТА', 'Осветительная нагрузка', 'R', 'Электроприемник',
   'КИ.ИСТОЧНИК СВЕТА', 'Лампы,РБД для КИ.ИСТОЧНИК СВЕТА', 'EL1', NULL, 'HL');

CREATE TABLE "Электроприемники" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Type" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "BreakProtMark" TEXT COLLATE KVNOCASE,
  "InstMethod" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "ElectricalProtect" TEXT COLLATE KVNOCASE,
  "PolusCnt" INTEGER,
  "ProtPolus" INTEGER,
  "Unom" REAL,
  "Pnom" REAL,
  "Cos" REAL,
  "Inom" REAL,
  "BlockComposition" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "WireSMin" REAL,
  "WireSMax" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Электроприемники" VALUES
  -- est.: a single-phase water heater and a three-phase fan of typical ratings.
  ('Электроприемник общего назначения', 'Нагреватель', 'ЭВН', 'ЭВН-1,5', 'Водонагреватель электрический накопительный 1,5 кВт, 230 В', 'IP24', 'УХЛ4', NULL,
   'настенный', 'помещение', 'I', 1, 1, 230, 1.5, 0.75, 8.7, NULL, 450, 450, 700, 1.5, 2.5, 'Завод бытовой техники',
   'Россия', 'Водонагреватели', 'ЭВН-15', 'ГОСТ IEC 60335-2-21-2014', 'EK1'),
  ('Электроприемник общего назначения', 'Вентилятор', 'ВР', 'ВР-80-75-4', 'Вентилятор радиальный с электродвигателем 4 кВт, 400 В', 'IP54', 'У2', NULL, 'на раме',
   'венткамера', 'I', 3, 0, 400, 4.0, 0.84, 8.1, NULL, 900, 700, 800, 1.5, 4, 'Вентиляторный завод', 'Россия',
   'Вентиляторы', 'ВР-80-4', 'ГОСТ 5976-90', 'M1'),
  -- A row of a class entered by hand: every number left empty.
  ('Электроприемник общего назначения', NULL, 'Прочие', 'Без данных', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The editable base data of the class: rows added from the selection dialog.
CREATE TABLE "РБД для КИ.ЭЛЕКТРОПРИЕМНИК" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Type" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "BreakProtMark" TEXT COLLATE KVNOCASE,
  "InstMethod" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "ElectricalProtect" TEXT COLLATE KVNOCASE,
  "PolusCnt" INTEGER,
  "ProtPolus" INTEGER,
  "Unom" REAL,
  "Pnom" REAL,
  "Cos" REAL,
  "Inom" REAL,
  "BlockComposition" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "WireSMin" REAL,
  "WireSMax" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE
);

CREATE TABLE "Лампы" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "GroupName" TEXT COLLATE KVNOCASE,
  "Presure" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "PolusCnt" INTEGER,
  "Pnom" REAL,
  "Unom" REAL,
  "Inom" REAL,
  "Istart" TEXT COLLATE KVNOCASE,
  "LightStream" REAL,
  "ColorT" REAL,
  "ColorInd" REAL,
  "SocleType" TEXT COLLATE KVNOCASE,
  "L" REAL,
  "D" REAL,
  "ServiceLive" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE
);

INSERT INTO "Лампы" VALUES
  -- est.: typical figures of the lamp kinds. [Description] follows the word "Лампа" in a name (the equipment
  -- list writes the lamp of a luminaire as "Лампа " + the description + " для светильника " + its mark).
  ('КИ.ИСТОЧНИК СВЕТА', 'ЛН', 'Б 230-100', 'накаливания общего назначения', 'Накаливания', 'вакуум', 'УХЛ4',
   2, 0.1, 230, 0.43, '-', 1340, 2700, 100, 'E27', 105, 60, 1000, 'Ламповый завод', 'Россия', 'Лампы накаливания',
   'Б100', 'ГОСТ 2239-79'),
  ('КИ.ИСТОЧНИК СВЕТА', 'ЛЛ', 'ЛБ 36', 'люминесцентная трубчатая', 'Люминесцентные', 'низкое', 'УХЛ4', 2,
   0.036, 230, NULL, '-', NULL, NULL, NULL, 'G13', NULL, NULL, 12000, 'Ламповый завод', 'Россия',
   'Лампы люминесцентные', 'ЛБ36', 'ГОСТ 6825-91'),
  ('КИ.ИСТОЧНИК СВЕТА', 'СД', 'LED 40', 'светодиодная', 'Светодиодные', '-', 'УХЛ4', 2, 0.04, 230, NULL, '-',
   4000, 4000, 80, NULL, NULL, NULL, 50000, 'Светотехнический завод', 'Россия', 'Источники света светодиодные',
   'LED40', NULL);
