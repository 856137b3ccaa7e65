-- Client firms: contacts, org units, work places and operations of units, the codebooks of
-- the firm dialogs, codes given by the database, deletes that take owned rows and refuse
-- while documents or stock name the row, the menu rows and the register's print.

-- Owned by several kinds of party (firms "I", partners "P"); other files may create them too.
create table if not exists root.kontakti (
    entitet  char(1) not null,
    id       text not null,
    sifra    char(3) not null,
    naziv    char(50),
    telefon  char(20),
    mobilni  char(20),
    fax      char(20),
    web      char(50),
    mail     char(50),
    sluzba   char(50),
    funkcija char(50),
    oid      bigint not null default nextval('public.oid_seq') unique,
    primary key (entitet, id, sifra)
);

-- The root unit is inserted without a code and takes "000".
-- root.oj is made by 061_bezbednost.sql.

-- Codebooks of other subsystems the dialogs read, when their own files are not there.
-- root.valute is made by 090_postavke.sql.

-- root.adr_opstine is made by 100_sifarnici.sql.

-- root.rad_mesta is made by 090_postavke.sql.

-- root.klijenti_rad_mesta is made by 090_postavke.sql.

create table if not exists root.artikli_msk (
    sifra  char(6) primary key,
    naziv  char(30),
    status bool default true,
    query  text,
    oid    bigint not null default nextval('public.oid_seq') unique
);

-- Codebooks of this subsystem.
create table root.oj_tip (
    sifra   char(2) primary key,
    naziv   text,
    poredak int,
    pripada char(2)[]
);

create table root.klijenti_isplatioc (
    sifra char(1) primary key,
    naziv text
);

create table root.skole_spreme (
    sifra text primary key,
    naziv text
);

create table root.tekuci_tip (
    sifra char(1) primary key,
    naziv text,
    vid   char(1)
);

create table root.uredjaj_model (
    sifra     char(3) not null,
    naziv     text,
    tip       char(3),
    cmd_write text,
    cmd_read  text,
    oid       bigint not null default nextval('public.oid_seq') unique,
    primary key (tip, sifra)
);

create table root.klijenti_rad_mesta_oj (
    klijent  char(3) not null,
    oj       char(3) not null,
    radmesto char(6) not null,
    sprema   text,
    broj     int default 1 check (broj between 0 and 9999),
    oid      bigint not null default nextval('public.oid_seq') unique,
    primary key (klijent, oj, radmesto)
);

create table root.klijenti_rad_oper (
    klijent char(3) not null,
    oj      char(3) not null,
    sifra   text not null,
    naziv   text,
    primary key (klijent, oj, sifra)
);

insert into root.oj_tip (sifra, naziv, poredak, pripada) values
    ('FR', 'Firma', 0, '{}'),
    ('OJ', 'Organizaciona jedinica', 1, '{FR,OJ}'),
    ('RJ', 'Radna jedinica', 2, '{FR,OJ}'),
    ('SK', 'Skladište', 3, '{FR,OJ,RJ}'),
    ('OD', 'Odeljenje', 4, '{OJ,RJ,SK,OD}');

insert into root.klijenti_isplatioc (sifra, naziv) values
    ('1', 'Pravno lice'),
    ('2', 'Preduzetnik'),
    ('3', 'Fizičko lice'),
    ('4', 'Budžetski korisnik');

insert into root.skole_spreme (sifra, naziv) values
    ('1', 'NK - nekvalifikovan'),
    ('2', 'PK - polukvalifikovan'),
    ('3', 'KV - kvalifikovan'),
    ('4', 'SSS - srednja stručna sprema'),
    ('5', 'VKV - visokokvalifikovan'),
    ('6', 'VŠS - viša stručna sprema'),
    ('7', 'VSS - visoka stručna sprema');

insert into root.tekuci_tip (sifra, naziv, vid) values
    ('0', 'Tekući račun', 'T'),
    ('1', 'Blagajna', 'L'),
    ('2', 'Devizni račun', 'T'),
    ('3', 'Devizna blagajna', 'L');

insert into root.uredjaj_model (sifra, naziv, tip, cmd_write) values
    ('F01', 'Galeb FP-550', 'FIS', ''),
    ('F02', 'Datecs FP-3530', 'FIS', ''),
    ('E01', 'Halcom e-bank', 'EBN', 'HalCom'),
    ('E02', 'Office Banking', 'EBN', 'OfficeBank');

