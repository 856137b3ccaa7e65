-- The turnover service MetaData: the firms' client secrets kept out of the settings tree, and
-- the menu row of the turnover window.

-- Element 2 of a firm's row "websvc.metadata.F" is the firm's client secret: the row keeps a
-- mark, the secret goes encrypted into the store of the services' credentials; the mark
-- written back keeps it, a blank secret removes it.
create function zastita.metadata_tajna_cuvanje()
returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    tajna text;
begin
    if tg_op = 'DELETE' then
        delete from zastita.websvc_kod w where w.sifra = old.sifra;
        return old;
    end if;
    if new.sifra !~ '^websvc\.metadata\..' then
        return new;
    end if;
    tajna := new.vrednost[2];
    if tajna = '**********' then
        return new;
    end if;
    if coalesce(pg_catalog.btrim(tajna), '') = '' then
        delete from zastita.websvc_kod w where w.sifra = new.sifra;
        return new;
    end if;
    insert into zastita.websvc_kod (sifra, kod)
    values (new.sifra, public.pgp_sym_encrypt(tajna, (select c.kljuc from zastita.kljuc c)))
    on conflict (sifra) do update set kod = excluded.kod;
    new.vrednost[2] := '**********';
    return new;
end;
$$;
create trigger metadata_tajna before insert or update of vrednost, sifra on root.postavke
    for each row execute function zastita.metadata_tajna_cuvanje();
create trigger metadata_tajna_brisanje after delete on root.postavke
    for each row when (old.sifra ~ '^websvc\.metadata\..')
    execute function zastita.metadata_tajna_cuvanje();

-- The client secret of a firm the logged-in user works in.
create function funkcije.metadata_tajna(p_klijent text)
returns text
language sql stable security definer set search_path = pg_catalog, pg_temp as $$
    select public.pgp_sym_decrypt(w.kod, (select c.kljuc from zastita.kljuc c))
    from zastita.websvc_kod w
    where w.sifra = 'websvc.metadata.' || p_klijent
      and p_klijent::bpchar = any (zastita.firme());
$$;

insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (3803, 'Slanje prometa MetaData', 3800, 3, 'D', 'PRENIX', 'EXPMETADATA', '');
insert into root.korisnik_grupa_meni (grupa, meni, status) values ('001', 3803, true);
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                 (select last_value from root.meniji_sifra_seq)));
