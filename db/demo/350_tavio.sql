-- Demo restaurant of firm '001': the hall and the garden with their tables, each with a floor
-- picture drawn here (a small bitmap), and a touch panel of drinks and food.

insert into root.korisnik_grupa_meni (grupa, meni, status)
select '002', sifra, false from root.meniji where sifra = 3500
on conflict (grupa, meni) do nothing;

-- A 128 x 96 Windows bitmap, 24 bits, bottom row first: `boja` gives the colour of a pixel as
-- six hex digits in the file's blue-green-red order.
create function pg_temp.tavio_bmp(vrsta text) returns bytea
language plpgsql as $$
declare
    w int := 128;
    h int := 96;
    le text;
    redovi text := '';
    x int;
    y int;
    boja text;
begin
    for y in 0 .. h - 1 loop
        for x in 0 .. w - 1 loop
            if vrsta = 'sala' then
                boja := case
                    when y >= 84 then '203050'                          -- the bar along the wall
                    when ((x / 16) + (y / 8)) % 2 = 0 then '3c6e9c' else '5082b4' end;  -- parquet
            else
                boja := case
                    when x between 56 and 71 then 'a0b4c8'              -- the gravel path
                    when (x * 7 + y * 3) % 11 = 0 then '2a8c3c' else '3ca050' end;      -- grass
            end if;
            redovi := redovi || boja;
        end loop;
    end loop;
    -- The two headers, numbers little-endian: file size, offset 54, 40-byte info header.
    le := '424d' || '36900000' || '00000000' || '36000000'
          || '28000000' || '80000000' || '60000000' || '0100' || '1800'
          || '00000000' || '00900000' || '130b0000' || '130b0000' || '00000000' || '00000000';
    return decode(le || redovi, 'hex');
end;
$$;

insert into root.tavio_reoni (klijent, objekat, sifra, naziv, slika) values
    ('001', '', 1, 'Sala', lo_from_bytea(0, pg_temp.tavio_bmp('sala'))),
    ('001', '', 2, 'Bašta', lo_from_bytea(0, pg_temp.tavio_bmp('basta')));

insert into root.tavio_stolovi (klijent, objekat, reon, sifra, naziv, pozicija, velicina) values
    ('001', '', 1, 1, '1', '{24,40}', '{80,48}'),
    ('001', '', 1, 2, '2', '{136,40}', '{80,48}'),
    ('001', '', 1, 3, '3', '{248,40}', '{80,48}'),
    ('001', '', 1, 4, '4', '{24,160}', '{48,48}'),
    ('001', '', 1, 5, '5', '{136,160}', '{48,48}'),
    ('001', '', 1, 6, '10', '{360,136}', '{120,96}'),
    ('001', '', 2, 1, '20', '{40,48}', '{64,64}'),
    ('001', '', 2, 2, '21', '{40,200}', '{64,64}'),
    ('001', '', 2, 3, '22', '{344,48}', '{64,64}'),
    ('001', '', 2, 4, '23', '{344,200}', '{64,64}');

insert into root.grupa (sifra, naziv) values ('11', 'Pića'), ('12', 'Hrana');
insert into root.grupa_kat (grupa, sifra, naziv) values
    ('11', '11', 'Sokovi'),
    ('11', '12', 'Voda'),
    ('11', '13', 'Pivo'),
    ('12', '11', 'Peciva'),
    ('12', '21', 'Roštilj');

-- The first article of the retail catalogue whose name starts so.
insert into root.grupa_sif (grupa, kategorija, sifra, artikal)
select p.grupa, p.kategorija, p.sifra,
       (select a.sifra from root.artikli a where a.naziv like p.naziv || '%' order by a.sifra limit 1)
from (values
    ('11', '11', '11', 'Sok od jabuke'),
    ('11', '11', '12', 'Sok od narandže'),
    ('11', '11', '13', 'Limunada'),
    ('11', '12', '11', 'Mineralna voda'),
    ('11', '12', '12', 'Kisela voda'),
    ('11', '13', '11', 'Pivo'),
    ('12', '11', '11', 'Burek sa sirom'),
    ('12', '11', '12', 'Pogača'),
    ('12', '21', '11', 'Ćevapi'),
    ('12', '21', '12', 'Pljeskavica')
) p (grupa, kategorija, sifra, naziv)
where exists (select 1 from root.artikli a where a.naziv like p.naziv || '%');
