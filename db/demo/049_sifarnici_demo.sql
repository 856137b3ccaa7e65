-- The installation rows that the edit dialog's demo rows (050) add again in their own wording:
-- taken out here so that those rows go in as written.

delete from root.banke where sifra in ('160', '205', '265');
delete from root.sredstva_stope where sifra = 2;
