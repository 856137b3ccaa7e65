-- zpvdb: function funkcije.trebovanje_isprazni(character,character)
-- A run deletes its firm's and user's rows before writing them again: 200,000 deletes and as
-- many dead rows for the vacuum. When the table holds no other rows and the table's row rule
-- admits the caller's key, emptying the table is the same delete at no cost per row. Anything
-- else (another key's rows, a module rule beside the row rule, the table in use) answers false
-- and leaves the delete to the caller's statement under the row rule. The table's lock is
-- taken only when it is free and held until the run's end, so a run that is refused restores
-- the rows as a delete would.
create or replace function funkcije.trebovanje_isprazni(p_kid character, p_dokid character)
 returns boolean
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
declare
    v_uslov text;
    v_moj boolean;
begin
    if p_kid is null or p_dokid is null
       or exists (select 1 from root.trebovanje t where t.kid <> p_kid or t.dokid <> p_dokid) then
        return false;
    end if;
    select p.uslov into v_uslov from zastita.pravilo p where p.tabela = 'root.trebovanje';
    if v_uslov is null then
        return false;
    end if;
    if pg_catalog.to_regclass('zastita.pravilo_modul') is not null then
        if exists (select 1 from zastita.pravilo_modul m where m.tabela = 'root.trebovanje') then
            return false;
        end if;
    end if;
    -- The key judged by the rule the table's policy is made of.
    execute pg_catalog.format('select %s from (select $1::char(3) as kid, $2::char(12) as dokid) r', v_uslov)
        into v_moj using p_kid, p_dokid;
    if v_moj is not true then
        return false;
    end if;
    begin
        lock table root.trebovanje in access exclusive mode nowait;
        -- Rows another session wrote before the lock was taken.
        if exists (select 1 from root.trebovanje t where t.kid <> p_kid or t.dokid <> p_dokid) then
            return false;
        end if;
        truncate root.trebovanje;
    exception when lock_not_available or object_in_use then
        return false;
    end;
    return true;
end;
$function$;
revoke all on function funkcije.trebovanje_isprazni(character, character) from public;
grant execute on function funkcije.trebovanje_isprazni(character, character) to @ULOGA;
comment on function funkcije.trebovanje_isprazni(character, character) is 'Empties the requisition''s work rows when they are all the caller''s own key, instead of deleting them row by row.';