insert into root.valute (sifra, naziv, status) values
    ('RSD', 'Srpski dinar', true),
    ('EUR', 'Evro', true)
on conflict do nothing;

-- New codes: the next free number within the owner, taken under a lock of that owner, so
-- two workstations never take the same code.
create function funkcije.kli_sledeca_sifra(p_tabela text, p_kljuc text, p_vlasnik text,
                                           p_sirina int) returns text
language plpgsql as $$
declare
    n int;
begin
    perform pg_advisory_xact_lock(hashtext('kli:' || p_tabela || ':' || coalesce(p_vlasnik, '')));
    if p_kljuc is null then
        execute format('select coalesce(max(trim(sifra)::int), 0) + 1 from root.%I '
                       'where trim(sifra) ~ ''^[0-9]+$''', p_tabela) into n;
    else
        execute format('select coalesce(max(trim(sifra)::int), 0) + 1 from root.%I '
                       'where %s = $1 and trim(sifra) ~ ''^[0-9]+$''', p_tabela, p_kljuc)
            into n using p_vlasnik;
    end if;
    if length(n::text) > p_sirina then
        raise exception 'Nema slobodne šifre (%).', p_tabela using errcode = '22003';
    end if;
    return lpad(n::text, p_sirina, '0');
end;
$$;

create function funkcije.kli_sifra() returns trigger
language plpgsql as $$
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
$$;

create trigger kli_sifra before insert on root.klijenti
for each row execute function funkcije.kli_sifra();
create trigger kli_sifra before insert on root.magacini
for each row execute function funkcije.kli_sifra();
create trigger kli_sifra before insert on root.mp
for each row execute function funkcije.kli_sifra();
create trigger kli_sifra before insert on root.kontakti
for each row execute function funkcije.kli_sifra();
create trigger kli_sifra before insert on root.tekuci
for each row execute function funkcije.kli_sifra();

-- Whether a document or a stock row of any year names the firm (and the object, when given).
create function funkcije.kli_u_prometu(p_klijent text, p_objekat text) returns text
language plpgsql stable as $$
declare
    s text;
    ima bool;
begin
    for s in select 'posl' union all select 'posl' || trim(godina) from public.godina loop
        if to_regclass(format('%I.dokument', s)) is not null then
            execute format('select exists (select 1 from %I.dokument where kid = $1 '
                           'and ($2 is null or objekat = $2))', s)
                into ima using p_klijent, p_objekat;
            if ima then
                return 'postoje dokumenti (' || s || ')';
            end if;
        end if;
        if to_regclass(format('%I.lager', s)) is not null then
            execute format('select exists (select 1 from %I.lager where kid = $1 '
                           'and ($2 is null or magacin = $2))', s)
                into ima using p_klijent, p_objekat;
            if ima then
                return 'postoji stanje zaliha (' || s || ')';
            end if;
        end if;
    end loop;
    return null;
end;
$$;

-- Deleting a firm: refused while documents or stock name it; its contacts, accounts, units,
-- objects, sales places and work places go with it in the delete's own transaction.
create function funkcije.kli_brisanje_klijenta() returns trigger
language plpgsql as $$
declare
    razlog text := funkcije.kli_u_prometu(old.sifra, null);
begin
    if razlog is not null then
        raise exception 'Klijent [%] se ne može obrisati: %.', old.sifra, razlog
            using errcode = 'foreign_key_violation';
    end if;
    -- The units go without their own checks: everything under them goes too.
    perform set_config('zpv.kli_brisanje', old.sifra, true);
    delete from root.kontakti where entitet = 'I' and id = old.sifra;
    delete from root.tekuci where entitet = 'I' and id = old.sifra;
    delete from root.klijenti_rad_mesta_oj where klijent = old.sifra;
    delete from root.klijenti_rad_oper where klijent = old.sifra;
    delete from root.mp where klijent = old.sifra;
    delete from root.mp_grupe where klijent = old.sifra;
    delete from root.magacini where klijent = old.sifra and vrsta = '9';
    delete from root.magacini where klijent = old.sifra;
    delete from root.klijenti_rad_mesta where klijent = old.sifra;
    delete from root.oj where entitet = 'I' and id = old.sifra;
    perform set_config('zpv.kli_brisanje', '', true);
    if to_regclass('root.korisnik_grupa_klijent') is not null then
        execute 'delete from root.korisnik_grupa_klijent where klijent = $1' using old.sifra;
    end if;
    return old;
