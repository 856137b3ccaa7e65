-- zpvdb: function funkcije.zar_obustave_sum_radnici(character,character,character,character[])
-- The deduction lines of a set of employees of a month from their standing deductions that are
-- active in the month; the base is each one's earnings (hours and allowances). Lines are
-- rewritten only when they changed, those of deductions no longer active removed.
create or replace function funkcije.zar_obustave_sum_radnici(p_klijent character, p_godina character, p_mesec character, p_radnici character[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    od date := pg_catalog.make_date(p_godina::int, p_mesec::int, 1);
begin
    with e as (
        select d.radnik,
               coalesce((select pg_catalog.sum(s.iznos) from root.karnet_dok_stav s
                         where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
                           and s.radnik = d.radnik and s.tip = 'S' and s.sifra >= '300'), 0)
             + coalesce((select pg_catalog.sum(a.iznos) from root.karnet_dok_dodatak a
                         where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
                           and a.radnik = d.radnik and a.tip = 'S'), 0) as osnovica
        from root.karnet_dok d
        where d.klijent = p_klijent and d.godina = p_godina and d.mesec = p_mesec
          and d.radnik = any (p_radnici)),
    novo as (
        select e.radnik, o.broj::text as obustava, e.osnovica,
               funkcije.zar_obustava_iznos(o.tip, o.izraz, o.iznos, o.anuitet, e.osnovica, o.broj) as iznos
        from e
        join root.radnici_obustave o on o.klijent = p_klijent and o.radnik = e.radnik
        where coalesce(o.status, true)
          and coalesce(o.period_od, od) <= funkcije.eom(od)
          and (o.period_do is null or o.period_do >= od)),
    upis as (
        insert into root.karnet_dok_obustave as k (klijent, godina, mesec, radnik, obustava,
                                                   osnovica, iznos)
        select p_klijent, p_godina, p_mesec, n.radnik, n.obustava, n.osnovica, n.iznos from novo n
        on conflict (klijent, godina, mesec, radnik, obustava) do update
        set osnovica = excluded.osnovica, iznos = excluded.iznos
        where (k.osnovica, k.iznos) is distinct from (excluded.osnovica, excluded.iznos))
    delete from root.karnet_dok_obustave k
    using pg_catalog.unnest(p_radnici) e (radnik)
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
      and k.radnik = e.radnik
      and not exists (select 1 from novo n where n.radnik = k.radnik and n.obustava = k.obustava);
end;
$function$;
