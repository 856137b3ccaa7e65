-- zpvdb: function funkcije.avans_par_brisanje()
-- A deleted document keeps the advances whole: an advance still taken up, or an invoice whose
-- deduction is posted, is refused (funkcije.avans_par_prekid); an invoice's deduction still in
-- entry and its take-up rows go with it, and a deleted deduction takes its take-up rows along.
create or replace function funkcije.avans_par_brisanje()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    g text := substr(tg_table_schema, 5);
    r record;
    prekid text;
begin
    -- a statement trigger fires for a delete of no rows too, the one below among them
    if not exists (select 1 from stara) then
        return null;
    end if;
    for r in select distinct s.kid, s.dokid from stara s order by s.kid, s.dokid loop
        prekid := funkcije.avans_par_prekid(tg_table_schema, r.kid, r.dokid, false);
        if prekid is not null then
            raise exception '%', prekid using errcode = 'check_violation';
        end if;
    end loop;
    execute format('delete from %I.dokument u using public.avans x, stara s'
                   ' where x.klijent = s.kid and x.vrsta = ''I'' and x.lnk_godina = $1 and x.lnk_dokid = s.dokid'
                   ' and u.kid = x.klijent and u.dokid = x.lnk_avans and u.stt = ''U''', tg_table_schema)
        using g;
    delete from public.avans x
     using stara s
     where x.klijent = s.kid and x.vrsta = 'I' and x.lnk_godina = g
       and (x.lnk_dokid = s.dokid or x.lnk_avans = s.dokid);
    return null;
end;
$function$;
