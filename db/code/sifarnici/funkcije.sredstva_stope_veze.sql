-- zpvdb: function funkcije.sredstva_stope_veze()
-- A tax depreciation group's code is carried into the assets that name it, and a group in use is
-- not deleted.
create or replace function funkcije.sredstva_stope_veze()
 returns trigger
 language plpgsql
as $function$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.sredstva where portar = old.sifra) then
            raise exception 'Poreska grupa [%] se koristi; brisanje nije dozvoljeno.',
                old.sifra using errcode = '23503';
        end if;
        return old;
    end if;
    if new.sifra is distinct from old.sifra then
        update root.sredstva set portar = new.sifra where portar = old.sifra;
    end if;
    return new;
end
$function$;
