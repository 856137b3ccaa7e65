-- zpvdb: function funkcije.partneri_nova_sifra()
-- The default of a new partner's code: the next number of the sequence not yet taken (codes
-- typed by hand sit in the same range).
create or replace function funkcije.partneri_nova_sifra()
 returns character
 language plpgsql
 set plan_cache_mode to 'force_custom_plan'
as $function$
declare
    n bigint;
    s char(5);
begin
    loop
        n := nextval('root.partneri_sifra_seq');
        -- Past five digits lpad would cut the number to a code already taken, forever.
        if n > 99999 then
            raise exception 'Nema više slobodnih šifara partnera (00001-99999).'
                using errcode = 'sequence_generator_limit_exceeded';
        end if;
        s := lpad(n::text, 5, '0');
        exit when not exists (select 1 from root.partneri where sifra = s);
    end loop;
    return s;
end;
$function$;
