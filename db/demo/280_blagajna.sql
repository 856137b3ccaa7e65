-- Monthly bills of the heating plant's (firm 002) service customers for October and November
-- 2025 (one per customer and billing object, the services of his locations at fixed demo
-- prices), posted at once, and a few receipts collected at its cash desk by two collectors.
-- Firm 001 keeps its ledger as the other modules' demo rows leave it.

-- Kind "401" of the demo is the journal order; the bills of legal entities are its sub-kind 8.
insert into root.vd_vid (sifra, vid, naziv, mbroj, klasa, tip, vrsta, osnov, konto, entitet,
                         placanje, prevoz, valuta, config, model)
values ('401', '8', 'Mesečni obračun - pravna lica', 'M', 'F', 'I', 'R', 'Komunalne usluge', '61400',
        'K', '02', '', '15', '', 'F')
on conflict (sifra, vid) do nothing;

do $$
declare
    b record;
    v_dokid text;
    d date;
begin
    perform set_config('search_path', 'posl2025, public, root, funkcije', true);
    foreach d in array array[date '2025-10-31', date '2025-11-30'] loop
        for b in
            select k.klijent, k.sifra, k.tip, f.mbroj
            from root.komitenti k
            join root.komitenti_fakture f on f.klijent = k.klijent and f.komitent = k.sifra
            where k.klijent = '002' and exists (select 1 from root.komitenti_objekti o
                          join root.komitenti_usluge u on u.klijent = o.klijent and u.komitent = o.komitent
                                                      and u.objekat = o.sifra
                          where o.klijent = f.klijent and o.komitent = f.komitent and o.mfakt = f.sifra)
            order by k.klijent, k.sifra, f.mbroj
        loop
            insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_datum,
                                  rac_valuta, rac_poziv, stt, info)
            values (b.klijent, b.mbroj, case when b.tip = 'F' then '400' else '401' end, '8', '', '',
                    'K', b.sifra, d, d, d + 15,
                    to_char(d, 'MM-YY') || '-' || b.mbroj || '-' || lpad(b.sifra, 6, '0'), 'N',
                    'Mesečni obračun za ' || to_char(d, 'MM.YYYY'))
            returning dokid into v_dokid;
            insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_poziv, rac_datum, konto,
                                 entitet, sifra, tarifa, stopa, osnovica, pdv, dug)
            select b.klijent, v_dokid, row_number() over (order by o.sifra, u.broj), d, 'I',
                   case when b.tip = 'F' then '400' else '401' end,
                   to_char(d, 'MM-YY') || '-' || b.mbroj || '-' || lpad(b.sifra, 6, '0'), d, '61400',
                   'A', a.sifra, a.tarifa, t.stopa, x.osnovica, round(x.osnovica * t.stopa / 100, 2),
                   x.osnovica + round(x.osnovica * t.stopa / 100, 2)
            from root.komitenti_objekti o
            join root.komitenti_fakture f on f.klijent = o.klijent and f.komitent = o.komitent
                                         and f.sifra = o.mfakt
            join root.komitenti_usluge u on u.klijent = o.klijent and u.komitent = o.komitent
                                        and u.objekat = o.sifra
            join root.magacini g on g.klijent = f.klijent and g.sifra = f.mbroj
            join root.artikli a on a.maska = g.maska and a.sifra = u.sifra
            join root.tarife t on t.sifra = a.tarifa
            cross join lateral (select round(u.kol * case a.orgsifra
                                    when '400001' then 1450.00 when '400002' then 620.00
                                    when '400003' then 7.40 when '400011' then 5200.00
                                    when '400012' then 9.80 when '400021' then 118.50
                                    else 135.00 end, 2) as osnovica) x
            where o.klijent = b.klijent and o.komitent = b.sifra and f.mbroj = b.mbroj;
            perform funkcije.kontiranje(b.klijent, v_dokid);
        end loop;
    end loop;
end;
$$;

-- Receipts: the administrator and the sales clerk collecting at the main cash desks; dates and
-- collectors are set afterwards (the last demo file posts the documents again).
do $$
declare
    r record;
    v_broj text;
begin
    perform set_config('search_path', 'posl2025, public, root, funkcije', true);
    for r in
        select * from (values
            ('01', '002', '002', '1', '10-25-080-000001', 99999, 0, 0, '2025-11-10 09:12:00'),
            ('01', '002', '002', '2', '', 5000, 1000, 0, '2025-11-10 10:05:00'),
            ('02', '002', '002', '2', '', 3000, 0, 3000, '2025-11-10 11:40:00'),
            ('02', '002', '002', '1', '', 2500, 0, 0, '2025-11-10 12:15:00'))
            v (korisnik, klijent, mbr, komitent, poziv, najvise, cek, kar, kada)
    loop
        select b.broj into v_broj
        from funkcije.ins_blagajna(r.klijent, r.mbr, r.komitent, r.poziv,
             least(r.najvise, (select sum(g.dug - g.pot) from gknjiga g
                          where g.kid = r.klijent and g.entitet = 'K' and g.sifra::text = r.komitent
                            and (r.poziv = '' or g.poziv = r.poziv))),
             least(r.najvise, (select sum(g.dug - g.pot) from gknjiga g
                          where g.kid = r.klijent and g.entitet = 'K' and g.sifra::text = r.komitent
                            and (r.poziv = '' or g.poziv = r.poziv))) - r.cek - r.kar,
             r.cek, r.kar) b;
        update dokument set datum = r.kada::date, rac_datum = r.kada::date, rac_valuta = r.kada::date
        where kid = r.klijent and objekat = r.mbr and vd = '340' and dokument.broj = lpad(v_broj, 6, '0');
        update priznanica p set datum = r.kada::date, vreme = r.kada::time, owner_id = r.korisnik
        where p.kid = r.klijent and p.objekat = r.mbr and p.broj = v_broj;
    end loop;
end;
$$;
reset search_path;

-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 2800
on conflict (grupa, meni) do nothing;
