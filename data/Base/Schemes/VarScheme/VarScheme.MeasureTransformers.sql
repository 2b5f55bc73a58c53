-- Current transformers (43 columns in binding order). One row's thermal list differs in count from its
-- primary currents, one marks the measuring power as entered freely (LT and LE), one has six measuring windings.
CREATE TABLE "Трансформаторы тока" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "BreakProtMark" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "PolusCnt" INTEGER,
  "VarUnom" REAL,
  "Inom1List" TEXT COLLATE KVNOCASE,
  "I1MaxWorkNormDocList" TEXT COLLATE KVNOCASE,
  "IOverloadNormDocList" TEXT COLLATE KVNOCASE,
  "MaxRMSIDopNormDocList" TEXT COLLATE KVNOCASE,
  "MaxRMSIDopList" TEXT COLLATE KVNOCASE,
  "MaxPickIDopNormDocList" TEXT COLLATE KVNOCASE,
  "MaxPickIDopList" TEXT COLLATE KVNOCASE,
  "MeasureCnt" INTEGER,
  "MeasureInomList" TEXT COLLATE KVNOCASE,
  "MeasurePresList" TEXT COLLATE KVNOCASE,
  "MeasureUnomList" TEXT COLLATE KVNOCASE,
  "MeasureSnomList" TEXT COLLATE KVNOCASE,
  "SafetyKList" TEXT COLLATE KVNOCASE,
  "ProtectCnt" INTEGER,
  "ProtectInomList" TEXT COLLATE KVNOCASE,
  "ProtectPresList" TEXT COLLATE KVNOCASE,
  "ProtectUnomList" TEXT COLLATE KVNOCASE,
  "ProtectSnomList" TEXT COLLATE KVNOCASE,
  "MaxKList" TEXT COLLATE KVNOCASE,
  "R" REAL,
  "X" REAL,
  "SizeL" REAL,
  "SizeB" REAL,
  "SizeH" REAL,
  "WireDimMin" REAL,
  "WireDimMax" REAL,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "View" TEXT COLLATE KVNOCASE
);

INSERT INTO "Трансформаторы тока" VALUES
  ('Измерительный трансформатор тока', 'ТШ', 'ТШ-0,66', 'Трансформатор тока шинный', 'IP20', 'УХЛ3', NULL, 'Щит', 1, 660.0, '100,150,200,300,400,600', 'ПУЭ,ГОСТ 7746', 'ПУЭ', 'ГОСТ 7746', '5,7.5,10,15,20,30', 'ГОСТ 7746', '12,18,25,38,50,75', 2, '5,1', '0.5,0.5S,1', '0.66', '5,10,15', '5,10', 1, '5', '5P,10P', '0.66', '10,15', '10,20', NULL, NULL, 100.0, 60.0, 120.0, 2.5, 10.0, 'Завод измерительных трансформаторов', 'Россия', 'Каталог 2026', 'ТИ-01', 'ГОСТ 7746', 'TA1', NULL),
  ('Измерительный трансформатор тока', 'ТШ', 'ТШ-0,66М', 'Трансформатор тока шинный, ошибка в данных термической стойкости', 'IP20', 'УХЛ3', NULL, 'Щит', 1, 660.0, '100,200', 'ПУЭ,ГОСТ 7746', 'ПУЭ', 'ГОСТ 7746', '5,10,15', 'ГОСТ 7746', '12,25', 1, '5,1', '0.5,0.5S,1', '0.66', '5,10', '5,10', 0, '5', '5P,10P', '0.66', '10,15', '10,20', NULL, NULL, 100.0, 60.0, 120.0, 2.5, 10.0, 'Завод измерительных трансформаторов', 'Россия', 'Каталог 2026', 'ТИ-01', 'ГОСТ 7746', 'TA1', NULL),
  ('Измерительный трансформатор тока', 'ТШ', 'ТШ-0,66С', 'Трансформатор тока с вводимой мощностью обмоток', 'IP20', 'УХЛ3', NULL, 'Щит', 1, 660.0, '200,400', 'ПУЭ', 'ПУЭ', 'ГОСТ 7746', '10,20', 'ГОСТ 7746', '25,50', 2, '5,1', '0.5,0.5S,1', '0.66', 'LT 1,LE 30', '5,10', 0, '5', '5P,10P', '0.66', '10,15', '10,20', NULL, NULL, 100.0, 60.0, 120.0, 2.5, 10.0, 'Завод измерительных трансформаторов', 'Россия', 'Каталог 2026', 'ТИ-01', 'ГОСТ 7746', 'TA1', NULL),
  ('Измерительный трансформатор тока', 'ТШ', 'ТШ-0,66-6', 'Трансформатор тока с шестью обмотками измерения', 'IP20', 'УХЛ3', NULL, 'Щит', 1, 660.0, '300,400', 'ПУЭ,ГОСТ 7746', 'ПУЭ', 'ГОСТ 7746', '15,20', 'ГОСТ 7746', '38,50', 6, '5,1', '0.5,0.5S,1', '0.66', '5,10', '5,10', 4, '5', '5P,10P', '0.66', '10,15', '10,20', NULL, NULL, 100.0, 60.0, 120.0, 2.5, 10.0, 'Завод измерительных трансформаторов', 'Россия', 'Каталог 2026', 'ТИ-01', 'ГОСТ 7746', 'TA1', NULL),
  ('Измерительный трансформатор тока', 'ТО', 'ТО-0,66', 'Трансформатор тока опорный', 'IP20', 'УХЛ3', NULL, 'Щит', 1, 660.0, '50,100', 'ПУЭ,ГОСТ 7746', 'ПУЭ', 'ГОСТ 7746', '2.5,5', 'ГОСТ 7746', '6,12', 1, '5,1', '0.5,0.5S,1', '0.66', '5', '5,10', 0, '5', '5P,10P', '0.66', '10,15', '10,20', NULL, NULL, 100.0, 60.0, 120.0, 2.5, 10.0, 'Завод измерительных трансформаторов', 'Россия', 'Каталог 2026', 'ТИ-01', 'ГОСТ 7746', 'TA1', NULL);

-- Its table of editable base properties, of the same layout.
CREATE TABLE "РБД для КИ.ТРАНСФОРМАТОР ТОКА" AS SELECT * FROM "Трансформаторы тока" WHERE 0;
