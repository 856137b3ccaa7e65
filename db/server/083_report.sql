-- The order of the list is bound, not pasted: Sort is a value the definition looks up in its
-- own list of columns (ascending or descending); anything else keeps the order by code.
update root.vd_report
set sadrzaj = replace(sadrzaj, 'order by @Sort', 'order by case $Sort when ''a.sifra'' then a.sifra::text when ''a.sifra asc'' then a.sifra::text when ''a.naziv'' then a.naziv::text when ''a.naziv asc'' then a.naziv::text when ''a.mesto'' then a.mesto::text when ''a.mesto asc'' then a.mesto::text when ''a.pib'' then a.pib::text when ''a.pib asc'' then a.pib::text when ''a.mb'' then a.mb::text when ''a.mb asc'' then a.mb::text end, case $Sort when ''a.sifra desc'' then a.sifra::text when ''a.naziv desc'' then a.naziv::text when ''a.mesto desc'' then a.mesto::text when ''a.pib desc'' then a.pib::text when ''a.mb desc'' then a.mb::text end desc, a.sifra')
where sifra = 'PRIMER_SIFARNIK';
