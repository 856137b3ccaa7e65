-- zpvdb: function funkcije.zar_obustave_sum(character,character,character,character)
-- The deduction lines of an employee's month from his standing deductions that are active in
-- the month; the base is the month's earnings (hours and allowances).
create or replace function funkcije.zar_obustave_sum(p_klijent character, p_godina character, p_mesec character, p_radnik character)
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    od date := pg_catalog.make_date(p_godina::int, p_mesec::int, 1);
    osnovica numeric;
begin
    if not exists (select 1 from root.karnet_dok k
                   where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
                     and k.radnik = p_radnik) then
        raise exception 'Radnik [%] nije u obračunu %/%.', p_radnik, p_godina, p_mesec
            using errcode = 'no_data_found';
    end if;
    -- The standing deductions come with the contracts.
    if pg_catalog.to_regclass('root.radnici_obustave') is null then
        delete from root.karnet_dok_obustave o
        where o.klijent = p_klijent and o.godina = p_godina and o.mesec = p_mesec
          and o.radnik = p_radnik;
        return;
    end if;
    select coalesce((select pg_catalog.sum(s.iznos) from root.karnet_dok_stav s
                     where s.klijent = p_klijent and s.godina = p_godina and s.mesec = p_mesec
                       and s.radnik = p_radnik and s.tip = 'S' and s.sifra >= '300'), 0)
         + coalesce((select pg_catalog.sum(a.iznos) from root.karnet_dok_dodatak a
                     where a.klijent = p_klijent and a.godina = p_godina and a.mesec = p_mesec
                       and a.radnik = p_radnik and a.tip = 'S'), 0)
      into osnovica;
    -- Lines rewritten only when they changed, those of deductions no longer active removed.
    with novo as (
        select o.broj::text as obustava,
               funkcije.zar_obustava_iznos(o.tip, o.izraz, o.iznos, o.anuitet, osnovica, o.broj) as iznos
        from root.radnici_obustave o
        where o.klijent = p_klijent and o.radnik = p_radnik and coalesce(o.status, true)
          and coalesce(o.period_od, od) <= funkcije.eom(od)
          and (o.period_do is null or o.period_do >= od)),
    upis as (
        insert into root.karnet_dok_obustave as k (klijent, godina, mesec, radnik, obustava,
                                                   osnovica, iznos)
        select p_klijent, p_godina, p_mesec, p_radnik, n.obustava, osnovica, n.iznos from novo n
        on conflict (klijent, godina, mesec, radnik, obustava) do update
        set osnovica = excluded.osnovica, iznos = excluded.iznos
        where (k.osnovica, k.iznos) is distinct from (excluded.osnovica, excluded.iznos))
    delete from root.karnet_dok_obustave k
    where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec
      and k.radnik = p_radnik
      and not exists (select 1 from novo n where n.obustava = k.obustava);
end;
$function$;
