-- zpvdb: function zastita.dokument_objekti()
-- A status step moves every line's stock, so it is refused while a line names an object the
-- user is refused for the kind (a line written before his group lost it): the owner's step
-- that writes the lines and posts would not ask.
create or replace function zastita.dokument_objekti()
 returns trigger
 language plpgsql
as $function$
declare
    zabranjena text[];
    mesto text;
begin
    if zastita.uslov_sva_mesta() then
        return new;
    end if;
    zabranjena := zastita.uslov_mesta_zabranjena();
    execute pg_catalog.format('select s.objekat from (select r.magacin as objekat from %1$I.rpromet r'
                              ' where r.kid = $2 and r.dokid = $3 union select c.objekat from %1$I.cpromet c'
                              ' where c.kid = $2 and c.dokid = $3) s'
                              ' where zastita.objekat_zabranjen($2, s.objekat, $4, $1) limit 1', tg_table_schema)
       into mesto using zabranjena, new.kid::text, new.dokid, pg_catalog.substr(new.dokid, 4, 3);
    if mesto is not null then
        raise exception 'Objekat % nije dozvoljen za vrstu % (dokument %-%-%).',
            mesto, pg_catalog.substr(new.dokid, 4, 3), pg_catalog.substr(new.dokid, 1, 3),
            pg_catalog.substr(new.dokid, 4, 3), pg_catalog.substr(new.dokid, 7)
            using errcode = 'insufficient_privilege';
    end if;
    return new;
end;
$function$;