end;
$$;

create trigger kli_brisanje before delete on root.klijenti
for each row execute function funkcije.kli_brisanje_klijenta();

-- Deleting an object: refused while documents or stock name it; a shop's fiscal registers
-- go with it.
create function funkcije.kli_brisanje_objekta() returns trigger
language plpgsql as $$
declare
    razlog text := funkcije.kli_u_prometu(old.klijent, old.sifra);
begin
    if razlog is not null then
        raise exception 'Objekat [%] se ne može obrisati: %.', old.sifra, razlog
            using errcode = 'foreign_key_violation';
    end if;
    if old.vrsta = '1' then
        delete from root.magacini
        where klijent = old.klijent and vrsta = '9' and pripada = old.sifra;
    end if;
    return old;
end;
$$;

create trigger kli_brisanje before delete on root.magacini
for each row execute function funkcije.kli_brisanje_objekta();

-- A firm's unit: its parent must be a unit of the same firm outside its own subtree, so the
-- tree never gets a cycle.
create function funkcije.kli_oj_nadredjena() returns trigger
language plpgsql as $$
declare
    tek text := nullif(trim(new.nadredjena), '');
    korak int := 0;
begin
    if new.entitet <> 'I' or tek is null then
        return new;
    end if;
    while tek is not null loop
        if tek = trim(new.sifra) then
            raise exception 'Organizaciona jedinica [%] ne može biti podređena sama sebi.',
                trim(new.sifra) using errcode = 'check_violation';
        end if;
        korak := korak + 1;
        exit when korak > 1000;
        select nullif(trim(nadredjena), '') into tek
        from root.oj where entitet = 'I' and id = new.id and sifra = tek;
        exit when not found;
    end loop;
    return new;
end;
$$;

create trigger kli_oj_nadredjena before insert or update on root.oj
for each row execute function funkcije.kli_oj_nadredjena();

-- Deleting a firm's unit: refused while it has sub-units, objects, sales places or accounts;
-- its work places and work operations go with it.
create function funkcije.kli_brisanje_oj() returns trigger
language plpgsql as $$
begin
    if old.entitet <> 'I' then
        return old;
    end if;
    -- The firm's own delete takes every unit; its checks have been made.
    if coalesce(current_setting('zpv.kli_brisanje', true), '') = old.id then
        return old;
    end if;
    if exists (select 1 from root.oj where entitet = 'I' and id = old.id
               and nadredjena = old.sifra and sifra <> old.sifra) then
        raise exception 'Organizaciona jedinica [%] ima podređene jedinice.', trim(old.sifra)
            using errcode = 'foreign_key_violation';
    end if;
    if exists (select 1 from root.magacini where klijent = old.id and oj = old.sifra)
       or exists (select 1 from root.mp where klijent = old.id and oj = old.sifra)
       or exists (select 1 from root.tekuci where entitet = 'I' and id = old.id and oj = old.sifra) then
        raise exception 'Organizaciona jedinica [%] se ne može obrisati: postoje objekti, mesta prometa ili računi.',
            trim(old.sifra) using errcode = 'foreign_key_violation';
    end if;
    delete from root.klijenti_rad_mesta_oj where klijent = old.id and oj = old.sifra;
    delete from root.klijenti_rad_oper where klijent = old.id and oj = old.sifra;
    return old;
end;
$$;

create trigger kli_brisanje_oj before delete on root.oj
for each row execute function funkcije.kli_brisanje_oj();

-- Menu: the register and the chooser, for the administrators' group.
insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista) values
    (1100, '~Klijenti', 0, 110, 'M', '', '', ''),
    (1101, 'Šifarnik klijenata', 1100, 1, 'D', 'KLIJENTI', 'KLIJENTI', ''),
    (1102, 'Izbor klijenta i godine', 1100, 2, 'D', 'KLIJENTI', 'KLIIZBOR', '');
