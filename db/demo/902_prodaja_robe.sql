-- The demo's invoices of goods and its delivery notes post the goods revenue; its accounts are
-- named for what they carry: the shop's cost of sales and revenue (50100, 60200), the
-- wholesale object's (50110, 60210), and 61200 for products and services.
update root.vd_vid set konto = '60400'
 where (sifra, vid) in (('201', '0'), ('262', '0')) and konto = '61200';
update root.ravnik r set naziv = n.naziv
  from (values ('50100', 'Nabavna vrednost prodate robe na malo'),
               ('50110', 'Nabavna vrednost prodate robe na veliko'),
               ('60200', 'Prihodi od prodaje robe na malo'),
               ('60210', 'Prihodi od prodaje robe na veliko'),
               ('61200', 'Prihodi od prodaje proizvoda i usluga')) n (sifra, naziv)
 where r.sifra = n.sifra;
