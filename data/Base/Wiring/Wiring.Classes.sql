-- Wiring accessories: their classes (layout "Ф0"). Each names its catalogue table and the "РБД для" table
-- the selection dialogs add rows to; the interface code (KVE_WHAT 8) is the kind word that picks the
-- recordset. The class "Коробка распределительная" is a distribution device: choosing it in the insert
-- dialog hands over to the distribution-device insertion.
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
  ('Коробки распределительные', 'Коробка ответвительная', 'Монтажное изделие', 'КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ',
   'Коробки ответвительные,РБД для Коробки ответвительные', 'КО', NULL, 'КО'),
  ('Коробки распределительные', 'Коробка распределительная', 'Монтажное изделие', 'КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ',
   'Коробки ответвительные', 'КО', NULL, 'КР'),
  ('Коробки монтажные', 'Коробка установочная', 'Монтажное изделие', 'КИ.КОРОБКА МОНТАЖНАЯ',
   'Коробки монтажные,РБД для Коробки монтажные,Без доступа к базе', 'КМ', NULL, 'КМ'),
  ('Корпуса щитов', 'Корпус щита', 'Монтажное изделие', 'КИ.КОРПУС ЩИТА',
   'Корпуса щитов,РБД для Корпуса щитов', 'КЩ', NULL, 'КЩ'),
  ('Монтажные элементы', 'Элемент монтажный', 'Монтажное изделие', 'КИ.МОНТАЖНЫЙ ЭЛЕМЕНТ',
   'Монтажные элементы,РБД для Монтажные элементы', 'МЭ', NULL, 'МЭ');
