-- zpvdb: function funkcije.lager_stavke(text,text,funkcije.lager_stavka[])
-- The stock rows of the goods lines a statement wrote: quantities of posted documents are
-- booked, of the others unbooked; a receipt's selling price goes to the price history beside
-- the price it replaces; lines of posted documents are valued again from their date on and
-- their documents posted again.
create or replace function funkcije.lager_stavke(p_shema text, p_op text, p funkcije.lager_stavka[])
 returns void
 language plpgsql
as $function$
declare
    staro text := funkcije.godina_na_putu(p_shema);
    k record;
begin
    insert into lager as g (kid, magacin, sifra, knj_ulaz, knj_izlaz, knj_stanje,
                            rez_ulaz, rez_izlaz, rez_stanje, stanje,
                            knj_ulaz_stamp, knj_izlaz_stamp, rez_ulaz_stamp, rez_izlaz_stamp)
    select kid, magacin, sifra, ku, ki, ku - ki, ru, ri, ru - ri, ku - ki + ru - ri,
           case when ku > 0 then now() end, case when ki > 0 then now() end,
           case when ru > 0 then now() end, case when ri > 0 then now() end
    from (select x.kid, x.magacin, x.sifra,
                 sum(case when x.stt = 'K' then x.znak * x.ulaz else 0 end) as ku,
                 sum(case when x.stt = 'K' then x.znak * x.izlaz else 0 end) as ki,
                 sum(case when x.stt = 'K' then 0 else x.znak * x.ulaz end) as ru,
                 sum(case when x.stt = 'K' then 0 else x.znak * x.izlaz end) as ri
          from unnest(p) x
          where x.magacin is not null and x.sifra is not null
          group by x.kid, x.magacin, x.sifra) s
    where ku <> 0 or ki <> 0 or ru <> 0 or ri <> 0
    on conflict (kid, magacin, sifra) do update set
        knj_ulaz = coalesce(g.knj_ulaz, 0) + excluded.knj_ulaz,
        knj_izlaz = coalesce(g.knj_izlaz, 0) + excluded.knj_izlaz,
        knj_stanje = coalesce(g.knj_stanje, 0) + excluded.knj_stanje,
        rez_ulaz = coalesce(g.rez_ulaz, 0) + excluded.rez_ulaz,
        rez_izlaz = coalesce(g.rez_izlaz, 0) + excluded.rez_izlaz,
        rez_stanje = coalesce(g.rez_stanje, 0) + excluded.rez_stanje,
        stanje = coalesce(g.stanje, 0) + excluded.stanje,
        knj_ulaz_stamp = coalesce(excluded.knj_ulaz_stamp, g.knj_ulaz_stamp),
        knj_izlaz_stamp = coalesce(excluded.knj_izlaz_stamp, g.knj_izlaz_stamp),
        rez_ulaz_stamp = coalesce(excluded.rez_ulaz_stamp, g.rez_ulaz_stamp),
        rez_izlaz_stamp = coalesce(excluded.rez_izlaz_stamp, g.rez_izlaz_stamp);
    if p_op = 'DELETE' then
        delete from cpromet c using unnest(p) s
        where c.kid = s.kid and c.dokid = s.dokid and c.dokstav = s.dokstav and c.tip = 'R';
    else
        -- a receipt line's price that differs from the object's is a new price
        insert into cpromet as c (kid, dokid, dokstav, tip, entitet, id, objekat, sifra,
                                  stt, trzisna, planska, rabat)
        select n.kid, n.dokid, n.dokstav, 'R', 'M', n.magacin, n.magacin, n.sifra, n.stt,
               n.pcena, coalesce(g.cena, 0), n.rabprc
        from unnest(p) n
        left join lager g on g.kid = n.kid and g.magacin = n.magacin and g.sifra = n.sifra
        where n.znak > 0 and n.tip = 'U' and n.pcena > 0 and n.magacin is not null
          and n.sifra is not null and n.pcena is distinct from g.cena
        on conflict (kid, dokid, dokstav) do update set sifra = excluded.sifra,
            stt = excluded.stt, trzisna = excluded.trzisna, rabat = excluded.rabat;
    end if;
    -- a posted line before the date an item's valuation kept its state from changes that
    -- state: the item's next valuation sums its lines again
    update lager g set obr_datum = null
      from (select s.kid, s.magacin, s.sifra, min(coalesce(d.datum, '-infinity')) as od
            from unnest(p) s
            left join dokument d on d.kid = s.kid and d.dokid = s.dokid
            where s.magacin is not null and s.sifra is not null
              and (d.stt is null or d.stt in ('N', 'K'))
            group by 1, 2, 3) x
     where g.kid = x.kid and g.magacin = x.magacin and g.sifra = x.sifra and g.obr_datum > x.od;
    -- lines of posted documents (before or after the statement) change the value
    select array_agg(x.kid) as kid, array_agg(x.magacin) as magacin, array_agg(x.sifra) as sifra,
           array_agg(x.od) as od
      into k
      from (select s.kid, s.magacin, s.sifra, min(coalesce(d.datum, '-infinity')) as od
            from unnest(p) s
            left join dokument d on d.kid = s.kid and d.dokid = s.dokid
            where s.stt in ('N', 'K') and s.magacin is not null and s.sifra is not null
            group by 1, 2, 3) x;
    if k.kid is not null then
        perform funkcije.lager_obracun(k.kid, k.magacin, k.sifra, k.od,
            array(select distinct s.dokid::text from unnest(p) s where s.stt in ('N', 'K')));
    end if;
    if staro is not null then
        perform set_config('search_path', staro, true);
    end if;
end;
$function$;
