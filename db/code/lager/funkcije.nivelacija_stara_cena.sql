-- zpvdb: function funkcije.nivelacija_stara_cena()
-- A price change moves the stock from the price it stands at: a line's old price is the
-- stock's selling price of the item on the change's date. Left empty it becomes that price; a
-- typed one that differs is refused, since the change would value the stock from a price it
-- never had. An item the object has no price for keeps what was typed.
create or replace function funkcije.nivelacija_stara_cena()
 returns trigger
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    staro text := funkcije.godina_na_putu(tg_table_schema);
    dan date;
    cena numeric;
    artikal text;
begin
    if new.objekat is not null and new.sifra is not null then
        select d.datum into dan from dokument d where d.kid = new.kid and d.dokid = new.dokid;
        cena := funkcije.cena_zalihe(new.kid, new.objekat, new.sifra, coalesce(dan, 'infinity'), new.dokid);
        if cena is not null and coalesce(new.planska, 0) = 0 then
            new.planska := cena;
        elsif cena is not null and new.planska <> cena then
            select pg_catalog.btrim(a.orgsifra) into artikal
              from root.magacini m join root.artikli a on a.maska = m.maska and a.sifra = new.sifra
             where m.klijent = new.kid and m.sifra = new.objekat;
            raise exception 'Stara cena % artikla % nije cena zaliha objekta % na dan % (%).',
                pg_catalog.to_char(new.planska, 'FM999999990.00'), coalesce(artikal, pg_catalog.btrim(new.sifra)),
                new.objekat, pg_catalog.to_char(dan, 'DD.MM.YYYY'), pg_catalog.to_char(cena, 'FM999999990.00')
                using errcode = 'check_violation';
        end if;
    end if;
    if staro is not null then
        perform pg_catalog.set_config('search_path', staro, true);
    end if;
    return new;
end;
$function$;
