-- zpvdb: function funkcije.dokument_stt(text,text[],text)
-- The status step, the only statement that moves documents from one status to the next: U to
-- N, N to K, and only those still in the status the workstation saw (`p_od`), in one statement,
-- so their lines and posting (the row trigger) and the stock (the statement triggers) follow
-- as one. A row per document given, in their order: `promenjen`, and the status stored after
-- the step ('' for a document that is gone), so a document another workstation changed
-- meanwhile is reported, not overwritten. Runs with the caller's rights.
create or replace function funkcije.dokument_stt(p_klijent text, p_dokids text[], p_od text)
 returns table(dokid text, promenjen boolean, stt character)
 language plpgsql
as $function$
#variable_conflict use_column
declare
    novi char(1) := case p_od when 'U' then 'N' when 'N' then 'K' end;
    pomereni bpchar[];
begin
    if novi is null then
        raise exception 'Prelaz iz statusa % nije dozvoljen: dokument ide iz U u N i iz N u K.',
            coalesce(p_od, '');
    end if;
    with m as (update dokument d set stt = novi
               where d.kid = p_klijent::bpchar and d.dokid = any (p_dokids::bpchar[])
                 and d.stt = p_od::bpchar
               returning d.dokid)
    select array_agg(m.dokid) into pomereni from m;
    -- a new statement: the status of those not moved as it is now, not as it was before the step
    return query
    select u.id, u.id::bpchar = any (coalesce(pomereni, '{}')), coalesce(d.stt, '')::char(1)
    from unnest(p_dokids) with ordinality u (id, n)
    left join dokument d on d.kid = p_klijent::bpchar and d.dokid = u.id::bpchar
    order by u.n;
end;
$function$;
