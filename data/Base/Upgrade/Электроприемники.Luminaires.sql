-- The luminaires the upgrade of old drawings refreshes from "Электроприемники.mdb": the receivers' catalogue with its
-- curves, lamps and light sources, its luminaire table under the name those drawings give it ("БД " in front,
-- as their step below version 109 writes it). Layouts and rows are the catalogue's own (Schemes/Receivers).
.read 'Schemes/Receivers/Receivers.Classes.sql'
.read 'Schemes/Receivers/Receivers.Curves.sql'
.read 'Schemes/Receivers/Receivers.Flats.sql'
.read 'Schemes/Receivers/Receivers.Luminaires.sql'
.read 'Schemes/Receivers/Receivers.Motors.sql'
.read 'Schemes/Receivers/Receivers.Motors2.sql'
.read 'Schemes/Receivers/Receivers.Receivers.sql'
.read 'Schemes/Receivers/Receivers.Sources.sql'
ALTER TABLE "Светильники" RENAME TO "БД Светильники";
