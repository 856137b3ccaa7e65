-- zpvdb: function funkcije.sredstva_grupa_veze()
-- An asset group's code is carried into the assets that name it, and a group in use is not
-- deleted: the assets keep a group that exists.
create or replace function funkcije.sredstva_grupa_veze()
 returns trigger
 language plpgsql
as $function$
begin
    if tg_op = 'DELETE' then
        if exists (select 1 from root.sredstva where grupa = old.sifra) then
            raise exception 'Grupa sredstava [%] se koristi; brisanje nije dozvoljeno.',
                old.sifra using errcode = '23503';
        end if;
        return old;
    end if;
    if new.sifra is distinct from old.sifra then
        update root.sredstva set grupa = new.sifra where grupa = old.sifra;
    end if;
    return new;
end
$function$;
