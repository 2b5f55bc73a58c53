-- Scheme elements of various purpose: their classes (layout "Ф0"), one per kind told by the interface
-- code, and a class without one. The terminal class names no table of editable properties.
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
  ('Элементы различного назначения', 'Измерительный трансформатор тока', 'Схемный элемент',
   'КИ.ИЗМЕРИТЕЛЬНЫЙ ТРАНСФОРМАТОР ТОКА', 'Трансформаторы тока,РБД для КИ.ТРАНСФОРМАТОР ТОКА', 'TA1', NULL, 'TA'),
  ('Элементы различного назначения', 'Счетчик электроэнергии', 'Схемный элемент', 'КИ.СЧЕТЧИК ЭЛЕКТРОЭНЕРГИИ',
   'Счетчики,РБД для КИ.СЧЕТЧИК', 'PI1', NULL, 'PI'),
  ('Элементы различного назначения', 'Клеммник', 'Схемный элемент', 'КИ.СОЕДИНИТЕЛЬНОЕ УСТРОЙСТВО', 'Клеммы',
   'XT1', NULL, 'XT'),
  ('Элементы различного назначения', 'Розетка', 'Схемный элемент', 'КИ.РОЗЕТКА ЭЛЕКТРОПИТАНИЯ',
   'Розетки электропитания,РБД для КИ.РОЗЕТКА ЭЛЕКТРОПИТАНИЯ', 'XS1', NULL, 'XS'),
  ('Элементы различного назначения', 'Розетка влагозащищённая', 'Схемный элемент', 'КИ.РОЗЕТКА ЭЛЕКТРОПИТАНИЯ',
   'Розетки электропитания', 'XS1', NULL, 'XS'),
  ('Элементы различного назначения', 'Элемент схемы', 'Схемный элемент', '',
   'Элементы схем,РБД для КИ.ЭЛЕМЕНТ СХЕМЫ', 'X1', NULL, 'X');
