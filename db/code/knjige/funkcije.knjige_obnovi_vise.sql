-- zpvdb: function funkcije.knjige_obnovi_vise(text,character,character[])
-- The books of a mass posting's documents, the rows knjige_obnovi writes, from the posting's
-- own work tables (zastita.kontiranje_vise_opste: kv_dok the documents, kv_rp the goods sums
-- per object, item type, tariff and rate, kv_gk and kv_pn the ledger and VAT rows as written)
-- instead of reading the lines, the ledger and the VAT rows again. Every document of kv_dok
-- but those given (their rows were changed after the posting) gets its books, by the rules of
-- funkcije.knjige_redovi, which posting one document uses too. Only the documents whose book
-- rows differ from those there are written.
create or replace function funkcije.knjige_obnovi_vise(p_shema text, p_kid character, p_bez character[])
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set enable_sort to 'off'
 set jit to 'off'
 set work_mem to '64MB'
 set default_statistics_target to '1'
as $function$
declare
    v_dokumenti funkcije.knjige_dokument[];
    v_iznosi funkcije.knjige_iznos[];
begin
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
    drop table if exists pg_temp.kv_stavke, pg_temp.kv_kepu, pg_temp.kv_pk1, pg_temp.kv_knjige;
    -- the documents and amounts as the books' rules take them (funkcije.knjige_redovi)
    select pg_catalog.array_agg(row(d.kid, d.dokid, d.klasa, d.tip, coalesce(nullif(d.dok_vrsta, ''), d.vrsta),
                                    d.entitet, d.objekat)::funkcije.knjige_dokument)
      into v_dokumenti
    from pg_temp.kv_dok d
    where not exists (select 1 from pg_catalog.unnest(p_bez) b (dokid) where b.dokid = d.dokid);
    select pg_catalog.array_agg(i.i) into v_iznosi
    from (select row(p_kid, r.dokid, 'ROBA', case when r.mp then r.magacin end, r.atip, null, null, r.rv,
                     r.p, r.c, r.bruto, null, null, null)::funkcije.knjige_iznos as i
          from pg_temp.kv_rp r
          union all
          select row(p_kid, n.dokid, 'PDV', null, null, null, n.stopa, n.osnovica, n.porez, null, null,
                     n.priznat, null, null)::funkcije.knjige_iznos
          from pg_temp.kv_pn n
          union all
          select row(p_kid, g.dokid, 'KONTO', null, null, g.konto, null, null, null, null, null, null, g.dug,
                     g.pot)::funkcije.knjige_iznos
          from pg_temp.kv_gk g) i;
    create temp table kv_stavke on commit drop as
    select * from funkcije.knjige_redovi(v_dokumenti, v_iznosi);
    -- the rows as written (the tables' types round them), to be compared with the rows there
    create temp table kv_kepu (like kepu) on commit drop;
    insert into kv_kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                         zaduzenje, razduzenje, uplata, oid)
    select d.kid, s.objekat, s.atip, d.datum, d.vd, d.vid, d.dokid, d.entitet, d.sifra, d.rac_broj,
           s.zaduzenje, s.razduzenje, s.uplata, 0
    from kv_stavke s join pg_temp.kv_dok d on d.dokid = s.dokid
    where s.knjiga = 'KEPU';
    create temp table kv_pk1 (like pk1) on commit drop;
    insert into kv_pk1 (kid, datum, dokid, vd, vid, entitet, sifra, racun, kol_4a, kol_4b, kol_5,
                        kol_6a1, kol_6a2, kol_6b, kol_7, kol_8, kol_9, kol_10, kol_11, kol_12,
                        kol_13, kol_14, kol_15, kol_16, kol_17, kol_18, kol_19, kol_20, kol_21a,
                        kol_21b)
    select d.kid, d.datum, d.dokid, d.vd, d.vid, d.entitet, d.sifra, d.rac_broj,
           s.kol_4a, s.kol_4b, s.kol_5, s.kol_6a1, s.kol_6a2, s.kol_6b, s.kol_7, s.kol_8, s.kol_9,
           s.kol_10, s.kol_11, s.kol_12, s.kol_13, s.kol_14, s.kol_15, s.kol_16, s.kol_17,
           s.kol_18, s.kol_19, s.kol_20, s.kol_21a, s.kol_21b
    from kv_stavke s join pg_temp.kv_dok d on d.dokid = s.dokid
    where s.knjiga = 'PK1';
    analyze kv_kepu;
    analyze kv_pk1;
    -- a document whose book rows are there as written keeps them (a re-post of unchanged
    -- documents writes nothing); those with a user's correction of a KEPU row are written
    -- again, so the correction is applied again or dropped as it is when they are first written
    create temp table kv_knjige on commit drop as
    select x.dokid
    from (select y.dokid
          from (select k.kid, k.objekat, k.tip, k.datum, k.vd, k.vid, k.dokid, k.entitet, k.sifra,
                       k.racun, k.zaduzenje, k.razduzenje, k.uplata, 1 as n
                from pg_temp.kv_dok d join kepu k on k.kid = d.kid and k.dokid = d.dokid
                union all
                select n.kid, n.objekat, n.tip, n.datum, n.vd, n.vid, n.dokid, n.entitet, n.sifra,
                       n.racun, n.zaduzenje, n.razduzenje, n.uplata, -1
                from kv_kepu n) y
          group by y.kid, y.objekat, y.tip, y.datum, y.vd, y.vid, y.dokid, y.entitet, y.sifra,
                   y.racun, y.zaduzenje, y.razduzenje, y.uplata
          having sum(y.n) <> 0) x
    union
    select x.dokid
    from (select y.dokid
          from (select k.kid, k.datum, k.dokid, k.vd, k.vid, k.entitet, k.sifra, k.racun,
                       k.kol_4a, k.kol_4b, k.kol_5, k.kol_6a1, k.kol_6a2, k.kol_6b, k.kol_7,
                       k.kol_8, k.kol_9, k.kol_10, k.kol_11, k.kol_12, k.kol_13, k.kol_14,
                       k.kol_15, k.kol_16, k.kol_17, k.kol_18, k.kol_19, k.kol_20, k.kol_21a,
                       k.kol_21b, 1 as n
                from pg_temp.kv_dok d join pk1 k on k.kid = d.kid and k.dokid = d.dokid
                union all
                select n.kid, n.datum, n.dokid, n.vd, n.vid, n.entitet, n.sifra, n.racun,
                       n.kol_4a, n.kol_4b, n.kol_5, n.kol_6a1, n.kol_6a2, n.kol_6b, n.kol_7,
                       n.kol_8, n.kol_9, n.kol_10, n.kol_11, n.kol_12, n.kol_13, n.kol_14,
                       n.kol_15, n.kol_16, n.kol_17, n.kol_18, n.kol_19, n.kol_20, n.kol_21a,
                       n.kol_21b, -1
                from kv_pk1 n) y
          group by y.kid, y.datum, y.dokid, y.vd, y.vid, y.entitet, y.sifra, y.racun, y.kol_4a,
                   y.kol_4b, y.kol_5, y.kol_6a1, y.kol_6a2, y.kol_6b, y.kol_7, y.kol_8, y.kol_9,
                   y.kol_10, y.kol_11, y.kol_12, y.kol_13, y.kol_14, y.kol_15, y.kol_16, y.kol_17,
                   y.kol_18, y.kol_19, y.kol_20, y.kol_21a, y.kol_21b
          having sum(y.n) <> 0) x
    union
    select p.dokid
    from pg_temp.kv_dok d join kepu_promena p on p.kid = d.kid and p.dokid = d.dokid
    where p.ponistena is null;
    -- the documents given are written by knjige_obnovi
    delete from kv_knjige k where exists (select 1 from pg_catalog.unnest(p_bez) b (dokid) where b.dokid = k.dokid);
    analyze kv_knjige;
    perform funkcije.knjige_brisi(p_shema, pg_catalog.array_fill(p_kid, array[pg_catalog.cardinality(a.d)]), a.d)
    from (select pg_catalog.array_agg(k.dokid) as d from kv_knjige k) a
    where a.d is not null;
    perform pg_catalog.set_config('search_path', 'pg_catalog, ' || pg_catalog.quote_ident(p_shema) || ', pg_temp', true);
    insert into kepu (kid, objekat, tip, datum, vd, vid, dokid, entitet, sifra, racun,
                      zaduzenje, razduzenje, uplata)
    select n.kid, n.objekat, n.tip, n.datum, n.vd, n.vid, n.dokid, n.entitet, n.sifra, n.racun,
           n.zaduzenje, n.razduzenje, n.uplata
    from kv_kepu n
    where exists (select 1 from kv_knjige k where k.dokid = n.dokid);
    insert into pk1 (kid, datum, dokid, vd, vid, entitet, sifra, racun, kol_4a, kol_4b, kol_5,
                     kol_6a1, kol_6a2, kol_6b, kol_7, kol_8, kol_9, kol_10, kol_11, kol_12,
                     kol_13, kol_14, kol_15, kol_16, kol_17, kol_18, kol_19, kol_20, kol_21a,
                     kol_21b)
    select n.kid, n.datum, n.dokid, n.vd, n.vid, n.entitet, n.sifra, n.racun, n.kol_4a, n.kol_4b,
           n.kol_5, n.kol_6a1, n.kol_6a2, n.kol_6b, n.kol_7, n.kol_8, n.kol_9, n.kol_10, n.kol_11,
           n.kol_12, n.kol_13, n.kol_14, n.kol_15, n.kol_16, n.kol_17, n.kol_18, n.kol_19, n.kol_20,
           n.kol_21a, n.kol_21b
    from kv_pk1 n
    where exists (select 1 from kv_knjige k where k.dokid = n.dokid);
    drop table pg_temp.kv_stavke, pg_temp.kv_kepu, pg_temp.kv_pk1, pg_temp.kv_knjige;
end;
$function$;
revoke all on function funkcije.knjige_obnovi_vise(text,character,character[]) from public;
