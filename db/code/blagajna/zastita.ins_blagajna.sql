-- zpvdb: function zastita.ins_blagajna(regclass,text,text,text,text,numeric,numeric,numeric,numeric)
-- A collection receipt of a firm: one transaction writes the cash document with its lines,
-- posts it, and writes the receipt with a line per way of paying. The amount collected may
-- not exceed what the customer owes (on the bill given, or in all), read under a lock of the
-- customer, so two collectors never take one debt twice. Cash kept = amount - cheque - card;
-- what was handed over above that is change and stays out of the books. The payment is taken
-- where the customer receives the services (his first location with coordinates). The receipt
-- is dated today, or the year's last (first) day when today is past (before) the business year
-- of the path: a document belongs to its year.
create or replace function zastita.ins_blagajna(p_dokument regclass, p_klijent text, p_mbr text, p_komitent text, p_poziv text, p_iznos numeric, p_got numeric, p_cek numeric, p_kar numeric)
 returns table(broj text)
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    s text := zastita.godina_shema(p_dokument);
    kom record;
    v_konto text;
    v_dug numeric;
    v_dokid text;
    v_broj text;
    v_iznos numeric := pg_catalog.round(coalesce(p_iznos, 0), 2);
    v_got numeric := pg_catalog.round(coalesce(p_got, 0), 2);
    v_cek numeric := pg_catalog.round(coalesce(p_cek, 0), 2);
    v_kar numeric := pg_catalog.round(coalesce(p_kar, 0), 2);
    v_poziv text := pg_catalog.btrim(coalesce(p_poziv, ''));
    v_lati numeric := 0;
    v_long numeric := 0;
    v_dan date := current_date;
begin
    perform zastita.godina_na_putu(s);
    if s ~ '^posl[0-9]{4}$' then
        v_dan := least(greatest(v_dan, pg_catalog.make_date(pg_catalog.substr(s, 5)::int, 1, 1)),
                       pg_catalog.make_date(pg_catalog.substr(s, 5)::int, 12, 31));
    end if;
    if not zastita.dokumenti_dozvoljeni(p_klijent, array['340'::bpchar]) then
        raise exception 'Firma % ne postoji.', p_klijent using errcode = '42501';
    end if;
    if v_iznos <= 0 then
        raise exception 'Iznos naplate mora biti veći od nule.' using errcode = '22023';
    end if;
    if v_got < 0 or v_cek < 0 or v_kar < 0 then
        raise exception 'Gotovina, ček i kartica ne mogu biti negativni.' using errcode = '22023';
    end if;
    if v_cek + v_kar > v_iznos then
        raise exception 'Ček i kartica zajedno (%) su veći od iznosa naplate (%).',
            v_cek + v_kar, v_iznos using errcode = '22023';
    end if;
    if v_got + v_cek + v_kar < v_iznos then
        raise exception 'Uplaćeno (%) je manje od iznosa naplate (%).',
            v_got + v_cek + v_kar, v_iznos using errcode = '22023';
    end if;
    if not exists (select 1 from funkcije.mbroj(p_klijent) m
                   where m.tip = 'L' and m.vid = '9' and m.sifra = p_mbr::bpchar) then
        raise exception 'Mesto naplate % ne postoji u firmi %.', p_mbr, p_klijent using errcode = '23503';
    end if;
    select k.sifra, k.tip into kom from root.komitenti k
    where k.klijent = p_klijent::bpchar and k.sifra = p_komitent;
    if not found then
        raise exception 'Komitent % ne postoji.', p_komitent using errcode = '23503';
    end if;
    select nullif(pg_catalog.btrim(m.konto), '') into v_konto from root.ktomodel m
    where m.entitet = 'K' and m.tip = kom.tip and m.vrsta = 'R'
    order by m.zona limit 1;
    if v_konto is null then
        raise exception 'Nije određen konto potraživanja za tip komitenta "%".', kom.tip;
    end if;

    -- a slip of the older reference shape pays the bill the upgrade gave its delivery place
    if v_poziv <> '' then
        v_poziv := funkcije.kom_poziv_racuna(p_klijent::bpchar, v_poziv);
    end if;
    perform pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext('priznanica'),
                                             pg_catalog.hashtext(p_klijent || ':' || p_komitent));
    select coalesce(sum(g.dug - g.pot), 0) into v_dug from gknjiga g
    where g.kid = p_klijent::bpchar and g.konto = v_konto::bpchar and g.entitet = 'K'
      and g.sifra::text = p_komitent and (v_poziv = '' or g.poziv = v_poziv);
    if v_iznos > v_dug then
        raise exception 'Iznos naplate (%) je veći od duga (%).', v_iznos, v_dug using errcode = '22023';
    end if;

    insert into dokument (kid, objekat, vd, vid, broj, dokid, entitet, sifra, datum, rac_datum,
                          rac_valuta, rac_poziv, stt, info)
    values (p_klijent, p_mbr, '340', '9', '', '', 'K', p_komitent, v_dan, v_dan,
            v_dan, v_poziv, 'N', 'Naplata komitenta ' || p_komitent)
    returning dokument.dokid, dokument.broj into v_dokid, v_broj;
    insert into fpromet (kid, dokid, dokstav, datum, tip, vd, rac_poziv, rac_datum, konto, entitet,
                         sifra, dug)
    select p_klijent, v_dokid, n, v_dan, 'I', '340', v_poziv, v_dan, k, e, c, d
    from (values (1, v_konto, 'K', p_komitent, -v_iznos),
                 (2, funkcije.ktomodel_konto('L', '0', 'I', 'C'), 'L', p_mbr, v_cek),
                 (3, funkcije.ktomodel_konto('L', '0', 'I', 'K'), 'L', p_mbr, v_kar)) x (n, k, e, c, d)
    where d <> 0;
    perform zastita.kontiranje_dokumenta(p_klijent, v_dokid);

    select o.geo_lati, o.geo_long into v_lati, v_long from root.komitenti_objekti o
    where o.klijent = p_klijent::bpchar and o.komitent = p_komitent
      and (o.geo_lati <> 0 or o.geo_long <> 0)
    order by o.sifra limit 1;
    insert into priznanica (kid, dokid, broj, objekat, komitent, datum, iznos, geo_lati, geo_long)
    values (p_klijent, v_dokid, v_broj, p_mbr, p_komitent, v_dan, v_iznos, coalesce(v_lati, 0),
            coalesce(v_long, 0));
    insert into priznanica_stav (kid, dokid, dokstav, nacin, poziv, iznos)
    select p_klijent, v_dokid, pg_catalog.row_number() over (order by x.n), x.nacin, v_poziv, x.iznos
    from (values (1, 'G', v_iznos - v_cek - v_kar), (2, 'C', v_cek), (3, 'K', v_kar)) x (n, nacin, iznos)
    where x.iznos > 0;
    return query select pg_catalog.btrim(v_broj);
end;
$function$;
revoke all on function zastita.ins_blagajna(regclass,text,text,text,text,numeric,numeric,numeric,numeric) from public;
grant execute on function zastita.ins_blagajna(regclass,text,text,text,text,numeric,numeric,numeric,numeric) to @ULOGA;
