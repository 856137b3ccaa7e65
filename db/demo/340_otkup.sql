-- Produce purchase at the central warehouse (001) of firm 001: four farmers, three kinds of
-- berries and two kinds of crates, the compensation tariff, and the raspberry season of 2025:
-- purchase lists with returned crates, crates handed out, and cash payouts at the main cash
-- desk (003), written as the purchase window writes them.

insert into root.tarife (sifra, naziv, stopa, obveznik) values
    (3, 'PDV nadoknada', 8, 'N')
on conflict (sifra) do nothing;

insert into root.partneri (sifra, naziv, duginaziv, zemlja, opstina, mesto, pttbroj, adresa, pib,
                           pdv_zona, pdv_obv, tel, tip, status, pp_gazdinstvo, pp_otkupljivac) values
    ('00112', 'Milan Stanković', 'Milan Stanković, poljoprivrednik', 'Srbija', '064', 'Čačak',
     '32000', 'Trbušani bb', '0505970782013', '0', 'D', '064/555-1201', 'R', true, '704562021', '00108'),
    ('00113', 'Zorica Đokić', 'Zorica Đokić, poljoprivrednik', 'Srbija', '064', 'Čačak', '32000',
     'Mrčajevci 14', '1207975785022', '0', 'D', '063/555-1302', 'R', true, '704562030', '00108'),
    ('00114', 'Radoš Šćepanović', 'Radoš Šćepanović, poljoprivrednik', 'Srbija', '064', 'Čačak',
     '32000', 'Preljina 7', '2311968780017', '0', 'N', '065/555-1403', 'R', true, '704562048', '00108')
on conflict (sifra) do nothing;

insert into root.artikli (maska, orgsifra, naziv, jm, tarifa, tip, tez_neto, status) values
    ('000001', '770001', 'Malina', 'kg', 2, 'O', 1, true),
    ('000001', '770002', 'Kupina', 'kg', 2, 'O', 1, true),
    ('000001', '770003', 'Višnja', 'kg', 2, 'O', 1, true),
    ('000001', '770101', 'Gajbica plastična', 'Kom', 1, 'A', 0.6, true),
    ('000001', '770102', 'Gajba drvena', 'Kom', 1, 'A', 1.2, true);

-- Purchases: farmer, product, day, price, gross mass, crates returned (row 1) and crates handed
-- out (row 2); the compensation for farmers who are entitled to it. Payouts: farmer, day, amount.
do $$
declare
    p record;
    v_dokid text;
    v_id text;
    v_amb1 text;
    v_amb2 text;
    v_tara numeric;
    v_neto numeric;
    v_stopa numeric;
    v_vred numeric;
    v_nad numeric;
    v_ncena numeric;
