-- Power sources: power-system nodes, transformers and generator sets, their classes (layout "Ф0"). A node
-- has no catalogue table.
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
  ('Узел энергосистемы', 'Узел энергосистемы', 'Источник питания', 'КИ.ЭНЕРГОСИСТЕМА', 'Без доступа к базе', 'GS1', NULL,
   'GS'),
  ('Трансформаторы', 'Трансформатор силовой', 'Преобразователь', 'КИ.ТРАНСФОРМАТОР СИЛОВОЙ',
   'Трансформаторы силовые,РБД для КИ.ТРАНСФОРМАТОР', 'T1,T2', 'T.bmp', 'T'),
  ('Генераторы', 'КИ.ГЕНЕРАТОР', 'Источник питания', 'КИ.ГЕНЕРАТОР',
   'Дизель-генераторные установки,РБД для КИ.ГЕНЕРАТОР', 'G1', NULL, 'G');
