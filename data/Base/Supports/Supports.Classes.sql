-- Cable-carrying products: their classes (layout "Ф0"). Each class names its catalogue table and the
-- "РБД для" table the selection dialogs add rows to; the interface code (KVE_WHAT 8) is the kind word
-- that picks the class's recordset.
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
  ('Лотки', 'Лоток кабельный', 'Кабеленесущее изделие', 'КИ.ЛОТОК', 'Лотки,РБД для Лотки,Без доступа к базе', 'ЛОТОК', NULL, 'ЛК'),
  ('Короба', 'Короб кабельный', 'Кабеленесущее изделие', 'КИ.КОРОБ', 'Короба,РБД для Короба', NULL, NULL, 'КК'),
  ('Трубы', 'Труба гофрированная', 'Кабеленесущее изделие', 'КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ',
   'Трубы электротехнические,РБД для Трубы электротехнические', NULL, NULL, 'Т'),
  ('Трубы', 'Труба стальная ВГП', 'Кабеленесущее изделие', 'КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ',
   'Трубы стальные водогазопроводные,РБД для Трубы стальные водогазопроводные', NULL, NULL, 'Т'),
  ('Трубы', 'Труба ПНД напорная', 'Кабеленесущее изделие', 'КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ',
   'Трубы полиэтиленовые напорные,РБД для Трубы полиэтиленовые напорные', NULL, NULL, 'Т'),
  ('Трубы', 'Труба жесткая', 'Кабеленесущее изделие', 'КИ.ТРУБА ПЛАСТИКОВАЯ',
   'Трубы пластиковые,РБД для Трубы пластиковые', NULL, NULL, 'Т'),
  ('Опорные элементы', 'Консоль кабельная', 'Кабеленесущее изделие', 'КИ.ОПОРНЫЙ ЭЛЕМЕНТ',
   'Опорные конструкции,РБД для Опорные конструкции', NULL, NULL, 'КН'),
  ('Электромонтажный прокат', 'Профиль монтажный', 'Кабеленесущее изделие', 'КИ.ЭЛЕКТРОМОНТАЖНЫЙ ПРОКАТ',
   'Электромонтажный прокат', NULL, NULL, 'ПМ');
