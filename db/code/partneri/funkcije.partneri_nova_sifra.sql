-- zpvdb: function funkcije.partneri_nova_sifra()
-- A new partner without a code gets the next number of the sequence not yet taken (codes typed
-- by hand sit in the same range); the primary key guards the rest. The owner draws it, so the
-- workstation role has no right on the sequence.
create or replace function funkcije.partneri_nova_sifra()
 returns trigger
 language plpgsql
 security definer
 set search_path to 'pg_catalog', 'pg_temp'
 set plan_cache_mode to 'force_custom_plan'
as $function$
declare
    n bigint;
    s char(5);
begin
    if new.sifra is not null then
        return new;
    end if;
    loop
        n := pg_catalog.nextval('root.partneri_sifra_seq');
        -- Past five digits lpad would cut the number to a code already taken, forever.
        if n > 99999 then
            raise exception 'Nema više slobodnih šifara partnera (00001-99999).'
                using errcode = 'sequence_generator_limit_exceeded';
        end if;
        s := pg_catalog.lpad(n::text, 5, '0');
        exit when not exists (select 1 from root.partneri p where p.sifra = s);
    end loop;
    new.sifra := s;
    return new;
end;
$function$;
revoke all on function funkcije.partneri_nova_sifra() from public;
