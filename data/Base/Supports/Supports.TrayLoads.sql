-- The permissible load of a cable tray, kg per metre, by its load curve ([LoadCurveName] of "Лотки") and
-- the distance between the tray's supports. ЛП-2 gives no value for 2.5 m.
CREATE TABLE "Допустимые нагрузки" (
  "CurveName" TEXT COLLATE KVNOCASE,
  "Q0p5" REAL,
  "Q1p0" REAL,
  "Q1p5" REAL,
  "Q2p0" REAL,
  "Q2p5" REAL,
  "Q3p0" REAL
);

INSERT INTO "Допустимые нагрузки" VALUES
  ('ЛП-1', 40.0, 32.0, 25.0, 18.0, 12.0, 8.0),
  ('ЛП-2', 30.0, 24.0, 18.0, 12.0, NULL, 6.0),
  ('ЛП-3', 80.0, 60.0, 45.0, 32.0, 24.0, 16.0);
