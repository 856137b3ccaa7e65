-- zpvdb: function prijava.moduli_zabranjeni(character)
-- The modules a user's group is refused, as its menu refuses them: a program (the menu rows'
-- library, "ZARADE") none of whose rows the group sees, and a window of one ("PRENIX.INPDIS")
-- likewise. A row is hidden when the group refuses it or a row above it, or when it is off.
-- Administrators and unknown users have none.
create or replace function prijava.moduli_zabranjeni(p_korisnik character)
 returns text[]
 language sql
 stable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    with recursive g as (
        select k.grupa from root.korisnik k where k.sifra = p_korisnik and k.grupa <> '001'
    ), zabranjeni as (
        select r.meni from root.korisnik_grupa_meni r join g on g.grupa = r.grupa where r.status = false
    ), vidljivi as (
        select m.sifra, m.tip, m.lib, m.interfejs
          from root.meniji m
         where m.pripada = 0 and m.sifra <> 0 and coalesce(m.status, false)
           and not exists (select 1 from zabranjeni z where z.meni = m.sifra)
        union all
        select m.sifra, m.tip, m.lib, m.interfejs
          from root.meniji m join vidljivi v on m.pripada = v.sifra
         where coalesce(m.status, false)
           and not exists (select 1 from zabranjeni z where z.meni = m.sifra)
    ), otvara as (
        select pg_catalog.btrim(m.lib) as lib, pg_catalog.btrim(m.interfejs) as prozor,
               exists (select 1 from vidljivi v where v.sifra = m.sifra) as vidi
          from root.meniji m
         where m.tip = 'D' and pg_catalog.btrim(coalesce(m.lib, '')) <> ''
    )
    select coalesce(pg_catalog.array_agg(z order by z), '{}')
      from (select o.lib as z from otvara o group by o.lib having not bool_or(o.vidi)
            union
            select o.lib || '.' || o.prozor from otvara o where o.prozor <> ''
             group by o.lib, o.prozor having not bool_or(o.vidi)) m
     where exists (select 1 from g);
$function$;
revoke all on function prijava.moduli_zabranjeni(character) from public;
