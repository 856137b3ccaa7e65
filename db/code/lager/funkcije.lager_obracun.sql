-- zpvdb: function funkcije.lager_obracun(character[],character[],character[],date[],text[],boolean)
-- Values the stock of the items given (each from the date given) in the year on the search
-- path, follows internal transfers to the objects they send to, and posts again every posted
-- document of a defined kind whose lines got another cost, and those in `p_dokumenti`
-- (unless `p_knjizi` is false).
create or replace function funkcije.lager_obracun(p_kid character[], p_magacin character[], p_sifra character[], p_od date[], p_dokumenti text[], p_knjizi boolean default true)
 returns void
 language plpgsql
 set jit to 'off'
as $function$
declare
    k record;
    kid bpchar[] := p_kid;
    magacin bpchar[] := p_magacin;
    sifra bpchar[] := p_sifra;
    od date[] := p_od;
    izmenjeni text[] := '{}';
    novi text[];
    krug int := 0;
    dok record;
begin
    loop
        novi := '{}';
        for k in
            select u.kid, u.magacin, u.sifra, min(u.od) as od
            from unnest(kid, magacin, sifra, od) u (kid, magacin, sifra, od)
            where u.magacin is not null and u.sifra is not null
            group by 1, 2, 3 order by 1, 2, 3
        loop
            novi := novi || funkcije.lager_vrednost(k.kid, k.magacin, k.sifra, k.od);
        end loop;
        izmenjeni := izmenjeni || novi;
        krug := krug + 1;
        exit when novi = '{}' or krug > 10;
        -- the receiving lines of transfers whose sending lines got another cost
        select array_agg(x.kid), array_agg(x.magacin), array_agg(x.sifra), array_agg(x.od)
          into kid, magacin, sifra, od
          from (select r.kid, r.magacin, r.sifra, min(d.datum) as od
                from dokument d
                join root.vd_vid vv on vv.sifra = d.vd and vv.vid = d.vid and vv.tip = 'N'
                join rpromet r on r.kid = d.kid and r.dokid = d.dokid and r.ulaz <> 0
                join lateral (select x.lager_cena from rpromet x
                              where x.kid = r.kid and x.dokid = r.dokid and x.sifra = r.sifra
                                and x.izlaz <> 0
                              order by x.dokstav limit 1) p on p.lager_cena is distinct from r.lager_cena
                where d.kid = any (p_kid) and d.dokid = any (novi::bpchar[]) and d.stt in ('N', 'K')
                group by 1, 2, 3) x;
        exit when kid is null;
    end loop;
    for dok in
        select d.kid, d.dokid from dokument d
        where p_knjizi and d.kid = any (p_kid)
          -- as the key's own type, so the key's index finds them in a year of any size
          and d.dokid = any ((izmenjeni || p_dokumenti)::bpchar[])
          and d.stt in ('N', 'K') and exists (select 1 from root.vd_vid vv where vv.sifra = d.vd and vv.vid = d.vid)
        order by d.datum, d.dokid
    loop
        perform funkcije.kontiranje(dok.kid, dok.dokid);
    end loop;
end;
$function$;
