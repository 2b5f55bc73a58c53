-- Wiring accessories: the kinds of the wiring-accessory insert dialog and their database.
INSERT INTO "Базы элементов" VALUES
  ('Обеспечивающий элемент', 'Монтажное изделие', 'Коробки распределительные', NULL, 'Wiring\Wiring.mdb', 'Ф0', NULL,
   'КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ'),
  ('Обеспечивающий элемент', 'Монтажное изделие', 'Коробки монтажные', NULL, 'Wiring\Wiring.mdb', 'Ф0', NULL,
   'КИ.КОРОБКА МОНТАЖНАЯ'),
  ('Обеспечивающий элемент', 'Монтажное изделие', 'Корпуса щитов', NULL, 'Wiring\Wiring.mdb', 'Ф0', NULL,
   'КИ.КОРПУС ЩИТА'),
  ('Обеспечивающий элемент', 'Монтажное изделие', 'Монтажные элементы', NULL, 'Wiring\Wiring.mdb', 'Ф0', NULL,
   'КИ.МОНТАЖНЫЙ ЭЛЕМЕНТ');
