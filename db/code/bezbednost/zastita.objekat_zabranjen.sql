-- zpvdb: function zastita.objekat_zabranjen(text,text,text,text[])
-- Whether a line's object is refused to the user for the kind, given the places he is refused
-- (`zastita.uslov_mesta_zabranjena()`): the object as if it were the numbering place, the
-- object's unit as the place, or the unit outright. Read on writes only, never by a policy.
create or replace function zastita.objekat_zabranjen(p_klijent text, p_objekat text, p_vd text, p_zabranjena text[])
 returns boolean
 language sql
 stable
as $function$
    select (p_klijent || p_objekat || p_vd) = any (p_zabranjena)
        or exists (select 1 from root.magacini m
                    where m.klijent = p_klijent and m.sifra = p_objekat
                      and ((p_klijent || m.oj::text || p_vd) = any (p_zabranjena)
                           or (p_klijent || m.oj::text) = any (p_zabranjena)));
$function$;
