-- zpvdb: function funkcije.kepu_ispravke()
-- A KEPU row posted again keeps the workstation's correction (or deletion) while the posting
-- gives the amounts the correction started from; otherwise the audit marks the correction undone.
create or replace function funkcije.kepu_ispravke()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    staro text := funkcije.godina_na_putu(tg_table_schema);
    k record;
begin
    for k in
        select n.oid, n.kid, n.dokid, n.objekat, n.tip,
               (n.zaduzenje, n.razduzenje, n.uplata) = (f.zaduzenje, f.razduzenje, f.uplata) as vazi,
               l.akcija, l.nova_zaduzenje, l.nova_razduzenje, l.nova_uplata
        from nove n
        cross join lateral (select p.zaduzenje, p.razduzenje, p.uplata from kepu_promena p
                            where p.kid = n.kid and p.dokid = n.dokid and p.objekat = n.objekat
                              and p.tip = n.tip and p.ponistena is null
                            order by p.vreme, p.oid limit 1) f
        cross join lateral (select p.akcija, p.nova_zaduzenje, p.nova_razduzenje, p.nova_uplata
                            from kepu_promena p
                            where p.kid = n.kid and p.dokid = n.dokid and p.objekat = n.objekat
                              and p.tip = n.tip and p.ponistena is null
                            order by p.vreme desc, p.oid desc limit 1) l
        order by n.oid
    loop
        if k.vazi then
            update kepu_promena p set kepu_oid = k.oid
             where p.kid = k.kid and p.dokid = k.dokid and p.objekat = k.objekat and p.tip = k.tip
               and p.ponistena is null and p.kepu_oid <> k.oid;
            if k.akcija = 'B' then
                delete from kepu where oid = k.oid;
            else
                update kepu set zaduzenje = k.nova_zaduzenje, razduzenje = k.nova_razduzenje,
                                uplata = k.nova_uplata
                 where oid = k.oid;
            end if;
        else
            update kepu_promena p set ponistena = now()
             where p.kid = k.kid and p.dokid = k.dokid and p.objekat = k.objekat and p.tip = k.tip
               and p.ponistena is null;
        end if;
    end loop;
    if staro is not null then
        perform set_config('search_path', staro, true);
    end if;
    return null;
end;
$function$;
