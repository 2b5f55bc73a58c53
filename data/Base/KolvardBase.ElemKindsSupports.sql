-- Cable-carrying products: the kinds of the cable-support insert dialog and their databases; flat strip
-- reads the metalware database.
INSERT INTO "Базы элементов" VALUES
  ('Обеспечивающий элемент', 'Кабеленесущее изделие', 'Лотки', NULL, 'Supports\Supports.mdb', 'Ф0', NULL, 'КИ.ЛОТОК'),
  ('Обеспечивающий элемент', 'Кабеленесущее изделие', 'Короба', NULL, 'Supports\Supports.mdb', 'Ф0', NULL, 'КИ.КОРОБ'),
  ('Обеспечивающий элемент', 'Кабеленесущее изделие', 'Трубы', NULL, 'Supports\Supports.mdb', 'Ф0', NULL,
   'КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ'),
  ('Обеспечивающий элемент', 'Кабеленесущее изделие', 'Опорные элементы', NULL, 'Supports\Supports.mdb', 'Ф0', NULL,
   'КИ.ОПОРНЫЙ ЭЛЕМЕНТ'),
  ('Обеспечивающий элемент', 'Кабеленесущее изделие', 'Электромонтажный прокат', NULL, 'Supports\Supports.mdb', 'Ф0',
   NULL, 'КИ.ЭЛЕКТРОМОНТАЖНЫЙ ПРОКАТ'),
  ('Обеспечивающий элемент', 'Кабеленесущее изделие', 'Металлопрокат', NULL, 'Metalware.mdb', 'Ф0', NULL,
   'КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА');

-- Strip and rod are connection materials too.
INSERT INTO "Базы элементов" VALUES
  ('Схемный элемент', 'Соединение', 'Металлопрокат', NULL, 'Metalware.mdb', 'Ф0', NULL, 'КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА');
