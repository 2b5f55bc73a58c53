-- Laying methods of cables and wires: each row offers one method for each of the
-- three containers (individual laying, group laying, placement); a cell may be
-- empty. K and LineType belong to the method. A tray carries cables laid one by one (on a tray of its own)
-- or together (the lines of a route on one tray).
CREATE TABLE "Способы прокладки" (
  "Conteiner1" TEXT COLLATE KVNOCASE,
  "Conteiner2" TEXT COLLATE KVNOCASE,
  "Conteiner3" TEXT COLLATE KVNOCASE,
  "K" REAL,
  "LineType" TEXT COLLATE KVNOCASE
);

INSERT INTO "Способы прокладки" VALUES
  ('в трубе', 'в пучке', 'по стене', 1.0, ''),
  ('на лотке', 'в один ряд', 'в земле', 1.0, 'DASHED'),
  ('открыто', '', 'по потолку', 1.0, ''),
  ('в гофротрубе', '', '', 1.0, ''),
  ('', 'в коробе', 'в полу', 1.0, ''),
  ('', 'на лотке', '', 1.0, 'DASHED');
