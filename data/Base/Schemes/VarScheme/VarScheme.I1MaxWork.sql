-- The largest working primary currents of current transformers (A) by norm document, one column per rated
-- primary current [I1] to [I40000] in this order. A sample estimate: 1.2 times the rated current where the
-- document is taken to give a value, NULL where it gives none.
CREATE TABLE "Наибольшие рабочие токи" (
  "NormDoc" TEXT COLLATE KVNOCASE,
  "I1" REAL,
  "I5" REAL,
  "I10" REAL,
  "I15" REAL,
  "I20" REAL,
  "I30" REAL,
  "I40" REAL,
  "I50" REAL,
  "I75" REAL,
  "I80" REAL,
  "I100" REAL,
  "I150" REAL,
  "I200" REAL,
  "I300" REAL,
  "I400" REAL,
  "I500" REAL,
  "I600" REAL,
  "I750" REAL,
  "I800" REAL,
  "I1000" REAL,
  "I1200" REAL,
  "I1500" REAL,
  "I2000" REAL,
  "I3000" REAL,
  "I4000" REAL,
  "I5000" REAL,
  "I6000" REAL,
  "I8000" REAL,
  "I10000" REAL,
  "I12000" REAL,
  "I14000" REAL,
  "I16000" REAL,
  "I18000" REAL,
  "I20000" REAL,
  "I25000" REAL,
  "I28000" REAL,
  "I30000" REAL,
  "I32000" REAL,
  "I35000" REAL,
  "I40000" REAL
);

INSERT INTO "Наибольшие рабочие токи" VALUES
  ('ПУЭ', NULL, 6.0, 12.0, NULL, 24.0, 36.0, 48.0, 60.0, NULL, NULL, 120.0, 180.0, 240.0, 360.0, 480.0, 600.0, 720.0, NULL, 960.0, 1200.0, NULL, 1800.0, 2400.0, 3600.0, 4800.0, 6000.0, 7200.0, 9600.0, 12000.0, 14400.0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
