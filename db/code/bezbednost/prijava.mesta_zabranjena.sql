-- zpvdb: function prijava.mesta_zabranjena(character)
-- The numbering places a user's group is refused, as the policies compare them: firm, place and
-- kind ("001" "002" "201"), one for every kind numbered at that kind of place. A refused unit
-- adds itself as firm and unit ("001" "003", which a header's unit is compared with) and every
-- place it holds (the unit, its objects and accounts) for the kinds numbered there.
-- Administrators and unknown users have none.
create or replace function prijava.mesta_zabranjena(p_korisnik character)
 returns text[]
 language sql
 stable
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
    with g as (
        select k.grupa from root.korisnik k where k.sifra = p_korisnik and k.grupa <> '001'
    ), oj as (
        select o.klijent, o.oj from root.korisnik_grupa_oj o join g on g.grupa = o.grupa
         where not o.status
    )
    select coalesce(pg_catalog.array_agg(distinct z), '{}')
      from (select m.klijent::text || m.mbroj::text || v.sifra::text as z
              from root.korisnik_grupa_mbroj m
              join g on g.grupa = m.grupa
              join root.vd v on v.mbroj = m.tip
             where not m.status
            union all
            select o.klijent::text || o.oj::text from oj o
            union all
            select o.klijent::text || p.sifra::text || v.sifra::text
              from oj o
              cross join lateral funkcije.mbroj(o.klijent::text) p
              join root.vd v on v.mbroj = p.tip
             where p.oj = o.oj and p.tip <> 'F') z;
$function$;
revoke all on function prijava.mesta_zabranjena(character) from public;
