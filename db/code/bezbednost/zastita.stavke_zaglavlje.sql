-- zpvdb: function zastita.stavke_zaglavlje()
-- A document's lines, ledger and VAT rows are written only where the user may see their header
-- (its firm, kind, place and unit, by the header's own policy: the lines carry no unit) and,
-- for a line naming an object (the trigger's argument), where that object is not refused him
-- for the kind: as a numbering place, by its unit as a place, or by its unit outright. A ledger
-- or VAT row of no document is refused (one already there may still be deleted), and its
-- header is held until the row commits, as a key would. Reading stays with
-- the rows' own policies. Run as the caller, so the header is read with his rights.
create or replace function zastita.stavke_zaglavlje()
 returns trigger
 language plpgsql
as $function$
declare
    objekat text := case when tg_nargs > 0 then pg_catalog.quote_ident(tg_argv[0]) else 'null' end;
    izvor text;
    zabranjena text[];
    dok text;
    mesto text;
    nalog bool;
begin
    nalog := tg_table_name in ('gknjiga', 'pdvnalog');
    izvor := pg_catalog.format(case
                                   when tg_op = 'INSERT' or nalog then '(select kid, dokid, %1$s as objekat from nove)'
                                   when tg_op = 'DELETE' then '(select kid, dokid, %1$s as objekat from stare)'
                                   else '(select kid, dokid, %1$s as objekat from stare union '
                                        'select kid, dokid, %1$s as objekat from nove)'
                               end, objekat);
    execute pg_catalog.format('select s.dokid from %1$s s where not exists (select 1 from %2$I.dokument d'
                              ' where d.kid = s.kid and d.dokid = s.dokid) limit 1',
                              izvor, tg_table_schema)
       into dok;
    if dok is not null and nalog then
        raise exception 'Red naloga pripada dokumentu %-%-%, koji ne postoji ili nije dozvoljen.',
            pg_catalog.substr(dok, 1, 3), pg_catalog.substr(dok, 4, 3), pg_catalog.substr(dok, 7)
            using errcode = 'insufficient_privilege';
    elsif dok is not null then
        raise exception 'Dokument %-%-% ne postoji ili nije dozvoljen: njegove stavke se ne menjaju.',
            pg_catalog.substr(dok, 1, 3), pg_catalog.substr(dok, 4, 3), pg_catalog.substr(dok, 7)
            using errcode = 'insufficient_privilege';
    end if;
    -- the lines' key holds their header; a ledger row's header is held here till it commits
    if nalog then
        execute pg_catalog.format('select count(*) from (select 1 from %2$I.dokument d'
                                  ' where (d.kid, d.dokid) in (select s.kid, s.dokid from %1$s s)'
                                  ' for key share of d) x', izvor, tg_table_schema);
    end if;
    if tg_nargs = 0 or zastita.uslov_sva_mesta() then
        return null;
    end if;
    zabranjena := zastita.uslov_mesta_zabranjena();
    execute pg_catalog.format('select s.dokid, s.objekat from %1$s s'
                              ' where zastita.objekat_zabranjen(s.kid::text, s.objekat::text,'
                              ' pg_catalog.substr(s.dokid, 4, 3), $1) limit 1', izvor)
       into dok, mesto using zabranjena;
    if dok is not null then
        raise exception 'Objekat % nije dozvoljen za vrstu % (dokument %-%-%).',
            mesto, pg_catalog.substr(dok, 4, 3),
            pg_catalog.substr(dok, 1, 3), pg_catalog.substr(dok, 4, 3), pg_catalog.substr(dok, 7)
            using errcode = 'insufficient_privilege';
    end if;
    return null;
end;
$function$;
