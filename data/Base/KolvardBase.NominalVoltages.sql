-- Nominal voltages (V) by network mode, ГОСТ 29322-2014 and ГОСТ 21128-83: per mode the voltage at
-- the source, at three-phase (two-phase) receivers and in the network, at single-phase receivers.
-- Columns by position: modes 1, 0, 11 and 12, 13, 21 and 22, 23.
CREATE TABLE "Номинальные напряжения" (
  "U1" REAL, "U2" REAL, "U3" REAL,
  "U4" REAL, "U5" REAL, "U6" REAL,
  "U7" REAL, "U8" REAL, "U9" REAL,
  "U10" REAL, "U11" REAL, "U12" REAL,
  "U13" REAL, "U14" REAL, "U15" REAL,
  "U16" REAL, "U17" REAL, "U18" REAL
);

INSERT INTO "Номинальные напряжения" VALUES
  (400, 380, 380,     400, 380, 220,   230, 220, 220,   460, 440, 220,   230, 220, 220,   460, 440, 220),
  (690, 660, 660,     690, 660, 380,   133, 127, 127,   254, 240, 127,   115, 110, 110,   230, 220, 110),
  (415, 400, 400,     415, 400, 230,   240, 230, 230,   480, 460, 230,   24, 24, 24,      48, 48, 24),
  (6300, 6000, NULL,  230, 220, 127,   42, 36, 36,      84, 72, 36,      12, 12, 12,      NULL, NULL, NULL),
  (10500, 10000, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
