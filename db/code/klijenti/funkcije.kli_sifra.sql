-- zpvdb: function funkcije.kli_sifra()
-- A firm, object, sales place, contact or account stored without a code gets its owner's next
-- one, so two workstations adding at once never take the same code.
create or replace function funkcije.kli_sifra()
 returns trigger
 language plpgsql
as $function$
begin
    if coalesce(trim(new.sifra), '') <> '' then
        return new;
    end if;
    case TG_TABLE_NAME
    when 'klijenti' then
        new.sifra := funkcije.kli_sledeca_sifra('klijenti', null, null, 3);
    when 'magacini' then
        new.sifra := funkcije.kli_sledeca_sifra('magacini', 'klijent', new.klijent, 3);
    when 'mp' then
        new.sifra := ltrim(funkcije.kli_sledeca_sifra('mp', 'klijent', new.klijent, 6), '0');
    else
        -- kontakti, tekuci: numbered within (entitet, id)
        new.sifra := funkcije.kli_sledeca_sifra(TG_TABLE_NAME, 'entitet || '':'' || id',
                                                new.entitet || ':' || new.id, 3);
    end case;
    return new;
end;
$function$;
