-- zpvdb: function funkcije.zar_karnet(character,character,character,numeric,numeric,numeric,numeric)
-- Opens a month: its header and every employee with a contract valid in the month, whatever
-- his status (an employee who left keeps the pay of his last month).
-- The employees are computed together, in statements over the whole month (zar_karnet_radnici).
-- The year's month tables are read by their keys' indexes: their statistics may be of the
-- months before, or of none. Without JIT: compiling the month's plans costs more than they
-- take to run.
create or replace function funkcije.zar_karnet(p_klijent character, p_godina character, p_mesec character, p_cena numeric, p_minc numeric, p_tobrok numeric, p_regres numeric)
 returns void
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set jit to 'off'
 set enable_seqscan to 'off'
as $function$
declare
    od date;
    do_ date;
    dani int[];
begin
    perform funkcije.zar_firma(p_klijent);
    if p_godina is null or p_godina !~ '^[0-9]{4}$' then
        raise exception 'Neispravna godina obračuna: "%".', p_godina using errcode = '22023';
    end if;
    if p_mesec is null or p_mesec !~ '^(0[1-9]|1[0-2])$' then
        raise exception 'Neispravan mesec obračuna: "%".', p_mesec using errcode = '22023';
    end if;
    if exists (select 1 from root.karnet k
               where k.klijent = p_klijent and k.godina = p_godina and k.mesec = p_mesec) then
        raise exception 'Obračun za %/% već postoji.', p_godina, p_mesec using errcode = '23505';
    end if;
    od := pg_catalog.make_date(p_godina::int, p_mesec::int, 1);
    do_ := funkcije.eom(od);
    dani := funkcije.zar_rdana(od, do_);
    insert into root.karnet (klijent, godina, mesec, period_od, period_do, period_dana,
                             period_rdana, period_rsati, cena_rada, min_cena_rada, topli_obrok,
                             regres)
    values (p_klijent, p_godina, p_mesec, od, do_, dani[1], dani[2], dani[2] * 8,
            coalesce(p_cena, 0), coalesce(p_minc, 0), pg_catalog.round(coalesce(p_tobrok, 0), 4),
            coalesce(p_regres, 0));
    perform funkcije.zar_karnet_radnici(p_klijent, p_godina, p_mesec, array(
        select w.sifra from root.radnici w
        where w.klijent = p_klijent
          and exists (select 1 from root.radnici_ugovori c
                      where c.klijent = w.klijent and c.radnik = w.sifra
                        and coalesce(c.zas_stupa, c.zas_datum) <= do_
                        and (c.ras_datum is null or c.ras_datum >= od))
        order by w.sifra));
end;
$function$;
