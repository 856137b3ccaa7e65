-- zpvdb: function zastita.kontiranje_vise_dokumenata(text,text[])
-- The compensation only for the purchase lists among the documents (one join, not a look-up
-- per document). The books of the documents posted together come from the posting's work
-- tables; those it leaves out of them (all but goods and money documents in "N" and "K") and
-- the purchase lists (the compensation adds ledger and VAT rows) are read again.
create or replace function zastita.kontiranje_vise_dokumenata(p_klijent text, p_dokids text[])
 returns table(dokid text, knjizen boolean)
 language plpgsql
as $function$
declare
    prvi bool := coalesce(zastita.knjige_odlozi(), false);
    k record;
    otkup bpchar[] := '{}';
begin
    for k in select x.dokid, x.knjizen,
                    coalesce(v.klasa = 'R' and v.tip = 'U' and v.vrsta = 'O', false) as otkup
             from zastita.kontiranje_vise_opste(p_klijent, p_dokids) with ordinality x (dokid, knjizen, n)
             left join dokument d on d.kid = p_klijent::bpchar and d.dokid = x.dokid::bpchar
             left join root.vd_vid v on v.sifra = d.vd and v.vid = d.vid
             order by x.n loop
        if k.knjizen and k.otkup then
            perform zastita.otkup_nadoknada(p_klijent, k.dokid);
            otkup := otkup || k.dokid::bpchar;
        end if;
        dokid := k.dokid;
        knjizen := k.knjizen;
        return next;
    end loop;
    perform funkcije.knjige_obnovi_vise(zastita.knjige_shema(), p_klijent::bpchar, otkup);
    perform funkcije.knjige_obnovi(zastita.knjige_shema(),
                                   pg_catalog.array_fill(p_klijent::bpchar, array[pg_catalog.cardinality(o.d)]), o.d)
    from (select pg_catalog.array_agg(u.dokid) as d
          from (select u.id::bpchar as dokid from pg_catalog.unnest(p_dokids) u (id)
                where not exists (select 1 from pg_temp.kv_dok d where d.dokid = u.id::bpchar)
                union
                select o.dokid from pg_catalog.unnest(otkup) o (dokid)) u) o
    where o.d is not null;
    perform zastita.avans_knjiga(p_klijent, p_dokids);
    if prvi then
        perform zastita.knjige_pusti();
    end if;
end;
$function$;
revoke all on function zastita.kontiranje_vise_dokumenata(text,text[]) from public;
