-- Reactances at 50 Hz of multi-core cables up to 1 kV (Ohm/km) by class and
-- section of the main cores.
CREATE TABLE "Реактивные сопротивления ЛЭП" (
  "ClassName" TEXT COLLATE KVNOCASE,
  "Q" REAL,
  "X50" REAL
);

INSERT INTO "Реактивные сопротивления ЛЭП" VALUES
  ('КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ', 16.0, 0.0675),
  ('КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ', 25.0, 0.0662),
  ('КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ', 35.0, 0.0637),
  ('КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ', 95.0, 0.0602);
