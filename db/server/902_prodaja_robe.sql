-- Goods sold are goods revenue: the wholesale invoice's kind carries the domestic goods
-- revenue (the object's own revenue account, when it has one, goes first), never the revenue
-- of products and services. The chart gets the goods accounts the object form proposes for a
-- shop and a wholesale object, each named for what it carries.
update root.vd_vid set konto = '60400' where sifra = '200' and vid = '2' and konto = '61200';

insert into root.ravnik (sifra, naziv, tip, entitet) values
    ('50110', 'Nabavna vrednost prodate robe na veliko', 'D', 'N'),
    ('60200', 'Prihodi od prodaje robe na malo', 'P', 'N'),
    ('60210', 'Prihodi od prodaje robe na veliko', 'P', 'N')
on conflict (sifra) do nothing;
