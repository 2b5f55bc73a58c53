-- Time-current characteristics of the overload zone: one row per curve and
-- contact state, the curve as up to ten points (multiple of the rated current
-- [Dn], trip time in s [Kn]). A name may have several rows (cold and hot
-- contacts, other phase counts); a list of names shows the first.
CREATE TABLE "Время-токовые характеристики" (
  "CurveName" TEXT COLLATE KVNOCASE,
  "Description" TEXT COLLATE KVNOCASE,
  "Serias" TEXT COLLATE KVNOCASE,
  "Ibns" TEXT COLLATE KVNOCASE,
  "T1f" REAL,
  "CLevel" TEXT COLLATE KVNOCASE,
  "HotCond" TEXT COLLATE KVNOCASE,
  "MediaT" REAL,
  "PhaseCnt" INTEGER,
  "XFrom" TEXT COLLATE KVNOCASE,
  "XLowLimit" REAL,
  "XUpLimit" REAL,
  "CalcXCond" TEXT COLLATE KVNOCASE,
  "DI" REAL,
  "KI" REAL,
  "CI" REAL,
  "CalcTmCond" TEXT COLLATE KVNOCASE,
  "D0" REAL,
  "K0" REAL,
  "D1" REAL,
  "K1" REAL,
  "D2" REAL,
  "K2" REAL,
  "D3" REAL,
  "K3" REAL,
  "D4" REAL,
  "K4" REAL,
  "D5" REAL,
  "K5" REAL,
  "D6" REAL,
  "K6" REAL,
  "D7" REAL,
  "K7" REAL,
  "D8" REAL,
  "K8" REAL,
  "D9" REAL,
  "K9" REAL
);

INSERT INTO "Время-токовые характеристики" VALUES
  ('B', 'Кривая B, холодное состояние', 'ВА47-29, ВА47-63', '6,10,16,25,32', NULL, '', 'холодное', 30, 1, 'In', 1.13, 1.45, '', 0, 0, 0, '', 1.13, 3600, 1.45, 3600, 2, 60, 3, 10, 5, 0.1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('C', 'Кривая C, холодное состояние', 'ВА47-29, ВА47-63', '6,10,16,25,32,40,63', NULL, '', 'холодное', 30, 1, 'In', 1.13, 1.45, '', 0, 0, 0, '', 1.13, 3600, 1.45, 3600, 2, 60, 5, 5, 10, 0.1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('B', 'Кривая B, нагретое состояние', 'ВА47-29', '6,10,16', NULL, '', 'нагретое', 30, 3, 'In', 1.13, 1.45, '', 0, 0, 0, '', 1.13, 1800, 1.45, 1200, 2, 30, 3, 5, 5, 0.1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('D', 'Кривая D', 'ВА47-63', '10,16,25', NULL, '', 'холодное', 30, 3, 'In', 1.13, 1.45, '', 0, 0, 0, '', 1.13, 3600, 2, 90, 10, 5, 20, 0.1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('c', 'Кривая c строчная', 'Испытательная', '16', NULL, '', 'холодное', 30, 1, 'In', 1.13, 1.45, '', 0, 0, 0, '', 1.13, 3600, 10, 0.1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
