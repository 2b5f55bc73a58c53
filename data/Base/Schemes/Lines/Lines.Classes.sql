-- Cables, wires, overhead lines and busbars: their classes (layout "Ф0").
-- A cable is of the kind "Кабельное изделие" and the class "Кабель силовой", an overhead wire of the same
-- kind and the class "Провод неизолированный", a busbar of the kind "Шина электротехническая" and the class
-- "Шина неизолированная": the texts their element records carry (KVE_WHAT 4 and 6) and the calculations
-- look for. The interface code (KVE_WHAT 8) still tells the catalogue layout.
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
  ('Кабельное изделие', 'Кабель силовой', 'Соединение', 'КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ',
   'Кабели силовые,РБД для КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ', 'W1,W2', 'W.bmp', 'W'),
  ('Кабельное изделие', 'Провод неизолированный', 'Соединение', 'КИ.ЛЭП', 'Провода неизолированные,РБД для КИ.ЛЭП', 'WL1', NULL, 'WL'),
  ('Шина электротехническая', 'Шина неизолированная', 'Соединение', 'КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ',
   'Шины', 'WB1', NULL, 'WB');
