-- Fuses and fuse-links (classes КИ.ПРЕДОХРАНИТЕЛЬ and КИ.ПЛАВКАЯ ВСТАВКА): 37 columns in the order the
-- fuse map binds them. [IOffNomList] is the breaking capacity by current kind and voltage
-- ("Uac0-500:120000") or a plain number; [KInt] and [KIt] the conventional currents as multiples of [In].
CREATE TABLE "Предохранители" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "TWorkRange" TEXT COLLATE KVNOCASE,
  "SignalDevice" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "InstDevice" TEXT COLLATE KVNOCASE,
  "VarUnom" REAL,
  "ConstUnom" REAL,
  "In" REAL,
  "IOffNomList" TEXT COLLATE KVNOCASE,
  "SupplyPolusCnt" INTEGER,
  "PowerLoss" REAL,
  "R1" REAL,
  "RangeAndCategory" TEXT COLLATE KVNOCASE,
  "KInt" REAL,
  "KIt" REAL,
  "TimeCurrentChar" TEXT COLLATE KVNOCASE,
  "UppConnectConstruct" TEXT COLLATE KVNOCASE,
  "LowConnectConstruct" TEXT COLLATE KVNOCASE,
  "WireSMin" REAL,
  "WireSMax" REAL,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "SizeSC1" TEXT COLLATE KVNOCASE,
  "Weitgh" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "ViewFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Предохранители" VALUES
  ('КИ.ПЛАВКАЯ ВСТАВКА', 'ППН', 'ППН-33 63А [Сигнальное устройство]', 'Плавкая вставка ножевая', 'IP00', 'УХЛ3', '-40...+40', 'Нет,указатель (У)', 'в основание', 'ППН-33', 500.0, 440.0, 63.0, 'Uac0-500:120000,Udc0-440:100000', 1, 3.5, 0.0007, 'gG', 1.25, 1.6, 'gG ППН', 'ножевой контакт', 'ножевой контакт', 2.5, 50.0, 78.0, 21.0, 54.0, '00', '0.12', 'ИЭК', 'Россия', 'Предохранители ППН', 'DPP10-063', 'ГОСТ IEC 60269-1-2016', 'FU1', NULL),
  ('КИ.ПЛАВКАЯ ВСТАВКА', 'ППН', 'ППН-33 100А', 'Плавкая вставка ножевая', 'IP00', 'УХЛ3', '-40...+40', 'Нет,указатель (У)', 'в основание', 'ППН-33', 500.0, 440.0, 100.0, '100000', 1, 3.5, 0.0007, 'gG', 1.25, 1.6, 'gG ППН', 'ножевой контакт', 'ножевой контакт', 2.5, 50.0, 78.0, 21.0, 54.0, '00', '0.12', 'ИЭК', 'Россия', 'Предохранители ППН', 'DPP10-100', 'ГОСТ IEC 60269-1-2016', 'FU1', NULL),
  ('КИ.ПРЕДОХРАНИТЕЛЬ', 'ПРС', 'ПРС-25', 'Предохранитель резьбовой', 'IP00', 'УХЛ3', '-40...+40', 'Нет,указатель (У)', 'в основание', 'ППН-33', 500.0, 440.0, 25.0, 'Uac0-500:120000,Udc0-440:100000', 2, 3.5, 0.0007, 'gG', 1.25, 1.6, 'gG ППН', 'ножевой контакт', 'ножевой контакт', 2.5, 50.0, 78.0, 21.0, 54.0, '00', '0.12', 'ИЭК', 'Россия', 'Предохранители ППН', 'PRS25', 'ГОСТ IEC 60269-1-2016', 'FU1', NULL),
  ('КИ.ПЛАВКАЯ ВСТАВКА', 'ППН-Пустая', 'Без данных', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The editable copy of the class, with the same columns: rows added from the selection dialog go here.
CREATE TABLE "РБД для КИ.ПРЕДОХРАНИТЕЛЬ" AS SELECT * FROM "Предохранители" WHERE 0;

-- A three-pole fuse-link of the series for three-phase supplies (estimates: ratings, capacities, sizes).
INSERT INTO "Предохранители" VALUES
  ('КИ.ПЛАВКАЯ ВСТАВКА', 'ППН', 'ППН-35 3P 160А [Сигнальное устройство]', 'Плавкая вставка ножевая трёхполюсная', 'IP00', 'УХЛ3', '-40...+40', 'Нет,указатель (У)', 'в основание', 'ППН-35', 690.0, 440.0, 160.0, 'Uac0-400:120,Uac400-690:80,Udc0-440:50', 3, 12.0, 0.0004, 'gG', 1.25, 1.6, 'gG ППН', 'ножевой контакт', 'ножевой контакт', 10.0, 95.0, 135.0, 30.0, 68.0, '1', '0.5', 'ИЭК', 'Россия', 'Предохранители ППН', 'DPP30-160', 'ГОСТ IEC 60269-1-2016', 'FU1', NULL);
