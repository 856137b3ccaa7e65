-- The demo attachments' large objects were made by the owner; the workstations read and
-- replace them as they do the ones they make themselves.
do $$
declare
    o oid;
begin
    for o in select m.oid from pg_catalog.pg_largeobject_metadata m
              where m.lomowner = 'zpv_vlasnik'::regrole loop
        execute pg_catalog.format('grant select, update on large object %s to %I', o,
                                  current_setting('zpvdb.role'));
    end loop;
end
$$;
