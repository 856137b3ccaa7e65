-- zpvdb: function zastita.otkup_nadoknada(text,text)
-- The compensation of produce purchases as in 340_otkup.sql, with the dates of the rules above
-- and its tariff (3) as the analytic of its row.
create or replace function zastita.otkup_nadoknada(p_klijent text, p_dokid text)
 returns void
 language plpgsql
as $function$
declare
    d record;
    v_zona text;
    kto_pdv text;
    kto_nad text;
    protiv text;
    v_nad numeric;
    v_rob numeric;
    v_st int;
    v_dug numeric;
    v_pot numeric;
begin
    select x.*, v.tip as vtip, v.vrsta as vvrsta, v.klasa as vklasa into d
      from dokument x join root.vd_vid v on v.sifra = x.vd and v.vid = x.vid
     where x.kid = p_klijent::bpchar and x.dokid = p_dokid::bpchar;
    if not found or d.vklasa <> 'R' or d.vtip <> 'U' or d.vvrsta <> 'O' or d.stt not in ('N', 'K') then
        return;
    end if;
    v_zona := coalesce(nullif(btrim(d.dok_zona), ''), '0');
    kto_pdv := funkcije.ktomodel_konto('F', v_zona, 'U', 'R');
    kto_nad := funkcije.ktomodel_konto('F', v_zona, 'U', 'O');
    protiv := funkcije.ktomodel_konto(d.entitet, v_zona, 'U', 'O');
    select coalesce(sum(funkcije.nadoknada_stavke(r.ulaz, r.ncena, r.prenet, r.dcena)), 0) into v_nad
      from rpromet r where r.kid = d.kid and r.dokid = d.dokid;
    if v_nad <> 0 and kto_nad is null then
        raise exception 'Dokument %: nije određen konto za PDV nadoknadu % (model F/%/U/O).', p_dokid, v_nad, v_zona;
    end if;
    -- the VAT records hold the compensation alone, per rate, under the compensation tariff 3
    -- (a farmer without it has none); written before the ledger rows, which write the books
    delete from pdvnalog p where p.kid = d.kid and p.dokid = d.dokid;
    insert into pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet,
                          sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto,
                          osnovica, porez, priznat, stt)
    select d.kid, d.dokid, d.oj, v.mbroj, d.objekat, d.datum, funkcije.pdv_datum(d.rac_datum, d.datum),
           d.rac_broj, d.entitet,
           d.sifra, d.vd, d.vid, v.tip, v_zona, coalesce(d.dok_obv, '1'),
           coalesce(d.dok_vrsta, v.vrsta), coalesce(d.dok_osnov, v.osnov), 3, n.stopa, kto_nad,
           n.osnovica, n.nad, n.nad, d.stt
    from root.vd_vid v,
         (select round(100 * r.prenet / r.ncena, 2) as stopa, sum(coalesce(r.nab_iznos, round(r.ulaz * r.ncena, 2))) as osnovica,
                 sum(funkcije.nadoknada_stavke(r.ulaz, r.ncena, r.prenet, r.dcena)) as nad
            from rpromet r where r.kid = d.kid and r.dokid = d.dokid and r.ncena <> 0 and r.prenet <> 0
           group by 1) n
    where v.sifra = d.vd and v.vid = d.vid and n.nad <> 0;
    -- the goods' rows stay; the tariffs' VAT, the compensation and the farmer are written anew
    delete from gknjiga g
     where g.kid = d.kid and g.dokid = d.dokid and (g.entitet is null or g.entitet = 'F')
       and g.konto in (kto_pdv, kto_nad);
    delete from gknjiga g
     where g.kid = d.kid and g.dokid = d.dokid and g.konto = protiv
       and g.entitet = d.entitet and g.sifra is not distinct from nullif(btrim(d.sifra), '');
    select coalesce(sum(g.dug - g.pot), 0), coalesce(max(g.dokstav), 0) into v_rob, v_st
      from gknjiga g where g.kid = d.kid and g.dokid = d.dokid;
    insert into gknjiga (kid, dokid, dokstav, datum, vd, vid, oj, konto, entitet, sifra,
                         rac_broj, rac_datum, rac_valuta, rac_poziv, dug, pot, csd, stt)
    select d.kid, d.dokid, v_st + u.n, d.datum, d.vd, d.vid, d.oj, u.konto, u.ent,
           nullif(btrim(u.sif), ''), d.rac_broj, coalesce(d.rac_datum, d.datum),
           coalesce(d.rac_valuta, d.rac_datum, d.datum), d.rac_poziv, u.dug,
           u.pot, coalesce(d.csd, 'RSD'), d.stt
    from (values (1, kto_nad, 'F'::bpchar, '3'::text, v_nad, 0::numeric),
                 (2, protiv, d.entitet, d.sifra::text, 0::numeric, v_rob + v_nad)) u (n, konto, ent, sif, dug, pot)
    where u.dug <> 0 or u.pot <> 0;
    select coalesce(sum(g.dug), 0), coalesce(sum(g.pot), 0) into v_dug, v_pot
      from gknjiga g where g.kid = d.kid and g.dokid = d.dokid;
    if v_dug <> v_pot then
        raise exception 'Dokument %: duguje % i potražuje % se ne slažu.', p_dokid, v_dug, v_pot;
    end if;
    update dokument set dug = v_dug, pot = v_pot, saldo = v_dug - v_pot
     where kid = d.kid and dokid = d.dokid and (dug, pot, saldo) is distinct from (v_dug, v_pot, v_dug - v_pot);
end;
$function$;
revoke all on function zastita.otkup_nadoknada(text,text) from public;
