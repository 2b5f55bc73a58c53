-- Disconnectors: a device database of its own without time-current characteristics, so that the curve
-- save lists only the databases that hold them. Layout "Ф0" of the classes table.
CREATE TABLE "Классы" (
  "KindName" TEXT COLLATE KVNOCASE,
  "ClassName" TEXT COLLATE KVNOCASE,
  "ElemGroups" TEXT COLLATE KVNOCASE,
  "InterfaceCode" TEXT COLLATE KVNOCASE,
  "TableName" TEXT COLLATE KVNOCASE,
  "BlockList" TEXT COLLATE KVNOCASE,
  "ImageList" TEXT COLLATE KVNOCASE,
  "Prefix" TEXT COLLATE KVNOCASE
);

INSERT INTO "Классы" VALUES
  ('Разъединители', 'КИ.РАЗЪЕДИНИТЕЛЬ', 'Аппарат защиты и управления', 'КИ.РАЗЪЕДИНИТЕЛЬ', 'Разъединители',
   'QS1', NULL, 'QS');
