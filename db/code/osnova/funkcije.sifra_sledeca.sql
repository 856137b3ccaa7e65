-- zpvdb: function funkcije.sifra_sledeca(regclass,integer,bigint,text,text)
-- The next code of a codebook whose codes are numbers of one width: the highest numeric code
-- plus one, left-padded with zeros (within one catalogue when p_kolona names the column that
-- holds it, p_vrednost its value); NULL when p_najvise (else the widest number) is taken. The
-- forms propose it; funkcije.sifra_dodeli stores it, under a lock, for a row left without one.
create or replace function funkcije.sifra_sledeca(p_tabela regclass, p_sirina integer, p_najvise bigint default null::bigint, p_kolona text default null::text, p_vrednost text default null::text)
 returns text
 language plpgsql
 stable
as $function$
declare
    v_najvise bigint := coalesce(p_najvise, pg_catalog.power(10, p_sirina)::bigint - 1);
    v_top bigint;
begin
    execute pg_catalog.format(
        'select max(pg_catalog.btrim(sifra)::bigint) from %s '
        'where pg_catalog.btrim(sifra) ~ ''^[0-9]+$'' and pg_catalog.btrim(sifra)::bigint <= $2%s',
        p_tabela,
        case when p_kolona is null then '' else pg_catalog.format(' and %I = $1', p_kolona) end)
    into v_top using p_vrednost, v_najvise;
    if coalesce(v_top, 0) >= v_najvise then
        return null;
    end if;
    return pg_catalog.lpad((coalesce(v_top, 0) + 1)::text, p_sirina, '0');
end;
$function$;