begin
    perform set_config('search_path', 'posl2025, public, root, funkcije', true);
    select a.sifra into v_amb1 from root.artikli a where a.maska = '000001' and a.orgsifra = '770101';
    select a.sifra into v_amb2 from root.artikli a where a.maska = '000001' and a.orgsifra = '770102';
    for p in
        select * from (values
            ('00112', '770001', date '2025-06-16', 380.0, 41.25, -4, 4),
            ('00113', '770001', date '2025-06-16', 380.0, 28.8, -3, 3),
            ('00107', '770001', date '2025-06-17', 380.0, 15.64, -2, 2),
            ('00114', '770002', date '2025-06-23', 260.0, 20.4, -2, 0),
            ('00112', '770001', date '2025-06-24', 390.0, 50.12, -5, 5),
            ('00113', '770003', date '2025-06-30', 110.0, 64.0, -6, 0),
            ('00107', '770002', date '2025-07-01', 270.0, 9.86, -1, 0),
            ('00112', '770001', date '2025-07-07', 400.0, 45.59, -4, 0))
            v (partner, artikal, dan, cena, bruto, vraceno, zaduzeno)
    loop
        select a.sifra into v_id from root.artikli a where a.maska = '000001' and a.orgsifra = p.artikal;
        v_tara := p.vraceno * 0.6;
        v_neto := p.bruto + v_tara;
        v_stopa := case when (select pdv_obv from root.partneri where sifra = p.partner) = 'D' then 8 else 0 end;
        v_vred := v_neto * p.cena * 100 / (100 + v_stopa);
        v_nad := v_vred * v_stopa / 100;
        v_ncena := round(v_vred / v_neto, 6);
        insert into dokument (kid, objekat, vd, datum, dok_tip, dok_zona, dok_obv, dok_vrsta, dok_osnov,
                              dok_klasa, vid, rac_broj, rac_datum, rac_valuta, otp_datum, oj, konto,
                              entitet, sifra, placanje, prevoz, valuta, dataniz)
        select '001', '001', '104', p.dan, v.tip, r.pdv_zona, r.pdv_obv, v.vrsta, v.osnov, v.klasa, '2',
               'OTKUPNI LIST', p.dan, date '2025-12-31', p.dan, m.oj, '43510', v.entitet, r.sifra,
               v.placanje, v.prevoz, v.valuta, array[p.bruto, -v_tara, v_neto]
        from root.partneri r, root.vd_vid v, root.magacini m
        where r.sifra = p.partner and v.sifra = '104' and v.vid = '2' and m.klijent = '001' and m.sifra = '001'
        returning dokid into v_dokid;
        insert into rpromet (kid, dokid, tip, vd, magacin, sifra, datum, otp_datum, ent_klasa, ent_sifra,
                             tarifa, stopa, ulaz, izlaz, ncena, prenet, dcena, marprc, marizn, osnovica,
                             porez, pcena)
        values ('001', v_dokid, 'U', '104', '001', v_id, p.dan, p.dan, 'P', p.partner, 2, 10, v_neto, 0,
                v_ncena, round(v_nad / v_neto, 6), p.cena, 0, 0, 0, 0, 0),
               ('001', v_dokid, 'U', '104', '001', v_amb1, p.dan, p.dan, 'P', p.partner, 0, 0, -p.vraceno, 0,
                0, 0, 0, 0, 0, 0, 0, 0);
        if p.zaduzeno <> 0 then
            insert into rpromet (kid, dokid, tip, vd, magacin, sifra, datum, otp_datum, ent_klasa,
                                 ent_sifra, tarifa, stopa, ulaz, izlaz)
            values ('001', v_dokid, 'U', '104', '001', v_amb1, p.dan, p.dan, 'P', p.partner, 0, 0, 0,
                    p.zaduzeno);
        end if;
        update dok_info set magacin = '001', partner = p.partner where kid = '001' and dokid = v_dokid;
        update dokument set stt = 'N' where kid = '001' and dokid = v_dokid and stt = 'U';
        update dokument set stt = 'K' where kid = '001' and dokid = v_dokid and stt = 'N';
    end loop;

    for p in
        select * from (values
            ('00112', date '2025-06-20', 15000.00),
            ('00113', date '2025-06-20', 10000.00),
            ('00107', date '2025-06-25', 5000.00),
            ('00112', date '2025-07-10', 18000.00))
            v (partner, dan, iznos)
    loop
        insert into dokument (kid, objekat, vd, datum, oj, vid, dok_tip, dok_zona, dok_obv, dok_vrsta,
                              dok_osnov, dok_klasa, konto, entitet, sifra, rac_datum, rac_valuta,
                              otp_datum, placanje, prevoz, valuta)
        select '001', '003', v.sifra, p.dan, t.oj, v.vid, v.tip, '0', k.pdv_obv, v.vrsta, v.osnov,
               v.klasa, t.konto, v.entitet, t.sifra, p.dan, p.dan, p.dan, v.placanje, v.prevoz, v.valuta
        from root.klijenti k, root.tekuci t, root.vd_vid v
        where k.sifra = '001' and t.entitet = 'I' and t.id = '001' and t.sifra = '003'
          and v.sifra = '340' and v.vid = '9'
        returning dokid into v_dokid;
        insert into fpromet (kid, dokid, datum, tip, vd, rac_broj, rac_datum, rac_valuta, konto,
                             entitet, sifra, dug)
        values ('001', v_dokid, p.dan, 'I', '340', 'Otkup maline', p.dan, p.dan, '43510', 'P',
                p.partner, p.iznos);
        update dokument set stt = 'N' where kid = '001' and dokid = v_dokid and stt = 'U';
        update dokument set stt = 'K' where kid = '001' and dokid = v_dokid and stt = 'N';
    end loop;
end;
$$;
reset search_path;

-- The demo group 002 sees no top-level menu it was not given, also in a demo database made
-- before this menu came.
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 3400
on conflict (grupa, meni) do nothing;
