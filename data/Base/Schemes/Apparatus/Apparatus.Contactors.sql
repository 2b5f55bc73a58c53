-- Contactors (class КИ.КОНТАКТОР): 47 columns in the order the contactor map binds them; the table has no
-- built-in protection and no control connection (those are the starters' columns).
CREATE TABLE "Контакторы" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Seria" TEXT COLLATE KVNOCASE,
  "Mark" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "CoverNat" TEXT COLLATE KVNOCASE,
  "ProtRate" TEXT COLLATE KVNOCASE,
  "ClimaExecution" TEXT COLLATE KVNOCASE,
  "TWorkRange" TEXT COLLATE KVNOCASE,
  "UVProtect" TEXT COLLATE KVNOCASE,
  "SwitchMechanismDrive" TEXT COLLATE KVNOCASE,
  "SignalDevice" TEXT COLLATE KVNOCASE,
  "InstPlace" TEXT COLLATE KVNOCASE,
  "InstDevice" TEXT COLLATE KVNOCASE,
  "VarUnom" REAL,
  "ConstUnom" REAL,
  "Ith" REAL,
  "Ithe" REAL,
  "InomList" TEXT COLLATE KVNOCASE,
  "IOffNomList" TEXT COLLATE KVNOCASE,
  "IOnNomList" TEXT COLLATE KVNOCASE,
  "IcmList" TEXT COLLATE KVNOCASE,
  "Icw" REAL,
  "ExtProtectDevList" TEXT COLLATE KVNOCASE,
  "IncList" TEXT COLLATE KVNOCASE,
  "SupplyPolusCnt" INTEGER,
  "ConnectScheme" TEXT COLLATE KVNOCASE,
  "IsolatingFunction" TEXT COLLATE KVNOCASE,
  "R1" REAL,
  "CabelEnterWay" TEXT COLLATE KVNOCASE,
  "UppConnectConstruct" TEXT COLLATE KVNOCASE,
  "LowConnectConstruct" TEXT COLLATE KVNOCASE,
  "WireSMin" TEXT COLLATE KVNOCASE,
  "WireSMax" TEXT COLLATE KVNOCASE,
  "CoilUnomList" TEXT COLLATE KVNOCASE,
  "AddContacts" TEXT COLLATE KVNOCASE,
  "SizeL1" REAL,
  "SizeB1" REAL,
  "SizeH1" REAL,
  "SizeC1" TEXT COLLATE KVNOCASE,
  "Weitgh" TEXT COLLATE KVNOCASE,
  "Factory" TEXT COLLATE KVNOCASE,
  "Country" TEXT COLLATE KVNOCASE,
  "Catalog" TEXT COLLATE KVNOCASE,
  "CatalogNumber" TEXT COLLATE KVNOCASE,
  "Standard" TEXT COLLATE KVNOCASE,
  "BaseCondImageFile" TEXT COLLATE KVNOCASE,
  "ViewFile" TEXT COLLATE KVNOCASE
);

INSERT INTO "Контакторы" VALUES
  ('КИ.КОНТАКТОР', 'КМИ', 'КМИ-12510 [Uном катушки]', 'Контактор малогабаритный', 'Пластмасса', 'IP20', 'УХЛ4', '-25...+50', 'Нет', 'электромагнитный', 'Нет', 'DIN-рейка,Монтажная панель', 'Нет', 660.0, NULL, 32.0, 25.0, 'AC-1U0-440:32/AC-3U0-400:25/AC-3U400-660:12', '250', '250', 'Нет', 200.0, 'Нет', 'Нет', 3, '3НО', 'Нет', 0.002, 'сверху', 'винтовой зажим', 'винтовой зажим', '1', '10', '~24В (024),~230В (230)', '1НО', 45.0, 74.0, 81.0, '45x74', '0.34', 'ИЭК', 'Россия', 'Контакторы КМИ', 'KKM11-025-230-10', 'ГОСТ IEC 60947-4-1-2015', 'KM1', NULL),
  ('КИ.КОНТАКТОР', 'КМИ', 'КМИ-11810 [(Uном катушки)]', 'Контактор малогабаритный', 'Пластмасса', 'IP20', 'УХЛ4', '-25...+50', 'Нет', 'электромагнитный', 'Нет', 'DIN-рейка,Монтажная панель', 'Нет', 660.0, NULL, 25.0, 18.0, 'AC-1U0-440:25/AC-3U0-400:18', '250', '250', 'Нет', 200.0, 'Нет', 'Нет', 3, '3НО', 'Нет', 0.002, 'сверху', 'винтовой зажим', 'винтовой зажим', '1', '10', '~24В (024),~230В (230)', '1НО', 45.0, 74.0, 81.0, '45x74', '0.34', 'ИЭК', 'Россия', 'Контакторы КМИ', 'KKM11-018-230-10', 'ГОСТ IEC 60947-4-1-2015', 'KM1', NULL),
  ('КИ.КОНТАКТОР', 'КМИ-Пустая', 'Без данных', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The editable copy of the class, with the same columns: rows added from the selection dialog go here.
CREATE TABLE "РБД для КИ.КОНТАКТОР" AS SELECT * FROM "Контакторы" WHERE 0;