insert into root.korisnik_grupa_meni (grupa, meni, status)
select '001', sifra, true from root.meniji where sifra between 1100 and 1102;
select setval('root.meniji_sifra_seq', greatest((select max(sifra) from root.meniji),
                                                (select last_value from root.meniji_sifra_seq)));

-- The register's print: the listed firms in the grid's order.
insert into root.vd_report (sifra, naziv, sadrzaj, skript) values ('KLIJENTI_LISTA', 'Lista klijenata', $def$
{
 "title": "Lista klijenata",
 "page": {"width": 595, "height": 842, "margins": [40, 36, 40, 36]},
 "pdfFont": "poHelvetica",
 "font": {"name": "'Arial'", "size": 9},
 "params": {"Filter": "", "Sort": "k.sifra"},
 "datasets": [
  {"name": "main", "sql": "select k.sifra, k.naziv, k.mesto, k.pib, k.mb, k.tel from klijenti k where true @Filter order by @Sort"}
 ],
 "totals": [{"name": "broj", "kind": "count", "reset": "report"}],
 "bands": [
  {"type": "pageHeader", "height": 48, "items": [
   {"type": "text", "x": 315, "y": 0, "w": 200, "h": 14, "expr": "\"Datum: \" + DToC(Rep:Date)", "align": "right"},
   {"type": "text", "x": 0, "y": 14, "w": 515, "h": 16, "text": "LISTA KLIJENATA", "align": "center", "font": {"name": "'Arial'", "size": 12, "bold": true}},
   {"type": "rect", "x": 0, "y": 34, "w": 515, "h": 14, "width": 0.5, "fill": "#e8e8e8"},
   {"type": "text", "x": 4, "y": 34, "w": 40, "h": 14, "text": "Šifra", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 48, "y": 34, "w": 150, "h": 14, "text": "Naziv", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 202, "y": 34, "w": 100, "h": 14, "text": "Mesto", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 306, "y": 34, "w": 75, "h": 14, "text": "PIB", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 385, "y": 34, "w": 60, "h": 14, "text": "MB", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 449, "y": 34, "w": 66, "h": 14, "text": "Telefon", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "detail", "height": 14, "items": [
   {"type": "text", "x": 4, "y": 0, "w": 40, "h": 14, "expr": "Row:sifra"},
   {"type": "text", "x": 48, "y": 0, "w": 150, "h": 14, "expr": "AllTrim(Row:naziv)"},
   {"type": "text", "x": 202, "y": 0, "w": 100, "h": 14, "expr": "AllTrim(Row:mesto)"},
   {"type": "text", "x": 306, "y": 0, "w": 75, "h": 14, "expr": "AllTrim(Row:pib)"},
   {"type": "text", "x": 385, "y": 0, "w": 60, "h": 14, "expr": "AllTrim(Row:mb)"},
   {"type": "text", "x": 449, "y": 0, "w": 66, "h": 14, "expr": "AllTrim(Row:tel)"},
   {"type": "line", "x1": 0, "y1": 14, "x2": 515, "y2": 14, "width": 0.2}
  ]},
  {"type": "summary", "height": 20, "items": [
   {"type": "line", "x1": 0, "y1": 2, "x2": 515, "y2": 2, "width": 1},
   {"type": "text", "x": 4, "y": 4, "w": 194, "h": 14, "text": "Ukupno klijenata:", "font": {"name": "'Arial'", "size": 9, "bold": true}},
   {"type": "text", "x": 202, "y": 4, "w": 100, "h": 14, "expr": "Rep:broj", "align": "right", "font": {"name": "'Arial'", "size": 9, "bold": true}}
  ]},
  {"type": "pageFooter", "height": 16, "items": [
   {"type": "line", "x1": 0, "y1": 0, "x2": 515, "y2": 0, "width": 0.5},
   {"type": "text", "x": 0, "y": 2, "w": 515, "h": 14, "expr": "\"Strana \" + LTrim(Str(Rep:Page)) + \" od \" + LTrim(Str(Rep:PageCount))", "align": "right", "font": {"name": "'Arial'", "size": 8}}
  ]}
 ]
}
$def$, '');

insert into root.vd_report_link (vd, vid, sifra, poredak) values
    ('Klijenti', '0', 'KLIJENTI_LISTA', 1);
